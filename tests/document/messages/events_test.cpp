/*
 * Tests event messages in both directions: batches written as XML from their fields, and batches
 * and answers read back from XML or INI text. Event fills one event with details for many types at
 * once, Batch wraps events for writing, and DetailsOf cuts out the part that differs by type.
 * Several reading tests write the loaded batch again and compare the two texts, which covers far
 * more fields than single comparisons would. Expected texts contain time zone offsets, so the
 * tests run under a fixture that fixes how these are determined.
 */
#include <tuple>

#include "document/messages/event_answer.h"
#include "document/messages/event_batch.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "tests/document/messages/fixtures.h"
#include "tests/support/time_zone.h"

namespace orsel {
namespace {

using namespace test;
using enum TzdlTpEvento;
using std::tie;
using testing::ElementsAre;
using testing::FieldsAre;

// GoogleTest creates a new fixture object for each test, so the zone mode is set before the body
// runs and its scope ends with the test. A test written with TEST instead of TEST_F would go
// without it, and offsets such as -04:00 might differ.
class Events : public testing::Test {
  const ScopedTimeZone zone{TTimeZoneModoDeteccao::tzZDL};
};

// With the details of every type, of which each must write only its own.
TInfEvento Event(TzdlTpEvento type, const std::string& key = kNFeKey) {
  TInfEvento event;
  event.tpAmb = TzdlTipoAmbiente::taHomologacao;
  // Given with punctuation, while the expected texts contain 11222333000181: the writer has to
  // strip it.
  event.CNPJ = "11.222.333/0001-81";
  event.chNFe = key;
  event.dhEvento = kMoment;
  event.tpEvento = type;
  event.nSeqEvento = 1;
  TDetEvento& details = event.detEvento;
  details.xCorrecao = "Peso líquido é 10 & não 12";
  details.SetxCondUso("");
  details.nProt = "135240000000001";
  details.xJust = "Pedido desfeito pelo cliente";
  details.cOrgaoAutor = 13;
  // A substitution is given taFisco, yet DetailsCarryTheirValues expects tpAutor 1, the code that
  // taEmpresaEmitente produces on an EPEC. The writer must not take the author type from this
  // field for a substitution.
  details.tpAutor = type == teCancSubst ? TzdlTipoAutor::taFisco : TzdlTipoAutor::taEmpresaEmitente;
  details.verAplic = "PDV 2";
  details.dhEmi = kMoment;
  details.tpNF = TzdlTipoNFe::tnSaida;
  details.IE = "110042490114";
  details.dest = {.UF = "RJ", .CNPJCPF = kCnpj, .IE = "12345678"};
  details.vNF = 100.5_cur;
  details.vICMS = 18;
  // New appends an item and gives access to it, so the assignment fills the item in place; fields
  // that are not named get their defaults.
  details.itemPedido.New() = {.qtdeItem = 2.5_cur, .numItem = 3};
  details.idPedidoCancelado = "ID111500" + kNFeKey + "01";
  details.chNFeRef = kNFCeKey;
  return event;
}

// The signature is copied to each event. By default it is blank and the events are written
// unsigned.
TEventoNFe Batch(std::initializer_list<TInfEvento> events, const TSignature& signature = {}) {
  TEventoNFe batch{.idLote = 7, .Versao = "1.00"};
  for (const TInfEvento& event : events) batch.Evento.New() = {.InfEvento = event, .signature = signature};
  return batch;
}

// Looks at the first detEvento in the text, so it takes one event and not a batch.
std::string DetailsOf(const TInfEvento& event) {
  return std::string(TextBetween(Written(Batch({event})), R"(<detEvento versao="1.00">)", "</detEvento>"));
}

const std::string kEpecHeading =
    "<descEvento>EPEC</descEvento><cOrgaoAutor>13</cOrgaoAutor><tpAutor>1</tpAutor><verAplic>PDV 2</verAplic>"
    "<dhEmi>2024-01-31T10:05:09-04:00</dhEmi><tpNF>1</tpNF><IE>110042490114</IE>";
const std::string kAmounts = "<vNF>100.50</vNF><vICMS>18.00</vICMS>";

std::string BatchAnswer() {
  return Root("retEnvEvento", "1.00",
              Fields({{"idLote", "7"},
                      {"tpAmb", "2"},
                      {"verAplic", "AN_1"},
                      {"cOrgao", "91"},
                      {"cStat", "128"},
                      {"xMotivo", "Lote processado"}}) +
                  RetEvento("110112", "135",
                            Fields({{"cOrgaoAutor", "13"}, {"CPFDest", kCpf}, {"emailDest", "ana@example.com"}})) +
                  ReplaceAll(RetEvento("110111", "573", ""), R"( Id="ID135240000000002")", ""));
}

// Two events with different organisation, sender, sequence and signature are written together, so
// a value carried over from one to the other would show in the text.
TEST_F(Events, EachEventOfABatchStandsAloneWithItsId) {
  TInfEvento national = Event(teManifDestCiencia);
  // The organisation decides the offset of dhEvento: the same moment is written with -03:00 for 91
  // and with -04:00 for 13.
  national.SetcOrgao(91);
  // Eleven digits make the writer choose the CPF element; the fourteen of the other event give
  // CNPJ.
  national.CNPJ = kCpf;
  national.nSeqEvento = 12;
  TInfEvento amazonian = Event(teCancelamento);
  amazonian.SetcOrgao(13);
  TEventoNFe batch = Batch({national, amazonian});
  // Signing one event alone checks that the first is written without a signature.
  batch.Evento[1].signature = SomeSignature();

  ASSERT_TRUE(batch.GerarXML());
  // GerarXML also stores the Id in the event: "ID", the type, the key and the sequence in two
  // digits, here 12. The other event, with sequence 1, ends in 01.
  EXPECT_EQ(batch.Evento[0].InfEvento.id, "ID210210" + kNFeKey + "12");
  const std::string first = fmt::format(
      R"(<infEvento Id="ID210210{0}12"><cOrgao>91</cOrgao><tpAmb>2</tpAmb><CPF>52998224725</CPF><chNFe>{0}</chNFe>)"
      "<dhEvento>2024-01-31T10:05:09-03:00</dhEvento><tpEvento>210210</tpEvento><nSeqEvento>12</nSeqEvento>"
      R"(<verEvento>1.00</verEvento><detEvento versao="1.00"><descEvento>Ciencia da Operacao</descEvento>)"
      "</detEvento></infEvento>",
      kNFeKey);
  const std::string second =
      fmt::format(R"(<infEvento Id="ID110111{0}01"><cOrgao>13</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ>)"
                  "<chNFe>{0}</chNFe><dhEvento>2024-01-31T10:05:09-04:00</dhEvento><tpEvento>110111</tpEvento>"
                  R"(<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao="1.00">)"
                  "<descEvento>Cancelamento</descEvento><nProt>135240000000001</nProt>"
                  "<xJust>Pedido desfeito pelo cliente</xJust></detEvento></infEvento>",
                  kNFeKey);
  EXPECT_EQ(batch.Gerador.ArquivoFormatoXML, Root("envEvento", "1.00",
                                                  "<idLote>7</idLote>" + Root("evento", "1.00", first) +
                                                      Root("evento", "1.00", second + SomeSignatureXml())));
}

// The schemas of the details fix each type's elements, their order, descEvento and the conditions of use.
TEST_F(Events, EveryTypeConformsToTheAuthoritysSchemas) {
  SKIP_WITHOUT_AUTHORITY_SCHEMAS();
  for (const TzdlTpEvento type :
       {teCCe, teCancelamento, teCancSubst, teEPECNFe, tePedProrrog1, tePedProrrog2, teCanPedProrrog1, teCanPedProrrog2,
        teManifDestConfirmacao, teManifDestCiencia, teManifDestDesconhecimento, teManifDestOperNaoRealizada}) {
    EXPECT_TRUE(ValidatesAgainst(Written(Batch({Event(type)}, SomeSignature())), "envEvento_v1.00.xsd"));
    // Each type has a schema for its details, named after its code: teCancelamento, code 110111,
    // is checked against e110111_v1.00.xsd. The check of the whole batch above uses one schema for
    // all types.
    EXPECT_TRUE(ValidatesAgainst(Root("detEvento", "1.00", DetailsOf(Event(type))),
                                 fmt::format("e{}_v1.00.xsd", TpEventoToStr(type))));
  }
  EXPECT_TRUE(ValidatesAgainst(BatchAnswer(), "retEnvEvento_v1.00.xsd"));
  EXPECT_TRUE(ValidatesAgainst(ProcEventoNFe("110140", kEpecHeading), "procEventoNFe_v1.00.xsd"));
}

TEST_F(Events, DetailsCarryTheirValues) {
  // The quantity 2.5 is written with two decimals, as 2.50, and the item number becomes an
  // attribute.
  EXPECT_EQ(DetailsOf(Event(tePedProrrog2)),
            "<descEvento>Pedido de Prorrogacao</descEvento><nProt>135240000000001</nProt>"
            R"(<itemPedido numItem="3"><qtdeItem>2.50</qtdeItem></itemPedido>)");
  EXPECT_EQ(DetailsOf(Event(teCancSubst)), Fields({{"descEvento", "Cancelamento por substituicao"},
                                                   {"cOrgaoAutor", "13"},
                                                   {"tpAutor", "1"},
                                                   {"verAplic", "PDV 2"},
                                                   {"nProt", "135240000000001"},
                                                   {"xJust", "Pedido desfeito pelo cliente"},
                                                   {"chNFeRef", kNFCeKey}}));
  EXPECT_EQ(TInfEvento::DescricaoTipoEvento(teCCe), "CARTA DE CORREÇÃO ELETRÔNICA");
  EXPECT_EQ(TInfEvento::DescricaoTipoEvento(teMDFeCancelado2), "MDF-e Cancelado");
  // A type without a description gives a fixed text instead of an error.
  EXPECT_EQ(TInfEvento::DescricaoTipoEvento(teAlteracaoPoltrona), "Não Definido");
}

// An NF-e key puts the amounts inside dest, along with vST even when it is zero. An NFC-e key puts
// them after dest and leaves out vST and the recipient's IE.
TEST_F(Events, AnEpecTakesItsShapeFromTheKeysModel) {
  EXPECT_EQ(DetailsOf(Event(teEPECNFe)), kEpecHeading +
                                             "<dest><UF>RJ</UF><CNPJ>11222333000181</CNPJ><IE>12345678</IE>" +
                                             kAmounts + "<vST>0.00</vST></dest>");
  TInfEvento consumer = Event(teEPECNFe, kNFCeKey);
  consumer.detEvento.dest = {.UF = "EX", .idEstrangeiro = "AB12345", .IE = "12345678"};
  EXPECT_EQ(DetailsOf(consumer),
            kEpecHeading + "<dest><UF>EX</UF><idEstrangeiro>AB12345</idEstrangeiro></dest>" + kAmounts);
  // With a state but no document the recipient is not identified, and for an NFC-e the whole dest
  // element is dropped while the amounts remain.
  consumer.detEvento.dest = {.UF = "SP"};
  EXPECT_EQ(DetailsOf(consumer), kEpecHeading + kAmounts);
}

// Bad values do not stop the writing; they are collected as alerts in the order of the events, and
// one value can cause several. The short key "3524" spoils the Id, is below the minimum length and
// is no valid key, which makes three.
TEST_F(Events, BadDataBecomesAlerts) {
  TInfEvento epec = Event(teEPECNFe);
  // Thirteen digits, one too few, are reported as a bad CNPJ. The eleven digits further down are
  // taken as a CPF and fail on the check digits, since the valid number ends in 25.
  epec.CNPJ = "1122233300018";
  epec.detEvento.dest.CNPJCPF = "";
  TInfEvento substitution = Event(teCancSubst);
  substitution.CNPJ = "52998224720";
  // The length of 44 is right, so the alert has to come from checking the content of the key.
  substitution.detEvento.chNFeRef = std::string(44, '9');
  EXPECT_THAT(
      AlertsOf(Batch({epec, substitution, Event(teManifDestCiencia, "3524")})),
      ElementsAre("HP10 CNPJ: Conteúdo inválido", "P28 CNPJ: Conteúdo inválido", "HP11 CPF: Conteúdo inválido",
                  "HP31 chNFeRef: Chave de NFe Refenciada inválida", "HP07 ID: ID de Evento inválido",
                  "HP12 chNFe: Tamanho menor que o mínimo permitido [3524]", "HP12 chNFe: Chave de NFe inválida"));
}

// Some types are named after the batch number and others after the first event's key. Of a key
// like "../35.24" only the digits 3524 reach the name, so dots and slashes in the data cannot
// point to another folder.
TEST_F(Events, FileNamesFollowTheType) {
  const TEventoNFe batch = Batch({Event(teEPECNFe, "../35.24")});
  const std::pair<TzdlTpEvento, std::string_view> names[] = {
      {teCCe, "7-cce.xml"},
      {teCancSubst, "7-can-eve.xml"},
      {teManifDestCiencia, "7-man-des.xml"},
      {teEPECNFe, "3524-ped-epec.xml"},
      {tePedProrrog2, "3524-ped-prorr.xml"},
      {teCanPedProrrog1, "3524-can-prorr.xml"},
  };
  for (const auto& [type, name] : names) EXPECT_EQ(batch.ObterNomeArquivo(type), name);
  // A type that has no file name throws instead of returning an empty one.
  EXPECT_THROW(batch.ObterNomeArquivo(teEncerramento), EventoException);
  // This name needs the key of the first event, and an empty batch has none.
  EXPECT_THROW(Batch({}).ObterNomeArquivo(teEPECNFe), EListError);
}

TEST_F(Events, ASignedEventReadsBackToTheSameText) {
  TInfEvento byPerson = Event(teEPECNFe);  // its only CNPJ is the recipient's
  // With a CPF for the sender, a reader that searched the whole text for a CNPJ would take the
  // recipient's number as the sender's.
  byPerson.CNPJ = kCpf;
  for (const TInfEvento& event :
       {Event(teCCe), Event(teCancelamento), Event(teCancSubst), byPerson, Event(teEPECNFe, kNFCeKey)}) {
    const std::string xml = Written(Batch({event}, SomeSignature()));
    // Batch({}) already brings idLote 7 and version 1.00, so equal texts do not prove that these
    // two were read from the XML. The events and their signatures have to come from it.
    TEventoNFe loaded = Batch({});
    ASSERT_TRUE(loaded.LerXMLFromString(xml));
    EXPECT_EQ(Written(loaded), xml);
  }
}

// The same batch is used for two failed reads and a good one. The count of 1 shows that the failed
// ones left no event behind, not even the second, which breaks off at an impossible hour:
// T10:05:09 becomes T99:05:09.
TEST_F(Events, AProcessedEventLoadsWithItsResultAndAFailedLoadAddsNothing) {
  const TempFolder folder;
  TEventoNFe batch;
  EXPECT_FALSE(batch.LerXMLFromString("<other/>"));
  EXPECT_FALSE(batch.LerXMLFromString(ReplaceAll(ProcEventoNFe("110110", ""), "T10:", "T99:")));
  ASSERT_TRUE(batch.LerXML(folder.Write("cce.xml", ProcEventoNFe("110110", "<xCorrecao>Correção</xCorrecao>"))));

  ASSERT_EQ(batch.Evento.Count(), 1);
  const TInfEvento& event = batch.Evento[0].InfEvento;
  EXPECT_THAT(tie(event.id, event.versaoEvento, event.detEvento.xCorrecao),
              FieldsAre("ID110110" + kNFeKey + "02", "1.00", "Correção"));
  // The request names organisation 91 and the result 35. The two must not overwrite each other.
  EXPECT_EQ(event.cOrgao(), 91);
  EXPECT_EQ(event.detEvento.xCondUso().size(), 525U);
  const TRetInfEvento& result = batch.Evento[0].RetInfEvento;
  EXPECT_THAT(tie(result.cStat, result.cOrgao, result.CNPJDest), FieldsAre(135, 35, kCnpj));
}

TEST_F(Events, ABatchAnswerGivesOneResultForEachEvent) {
  auto answer = Given<TRetEventoNFe>(BatchAnswer());
  ASSERT_TRUE(answer.LerXml());
  EXPECT_THAT(tie(answer.versao, answer.idLote, answer.verAplic, answer.cOrgao, answer.cStat, answer.xMotivo),
              FieldsAre("1.00", 7, "AN_1", 91, 128, "Lote processado"));
  ASSERT_EQ(answer.retEvento.Count(), 2);
  const TRetInfEvento& first = answer.retEvento[0].RetInfEvento;
  // CNPJDest holds whichever document the recipient has: here the text gives CPFDest, and the CPF
  // is expected in this field.
  EXPECT_THAT(tie(first.Id, first.verAplic, first.cStat, first.chNFe, first.tpEvento, first.xEvento, first.nSeqEvento,
                  first.CNPJDest, first.emailDest, first.cOrgaoAutor, first.dhRegEvento, first.nProt),
              FieldsAre("ID135240000000002", "SP_E", 135, kNFeKey, teCancSubst, "Evento aceito", 2, kCpf,
                        "ana@example.com", 13, kMoment, "135240000000002"));
  EXPECT_EQ(first.XML, TextBetween(BatchAnswer(), "<infEvento", "</infEvento>", true));
  const TRetInfEvento& second = answer.retEvento[1].RetInfEvento;
  EXPECT_THAT(tie(second.Id, second.cStat, second.CNPJDest), FieldsAre("", 573, ""));

  // A single retEvento without a batch around it is read as well. The answer then takes its own
  // status from that event, and the repeated chNFePend elements are collected in order.
  auto lone = Given<TRetEventoNFe>(RetEvento("110140", "136", Fields({{"chNFePend", "1"}, {"chNFePend", "2"}})));
  ASSERT_TRUE(lone.LerXml());
  EXPECT_EQ(lone.cStat, 136);
  EXPECT_THAT(lone.retEvento[0].RetInfEvento.chNFePend, ElementsAre(FieldsAre("1"), FieldsAre("2")));
}

TEST_F(Events, TheIniFormDescribesTheSameEvents) {
  const std::string common =
      fmt::format("chNFe={}\nCNPJ={}\ndhEvento=31/01/2024 10:05:09\ncOrgaoAutor=13\nverAplic=PDV 2\n", kNFeKey, kCnpj);
  // The sections hold several traps. The number 7 from EVENTO has to win over the 8 from CCE,
  // amounts come with comma or point, dates with slashes or hyphens, and the unreadable vST counts
  // as zero. EVENTO003 is missing, so reading ends after the second event and EVENTO004 is not
  // taken.
  const std::string ini = fmt::format(
      "[EVENTO]\nidLote=7\n[CCE]\nidLote=8\n"
      "[EVENTO001]\n{0}tpEvento=110112\nnProt=135240000000001\nxJust=Pedido desfeito pelo cliente\nchNFeRef={1}\n"
      "[EVENTO002]\n{0}tpEvento=110140\ndhEmi=31-01-2024 10:05:09\nIE=110042490114\nvNF=100,5\nvICMS=18.00\nvST=x\n"
      "[EVENTO004]\n{0}"
      "[DEST]\nDestUF=RJ\nDestCNPJCPF={2}\nDestIE=12345678\n",
      common, kNFCeKey, kCnpj);
  // The batch starts with an event in it, which the INI has to replace: the expected text contains
  // just the two that were read.
  TEventoNFe batch = Batch({Event(teCCe)});
  ASSERT_TRUE(batch.LerFromIni(ini, false));
  // The INI does not give the environment, so it is set afterwards to match the events made by
  // Event.
  for (TInfEventoCollectionItem& item : batch.Evento) item.InfEvento.tpAmb = TzdlTipoAmbiente::taHomologacao;
  EXPECT_EQ(Written(batch), Written(Batch({Event(teCancSubst), Event(teEPECNFe)})));
}

// The second argument, true, makes each event a correction letter: the section says
// tpEvento=110111, but teCCe is expected. The batch number then comes from the CCE section.
TEST_F(Events, ACorrectionLetterIniForcesTheType) {
  const TempFolder folder;
  TEventoNFe batch;
  ASSERT_TRUE(
      batch.LerFromIni(folder.Write("cce.ini",
                                    "[CCE]\nidLote=8\n[EVENTO001]\nchNFe=35\ncOrgao=91\ntpEvento=110111\nnSeqEvento=3\n"
                                    "xCorrecao=Corre\xE7\xE3o\n[EVENTO002]\nchNFe=FIM\n"),
                       true));
  ASSERT_EQ(batch.Evento.Count(), 1);
  const TInfEvento& event = batch.Evento[0].InfEvento;
  EXPECT_THAT(tie(batch.idLote, event.tpEvento, event.nSeqEvento, event.versaoEvento, event.detEvento.xCorrecao),
              FieldsAre(8, teCCe, 3, "1.00", "Correção"));
  EXPECT_EQ(event.cOrgao(), 91);
  // The INI has no conditions of use, so this text comes from the class itself.
  EXPECT_THAT(event.detEvento.xCondUso(), testing::StartsWith("A Carta de Correcao"));

  // An unreadable date in an INI throws, whereas an XML text with a bad date makes the load return
  // false. Callers have to handle both.
  EXPECT_THROW(batch.LerFromIni("[EVENTO001]\nchNFe=35\ndhEvento=ontem\n", false), EConvertError);
}

}  // namespace
}  // namespace orsel
