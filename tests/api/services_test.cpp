/*
 * Drives the library's web service exports against a local authority and checks the returned
 * records, the stored files and the requests that arrived. The fixture starts the authority before
 * the test body; a test then sets a verdict, a fault or a damaged answer on it where needed and
 * calls the exports. Records are fields parted by bars, and XML taken from them is compared with
 * the stored file or has its signature verified. The library keeps a current invoice between
 * calls, so the order of building, sending and consulting decides what GetRetorno, GetXML and the
 * printing exports give.
 */
#include <fmt/format.h>

#include "foundation/files.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "platform/code_page.h"
#include "tests/api/host.h"
#include "tests/support/test_pki.h"

namespace orsel::test {
namespace {

using testing::_;
using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;
using testing::StartsWith;

// The time is optional: both "02/01/2024" and "02/01/2024 03:04:05" match. MatchesRegex tests the
// whole text, so nothing may follow.
constexpr char kMoment[] = "[0-9]{2}/[0-9]{2}/20[0-9]{2}( [0-9]{2}:[0-9]{2}:[0-9]{2})?";
constexpr char kProtocol[] = "[0-9]{15}";
constexpr char kJustification[] = "Pedido cancelado pelo cliente";

// Positions in the record of GetRetorno; the sixth field, the rest of the record, has no name
// here. Other exports order their fields differently, so these names do not fit them. Being
// unscoped, the values index a vector without a cast.
enum Retorno { kStatus, kReason, kProtocolNumber, kReceived, kKey };

class Services : public HostTest {
 protected:
  // at(0) throws when no such file exists, which fails the test instead of reading past an empty
  // list. The ending is that of the proof, so copies named with "-nfe-" and more are not found.
  Bytes StoredInvoice(const std::string& key) const { return ReadFileBytes(StoredFiles(key + "-nfe.xml").at(0)); }

