#include "foundation/validador.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "foundation/masks.h"
#include "foundation/numbers.h"
#include "foundation/state_registration.h"
#include "foundation/text.h"
#include "platform/unicode.h"

namespace orsel {
namespace {

using enum TVuroValTipoDocto;

constexpr char kComputedDigit[] = ".. Dígito calculado: ";

// In the order of TVuroValTipoDocto.
constexpr std::string_view kKindNames[] = {"CPF",
                                           "CNPJ",
                                           "UF",
                                           "Inscrição Estadual",
                                           "Número de Cheque",
                                           "PIS",
                                           "CEP",
                                           "Número de Cartão",
                                           "SUFRAMA",
                                           "GTIN",
                                           "Renavam",
                                           "E-Mail",
                                           "Carteira Nacional de Habilitação",
                                           "Prefixo do Código GTIN"};

constexpr std::string_view kStates[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA",
                                        "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI", "RJ", "RN",
                                        "RS", "RO", "RR", "SC", "SP", "SE", "TO", "EX"};

struct CepRange {
  std::string_view first, last, uf;
};

constexpr CepRange kCepRangesByUF[] = {
    {"01000000", "19999999", "SP"}, {"20000000", "28999999", "RJ"}, {"29000000", "29999999", "ES"},
    {"30000000", "39999999", "MG"}, {"40000000", "48999999", "BA"}, {"49000000", "49999999", "SE"},
    {"50000000", "56999999", "PE"}, {"57000000", "57999999", "AL"}, {"58000000", "58999999", "PB"},
    {"59000000", "59999999", "RN"}, {"60000000", "63999999", "CE"}, {"64000000", "64999999", "PI"},
    {"65000000", "65999999", "MA"}, {"66000000", "68899999", "PA"}, {"68900000", "68999999", "AP"},
    {"69000000", "69299999", "AM"}, {"69300000", "69399999", "RR"}, {"69400000", "69899999", "AM"},
    {"69900000", "69999999", "AC"}, {"70000000", "72799999", "DF"}, {"72800000", "72999999", "GO"},
    {"73000000", "73699999", "DF"}, {"73700000", "76799999", "GO"}, {"77000000", "77999999", "TO"},
    {"78000000", "78899999", "MT"}, {"76800000", "76999999", "RO"}, {"79000000", "79999999", "MS"},
    {"80000000", "87999999", "PR"}, {"88000000", "89999999", "SC"}, {"90000000", "99999999", "RS"}};

struct PrefixRange {
  int first, last;
};

// The prefixes that GS1 has assigned, to member organisations or to special uses; neighbouring ranges are joined.
constexpr PrefixRange kGs1PrefixRanges[] = {
    {0, 139},   {200, 380}, {383, 383}, {385, 385}, {387, 387}, {389, 389}, {400, 440}, {450, 471}, {474, 509},
    {520, 521}, {528, 531}, {535, 535}, {539, 549}, {560, 560}, {569, 579}, {590, 590}, {594, 594}, {599, 601},
    {603, 604}, {608, 609}, {611, 611}, {613, 613}, {615, 616}, {618, 629}, {640, 649}, {690, 709}, {729, 746},
    {750, 750}, {754, 755}, {759, 771}, {773, 773}, {775, 775}, {777, 780}, {784, 784}, {786, 786}, {789, 790},
    {800, 850}, {858, 860}, {865, 865}, {867, 880}, {884, 885}, {888, 888}, {890, 890}, {893, 893}, {896, 896},
    {899, 919}, {930, 951}, {955, 955}, {958, 958}, {960, 969}, {977, 984}, {990, 999}};

std::string_view KindName(TVuroValTipoDocto kind) {
  const auto index = static_cast<size_t>(kind);
  return index < std::size(kKindNames) ? kKindNames[index] : "Documento";
}

bool HasDigits(std::string_view text, size_t count) { return text.size() == count && AllDigits(text); }
bool AllSame(std::string_view digits) { return digits.find_first_not_of(digits.front()) == digits.npos; }

std::string WrongDigitCount(std::string_view name, int count) {
  return fmt::format("{} deve ter {} dígitos. (Apenas números)", name, count);
}

// Each digit of `weights` weighs the digit at its own place.
int WeightedSum(std::string_view digits, std::string_view weights) {
  int sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) sum += DigitValue(digits[i]) * DigitValue(weights[i]);
  return sum;
}

std::string CheckUF(std::string_view uf) {
  return std::ranges::find(kStates, uf) != std::end(kStates) ? "" : fmt::format("UF inválido: {}", uf);
}

std::string CheckEmail(std::string_view address) {
  if (NativeLength(address) < 8) return "e-mail não pode conter menos do que 8 caracteres!";

  constexpr std::u16string_view kRefused = u" àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:\\|#$%&§!()][{}<>˜ˆ´ªº+¹²³";
  const auto isDotted = [](std::string_view part) {
    return !part.empty() && !part.starts_with('.') && !part.ends_with('.') && !Contains(part, "..");
  };
  const std::vector<std::string_view> parts = Split(address, '@');
  const bool valid = parts.size() == 2 && isDotted(parts[0]) && isDotted(parts[1]) && Contains(parts[1], ".") &&
                     ToUtf16(address).find_first_of(kRefused) == std::u16string::npos;
  return valid ? "" : "e-mail inválido!";
}

std::string CheckCnh(std::string_view number) {
  if (!HasDigits(number, 11)) return WrongDigitCount("C.N.H.", 11);
  if (AllSame(number)) return "C.N.H. não deve conter números repetidos !";

  const int first = WeightedSum(number, "987654321") % 11;
  const int second = (WeightedSum(number, "123456789") + (first == 10 ? 11 - 2 : 0)) % 11;
  const bool valid = DigitValue(number[9]) == first % 10 && DigitValue(number[10]) == second % 10;
  return valid ? "" : "C.N.H. Inválida !!";
}

}  // namespace

