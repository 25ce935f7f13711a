/*
 * Checks how a distribution answer is unpacked and read: its documents arrive compressed with gzip
 * and written as Base64, each in a docZip element that names its schema. The builders produce a
 * document, Gzip and DocZip pack it, and Answer wraps the result. TRetDistDFeInt then unpacks the
 * entries in order and fills resDFe, resEvento or procEvento according to the schema. The later
 * tests cover entries that fail, which must not disturb their neighbours, and the limit on
 * unpacked size that the entries of one answer share.
 */
#include "document/messages/distribution.h"

#include <tuple>

#include "foundation/binary.h"
#include "foundation/compression.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "tests/document/messages/fixtures.h"

namespace orsel {
namespace {

using namespace test;
using enum TSituacaoDFe;
using std::tie;
using testing::FieldsAre;

// Packing is done by the gzip command, so the reader is tested against data that the program's own
// compression did not make. With -n neither name nor time is stored, and the same text gives the
// same bytes again; the comparison of InfZip relies on that.
Bytes Gzip(std::string_view text) { return RunCommand({"gzip", "-n"}, text).output; }

// Each entry gets the same NSU, so the tests tell documents apart by position and content.
std::string DocZip(std::string_view schema, BytesView packed) {
  return fmt::format(R"(<docZip NSU="000002999999999" schema="{}_v1.01.xsd">{}</docZip>)", schema,
                     EncodeBase64(packed));
}

std::string Answer(const std::string& documents) {
  return Root("retDistDFeInt", "1.01",
              Status("138", "Documento localizado") +
                  Fields({{"dhResp", kMomentText}, {"ultNSU", "000002999999999"}, {"maxNSU", "000003000000000"}}) +
                  (documents.empty() ? "" : Fields({{"loteDistDFeInt", documents}})));
}

// The family is passed on to TRetDistDFeInt and affects how a document is understood: the event
// code 110112 has one meaning for "NFe" and another for "MDFe". The item is returned as a copy
// because the answer ends with this function.
TdocZipCollectionItem Delivered(std::string_view schema, std::string_view document, std::string_view family = "NFe") {
  auto answer = Given<TRetDistDFeInt>(Answer(DocZip(schema, Gzip(document))), family);
  EXPECT_TRUE(answer.LerXml());
  return answer.docZip[0];
}

std::string InvoiceSummary() {
  return Root("resNFe", "1.01",
              Fields({{"chNFe", kNFeKey},
                      {"CPF", kCpf},
                      {"xNome", "ÁÍÇ &amp;lt; Cia"},
                      {"IE", "110042490114"},
                      {"dhEmi", kMomentText},
                      {"tpNF", "1"},
                      {"vNF", "1234.56"},
                      {"digVal", "ZGln"},
                      {"dhRecbto", "2024-02-01T00:00:00-03:00"},
                      {"nProt", "135240000000001"},
                      {"cSitNFe", "3"}}));
}

std::string EventSummary() {
  return Root("resEvento", "1.01",
              Fields({{"cOrgao", "91"},
                      {"CNPJ", kCnpj},
                      {"chNFe", kNFeKey},
                      {"dhEvento", kMomentText},
                      {"tpEvento", "110112"},
                      {"nSeqEvento", "2"},
                      {"xEvento", "Substituição"},
                      {"dhRecbto", "2024-02-01T00:00:00-03:00"},
                      {"nProt", "135240000000002"}}));
}

// A cut-down invoice with some harder points: the key appears in the Id behind the prefix "NFe",
// dEmi is a date without a time, and the name uses HTML entities that XML itself does not define.
std::string ProcessedInvoice(int cStat) {
  return fmt::format(
      R"(<nfeProc versao="4.00"><NFe><infNFe Id="NFe{}"><ide><dEmi>2013-05-06</dEmi><tpNF>1</tpNF></ide>)"
      "<emit><CNPJ>{}</CNPJ><xNome>Cora&ccedil;&atilde;o</xNome><IE>11</IE></emit><dest><CPF>{}</CPF></dest>"
      "<total><ICMSTot><vNF>9.90</vNF></ICMSTot></total></infNFe></NFe>{}</nfeProc>",
      kNFeKey, kCnpj, kCpf, ProtNFe(kNFeKey, std::to_string(cStat)));
}

TEST(Distribution, TheFixturesConformToTheAuthoritysSchemas) {
  SKIP_WITHOUT_AUTHORITY_SCHEMAS();
  EXPECT_TRUE(ValidatesAgainst(Answer(DocZip("resNFe", Gzip(InvoiceSummary()))), "retDistDFeInt_v1.01.xsd"));
  EXPECT_TRUE(ValidatesAgainst(InvoiceSummary(), "resNFe_v1.01.xsd"));
  EXPECT_TRUE(ValidatesAgainst(EventSummary(), "resEvento_v1.01.xsd"));
}

TEST(Distribution, UnpacksSummariesInOrder) {
  const TempFolder folder;
  const std::string xml = Answer(DocZip("resNFe", Gzip(InvoiceSummary())) + DocZip("resEvento", Gzip(EventSummary())) +
                                 DocZip("procCTe", Gzip("<cteProc></cteProc>")));
  TRetDistDFeInt answer("NFe");
  ASSERT_TRUE(answer.LerXMLFromFile(folder.Write("dist.xml", xml)));
  // The whole answer is kept unchanged in XML, next to the fields read from it.
  EXPECT_THAT(tie(answer.versao, answer.cStat, answer.dhResp, answer.ultNSU, answer.maxNSU, answer.XML),
              FieldsAre("1.01", 138, kMoment, "000002999999999", "000003000000000", xml));
  ASSERT_EQ(answer.docZip.Count(), 3);

  const DateTime received = DateTime::FromParts(2024, 2, 1);
  const TdocZipCollectionItem& first = answer.docZip[0];
  // InfZip keeps the Base64 text as received, while XML holds the unpacked document with a UTF-8
  // declaration put in front of it.
  EXPECT_THAT(tie(first.NSU, first.schema, first.InfZip, first.XML),
              FieldsAre("000002999999999", TSchemaDFe::schresNFe, EncodeBase64(Gzip(InvoiceSummary())),
                        kUtf8Declaration + InvoiceSummary()));
  EXPECT_THAT(first.resDFe, FieldsAre(kNFeKey, kCpf, "ÁÍÇ &lt; Cia", "110042490114", kMoment, TzdlTipoNFe::tnSaida,
                                      1234.56_cur, "ZGln", received, "135240000000001", snCancelado));
  EXPECT_THAT(answer.docZip[1].resEvento, FieldsAre(91, kCnpj, kNFeKey, kMoment, TzdlTpEvento::teCancSubst, 2,
                                                    "Substituição", received, "135240000000002"));
  // An empty cteProc gives no XML but keeps its place in the list, so positions still match the
  // order of the answer.
  EXPECT_EQ(answer.docZip[2].XML, "");
  // Same bytes, other family: for "MDFe" the shared code 110112 reads as teEncerramento, where the
  // NF-e answer above gave teCancSubst.
  EXPECT_EQ(Delivered("resEvento", EventSummary(), "MDFe").resEvento.tpEvento, TzdlTpEvento::teEncerramento);
}

// A whole invoice has no summary, so one is put together: the key, issuer, date and amount come
// from the invoice, and the receipt moment, digest, number and situation from the protocol. The
// cStat of the protocol chooses the situation; 150 counts as authorised like 100, and 151 and 155
// as cancelled like 101.
TEST(Distribution, SummarisesAWholeInvoiceByItsProtocol) {
  const std::pair<int, TSituacaoDFe> cases[] = {{100, snAutorizado}, {150, snAutorizado}, {101, snCancelado},
                                                {151, snCancelado},  {155, snCancelado},  {110, snDenegado},
                                                {301, snDenegado},   {303, snDenegado},   {132, snEncerrado}};
  for (const auto& [cStat, situation] : cases) {
    EXPECT_THAT(Delivered("procNFe", ProcessedInvoice(cStat)).resDFe,
                FieldsAre(kNFeKey, kCnpj, "Coração", "11", DateTime::FromParts(2013, 5, 6), TzdlTipoNFe::tnSaida,
                          9.9_cur, "ZGln", kMoment, "135240000000001", situation))
        << cStat;
  }

  const std::string freight = fmt::format(
      R"(<cteProc><infCte Id="CTe{}"><vPrest><vTPrest>70.00</vTPrest></vPrest></infCte></cteProc>)", kNFeKey);
  // For a CT-e the total of the service, vTPrest, takes the place of the invoice amount: 70.00
  // ends up in vNF.
  const TresDFe summary = Delivered("procCTe", freight, "CTe").resDFe;
  EXPECT_THAT(tie(summary.chDFe, summary.vNF), FieldsAre(kNFeKey, 70_cur));
}

TEST(Distribution, ReadsAWholeEvent) {
  const std::string details =
      Fields({{"descEvento", "CT-e Autorizado"},
              {"xJust", "Ação"},
              {"xCorrecao", "A &amp; B"},
              {"CTe", Fields({{"chCTe", "57"}, {"modal", "02"}, {"dhEmi", kMomentText}, {"nProt", "9"}})},
              {"emit", Fields({{"CNPJ", kCnpj}, {"IE", "11"}, {"xNome", "Viação"}})}});
  const TprocEvento event = Delivered("procEventoNFe", ProcEventoNFe("610600", details)).procEvento;
  constexpr auto kTests = TzdlTipoAmbiente::taHomologacao;
  constexpr auto kType = TzdlTpEvento::teRegistroCTe;
  // The Id joins "ID", the type 610600, the key and the sequence 2 as "02". The "9" stands only
  // inside the CTe element, yet it is expected both there and among the details' own fields. The
  // last moment of the CTe is blank because the text does not give one.
  EXPECT_THAT(event, FieldsAre("ID610600" + kNFeKey + "02", 91, kTests, kCpf, kNFeKey, kMoment, kType, 2, "1.00",
                               FieldsAre("1.00", "CT-e Autorizado", "9", "Ação", "A & B",
                                         FieldsAre("57", TqevmModal::mdAereo, kMoment, "9", DateTime()),
                                         FieldsAre(kCnpj, "11", "Viação")),
                               FieldsAre("ID135240000000002", kTests, "SP_E", 35, 135, "Registrado", kNFeKey, kType,
                                         "Evento aceito", 2, kCnpj, "", 0, kMoment, "135240000000002")));
}

// Nothing that came is lost: the others are read, and this one keeps its NSU, schema and Base64 text.
TEST(Distribution, ADocumentThatCannotBeReadIsKeptAsItCame) {
  const Bytes good = Gzip(InvoiceSummary());
  Bytes badChecksum = good;
  // A gzip stream ends with four bytes of checksum and four of length. The sixth byte from the end
  // lies in the checksum, so the content still unpacks and only the final comparison fails.
  badChecksum[good.size() - 6] ^= 1;
  const std::string summary = InvoiceSummary();
  // The first entries fail at different stages: a schema name that is not known, packing that is
  // damaged, cut in half, not gzip or empty, and a document that unpacks well but holds an
  // impossible date.
  for (const std::string& bad :
       {DocZip("resNFSe", good), DocZip("resNFe", badChecksum), DocZip("resNFe", good.substr(0, good.size() / 2)),
        DocZip("resNFe", "not packed"), DocZip("resNFe", ""),
        DocZip("resNFe", Gzip("<resNFe><dhEmi>x</dhEmi></resNFe>")),
        // Sound packing around something that is no document of its schema.
        DocZip("resNFe", Gzip("Resumo da NF-e")), DocZip("resNFe", Gzip(summary.substr(0, summary.size() / 2))),
        DocZip("resNFe", Gzip(ReplaceAll(summary, "resNFe", "n:resNFe"))), DocZip("procNFe", Gzip(summary)),
        DocZip("procEventoNFe", Gzip(EventSummary()))}) {
    // The bad entry stands between two good ones, so the test notices both a failure that stops
    // the reading and one that shifts the positions.
    auto answer =
        Given<TRetDistDFeInt>(Answer(DocZip("resNFe", good) + bad + DocZip("resEvento", Gzip(EventSummary()))), "NFe");
    ASSERT_TRUE(answer.LerXml()) << bad;
    ASSERT_EQ(answer.docZip.Count(), 3) << bad;
    EXPECT_EQ(answer.docZip[0].resDFe.chDFe, kNFeKey);
    EXPECT_EQ(answer.docZip[2].resEvento.chDFe, kNFeKey);
    const TdocZipCollectionItem& unread = answer.docZip[1];
    EXPECT_THAT(unread.Falha, testing::Not(testing::IsEmpty())) << bad;
    EXPECT_EQ(unread.Original, bad);
    EXPECT_EQ(unread.NSU, "000002999999999");
    EXPECT_EQ(unread.InfZip, TextBetween(bad, ">", "</"));
    // Nothing half-read may stay behind: the fields are blank even when the failure came after
    // unpacking, as with the impossible date.
    EXPECT_THAT(tie(unread.XML, unread.resDFe.chDFe), FieldsAre("", "")) << bad;
  }
}

// The limit bounds the work too: what a document that fails had unpacked counts, and once the limit is reached nothing
// more is unpacked: a document unpacked all the same would fail for its own fault, or be read.
TEST(Distribution, TheDocumentsOfOneAnswerShareTheLimitOnUnpacking) {
  constexpr char kSpent[] = "Documentos descompactados excedem o tamanho máximo";
  const auto damaged = [](Bytes packed) {
    packed[packed.size() - 6] ^= 1;  // in the checksum
    return packed;
  };
  const Bytes summary = Gzip(InvoiceSummary());
  // This one fills the limit exactly and would fit if it came first. Behind the summary, which has
  // already used part of the limit, it no longer does.
  const std::string large = DocZip("resNFe", GZipBytes(Bytes(kMaxUnpackedSize, ' ')));
  const std::string beyond = DocZip("resNFe", GZipBytes(Bytes(kMaxUnpackedSize + 1, ' ')));
  const std::string unreadable[] = {DocZip("resNFe", damaged(summary)), DocZip("resNFe", "not packed")};

  // From the second entry on, each one has to report the limit. The damaged and the unpacked ones
  // would otherwise give their own faults, and the last one, a good summary, would be read.
  auto answer = Given<TRetDistDFeInt>(Answer(DocZip("resNFe", summary) + large + large + beyond + unreadable[0] +
                                             unreadable[1] + DocZip("resNFe", summary)),
                                      "NFe");
  ASSERT_TRUE(answer.LerXml());
  ASSERT_EQ(answer.docZip.Count(), 7);
  EXPECT_EQ(answer.docZip[0].resDFe.chDFe, kNFeKey);
  EXPECT_EQ(answer.docZip[1].Original, large);
  for (int i = 1; i < 7; ++i) {
    EXPECT_EQ(answer.docZip[i].Falha, kSpent) << i;
    EXPECT_THAT(tie(answer.docZip[i].XML, answer.docZip[i].resDFe.chDFe), FieldsAre("", "")) << i;
  }

  // Two thirds of the limit, with a wrong checksum. Were the limit 300, the first would unpack 200
  // and fail for its checksum, and the second would need 400 in all and meet the limit. If failed
  // documents did not count, the second would report its checksum too.
  const std::string half = DocZip("resNFe", damaged(GZipBytes(Bytes(kMaxUnpackedSize / 3 * 2, ' '))));
  auto failures = Given<TRetDistDFeInt>(Answer(half + half + DocZip("resNFe", summary)), "NFe");
  ASSERT_TRUE(failures.LerXml());
  EXPECT_THAT(failures.docZip[0].Falha, testing::HasSubstr("soma de verificação"));
  EXPECT_EQ(failures.docZip[1].Falha, kSpent);
  // The summary is small enough to fit in the third that the first entry left, but it comes after
  // the limit was met and is refused as well.
  EXPECT_EQ(failures.docZip[2].Falha, kSpent);
}

TEST(Distribution, NoDocumentsIsAnAnswerAndHalfAnAnswerIsNone) {
  // Status and numbers without documents are a complete answer: the read succeeds and the list is
  // empty, so callers have to check the list before indexing it.
  auto nothingNew = Given<TRetDistDFeInt>(Answer(""), "NFe");
  EXPECT_TRUE(nothingNew.LerXml());
  EXPECT_TRUE(nothingNew.docZip.empty());
  EXPECT_FALSE(Given<TRetDistDFeInt>("", "NFe").LerXml());
  // The cut has to fall inside the answer. A bound beyond its end would hand over the whole text,
  // which reads successfully.
  EXPECT_FALSE(Given<TRetDistDFeInt>(Answer("").substr(0, 200), "NFe").LerXml());
}

}  // namespace
}  // namespace orsel
