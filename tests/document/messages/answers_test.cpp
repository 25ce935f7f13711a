/*
 * Builds service answers as XML text, reads them through the message classes and compares the
 * resulting fields. The functions at the top return whole answers or the parts they are made of,
 * and several answers serve three times: validated against the schemas, read in a test of their
 * own, and damaged in the last test, where reading has to fail. A change to one of these texts
 * therefore reaches several tests at once. The expected values are chosen so that a field taken
 * from the wrong element shows up as a difference.
 */
#include <functional>
#include <tuple>

#include "document/messages/batch_receipt.h"
#include "document/messages/consultation.h"
#include "document/messages/csc_administration.h"
#include "document/messages/number_disabling.h"
#include "document/messages/service_status.h"
#include "document/messages/taxpayer_register.h"
#include "foundation/text.h"
#include "tests/document/messages/fixtures.h"

namespace orsel {
namespace {

using namespace test;
using std::tie;
using testing::FieldsAre;

constexpr auto kTests = TzdlTipoAmbiente::taHomologacao;

std::string BatchReceived() {
  return Root(
      "retEnviNFe", "4.00",
      Status("103", "Lote recebido") +
          Fields({{"cUF", "35"}, {"dhRecbto", kMomentText}, {"infRec", "<nRec>351000000000001</nRec><tMed>3</tMed>"}}));
}

// The status is a parameter because it decides whether the protocols are read at all: 104 keeps
// them, 105 leaves them out. The protocols go in as raw XML after the header fields, so a test can
// also pass in malformed entries.
std::string BatchResult(std::string_view cStat, const std::string& protocols) {
  return Root("retConsReciNFe", "4.00",
              Fields({{"tpAmb", "2"},
                      {"verAplic", "SP_V4"},
                      {"nRec", "351000000000001"},
                      {"cStat", cStat},
                      {"xMotivo", "Lote"},
                      {"cUF", "35"},
                      {"dhRecbto", kMomentText},
                      {"cMsg", "7"},
                      {"xMsg", "Aviso"}}) +
                  protocols);
}

std::string ServiceRunning() {
  return Root("retConsStatServ", "4.00",
              Status("107", "Serviço em Operação") + Fields({{"cUF", "35"},
                                                             {"dhRecbto", kMomentText},
                                                             {"tMed", "1"},
                                                             {"dhRetorno", "2024-02-01T00:00:00-03:00"},
                                                             {"xObs", "Sem filas"}}));
}

// This dhRecbto is 1 February, while the protocol, cancellation and events placed inside use
// kMomentText. A reader that took the first or last dhRecbto it met, instead of the one at its own
// level, would fail the comparison.
std::string Situation(std::string_view cStat, const std::string& content) {
  return Root("retConsSitNFe", "4.00",
              Status(cStat, "Situação") +
                  Fields({{"cUF", "35"}, {"dhRecbto", "2024-02-01T00:00:00-03:00"}, {"chNFe", kNFeKey}}) + content);
}

std::string CancelledInvoice() {
  const std::string cancellation =
      Status("101", "Cancelada") +
      Fields({{"cUF", "35"}, {"chNFe", kNFeKey}, {"dhRecbto", kMomentText}, {"nProt", "135240000000009"}});
  // ProcEventoNFe gives each answer the same Id. Changing the last digit from 2 to 3 lets the test
  // tell which of the two events it is looking at.
  const std::string secondEvent =
      ReplaceAll(ProcEventoNFe("110112", "<xJust>Substituída</xJust>"), "ID135240000000002", "ID135240000000003");
  // One answer holds a protocol, a cancellation and two events, which repeat element names such as
  // nProt and cStat. Each section has to be read within its own bounds.
  return Situation("101", ProtNFe(kNFeKey, "100") + Root("retCancNFe", "4.00", Fields({{"infCanc", cancellation}})) +
                              ProcEventoNFe("110110", "<xCorrecao>Peso</xCorrecao>") + secondEvent);
}

// The Id repeats the values of kRange: 35, year 24, the CNPJ 11222333000181, model 55, series 001,
// then the numbers padded to nine digits, 000000100 and 000000110. Change the two constants
// together.
const std::string kDisablingId = "ID35241122233300018155001000000100000000110";
const std::string kRange = Fields({{"cUF", "35"},
                                   {"ano", "24"},
                                   {"CNPJ", kCnpj},
                                   {"mod", "55"},
                                   {"serie", "1"},
                                   {"nNFIni", "100"},
                                   {"nNFFin", "110"}});

std::string DisablingRequest() {
  return Root("inutNFe", "4.00",
              fmt::format(R"(<infInut Id="{}"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ>{})"
                          "<xJust>Numeração pulada</xJust></infInut>{}",
                          kDisablingId, kRange, SomeSignatureXml()));
}

// The answer's infInut has no Id attribute and no xJust. The tests depend on that: when these
// values turn up in a result, they can have come only from the request stored beside it.
std::string Disabled() {
  return Root("retInutNFe", "4.00",
              Fields({{"infInut", Status("102", "Homologado") + kRange +
                                      Fields({{"dhRecbto", kMomentText}, {"nProt", "135240000000004"}})}}));
}

std::string Taxpayer(std::string_view cStat, const std::string& records) {
  return Root("retConsCad", "2.00",
              Fields({{"infCons", Fields({{"verAplic", "SP_V4"},
                                          {"cStat", cStat},
                                          {"xMotivo", "Consulta"},
                                          {"UF", "SP"},
                                          {"CNPJ", "1222333000181"},
                                          {"dhCons", "2024-01-31T10:05:09"},
                                          {"cUF", "35"}}) +
                                      records}}));
}

// The first record fills the optional elements, address included. The second leaves most of them
// out and carries a CPF of ten digits, so it covers both absent fields and padding of the shorter
// number.
std::string TwoRegistrations() {
  return Taxpayer("112",
                  "<infCad><IE>110042490114</IE><CNPJ>11222333000181</CNPJ><UF>SP</UF><cSit>1</cSit>"
                  "<indCredNFe>2</indCredNFe><indCredCTe>4</indCredCTe><xNome>Pão &amp; Cia</xNome><xFant>Pão</xFant>"
                  "<xRegApur>NORMAL</xRegApur><CNAE>4721102</CNAE><dIniAtiv>2001-02-03</dIniAtiv>"
                  "<dUltSit>2004-05-06</dUltSit><dBaixa>2007-08-09</dBaixa><IEUnica>11</IEUnica><IEAtual>22</IEAtual>"
                  "<ender><xLgr>Rua A</xLgr><nro>1</nro><xCpl>Loja</xCpl><xBairro>Sé</xBairro><cMun>3550308</cMun>"
                  "<xMun>São Paulo</xMun><CEP>01001000</CEP></ender></infCad>"
                  "<infCad><IE>220042490114</IE><CPF>2998224725</CPF><UF>SP</UF><cSit>0</cSit>"
                  "<indCredNFe>0</indCredNFe><indCredCTe>0</indCredCTe><xNome>Ana</xNome></infCad>");
}

std::string Codes(std::string_view codes) {
  return Root("retAdmCscNFCe", "1.00",
              fmt::format("<tpAmb>2</tpAmb><indOp>2</indOp><cStat>150</cStat><xMotivo>Feito</xMotivo>{}", codes));
}

TEST(Answers, TheFixturesConformToTheAuthoritysSchemas) {
  SKIP_WITHOUT_AUTHORITY_SCHEMAS();
  EXPECT_TRUE(ValidatesAgainst(BatchReceived(), "retEnviNFe_v4.00.xsd"));
  EXPECT_TRUE(ValidatesAgainst(BatchResult("104", ProtNFe(kNFeKey, "100")), "retConsReciNFe_v4.00.xsd"));
  EXPECT_TRUE(ValidatesAgainst(ServiceRunning(), "retConsStatServ_v4.00.xsd"));
  EXPECT_TRUE(ValidatesAgainst(CancelledInvoice(), "retConsSitNFe_v4.00.xsd"));
  // Request and answer are checked together inside the ProcInutNFe wrapper, the same text that the
  // stored disabling test reads from a file.
  EXPECT_TRUE(ValidatesAgainst(Root("ProcInutNFe", "4.00", DisablingRequest() + Disabled()), "procInutNFe_v4.00.xsd"));
  EXPECT_TRUE(ValidatesAgainst(TwoRegistrations(), "retConsCad_v2.00.xsd"));
}

TEST(Answers, ABatchIsReceived) {
  auto answer = Given<TretEnvNFe>(BatchReceived());
  ASSERT_TRUE(answer.LerXml());
  EXPECT_THAT(tie(answer.versao, answer.tpAmb, answer.verAplic, answer.cStat, answer.xMotivo, answer.cUF),
              FieldsAre("4.00", kTests, "SP_V4", 103, "Lote recebido", 35));
  // FieldsAre on a struct, unlike on a tie, needs one matcher for each field in declaration order.
  // A field added to infRec stops this line from compiling until it is listed here.
  EXPECT_THAT(answer.infRec, FieldsAre("351000000000001", kMoment, 3));
}

TEST(Answers, AProcessedBatchKeepsEachProtocolWithItsOwnText) {
  std::string protocols;
  // Number and status change with each protocol: number 3 gets key "3" and status 302, number 4
  // gets key "4" and status 100. Protocols that were swapped, merged or given a neighbour's text
  // would be noticed.
  for (int n = 0; n < 50; ++n) protocols += ProtNFe(std::to_string(n), n % 2 ? "302" : "100");
  // The extra protNFe has no elements inside. It still counts as the 51st entry, with its text
  // kept and its nProt empty.
  auto answer = Given<TRetConsReciDFe>(BatchResult("104", protocols + "<protNFe>bare</protNFe>"), "NFe");
  ASSERT_TRUE(answer.LerXML());
  EXPECT_THAT(tie(answer.versao, answer.nRec, answer.cStat, answer.cUF, answer.cMsg, answer.xMsg),
              FieldsAre("4.00", "351000000000001", 104, 35, 7, "Aviso"));
  ASSERT_EQ(answer.ProtDFe.Count(), 51);
  for (int n = 0; n < 50; ++n) {
    const int cStat = n % 2 ? 302 : 100;
    EXPECT_THAT(answer.ProtDFe[n],
                FieldsAre("ID135240000000001", kTests, "SP_P", std::to_string(n), kMoment, "135240000000001", "ZGln",
                          cStat, "Ação & uso", ProtNFe(std::to_string(n), std::to_string(cStat))));
  }
  EXPECT_THAT(tie(answer.ProtDFe[50].XMLprotDFe, answer.ProtDFe[50].nProt), FieldsAre("<protNFe>bare</protNFe>", ""));

  // With status 105 the read succeeds but the list stays empty, although the same fifty protocols
  // are in the text. A true result alone does not mean that there are protocols to index.
  auto unfinished = Given<TRetConsReciDFe>(BatchResult("105", protocols), "NFe");
  EXPECT_TRUE(unfinished.LerXML());
  EXPECT_TRUE(unfinished.ProtDFe.empty());
}

TEST(Answers, TheServiceIsRunning) {
  // The envelope has a versao of its own. Expecting 4.00 and not 9 proves that the version is
  // taken from retConsStatServ and not from the first versao in the text.
  auto answer = Given<TRetConsStatServ>(R"(<Envelope versao="9">)" + ServiceRunning() + "</Envelope>", "");
  ASSERT_TRUE(answer.LerXml());
  EXPECT_THAT(
      tie(answer.versao, answer.cStat, answer.xMotivo, answer.cUF, answer.dhRecbto, answer.tMed, answer.dhRetorno,
          answer.xObs),
      FieldsAre("4.00", 107, "Serviço em Operação", 35, kMoment, 1, DateTime::FromParts(2024, 2, 1), "Sem filas"));
  // The second argument takes part in finding the answer: the same text that reads with an empty
  // one is refused with "CTe".
  EXPECT_FALSE(Given<TRetConsStatServ>(ServiceRunning(), "CTe").LerXml());
}

TEST(Answers, AConsultationGivesProtocolCancellationAndEvents) {
  auto answer = Given<TRetConsSitNFe>(CancelledInvoice());
  // The event list does not exist until a read creates it, so it may be dereferenced only after a
  // successful LerXml.
  EXPECT_FALSE(answer.procEventoNFe);
  // Reading twice is deliberate: the second read has to replace what the first one stored. If it
  // appended, the event count checked below would be 4 instead of 2.
  ASSERT_TRUE(answer.LerXml() && answer.LerXml());
  EXPECT_THAT(tie(answer.versao, answer.cStat, answer.cUF, answer.dhRecbto, answer.chNfe, answer.XMLprotNFe),
              FieldsAre("4.00", 101, 35, DateTime::FromParts(2024, 2, 1), kNFeKey, ProtNFe(kNFeKey, "100")));
  const TProcNFe& prot = answer.protNFe;
  EXPECT_THAT(
      tie(prot.tpAmb, prot.verAplic, prot.chNFe, prot.dhRecbto, prot.nProt, prot.digVal, prot.cStat, prot.xMotivo),
      FieldsAre(kTests, "SP_P", kNFeKey, kMoment, "135240000000001", "ZGln", 100, "Ação & uso"));
  EXPECT_THAT(answer.retCancNFe,
              FieldsAre("", kTests, "SP_V4", 101, "Cancelada", 35, kNFeKey, kMoment, "135240000000009"));

  ASSERT_EQ(answer.procEventoNFe->Count(), 2);
  EXPECT_EQ((*answer.procEventoNFe)[0].RetEventoNFe.XML, ProcEventoNFe("110110", "<xCorrecao>Peso</xCorrecao>"));
  const TRetEventoNFe& last = answer.procEventoNFe->Last().RetEventoNFe;
  // The code 110112 belongs to two event types. In an NF-e event it has to come out as
  // teCancSubst, not as teEncerramento.
  EXPECT_EQ(last.InfEvento.tpEvento, TzdlTpEvento::teCancSubst);
  ASSERT_EQ(last.retEvento.Count(), 1);
  EXPECT_EQ(last.retEvento[0].RetInfEvento.Id, "ID135240000000003");
}

// The same protocol is put into each answer and only the outer status changes, so an empty nProt
// can come only from the status. The read itself succeeds in both groups.
TEST(Answers, AConsultationsStatusDecidesWhetherItsProtocolCounts) {
  const auto protocolAt = [](int cStat) {
    auto answer = Given<TRetConsSitNFe>(Situation(std::to_string(cStat), ProtNFe(kNFeKey, "100")));
    EXPECT_TRUE(answer.LerXml());
    return answer.protNFe.nProt;
  };
  // The accepted statuses are a list and not a range: 103 lies between 101 and 104, and 304
  // directly after 303, yet both leave the protocol out.
  for (const int cStat : {100, 101, 104, 110, 150, 151, 155, 301, 302, 303}) EXPECT_NE(protocolAt(cStat), "") << cStat;
  for (const int cStat : {103, 217, 304}) EXPECT_EQ(protocolAt(cStat), "") << cStat;
}

TEST(Answers, AStoredDisablingGivesRequestAndAnswer) {
  const TempFolder folder;
  TinutNFe stored;
  ASSERT_TRUE(stored.LerXML(folder.Write("inu.xml", Root("ProcInutNFe", "4.00", DisablingRequest() + Disabled()))));
  EXPECT_THAT(tie(stored.ID, stored.Versao, stored.tpAmb, stored.cUF, stored.ano, stored.CNPJ, stored.modelo,
                  stored.serie, stored.nNFIni, stored.nNFFin, stored.xJust, stored.signature.URI),
              FieldsAre(kDisablingId, "4.00", kTests, 35, 24, kCnpj, 55, 1, 100, 110, "Numeração pulada", "#ID1"));
  // Id and xJust are in the request alone, so these expectations show that a stored pair completes
  // the result with the request's values. The number, status and moment come from the answer.
  const TRetInutNFe& result = stored.RetInutNFe;
  EXPECT_THAT(tie(result.Id, result.cStat, result.xJust, result.Modelo, result.Serie, result.nNFFin, result.dhRecbto,
                  result.nProt),
              FieldsAre(kDisablingId, 102, "Numeração pulada", 55, 1, 110, kMoment, "135240000000004"));

  // Without the request beside it there is nothing to fill the Id from, and it stays empty.
  auto answerAlone = Given<TRetInutNFe>(Disabled());
  ASSERT_TRUE(answerAlone.LerXml());
  EXPECT_THAT(tie(answerAlone.versao, answerAlone.Id, answerAlone.cStat), FieldsAre("4.00", "", 102));

  // A request that has no answer yet is a valid text. The status of 0 in RetInutNFe is how a
  // caller can tell that no answer was read.
  TinutNFe requestAlone;
  EXPECT_TRUE(requestAlone.LerXMLFromString(DisablingRequest()));
  EXPECT_EQ(requestAlone.RetInutNFe.cStat, 0);
}

TEST(Answers, TheRegisterListsRecordsWithPaddedNumbers) {
  auto answer = Given<TRetConsCad>(TwoRegistrations());
  ASSERT_TRUE(answer.LerXML());
  // dhCons has no offset here, yet it equals the same kMoment that texts with -03:00 give
  // elsewhere: the clock time is kept as written and is not converted.
  EXPECT_THAT(tie(answer.versao, answer.verAplic, answer.cStat, answer.UF, answer.CNPJ, answer.dhCons, answer.cUF),
              FieldsAre("2.00", "SP_V4", 112, "SP", "01222333000181", kMoment, 35));
  ASSERT_EQ(answer.InfCad.Count(), 2);
  const TInfCadCollectionItem& firm = answer.InfCad[0];
  EXPECT_THAT(tie(firm.IE, firm.CNPJ, firm.CPF, firm.cSit, firm.indCredNFe, firm.indCredCTe, firm.xNome, firm.xFant,
                  firm.xRegApur, firm.CNAE, firm.IEUnica, firm.IEAtual),
              FieldsAre("110042490114", kCnpj, "", 1, 2, 4, "Pão & Cia", "Pão", "NORMAL", 4721102, "11", "22"));
  EXPECT_THAT(
      tie(firm.dIniAtiv, firm.dUltSit, firm.dBaixa),
      FieldsAre(DateTime::FromParts(2001, 2, 3), DateTime::FromParts(2004, 5, 6), DateTime::FromParts(2007, 8, 9)));
  // The postal code is a number, so 01001000 becomes 1001000. Whoever prints it has to put the
  // leading zero back.
  EXPECT_THAT(tie(firm.xLgr, firm.nro, firm.xCpl, firm.xBairro, firm.cMun, firm.xMun, firm.CEP),
              FieldsAre("Rua A", "1", "Loja", "Sé", 3550308, "São Paulo", 1001000));
  EXPECT_THAT(tie(answer.InfCad[1].CNPJ, answer.InfCad[1].CPF, answer.InfCad[1].xLgr),
              FieldsAre("", "02998224725", ""));

  // An answer without infCad still yields one record, with blank fields. A count of 1 is thus no
  // proof that a taxpayer was found; the status has to be looked at.
  auto unknown = Given<TRetConsCad>(Taxpayer("259", ""));
  ASSERT_TRUE(unknown.LerXML());
  ASSERT_EQ(unknown.InfCad.Count(), 1);
  EXPECT_EQ(unknown.InfCad[0].CNPJ, "");
}

TEST(Answers, SecurityCodesAreListed) {
  auto answer =
      Given<TRetAdmCSCNFCe>(Codes("<dadosCsc><idCsc>000001</idCsc><codigoCsc>A</codigoCsc></dadosCsc>"
                                  "<dadosCsc><idCsc>000002</idCsc><codigoCsc>B</codigoCsc></dadosCsc>"));
  ASSERT_TRUE(answer.LerXml());
  EXPECT_THAT(tie(answer.versao, answer.tpAmb, answer.indOP, answer.cStat, answer.xMotivo),
              FieldsAre("1.00", kTests, TzdlIndOperacao::ioNovoCSC, 150, "Feito"));
  // The ids are read as numbers, so "000001" becomes 1 and loses its zeros.
  EXPECT_THAT(answer.dadosCsc, testing::ElementsAre(FieldsAre(1, "A"), FieldsAre(2, "B")));

  auto none = Given<TRetAdmCSCNFCe>(Codes(""));
  ASSERT_TRUE(none.LerXml());
  // Without dadosCsc the list is not empty either: it holds one entry with id 0 and no code.
  EXPECT_THAT(none.dadosCsc, testing::ElementsAre(FieldsAre(0, "")));
}

TEST(Answers, EmptyForeignTruncatedOrMalformedTextsReadFalse) {
  const std::string events = Root("retEnvEvento", "1.00", RetEvento("110111", "135", ""));
  // Each text is paired with the reader under test. The readers build a new object for each call,
  // so nothing left from a successful read can make a later failure look like a success or the
  // other way round.
  const std::pair<std::string, std::function<bool(const std::string&)>> readers[] = {
      {BatchReceived(), [](auto& xml) { return Given<TretEnvNFe>(xml).LerXml(); }},
      {BatchResult("104", ProtNFe(kNFeKey, "100")),
       [](auto& xml) { return Given<TRetConsReciDFe>(xml, "NFe").LerXML(); }},
      {ServiceRunning(), [](auto& xml) { return Given<TRetConsStatServ>(xml, "").LerXml(); }},
      {CancelledInvoice(), [](auto& xml) { return Given<TRetConsSitNFe>(xml).LerXml(); }},
      {Disabled(), [](auto& xml) { return Given<TRetInutNFe>(xml).LerXml(); }},
      {Disabled(), [](auto& xml) { return TinutNFe().LerXMLFromString(xml); }},
      {TwoRegistrations(), [](auto& xml) { return Given<TRetConsCad>(xml).LerXML(); }},
      {Codes(""), [](auto& xml) { return Given<TRetAdmCSCNFCe>(xml).LerXml(); }},
      {events, [](auto& xml) { return Given<TRetEventoNFe>(xml).LerXml(); }},
  };
  for (const auto& [xml, read] : readers) {
    SCOPED_TRACE(xml);
    // The undamaged text has to be accepted first; otherwise the failures below would prove
    // nothing about the damage.
    EXPECT_TRUE(read(xml));
    EXPECT_FALSE(read("<html><body>502 Bad Gateway</body></html>"));
    // The first replacement turns months into impossible ones: 2024-01-31 becomes 2024-31-31, and
    // 2024-02-01 becomes 2024-32-01. The list of codes has no date, so there "Feito" is replaced
    // by a character reference that is not a number.
    EXPECT_FALSE(read(ReplaceAll(ReplaceAll(xml, "2024-0", "2024-3"), "Feito", "&#xZZ;")));
    // The cuts fall at 0, 7, 14 and so on, the first being the empty text. The subtraction is
    // unsigned: a sample shorter than 50 characters would wrap round to a huge bound, so new
    // samples have to be longer.
    for (size_t size = 0; size < xml.size() - 50; size += 7) EXPECT_FALSE(read(xml.substr(0, size))) << size;
  }
}

}  // namespace
}  // namespace orsel