void TVuroValidador::SetDocumento(std::string_view value) {
  if (value == FDocumento) return;
  FDocumento = value;
  FMsgErro = "Função Validar não foi chamada";
  FDigitoCalculado.clear();
  FDocto = CleanDocument();
}

bool TVuroValidador::Validar() {
  FMsgErro.clear();
  FDigitoCalculado.clear();
  FDocto = CleanDocument();
  if (FDocto.empty() && PermiteVazio) return true;

  FMsgErro = FDocto.empty() ? fmt::format("{} não pode ser vazio.", KindName(TipoDocto)) : Check();
  if (FMsgErro.empty()) return true;
  if (OnMsgErro) OnMsgErro(FMsgErro);
  if (RaiseExcept) throw std::runtime_error(FMsgErro);
  return false;
}

std::string TVuroValidador::Formatar() const {
  std::string text = CleanDocument();
  switch (TipoDocto) {
    case docCPF: return MaskCpf(text);
    case docCNPJ: return MaskCnpj(text);
    case docInscEst: return MaskInscEst(text, Complemento);
    case docNumCheque: return MaskCheque(text);
    case docPIS: return MaskPis(text);
    case docCEP: return MaskCep(text);
    case docSuframa: return MaskSuframa(text);
    default: return text;
  }
}

std::string TVuroValidador::CleanDocument() const {
  if (TipoDocto == docEmail) return std::string(Trim(FDocumento));
  std::u16string text = ToUtf16(FDocumento);
  const std::u16string ignored = ToUtf16(IgnorarChar);
  std::erase_if(text, [&](char16_t c) { return ignored.find(c) != ignored.npos; });
  return UpperCase(Trim(FromUtf16(text)));
}

// Whether the text is `count` digits, once AjustarTamanho has had its way.
bool TVuroValidador::FitsDigits(int count) {
  if (AjustarTamanho) FDocto = FillLeft(FDocto, count, '0');
  return HasDigits(FDocto, count);
}

std::string TVuroValidador::DigitOf(std::string_view text) {
  Modulo.Documento = text;
  Modulo.Calcular();
  return std::to_string(Modulo.DigitoFinal());
}

// The second digit covers the first.
std::string TVuroValidador::TwoDigitsOf(std::string_view text) {
  const std::string first = DigitOf(text);
  return first + DigitOf(std::string(text) + first);
}