  // The base class is complete before this initialiser runs, so the authority's address table is
  // in place before the test body can send anything.
  LocalAuthority& authority = StartAuthority();
};

TEST_F(Services, BothModelsEndInAStoredProof) {
  // The model serves as the invoice number too, so each verdict below reaches its own invoice.
  // Model 65 goes first, which the check of the first request after the loop relies on.
  for (const auto& [model, modelFolder] : {std::pair(65, "/NFCe/"), std::pair(55, "/NFe/")}) {
    // The ampersand must come back plain in the record but escaped in the stored XML, and the
    // accents must survive in both.
    authority.SetVerdict(model, 100, "Autorização & uso ÁÍ");
    const auto result = Issue(model, model);
    EXPECT_THAT(result, ElementsAre("100", "Autorização & uso ÁÍ", MatchesRegex(kProtocol), MatchesRegex(kMoment),
                                    MatchesRegex("35[0-9]{42}"), HasSubstr("Status")));
    EXPECT_THAT(StoredFiles(result[kKey] + "-nfe.xml"),
                ElementsAre(StartsWith(folder / "NFe/Autorizados/11222333000181" + modelFolder)));

    const Bytes proof = StoredInvoice(result[kKey]);
    EXPECT_THAT(proof, HasSubstr("<xMotivo>Autorização &amp; uso ÁÍ</xMotivo>"));
    EXPECT_TRUE(SignatureVerifies(proof, "infNFe"));
    // The schema check applies only where the authority's schemas are at hand; otherwise the empty
    // list lets the line pass.
    EXPECT_TRUE(AuthoritySchemas().empty() || ValidatesAgainst(proof, "procNFe_v4.00.xsd"));

    const auto consulted = FieldsOf(EXPORT(ConsultarNFe)(result[kKey].c_str()), 4);
    // ConsultarNFe gives the protocol second and the moment third, unlike GetRetorno, where the
    // reason comes between status and protocol.
    EXPECT_THAT(consulted, ElementsAre("100", result[kProtocolNumber], result[kReceived], _));
    EXPECT_EQ(XmlOf(consulted[3]), StoredInvoice(result[kKey]));
  }
  const auto requests = authority.Requests();
  EXPECT_THAT(requests.front().body, HasSubstr("nfeDadosMsgZip")) << "the NFC-e goes compressed";
  // Two invoices were sent, so a single receipt request means that one of them had its answer at
  // once.
  EXPECT_EQ(authority.RequestCount(kReceiptService), 1) << "and only the NF-e is polled";
}

TEST_F(Services, ARejectionIsFalseWithTheAuthoritysReason) {
  authority.SetVerdict(1, 778, "Rejeição: NCM inexistente");
  BuildInvoice(55);
  EXPECT_FALSE(EXPORT(Enviar)(1));
  EXPECT_THAT(LastError(), HasSubstr("Rejeição: NCM inexistente"));
  EXPECT_THAT(TextOf(EXPORT(GetRetorno)()), StartsWith("778|Rejeição: NCM inexistente|"));
}

TEST_F(Services, SendingAnAuthorisedInvoiceAgainKeepsItsProtocol) {
  for (const int model : {65, 55}) {
    const auto issued = Issue(model, model);
    ASSERT_EQ(issued[kStatus], "100");
    const Bytes proof = StoredInvoice(issued[kKey]);

    // The invoice is unchanged since its authorisation, so the refusal as a duplicate must leave
    // the first result, the stored proof and the loaded protocol as they were.
    EXPECT_FALSE(EXPORT(Enviar)(model));
    EXPECT_THAT(LastError(), HasSubstr("Duplicidade de NF-e")) << model;
    EXPECT_EQ(StoredInvoice(issued[kKey]), proof) << model;
    EXPECT_THAT(FieldsOf(EXPORT(GetRetorno)(), 6),
                ElementsAre("100", issued[kReason], issued[kProtocolNumber], issued[kReceived], issued[kKey], _))
        << model;
    const std::string receipt = folder / "receipt.txt";
    ASSERT_STREQ(EXPORT(ImprimirNFCeESCPOS)("ppTexto", receipt.c_str(), "9600", ""), "OK");
    // The receipt is made from the loaded invoice, so finding the protocol here shows that it was
    // kept there and not merely in the returned record.
    EXPECT_THAT(ReadFileBytes(receipt), HasSubstr(issued[kProtocolNumber])) << model;
  }
}

TEST_F(Services, AChangedTextIsNotSettledByTheProtocolOfTheFirst) {
  for (const int model : {65, 55}) {
    const auto issued = Issue(model, model);
    ASSERT_EQ(issued[kStatus], "100");
    const Bytes proof = StoredInvoice(issued[kKey]);

    // The added text makes a different document under the same key. The protocol of the first
    // belongs to another text and must not be attached to this one.
    ASSERT_TRUE(EXPORT(InfoAdc)("", "Texto mudado depois da autorizacao"));
    EXPECT_FALSE(EXPORT(Enviar)(model));
    EXPECT_THAT(LastError(), HasSubstr("Duplicidade de NF-e")) << model;

    // The receipt's answer is the invoice's; a synchronous refusal changes no invoice, which then has no result.
    EXPECT_THAT(TextOf(EXPORT(GetRetorno)()), StartsWith(model == 55 ? "204|Rejeição: Duplicidade de NF-e|" : "0|"))
        << model;
    EXPECT_THAT(Xml(), AllOf(HasSubstr("mudado"), Not(HasSubstr("<protNFe")))) << model;
    EXPECT_EQ(StoredInvoice(issued[kKey]), proof) << model;
    int copies = 0;
    for (const std::string& file : StoredFiles(".xml")) {
      // The refused text is stored beside the proof, under the key, "-nfe-" and a further ending.
      // Exactly one such copy is expected, and the proof itself keeps its bytes.
      if (!Contains(file, issued[kKey] + "-nfe-")) continue;
      ++copies;
      EXPECT_THAT(ReadFileBytes(file), AllOf(HasSubstr("mudado"), Not(HasSubstr("<protNFe")))) << model;
    }
    EXPECT_EQ(copies, 1) << model;
    const std::string receipt = folder / "receipt.txt";
    ASSERT_STREQ(EXPORT(ImprimirNFCeESCPOS)("ppTexto", receipt.c_str(), "9600", ""), "OK");
    EXPECT_THAT(ReadFileBytes(receipt), Not(HasSubstr(issued[kProtocolNumber]))) << model;
  }
}

TEST_F(Services, ConsultingRecoversTheProtocolOfALostAnswer) {
  // One fault for each of the two sends below. The authority handles the request and only then
  // drops the connection, so the invoice is authorised while the library has no answer.
  authority.FailNext(kAuthorisationService, LocalAuthority::Fault::droppedAfterServing);
  authority.FailNext(kAuthorisationService, LocalAuthority::Fault::droppedAfterServing);

  BuildInvoice(65, 1);
  ASSERT_FALSE(EXPORT(Enviar)(1));
  // Success is -1 here, not 1, so the test compares the number itself.
  EXPECT_EQ(EXPORT(ConsultarProcNFe)(), -1) << LastError();
  EXPECT_THAT(TextOf(EXPORT(GetRetorno)()), StartsWith("100|"));

  BuildInvoice(65, 2);
  ASSERT_FALSE(EXPORT(Enviar)(2));
  const std::string key = FieldsOf(EXPORT(GetRetorno)(), 6)[kKey];
  // The first invoice was recovered as the loaded one; this one is recovered from its stored XML,
  // handed in as text. The key was known from GetRetorno even though no answer had come.
  const auto recovered = FieldsOf(EXPORT(ConsultarXMLNFe)(StoredInvoice(key).c_str()), 4);
  EXPECT_THAT(recovered, ElementsAre("100", MatchesRegex(kProtocol), MatchesRegex(kMoment), HasSubstr("<nfeProc")));
  // The recovered protocol must also be written into the stored file, with the signature still
  // valid.
  EXPECT_THAT(StoredInvoice(key), HasSubstr("<nProt>" + recovered[1]));
  EXPECT_TRUE(SignatureVerifies(StoredInvoice(key), "infNFe"));
}

TEST_F(Services, DigestCheckingCanBeSwitchedOff) {
  // Each of the two invoice numbers gets its own wrong digest, so both sends meet the same kind of
  // answer.
  authority.AnswerWithWrongDigest(1);
  authority.AnswerWithWrongDigest(2);
  BuildInvoice(65, 1);
  EXPECT_FALSE(EXPORT(Enviar)(1));
  EXPORT(InformarParametro)("ValidarDigest", "true");
  EXPECT_EQ(Issue(65, 2)[kStatus], "100");
}

TEST_F(Services, Status) {
  Initialise();
  EXPECT_THAT(FieldsOf(EXPORT(StatusServico)(), 3), ElementsAre("107", testing::Not(IsEmpty()), _));
  authority.FailNext(kStatusService, LocalAuthority::Fault::http500);
  // A failed request still gives three fields, with status 0, the reason and an empty last one, so
  // a caller can split it like a good answer.
  EXPECT_THAT(TextOf(EXPORT(StatusServico)()), AllOf(StartsWith("0|WebService"), EndsWith("|")));
}

TEST_F(Services, Events) {
  const auto invoice = Issue(55);
  const char* key = invoice[kKey].c_str();
  // The export takes its text in ANSI; the XML checked below shows it with the accents stripped.
  const Bytes correction = ToAnsi("Endereço de entrega: galpão 2");

  EXPECT_THAT(
      FieldsOf(EXPORT(CartaCorrecao)(StoredInvoice(key).c_str(), key, "", "2", now.c_str(), correction.c_str()), 6),
      ElementsAre("OK", "128", _, "135", _,
                  AllOf(HasSubstr("<nSeqEvento>2<"), HasSubstr("<xCorrecao>Endereco de entrega: galpao 2<"))));
  EXPECT_THAT(FieldsOf(EXPORT(EventoNFe)(key, kCertificateCnpj, now.c_str(), "", "", "teManifDestCiencia", "91"), 7),
              ElementsAre("OK", "128", _, _, _, _, AllOf(HasSubstr("<cOrgao>91<"), HasSubstr("<tpEvento>210210<"))));
  // Counted before the refused calls, so that the comparison after them sees only requests that
  // they caused.
  const int sent = authority.RequestCount(kEventService);
  // An unknown, an empty and a null type are refused alike; null is named in the message as an
  // empty text.
  for (const char* type : {"cce", "", static_cast<const char*>(nullptr)}) {
    EXPECT_EQ(TextOf(EXPORT(EventoNFe)(key, kCertificateCnpj, now.c_str(), "", "", type, "")),
              fmt::format("ER|Valor inválido para tipo: \"{}\".", type ? type : ""));
  }
  EXPECT_EQ(authority.RequestCount(kEventService), sent) << "an event without a type is never sent";

  const auto cancel = [&] {
    return FieldsOf(
        EXPORT(CancelarNFe)(key, kCertificateCnpj, now.c_str(), kJustification, invoice[kProtocolNumber].c_str(), 0),
        7);
  };
  const auto cancelled = cancel();
  EXPECT_THAT(cancelled, ElementsAre("OK", "128", _, "135", _, MatchesRegex(kProtocol), HasSubstr("<procEventoNFe")));
  EXPECT_TRUE(SignatureVerifies(XmlOf(cancelled[6]), "infEvento"));
  // The second cancellation differs in its event status, 573 instead of 135, and in its empty
  // protocol. The leading "OK" says only that an answer came.
  EXPECT_THAT(cancel(), ElementsAre("OK", "128", _, "573", _, "", _)) << "a rejected event is still a record";

  EXPECT_THAT(FieldsOf(EXPORT(ConsultarNFe)(key), 4), ElementsAre("101", _, _, "")) << "no invoice is loaded by now";
}

TEST_F(Services, AnEmptyKeyIsRefusedAlsoAtTheFirstConsultation) {
  Initialise();
  // The empty key stands first and last, so it is tried both on a freshly initialised library and
  // after other refusals. The count below shows that no request was sent for any of them.
  for (const char* key : {"", static_cast<const char*>(nullptr), "123", ""}) {
    EXPECT_EQ(TextOf(EXPORT(ConsultarNFe)(key)), fmt::format("0|Chave \"{}\" inválida.|", key ? key : ""));
  }
  EXPECT_EQ(authority.RequestCount(kConsultationService), 0);
}

TEST_F(Services, DisablingIsOkOnlyWhenTheAuthorityAnswered) {
  Initialise();
  // The text is day, month and year, so four characters from position 6 are the year: "05/03/2024"
  // gives "2024".
  const std::string year = now.substr(6, 4);
  const auto disable = [&](const char* cnpj, const char* first) {
    return EXPORT(InutilizarNumeracao)(cnpj, year.c_str(), "3", "65", first, "20", "Falha na sequencia do caixa");
  };
  const auto proof = FieldsOf(disable(kCertificateCnpj, "10"), 7);
  EXPECT_THAT(proof, ElementsAre("OK", "102", _, MatchesRegex(kProtocol),
                                 HasSubstr("<mod>65</mod><serie>3</serie><nNFIni>10</nNFIni><nNFFin>20</nNFFin>"),
                                 StartsWith(folder / "NFe/Inutilizados/"), MatchesRegex(kMoment)));
  // Field 5 is the path of the stored file and field 4 its XML; the record's XML equals the file
  // only after EnsureUtf8Xml.
  EXPECT_EQ(ReadFileBytes(proof[5]), EnsureUtf8Xml(XmlOf(proof[4])));

  // A refusal keeps the closing bars, so the record still has its empty fields.
  EXPECT_EQ(TextOf(disable("11222333000100", "10")), "ER|CNPJ: 11222333000100, inválido.||");
  EXPECT_EQ(TextOf(disable(kCertificateCnpj, "dez")), "ER|'dez' is not a valid integer value||");
  authority.FailNext(kDisablingService, LocalAuthority::Fault::droppedConnection);
  EXPECT_THAT(TextOf(disable(kCertificateCnpj, "10")), StartsWith("ER|"));
  // The range was disabled by the first call, so the authority now refuses it with 563. The record
  // still begins with "OK", because the authority did answer; only the dropped connection before
  // it gives "ER".
  EXPECT_THAT(TextOf(disable(kCertificateCnpj, "10")), StartsWith("OK|563|"));
}

TEST_F(Services, Distribution) {
  const auto invoice = Issue(55);
  // Before any distribution query the list is empty, and the failure comes back as the result's
  // text.
  EXPECT_EQ(TextOf(EXPORT(RetornarDadosDFe)(0)), "List index out of bounds (0)");
  EXPECT_THAT(FieldsOf(EXPORT(DistribuicaoDFe)("35", kCertificateCnpj, "0", ""), 4),
              ElementsAre("138", _, "000000000000002", "2"));
  // Documents are indexed from 0 while the NSU counts from 1, so index 0 holds NSU 1. The amount
  // has a decimal comma and no padding: 1234.5 becomes "1234,5".
  EXPECT_THAT(FieldsOf(EXPORT(RetornarDadosDFe)(0), 9),
              ElementsAre(invoice[kKey], kCertificateCnpj, "Loja Exemplo Ltda", "110042490114", "1", "000000000000001",
                          now.substr(0, 10), "1234,5", "1"));

  // One that cannot be unpacked is counted and kept, and the reason names it; the others are read.
  authority.DamageDistributedDocument(2);
  EXPECT_THAT(FieldsOf(EXPORT(DistribuicaoDFe)("35", kCertificateCnpj, "0", ""), 4),
              ElementsAre("138", HasSubstr("\r\nDocumento do NSU 000000000000002 não pôde ser lido: "),
                          "000000000000002", "2"));
  EXPECT_THAT(FieldsOf(EXPORT(RetornarDadosDFe)(0), 9)[0], invoice[kKey]);
  // The unreadable document keeps its place in the list, so index 1 still gives its NSU.
  EXPECT_EQ(FieldsOf(EXPORT(RetornarDadosDFe)(1), 9)[5], "000000000000002");
  EXPECT_THAT(TextBetween(ReadFileBytes(StoredFiles("/000000000000002-docZip.xml").at(0)), "<docZip", ">"),
              HasSubstr(R"(NSU="000000000000002" schema="procNFe_v4.00.xsd")"));

  // What the answer says of it ends no field and no line of the note.
  authority.LabelDistributedDocument(2, "1|2\r\nERRO: falso", "res|NFe\r\nERRO: falso_v1.01.xsd");
  const auto labelled = FieldsOf(EXPORT(DistribuicaoDFe)("35", kCertificateCnpj, "0", ""), 4);
  EXPECT_THAT(labelled, ElementsAre("138", _, "000000000000002", "2"));
  // SplitLines must find just two lines. In the quoted schema name the bar, the carriage return
  // and the line feed have each become a space, so "res|NFe\r\nERRO" reads "res NFe  ERRO" and
  // cannot pass for a line of its own.
  EXPECT_THAT(SplitLines(labelled[1]),
              ElementsAre(_, AllOf(StartsWith("Documento de NSU inválido ("),
                                   EndsWith("-docZip.xml) não pôde ser lido: \"schres NFe  ERRO: falso\" não é um "
                                            "valor TSchemaDFe válido."))));

  testing::internal::CaptureStderr();
  EXPECT_EQ(TextOf(EXPORT(DistribuicaoDFe)("SP", kCertificateCnpj, "0", "")), "'SP' is not a valid integer value");
  // The same message goes to standard error as well, ended by a line feed.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "'SP' is not a valid integer value\n");
  // The failed query has also emptied the list, which held two documents before it.
  EXPECT_EQ(TextOf(EXPORT(RetornarDadosDFe)(0)), "List index out of bounds (0)");
}

TEST_F(Services, SigningAHostsXml) {
  BuildInvoice(65);
  const Bytes xml = Xml();

  EXPECT_THAT(TextOf(EXPORT(AssinarXML)(ReplaceFirst(xml, "<tPag>01", "<tPag>17").c_str())),
              AllOf(HasSubstr("tPag"), HasSubstr("17")));
  EXPECT_EQ(TextOf(EXPORT(AssinarXML)("<nothing/>")), "List index out of bounds (0)");
  // Neither refused text may leave a file behind, so nothing is stored up to here.
  EXPECT_THAT(StoredFiles(".xml"), IsEmpty());

  // The same name in UTF-8 behind its declaration, and in ANSI without one.
  const std::string accented = ReplaceFirst(xml, "Loja Exemplo", "ÁGUA ÍNDIA AÇAÍ");
  for (const Bytes& argument : {accented, ToAnsi(DropXmlDeclaration(accented))}) {
    const Bytes signedXml = XmlOf(TextOf(EXPORT(AssinarXML)(argument.c_str())));
    EXPECT_THAT(signedXml, AllOf(HasSubstr("<xNome>AGUA INDIA ACAI Ltda<"), HasSubstr("<qrCode>")));
    EXPECT_TRUE(SignatureVerifies(signedXml, "infNFe"));
    EXPECT_EQ(ReadFileBytes(StoredFiles("-nfe.xml").at(0)), signedXml);
  }
  // AssinarXML leaves the signed invoice loaded, so it can be sent without being built again.
  EXPECT_TRUE(EXPORT(Enviar)(1)) << LastError();
}

// XML is read in the encoding that it declares. Without a declaration, or declaring UTF-8, it is UTF-8, as XML's own
// rule has it, unless its bytes are not UTF-8 at all.
TEST_F(Services, AHostsXmlIsReadInTheEncodingItDeclares) {
  // Model 55 is needed because BuildInvoice gives only that one a recipient, whose street is among
  // the texts replaced below.
  BuildInvoice(55);
  const std::string xml = DropXmlDeclaration(Xml());
  // Puts the name into the issuer, the recipient's street and the product, so that the decoding is
  // seen in three places of the XML.
  const auto named = [&xml](const std::string& name) {
    std::string changed = xml;
    for (const auto& [plain, replacement] : {std::pair<std::string, std::string>{"Loja Exemplo Ltda", name},
                                             {"Rua das Flores", "Rua " + name},
                                             {"<xProd>Cadeira", "<xProd>Cadeira " + name}}) {
      changed = ReplaceFirst(changed, plain, replacement);
    }
    return changed;
  };
  const std::string accented = named("ÁÍÇãõ Loja Exemplo Ltda");
  // "É" and a no-break space are C9 A0 in Latin-1, and "É" and "–" C9 96 in Windows-1252: valid UTF-8 both.
  const std::string noBreak = "CAFÉ\u00A0BAR LTDA";
  const std::string dash = "CAFÉ–BAR LTDA";
  struct Form {
    std::string form;
    Bytes argument;
    std::string name;
    std::string written;  // with accents stripped, as the writer does by default
  };
  // In the undeclared ANSI form the name starts with byte C1, which never occurs in UTF-8, so the
  // bytes themselves rule UTF-8 out. The last two forms would pass as UTF-8, so only their
  // declaration can decide.
  const Form forms[] = {
      {"declared UTF-8", kUtf8Declaration + accented, "ÁÍÇãõ Loja Exemplo Ltda", "AICao Loja Exemplo Ltda"},
      {"undeclared UTF-8", accented, "ÁÍÇãõ Loja Exemplo Ltda", "AICao Loja Exemplo Ltda"},
      {"declared without an encoding", R"(<?xml version="1.0"?>)" + accented, "ÁÍÇãõ Loja Exemplo Ltda",
       "AICao Loja Exemplo Ltda"},
      {"undeclared ANSI", ToAnsi(accented), "ÁÍÇãõ Loja Exemplo Ltda", "AICao Loja Exemplo Ltda"},
      {"declared ISO-8859-1", ToAnsi(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)" + named(noBreak)), noBreak,
       "CAFE BAR LTDA"},
      {"declared Windows-1252", ToAnsi("<?xml version='1.0' encoding = 'windows-1252' ?>" + named(dash)), dash,
       "CAFE BAR LTDA"},
  };
  for (const auto& [form, argument, name, written] : forms) {
    const Bytes signedXml = XmlOf(TextOf(EXPORT(AssinarXML)(argument.c_str())));
    EXPECT_THAT(signedXml, AllOf(HasSubstr("<xNome>" + written + "<"), HasSubstr("<xLgr>Rua " + written + "<"),
                                 HasSubstr("<xProd>Cadeira " + written + "<")))
        << form;
    EXPECT_TRUE(SignatureVerifies(signedXml, "infNFe")) << form;
    // Signing strips the accents and turns both the no-break space and the dash into a plain
    // space, which would hide a wrong decoding. Consulting gives the name as it was read.
    const auto consulted = FieldsOf(EXPORT(ConsultarXMLNFe)(argument.c_str()), 4);
    EXPECT_THAT(XmlOf(consulted[3]), AllOf(HasSubstr(">" + name + "<"), HasSubstr(">Rua " + name + "<"),
                                           HasSubstr(">Cadeira " + name + "<")))
        << form;
  }
}

TEST_F(Services, TheVersionOneQuery) {
  // The sign in TZ counts westwards, so this zone is four hours behind UTC, written -04:00. The C
  // library takes up the new value at tzset.
  const ScopedVariable zone("TZ", "<-04>4");
  tzset();
  Initialise("MT");
  // Called directly and not through Identify, which would pass the current time; the whole address
  // can be compared only with a fixed moment.
  ASSERT_TRUE(EXPORT(Identificador)(51, 0, 0, 65, 1, 1, 1, 1, 4, 1, 0, 2, 1, 1, 1, 0, "Venda", "02/01/2024 03:04:05",
                                    "02/01/2024", "5103403", 0, "", "", "") &&
              SetRecipient("MT") && SetTotal(1234.5));
  // dhEmi is the ASCII text "2024-01-02T03:04:05-04:00" in hexadecimal. The key and digVal are
  // empty because this invoice has not been signed.
  EXPECT_EQ(
      TextOf(EXPORT(GetURL)("000001")),
      "http://homologacao.sefaz.mt.gov.br/nfce/consultanfce?chNFe=&nVersao=100&tpAmb=2&cDest=11444777000161"
      "&dhEmi=323032342D30312D30325430333A30343A30352D30343A3030&vNF=1.234,50&vICMS=0,00&digVal=&cIdToken=000001");

  // Issue initialises again with its default state, SP, and builds an invoice without a recipient,
  // hence a bare query without cDest.
  const std::string key = Issue(65)[kKey];
  EXPECT_THAT(TextOf(EXPORT(GetURL)("1")),
              MatchesRegex("chNFe=" + key + "&nVersao=100&tpAmb=2&dhEmi=.*&digVal=[0-9A-F]{54}3D&cIdToken=1"));
}

}  // namespace
}  // namespace orsel::test
