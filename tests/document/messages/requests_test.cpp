/*
 * Checks that request objects turn their fields into exact XML, report bad fields as alerts and
 * name their files. Small builders fill the objects with shared values, and Requests() runs them
 * through Written and pairs each text with a handwritten expectation and, where there is one, a
 * schema. Two tests walk that table, one for equality and one for validity. The others pass
 * spoiled fields to AlertsOf, or call ObterNomeArquivo, for which a request without a number of
 * its own needs a fixed clock.
 */
#include "document/messages/batch_receipt.h"
#include "document/messages/consultation.h"
#include "document/messages/csc_administration.h"
#include "document/messages/distribution.h"
#include "document/messages/number_disabling.h"
#include "document/messages/service_status.h"
#include "document/messages/taxpayer_register.h"
#include "tests/document/messages/fixtures.h"

namespace orsel {
namespace {

using namespace test;
using testing::ElementsAre;

// Written as tpAmb 2. Builders that leave tpAmb alone yield 1 in the expected texts.
constexpr auto kTests = TzdlTipoAmbiente::taHomologacao;

// The suffix ends the root's name, so "CTe" gives consStatServCTe. cUF is set even when withState
// is false, which proves that the flag alone keeps it out of the text.
TConsStatServ StatusQuery(std::string_view suffix, bool withState) {
  TConsStatServ request("4.00", kNFeNamespaceAttribute, suffix, withState);
  request.tpAmb = kTests;
  request.cUF = 35;
  return request;
}

// The number is passed on unchecked, so tests can also hand in malformed ones.
TConsReciDFe ReceiptQuery(std::string_view nRec) {
  TConsReciDFe request("4.00", kNFeNamespaceAttribute, "NFe");
  request.nRec = nRec;
  return request;
}

// More than one key may be filled in, to test precedence: NSU wins over Chave, and Chave over
// ultNSU. A cUFAutor of 0 leaves its element out, and an empty outer means no wrapping element.
// Designated initializers must follow the order of these fields.
struct DistributionKeys {
  std::string ultNSU, NSU, Chave;
  int cUFAutor = 0;
  std::string outer;
};

// The punctuated CNPJ is deliberate, since the expected XML has its digits alone.
TDistDFeInt DistributionQuery(const DistributionKeys& keys) {
  TDistDFeInt request("1.01", kNFeNamespaceAttribute, keys.outer, "consChNFe", "chNFe", true);
  request.cUFAutor = keys.cUFAutor;
  request.CNPJCPF = "11.222.333/0001-81";
  request.ultNSU = keys.ultNSU;
  request.NSU = keys.NSU;
  request.Chave = keys.Chave;
  return request;
}

// Several values change on the way out: 2009 is written as 09, the CNPJ loses its punctuation, and
// the reason loses its accents and its double space. The ID joins 35, 09, 11222333000181, 55, 001,
// 000000100 and 000000110, so the series and the range are padded there but not in their own
// elements.
TinutNFe Disabling() {
  return {.tpAmb = kTests,
          .cUF = 35,
          .ano = 2009,
          .CNPJ = "11.222.333/0001-81",
          .modelo = 55,
          .serie = 1,
          .nNFIni = 100,
          .nNFFin = 110,
          .xJust = "Numeração  pulada & perdida",
          .Versao = "4.00",
          .signature = SomeSignature()};
}

// The code is given for both operations, yet only a revocation writes dadosCsc; the "unused" case
// proves that a new code's request drops it. The idCsc of 2 is padded to 000002.
TAdmCSCNFCe CscRequest(TzdlIndOperacao operation, std::string code) {
  return {.Versao = "1.00", .indOP = operation, .raizCNPJ = "11222333", .idCsc = 2, .codigoCsc = std::move(code)};
}

struct Request {
  std::string written;
  std::string expected;
  std::string schema;  // empty when the authority publishes none for it
};

std::vector<Request> Requests() {
  // An empty author stands for a query without cUFAutor.
  const auto distribution = [](std::string_view author, std::string_view query) {
    return Root("distDFeInt", "1.01", fmt::format("<tpAmb>1</tpAmb>{}<CNPJ>{}</CNPJ>{}", author, kCnpj, query));
  };
  // The key is the single element expected to identify the taxpayer. The rows below show IE chosen
  // before CNPJ, and CNPJ before CPF.
  const auto taxpayer = [](std::string_view key) {
    return Root("ConsCad", "2.00", fmt::format("<infCons><xServ>CONS-CAD</xServ><UF>SP</UF>{}</infCons>", key));
  };
  // Expected for an ultNSU that is empty as well as for "-1": both are written as fifteen zeros.
  const std::string fromTheStart = "<distNSU><ultNSU>000000000000000</ultNSU></distNSU>";
  // The first distribution row uses 2999999999, which is beyond a signed 32-bit integer, so
  // sequence numbers must not be squeezed into one. Rows that end after two values leave the
  // schema empty.
  return {
      {Written(StatusQuery("", true)),
       Root("consStatServ", "4.00", "<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ>"), "consStatServ_v4.00.xsd"},
      {Written(StatusQuery("CTe", false)), Root("consStatServCTe", "4.00", "<tpAmb>2</tpAmb><xServ>STATUS</xServ>")},
      {Written(ReceiptQuery("351000000000001")),
       Root("consReciNFe", "4.00", "<tpAmb>1</tpAmb><nRec>351000000000001</nRec>"), "consReciNFe_v4.00.xsd"},
      {Written(TConsSitNFe{.tpAmb = kTests, .chNFe = kNFeKey, .Versao = "4.00"}),
       Root("consSitNFe", "4.00", Fields({{"tpAmb", "2"}, {"xServ", "CONSULTAR"}, {"chNFe", kNFeKey}})),
       "consSitNFe_v4.00.xsd"},
      {Written(Disabling()),
       Root("inutNFe", "4.00",
            R"(<infInut Id="ID35091122233300018155001000000100000000110"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ>)"
            "<cUF>35</cUF><ano>09</ano><CNPJ>11222333000181</CNPJ><mod>55</mod><serie>1</serie><nNFIni>100</nNFIni>"
            "<nNFFin>110</nNFFin><xJust>Numeracao pulada &amp; perdida</xJust></infInut>" +
                SomeSignatureXml()),
       "inutNFe_v4.00.xsd"},
      {Written(DistributionQuery({.ultNSU = "2999999999", .cUFAutor = 35})),
       distribution("<cUFAutor>35</cUFAutor>", "<distNSU><ultNSU>000002999999999</ultNSU></distNSU>"),
       "distDFeInt_v1.01.xsd"},
      {Written(DistributionQuery({.ultNSU = "-1"})), distribution("", fromTheStart), "distDFeInt_v1.01.xsd"},
      {Written(DistributionQuery({.ultNSU = "7", .NSU = "123", .Chave = kNFeKey})),
       distribution("", "<consNSU><NSU>000000000000123</NSU></consNSU>"), "distDFeInt_v1.01.xsd"},
      {Written(DistributionQuery({.ultNSU = "7", .Chave = kNFeKey})),
       distribution("", Fields({{"consChNFe", Fields({{"chNFe", kNFeKey}})}})), "distDFeInt_v1.01.xsd"},
      {Written(DistributionQuery({.outer = "nfeDadosMsg"})), Fields({{"nfeDadosMsg", distribution("", fromTheStart)}})},
      {Written(TConsCad{.UF = "SP", .IE = "110042490114", .CNPJ = kCnpj, .Versao = "2.00"}),
       taxpayer("<IE>110042490114</IE>"), "consCad_v2.00.xsd"},
      {Written(TConsCad{.UF = "SP", .CNPJ = kCnpj, .CPF = kCpf, .Versao = "2.00"}), taxpayer(Fields({{"CNPJ", kCnpj}})),
       "consCad_v2.00.xsd"},
      {Written(TConsCad{.UF = "SP", .CPF = kCpf, .Versao = "2.00"}), taxpayer(Fields({{"CPF", kCpf}})),
       "consCad_v2.00.xsd"},
      {Written(CscRequest(TzdlIndOperacao::ioNovoCSC, "unused")),
       Root("admCscNFCe", "1.00", "<tpAmb>1</tpAmb><indOp>2</indOp><raizCNPJ>11222333</raizCNPJ>")},
      {Written(CscRequest(TzdlIndOperacao::ioRevogaCSC, "0123456789ABCDEF")),
       Root("admCscNFCe", "1.00",
            "<tpAmb>1</tpAmb><indOp>3</indOp><raizCNPJ>11222333</raizCNPJ>"
            "<dadosCsc><idCsc>000002</idCsc><codigoCsc>0123456789ABCDEF</codigoCsc></dadosCsc>")},
  };
}

TEST(Requests, AreWrittenExactly) {
  // The table is built anew by each test that calls Requests(), and an alert raised while building
  // it fails that test through Written.
  for (const Request& request : Requests()) EXPECT_EQ(request.written, request.expected);
}

TEST(Requests, ConformToTheAuthoritysSchemas) {
  SKIP_WITHOUT_AUTHORITY_SCHEMAS();
  for (const Request& request : Requests()) {
    // Rows without a schema are still covered by the equality test above.
    if (request.schema.empty()) continue;
    EXPECT_TRUE(ValidatesAgainst(request.written, request.schema));
  }
}

TEST(Requests, ReportBadDataAsAlerts) {
  // The x keeps the length at fifteen, and the 44 nines have a key's length and digits, so each
  // request fails for one reason only.
  EXPECT_THAT(AlertsOf(ReceiptQuery("35100000000000x")), ElementsAre("BP04 nRec: Conteúdo inválido"));
  EXPECT_THAT(AlertsOf(DistributionQuery({.Chave = std::string(44, '9')})),
              ElementsAre("A12 chNFe: Chave do DFe inválida"));

  TinutNFe disabling = Disabling();
  // Three fields are spoiled at once to show that checking goes on after the first alert. The
  // eleven digits of a CPF in the CNPJ raise two alerts, for length and for content, and 99 lies
  // below the first number, 100. ElementsAre also fixes the order, in which the ID comes first.
  disabling.cUF = 99;
  disabling.CNPJ = kCpf;
  disabling.nNFFin = 99;
  EXPECT_THAT(AlertsOf(disabling), ElementsAre("DP04 ID: ID de inutilização inválido", "DP07 cUF: Conteúdo inválido",
                                               "DP09 CNPJ: Tamanho menor que o mínimo permitido [52998224725]",
                                               "DP09 CNPJ: Conteúdo inválido",
                                               "DP13 nNFFin: O numero final não pode ser menor que o inicial"));
}

TEST(Requests, NeverQuoteASecurityCode) {
  // The code has 26 characters, where 16 were accepted above. Unlike the length alert for a CNPJ,
  // which quotes the value in brackets, this one must end without it.
  EXPECT_THAT(AlertsOf(CscRequest(TzdlIndOperacao::ioRevogaCSC, "0123456789ABCDEF0123456789")),
              ElementsAre("AP08 codigoCsc: Tamanho maior que o máximo permitido"));
}

TEST(Requests, NameTheirFilesByDigitsAlone) {
  // These names start with the time in fourteen padded digits, so the clock has to be set before
  // the first name is asked for.
  const FakeClock clock(DateTime::FromParts(2024, 3, 5, 9, 7, 3));
  EXPECT_EQ(StatusQuery("", true).ObterNomeArquivo(), "20240305090703-ped-sta.xml");
  EXPECT_EQ(DistributionQuery({}).ObterNomeArquivo(), "20240305090703-con-dist-dfe.xml");
  EXPECT_EQ(TAdmCSCNFCe().ObterNomeArquivo(), "20240305090703-ped-csc.xml");
  // Everything but digits is dropped, so dots and slashes in a number cannot become part of a
  // path.
  EXPECT_EQ(ReceiptQuery("../35.1").ObterNomeArquivo(), "351-ped-rec.xml");
  EXPECT_EQ(TConsSitNFe{.chNFe = "NFe35/24"}.ObterNomeArquivo(), "3524-ped-sit.xml");

  TinutNFe disabling = Disabling();
  // The first run fills in ID and shortens ano from 2009 to 9. The second must accept that 9 and
  // arrive at the same ID, whose digits then name the file.
  disabling.GerarXML();
  const std::string id = disabling.ID;
  disabling.GerarXML();  // by now with a year of two digits
  EXPECT_EQ(disabling.ano, 9);
  EXPECT_EQ(disabling.ID, id);
  EXPECT_EQ(disabling.ObterNomeArquivo(), "35091122233300018155001000000100000000110-ped-inu.xml");
}

}  // namespace
}  // namespace orsel