// Records the computed digits, and gives the message unless they are the ones at `offset`.
std::string TVuroValidador::ExpectDigits(std::string computed, size_t offset, std::string_view message,
                                         std::string_view suffix) {
  FDigitoCalculado = std::move(computed);
  if (FDocto.compare(offset, FDigitoCalculado.size(), FDigitoCalculado) == 0) return {};
  return ExibeDigitoCorreto ? fmt::format("{}{}{}", message, suffix, FDigitoCalculado) : std::string(message);
}

std::string TVuroValidador::Check() {
  switch (TipoDocto) {
    case docCPF: return CheckCpf();
    case docCNPJ: return CheckCnpj();
    case docUF: return CheckUF(FDocto);
    case docInscEst: return CheckInscEst();
    case docNumCheque: return CheckCheque();
    case docPIS: return CheckPis();
    case docCEP: return CheckCep();
    case docCartaoCredito: return CheckCardNumber();
    case docSuframa: return CheckSuframa();
    case docGTIN: return CheckGtin();
    case docRenavam: return CheckRenavam();
    case docEmail: return CheckEmail(FDocumento);
    case docCNH: return CheckCnh(FDocto);
    case docPrefixoGTIN: return CheckGtinPrefix();
  }
  throw std::runtime_error("Tipo de documento informado inválido!");
}

std::string TVuroValidador::CheckCpf() {
  if (!FitsDigits(11)) return WrongDigitCount("CPF", 11);
  if (AllSame(FDocto)) return "CPF inválido !";
  Modulo.CalculoPadrao();
  Modulo.MultiplicadorFinal = 11;
  return ExpectDigits(TwoDigitsOf(LeftChars(FDocto, 9)), 9, "CPF inválido.", kComputedDigit);
}

std::string TVuroValidador::CheckCnpj() {
  if (!FitsDigits(14)) return WrongDigitCount("CNPJ", 14);
  if (FDocto == "00000000000000") return "CNPJ inválido.";
  Modulo.CalculoPadrao();
  return ExpectDigits(TwoDigitsOf(LeftChars(FDocto, 12)), 12, "CNPJ inválido.", ".. Digito calculado: ");
}

std::string TVuroValidador::CheckInscEst() {
  if (IsExemptRegistration(FDocto)) return {};
  if (Complemento.empty()) return "Informe a UF no campo Complemento";
  if (std::string message = CheckUF(Complemento); !message.empty()) return message;
  if (!(IsDecimalDigit(FDocto.front()) || FDocto.front() == 'P') || !AllDigits(FDocto.substr(1))) {
    return "Caracteres inválidos na Inscrição Estadual";
  }

  const RegistrationVerdict verdict =
      CheckStateRegistration(FDocto, Complemento, {.adjustLength = AjustarTamanho, .showDigit = ExibeDigitoCorreto});
  FDocto = verdict.registration;
  FDigitoCalculado = verdict.computedDigit;
  return verdict.fault.empty() ? "" : fmt::format("Insc.Estadual inválida para {} {}", Complemento, verdict.fault);
}

std::string TVuroValidador::CheckCheque() {
  if (!AllDigits(FDocto)) return "Digite apenas os números do Cheque";
  const size_t last = FDocto.size() - 1;
  Modulo.CalculoPadrao();
  return ExpectDigits(DigitOf(FDocto.substr(0, last)), last, "Número de Cheque inválido.", ".. Dígito correto: ");
}

std::string TVuroValidador::CheckPis() {
  if (!FitsDigits(11)) return WrongDigitCount("PIS", 11);
  Modulo.CalculoPadrao();
  Modulo.FormulaDigito = TVuroCalcDigFormula::frModulo10PIS;
  return ExpectDigits(DigitOf(LeftChars(FDocto, 10)), 10, "PIS inválido.", kComputedDigit);
}

