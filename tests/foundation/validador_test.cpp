/*
 * Checks the validation of Brazilian document numbers, card numbers, product codes and e-mail
 * addresses through both the plain functions and the TVuroValidador object. The functions return
 * an empty string for a valid document and the message otherwise. The object takes its kind,
 * complement and document first, then Validar judges them, and the message, adjusted document and
 * calculated digit are read afterwards. Messages are compared letter by letter, so their spelling
 * and punctuation are part of what callers get.
 */
#include "foundation/validador.h"

#include <gmock/gmock.h>

namespace orsel {
namespace {

using enum TVuroValTipoDocto;

TEST(Validador, AcceptsValidNumbers) {
  // Punctuation, outer spaces and lower case are accepted where these rows use them. The CPF shows
  // the usual arithmetic: its first nine digits weighted 10 down to 2 give 162, which leaves 8
  // when divided by 11, so the first check digit is 11 - 8 = 3.
  const std::pair<TVuroValTipoDocto, const char*> cases[] = {{docCPF, " 111.444.777-35 "},
                                                             {docCNPJ, "11.222.333/0001-81"},
                                                             {docUF, "sp"},
                                                             {docUF, "EX"},
                                                             {docNumCheque, "123456789-7"},
                                                             {docPIS, "170.33259.50-4"},
                                                             {docCEP, "01310-100"},
                                                             {docCartaoCredito, "4111111111111111"},
                                                             {docCartaoCredito, "378282246310005"},
                                                             {docSuframa, "12345678955"},
                                                             {docGTIN, "7891234567895"},
                                                             {docGTIN, "036000291452"},
                                                             {docGTIN, "1501234567899"},
                                                             {docRenavam, "00639884962"},
                                                             {docEmail, "ana.lima@loja-1.com.br"},
                                                             {docCNH, "98765432109"},
                                                             {docPrefixoGTIN, "789-1234567895"},
                                                             {docPrefixoGTIN, "12345670"},
                                                             {docPrefixoGTIN, "17891234567892"},
                                                             {docInscEst, " Isento "}};
  for (const auto& [kind, document] : cases) EXPECT_EQ(DocumentErrorMessage(kind, document), "") << document;
  // For a CEP the complement names the state that the code must belong to, and spaces around it
  // are ignored.
  EXPECT_EQ(DocumentErrorMessage(docCEP, "69400000", " AM "), "");
  EXPECT_EQ(CnpjCpfErrorMessage("111.444.777-35"), "");
}

TEST(Validador, NamesTheFaultAndTheRightDigit) {
  const struct {
    TVuroValTipoDocto kind;
    const char* document;
    const char* message;
    const char* complement = "";
  } cases[] = {
      {docCPF, " .- ", "CPF não pode ser vazio."},
      {docCPF, "1234567890", "CPF deve ter 11 dígitos. (Apenas números)"},
      {docCPF, "111.111.111-11", "CPF inválido !"},
      {docCPF, "111.444.777-36", "CPF inválido... Dígito calculado: 35"},
      {docCNPJ, "00.000.000/0000-00", "CNPJ inválido."},
      {docCNPJ, "11222333000171", "CNPJ inválido... Digito calculado: 81"},
      {docUF, "AC,AL", "UF inválido: AC,AL"},
      {docNumCheque, "12A", "Digite apenas os números do Cheque"},
      {docNumCheque, "1234567890", "Número de Cheque inválido... Dígito correto: 7"},
      {docPIS, "17033259500", "PIS inválido... Dígito calculado: 4"},
      {docCEP, "78950000", "CEP inválido !"},
      {docCEP, "01310-100", "CEP inválido para RJ !", "RJ"},
      {docCEP, "01310-100", "UF inválido: sp", "sp"},
      {docCartaoCredito, "378282246310004", "Numero do Cartão Inválido... Dígito calculado: 5"},
      {docSuframa, "12345678", "Código SUFRAMA deve ter no mínimo 9 dígitos. (Apenas números)"},
      {docSuframa, "123456780", "Número SUFRAMA inválido. Dígito calculado: 9"},
      {docGTIN, "SEM GTIN", "Código GTIN inválido, o código GTIN deve conter somente números."},
      {docGTIN, "78912345678", "Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres."},
      {docPrefixoGTIN, "7891234567890", "Código GTIN inválido. Dígito calculado: 5"},
      {docPrefixoGTIN, "00012348", "Prefixo do código GTIN inválido!"},
      {docPrefixoGTIN, "1501234567899", R"(Prefixo "150" do GTIN "1501234567899" informado inválido)"},
      {docRenavam, "00639884960", "RENAVAM inválido... Dígito calculado: 2"},
      {docEmail, "ã@bc.de", "e-mail não pode conter menos do que 8 caracteres!"},
      {docCNH, "", "Carteira Nacional de Habilitação não pode ser vazio."},
      {docCNH, "22222222222", "C.N.H. não deve conter números repetidos !"},
      {docCNH, "98765432100", "C.N.H. Inválida !!"},
      {docInscEst, "123456789", "Informe a UF no campo Complemento"},
      {docInscEst, "1", "Caracteres inválidos na Inscrição Estadual", "SP"},
      {docInscEst, "123456785121", "Insc.Estadual inválida para SP Dígito verificador inválido... Calculado: 0", "SP"},
      {docInscEst, "22345674", "Insc.Estadual inválida para RJ Dígito 1 deveria ser 1,7,8,9 ", "RJ"},
      {docInscEst, "P12345678", "Insc.Estadual inválida para SC Dígito 1 deveria ser 0-9 ", "SC"},
      {docInscEst, "01123456789",
       "Insc.Estadual inválida para AC Tamanho Inválido, esperado 0 caracteres, foram digitados somente 11 caracteres, "
       "verifique",
       "AC"},
  };
  TVuroValidador validator;
  // With this option the message names the digit that would have been right; without it the same
  // CPF just yields "CPF inválido.", as checked after the loop.
  validator.ExibeDigitoCorreto = true;
  for (const auto& c : cases) {
    validator.TipoDocto = c.kind;
    // Set on each row, even when empty, because the validator is reused and would otherwise keep
    // the state of the row before.
    validator.Complemento = c.complement;
    validator.SetDocumento(c.document);
    // Validar must run before MsgErro is read, since the message belongs to the last validation.
    EXPECT_FALSE(validator.Validar()) << c.document;
    EXPECT_EQ(validator.MsgErro(), c.message);
  }

  EXPECT_EQ(CpfErrorMessage("111.444.777-36"), "CPF inválido.");
  // Twelve digits are too many for a CPF, so the number is judged as a CNPJ and the message speaks
  // of that length.
  EXPECT_EQ(CnpjCpfErrorMessage("123456789012"), "CNPJ deve ter 14 dígitos. (Apenas números)");
  // Each address breaks one rule of form: a dot beside the at sign, a second at sign, an empty
  // part, a domain without a dot, a trailing space, or a character outside the accepted set. The
  // plus sign is among the refused ones.
  for (const char* address :
       {"ana.@loja.com", "ana@.loja.com", "ana@b@loja.com", "ana@loja..com", ".ana@loja.com", "@loja.com.br",
        "ana.lima@loja", "ana@loja.com ", "joão@loja.com", "a+b@loja.com", "ana.loja.com"}) {
    EXPECT_EQ(DocumentErrorMessage(docEmail, address), "e-mail inválido!") << address;
  }
}

TEST(Validador, KnowsEveryStatesRegistration) {
  // Covers all 27 federative units. Some have several rows because they use several forms, such as
  // nine or ten digits for RN and the number with a leading P for SP. The number is a std::string
  // so that the loop can alter its copy.
  const std::pair<const char*, std::string> cases[] = {
      {"AC", "011234563"},      {"AC", "0112345678940"}, {"AL", "241234565"},     {"AM", "123456789"},
      {"AP", "030123459"},      {"AP", "030170011"},     {"AP", "030190231"},     {"BA", "123456748"},
      {"BA", "163456793"},      {"BA", "23456776"},      {"CE", "012345679"},     {"DF", "0712345678980"},
      {"ES", "123456789"},      {"GO", "101031051"},     {"GO", "109876547"},     {"MA", "121234568"},
      {"MG", "1234567890179"},  {"MG", "0623079040081"}, {"MS", "281234566"},     {"MT", "12345678900"},
      {"MT", "345678907"},      {"PA", "151234566"},     {"PB", "161234569"},     {"PE", "123456797"},
      {"PE", "18123456789011"}, {"PI", "191234567"},     {"PR", "1234567850"},    {"RJ", "12345674"},
      {"RN", "201234564"},      {"RN", "2012345670"},    {"RO", "123456781"},     {"RO", "12345678901231"},
      {"RR", "241234568"},      {"RS", "0123456789"},    {"SC", "123456789"},     {"SE", "123456789"},
      {"SP", "123456785120"},   {"SP", "110042490114"},  {"SP", "P123456785123"}, {"TO", "123456789"},
      {"TO", "29011234569"}};
  // The pair is copied, which lets the digit below be changed without touching the constant table.
  for (auto [uf, ie] : cases) {
    EXPECT_EQ(InscEstErrorMessage(ie, uf), "") << ie;
    // The check digit altered is the last one, except in the P form of SP, where three more digits
    // follow it: in P123456785123 it is the 5, fourth from the end.
    char& digit = ie[ie.size() - (ie.starts_with('P') ? 4 : 1)];
    // Moves to a neighbouring digit; 9 goes down to 8 because adding one would leave the digits.
    // The length and the other digits stay right, so just the check digit can be blamed.
    digit = digit == '9' ? '8' : static_cast<char>(digit + 1);
    // The beginning of the message depends on the state, so the common ending is enough to tell
    // this refusal from one about length or characters.
    EXPECT_THAT(InscEstErrorMessage(ie, uf), testing::EndsWith("Dígito verificador inválido.")) << uf << ie;
  }
}

// Uses a single validator throughout, so each step builds on the options and the document that the
// earlier ones left. It follows one short CPF from refusal to acceptance.
TEST(Validador, OptionsAndState) {
  TVuroValidador validator;
  std::vector<std::string> reported;
  validator.OnMsgErro = [&](const std::string& message) { reported.push_back(message); };
  validator.PermiteVazio = validator.RaiseExcept = true;
  // No document has been set yet, so this passes because of PermiteVazio.
  EXPECT_TRUE(validator.Validar());

  validator.SetDocumento("1.91");
  // Setting a document discards the earlier result, and until Validar runs again the message says
  // so.
  EXPECT_EQ(validator.MsgErro(), "Função Validar não foi chamada");
  EXPECT_THROW(validator.Validar(), std::runtime_error);
  // OnMsgErro is called although RaiseExcept also throws, and just once. The valid empty document
  // before reported nothing.
  EXPECT_THAT(reported, testing::ElementsAre("CPF deve ter 11 dígitos. (Apenas números)"));

  // The document does not have to be set again. It is filled with zeros in front to eleven digits,
  // which turns 1.91 into 00000000191.
  validator.AjustarTamanho = true;
  EXPECT_TRUE(validator.Validar());
  EXPECT_EQ(validator.DoctoValidado(), "00000000191");
  // The 1 has weight 2, and 11 - 2 gives 9. Then 1 x 3 + 9 x 2 = 21 leaves 10 when divided by 11,
  // which gives 1.
  EXPECT_EQ(validator.DigitoCalculado(), "91");
  EXPECT_EQ(validator.Formatar(), "000.000.001-91");

  validator.TipoDocto = docInscEst;
  validator.Complemento = "RS";
  validator.SetDocumento("123456789");
  EXPECT_TRUE(validator.Validar());
  // AjustarTamanho is still on, and for RS it fills the registration to ten digits.
  EXPECT_EQ(validator.DoctoValidado(), "0123456789");

  // An unknown kind has to throw, because an empty answer would read as a valid document.
  EXPECT_THROW(DocumentErrorMessage(static_cast<TVuroValTipoDocto>(14), "1"), std::runtime_error);
}

}  // namespace
}  // namespace orsel