std::string TVuroValidador::CheckCep() {
  if (!FitsDigits(8)) return WrongDigitCount("CEP", 8);
  Complemento = std::string(Trim(Complemento));
  const bool anyState = Complemento.empty();
  if (std::string message = CheckUF(Complemento); !anyState && !message.empty()) return message;

  const bool known = std::ranges::any_of(kCepRangesByUF, [&](const CepRange& range) {
    return range.first <= FDocto && FDocto <= range.last && (anyState || range.uf == Complemento);
  });
  if (known) return {};
  return anyState ? "CEP inválido !" : fmt::format("CEP inválido para {} !", Complemento);
}

// ISO/IEC 7812-1: the doubling starts next to the check digit, whatever the length.
std::string TVuroValidador::CheckCardNumber() {
  if (!AllDigits(FDocto)) return "Cartão deve ter apenas Números";
  const size_t last = FDocto.size() - 1;
  int sum = 0;
  for (size_t i = 0; i < last; ++i) {
    const int product = DigitValue(FDocto[i]) * ((last - i) % 2 == 1 ? 2 : 1);
    sum = (sum + product / 10 + product % 10) % 10;
  }
  return ExpectDigits(std::to_string((10 - sum) % 10), last, "Numero do Cartão Inválido.", kComputedDigit);
}

std::string TVuroValidador::CheckSuframa() {
  if (FDocto.size() < 9 || !AllDigits(FDocto)) return "Código SUFRAMA deve ter no mínimo 9 dígitos. (Apenas números)";
  Modulo.CalculoPadrao();
  return ExpectDigits(DigitOf(LeftChars(FDocto, 8)), 8, "Número SUFRAMA inválido.", " Dígito calculado: ");
}

std::string TVuroValidador::CheckGtin() {
  if (!AllDigits(FDocto)) return "Código GTIN inválido, o código GTIN deve conter somente números.";
  const size_t length = FDocto.size();
  if (length != 8 && (length < 12 || length > 14)) {
    return "Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres.";
  }
  const size_t last = length - 1;
  return ExpectDigits(GtinCheckDigit(FDocto.substr(0, last)), last, "Código GTIN inválido.", " Dígito calculado: ");
}

std::string TVuroValidador::CheckGtinPrefix() {
  if (std::string message = CheckGtin(); !message.empty()) return message;

  const std::string gtin14 = FillLeft(FDocto, 14, '0');
  const bool isGtin8 = gtin14.starts_with("000000");
  const int prefix = TextToInt(MidChars(gtin14, isGtin8 ? 7 : 2, 3));
  if (prefix == 0) return "Prefixo do código GTIN inválido!";

  const bool assigned = std::ranges::any_of(
      kGs1PrefixRanges, [prefix](PrefixRange range) { return range.first <= prefix && prefix <= range.last; });
  return assigned ? "" : fmt::format(R"(Prefixo "{}" do GTIN "{}" informado inválido)", prefix, FDocumento);
}

std::string TVuroValidador::CheckRenavam() {
  if (!FitsDigits(11)) return WrongDigitCount("RENAVAM", 11);
  const int digit = WeightedSum(FDocto, "3298765432") * 10 % 11 % 10;
  return ExpectDigits(std::to_string(digit), 10, "RENAVAM inválido.", kComputedDigit);
}

std::string DocumentErrorMessage(TVuroValTipoDocto kind, std::string_view document, std::string_view complement) {
  TVuroValidador validator;
  validator.TipoDocto = kind;
  validator.SetDocumento(document);
  validator.Complemento = complement;
  validator.Validar();
  return validator.MsgErro();
}

std::string CpfErrorMessage(std::string_view document) { return DocumentErrorMessage(docCPF, document); }
std::string CnpjErrorMessage(std::string_view document) { return DocumentErrorMessage(docCNPJ, document); }
std::string GtinErrorMessage(std::string_view document) { return DocumentErrorMessage(docGTIN, document); }
std::string GtinPrefixErrorMessage(std::string_view document) { return DocumentErrorMessage(docPrefixoGTIN, document); }

std::string CnpjCpfErrorMessage(std::string_view document) {
  return DigitsOnly(document).size() > 11 ? CnpjErrorMessage(document) : CpfErrorMessage(document);
}

std::string InscEstErrorMessage(std::string_view ie, std::string_view uf) {
  return DocumentErrorMessage(docInscEst, ie, uf);
}

}  // namespace orsel
