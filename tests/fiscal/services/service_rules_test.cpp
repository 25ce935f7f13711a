// Each service's routing, and its care with what it is given.
#include <functional>

#include "foundation/binary.h"
#include "foundation/compression.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "tests/fiscal/services/scripted_transport.h"

namespace orsel {
namespace {

using namespace test;
using enum TzdlTpEvento;
using enum TzdlVersaoDF;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

constexpr char kJustification[] = "Numeração pulada pelo sistema";

// The helpers run services for the sake of the request and drop the failure that follows, or build
// a reply that carries packed documents.
class ServiceRules : public ScriptedTest {
 protected:
  // Runs seven services in a fixed order after emptying sent, so an index in the result is also
  // the index in sent: 1 is the batch, 3 the consultation, 5 the registry. The tests rely on this
  // when they look into single envelopes, and it holds as long as a run sends exactly one request
  // per service.
  std::vector<std::string> ActionsOfEveryService() {
    sent.clear();
    services.Consulta.SetNFeChave(Key());
    services.Inutilizacao.Modelo = 55;
    services.Inutilizacao.CNPJ = kCertificateCnpj;
    component.EventoNFe.Evento.Clear();
    AddEvent(teCCe, Key());

    std::vector<std::string> actions;
    for (TDFeWebService* service : std::initializer_list<TDFeWebService*>{
             &services.StatusServico, &services.Enviar, &services.Recibo, &services.Consulta, &services.Inutilizacao,
             &services.ConsultaCadastro, &services.EnvEvento}) {
      FailureOf([&] { service->Executar(); });  // the answer holds nothing: only the request counts here
      // Reads the latest request, so it needs the service to have got as far as sending; the
      // common namespace is cut off to leave the short action.
      actions.push_back(ReplaceFirst(sent.back().action, kWsdl, ""));
    }
    return actions;
  }

  // Reduces the batch to one event and gives the address it was sent to. The list is emptied
  // first, or events of earlier calls would go along.
  std::string EventAddress(TzdlTpEvento type, const std::string& key) {
    component.EventoNFe.Evento.Clear();
    AddEvent(type, key);
    FailureOf([&] { services.EnvEvento.Executar(); });
    return sent.back().url;
  }

  void AnswerWithDocuments(std::initializer_list<std::pair<const char*, std::string>> documents) {
    std::string packed;
    for (const auto& [schema, content] : documents) {
      // Only the Base64 step happens here; callers compress the content themselves.
      packed += fmt::format(R"(<docZip NSU="1" schema="{}">{}</docZip>)", schema, EncodeBase64(content));
    }
    Answer("retDistDFeInt", "<cStat>138</cStat><loteDistDFeInt>" + packed + "</loteDistDFeInt>");
  }
};

TEST_F(ServiceRules, OlderLayoutsHaveTheirOwnActionsAndAHeader) {
  settings.Geral.VersaoDF = ve300;
  EXPECT_THAT(ActionsOfEveryService(),
              ElementsAre("NfeStatusServico2", "NfeRecepcao2", "NfeRetRecepcao2", "NfeConsulta2", "NfeInutilizacao2",
                          "CadConsultaCadastro2", "RecepcaoEvento"));
  EXPECT_THAT(sent[1].envelope, Not(HasSubstr("indSinc")));

  settings.Geral.VersaoDF = ve310;
  settings.WebServices.SetUF("BA");
  // Compression has an action of its own, NfeAutorizacaoLoteZip. With BA in layout 3.10 the status
  // and disabling actions also carry the service name in front.
  services.Enviar.Zipado = true;
  EXPECT_THAT(ActionsOfEveryService(),
              ElementsAre("NfeStatusServico/NfeStatusServicoNF", "NfeAutorizacaoLoteZip", "NfeRetAutorizacao",
                          "NfeConsulta", "NfeInutilizacao/NfeInutilizacao", "CadConsultaCadastro2", "RecepcaoEvento"));
  // The header takes cUF 29 from the configured BA and 3.10 from the layout. Its namespace lacks
  // the NfeStatusServicoNF part seen in the action.
  EXPECT_THAT(sent[0].envelope, HasSubstr(fmt::format(R"(<soap12:Header><nfeCabecMsg xmlns="{}NfeStatusServico">)"
                                                      "<cUF>29</cUF><versaoDados>3.10</versaoDados></nfeCabecMsg>"
                                                      "</soap12:Header><soap12:Body>",
                                                      kWsdl)));
  EXPECT_THAT(sent[3].envelope, HasSubstr("<cUF>35</cUF><versaoDados>")) << "a consultation follows its key";
  EXPECT_THAT(sent[5].envelope, HasSubstr("<cUF>35</cUF><versaoDados>")) << "the registry keeps its state";

  settings.Geral.FormaEmissao = TzdlTipoEmissao::teSVCAN;
  // This call also refills sent, which the loop below reads. BA's special action no longer applies
  // once the status query goes to SVC-AN.
  EXPECT_EQ(ActionsOfEveryService()[0], "NfeStatusServico2");
  std::vector<std::string> sections;
  for (const Request& request : sent) sections.emplace_back(TextBetween(request.url, "NFe_", "_H"));
  // Contingency moves five of the seven: disabling stays with BA and the registry with SP.
  EXPECT_THAT(sections, ElementsAre("SVC-AN", "SVC-AN", "SVC-AN", "SVC-AN", "BA", "SP", "SVC-AN"));
}

TEST_F(ServiceRules, BatchFollowsItsFirstInvoiceRatherThanTheConfiguration) {
  NotaFiscal& invoice = Add(SampleNFe(TzdlCRT::crtRegimeNormal, 3.10), 1);
  // The invoice alone brings in 31, which leads to the MG section, and 3.10, which selects the
  // older service and the header version.
  invoice.NFe.Ide.cUF = 31;
  FailureOf([&] { services.Enviar.Executar(); });
  EXPECT_EQ(sent[0].url, "https://NFe_MG_H/NfeAutorizacao");
  EXPECT_THAT(sent[0].envelope, StartsWith("<soap12:Envelope")) << "a signed envelope goes without a declaration";
  EXPECT_THAT(sent[0].envelope, HasSubstr("<versaoDados>3.10</versaoDados>"));
  EXPECT_THAT(sent[0].envelope, HasSubstr("<indSinc>0</indSinc><NFe "));

  invoice.NFe.Ide.tpAmb = TzdlTipoAmbiente::taProducao;
  EXPECT_THAT(FailureOf([&] { services.Enviar.Executar(); }), StartsWith("Ambiente do XML (tpAmb) é diferente"));
}

TEST_F(ServiceRules, BatchIsLimitedTo500KilobytesAfterCompression) {
  NotaFiscal& invoice = Add(SampleNFe(), 1);
  // Presets the signed XML, so the batch can be grown byte by byte without signing an invoice.
  const auto sendWithFiller = [&](size_t size) {
    invoice.SetXMLAssinado("<NFe>" + std::string(size, 'x') + "</NFe>");
    return services.Enviar.Executar();
  };
  FailureOf([&] { sendWithFiller(0); });
  // 500 Kbytes are 500 x 1024 = 512000 bytes. The run with no filler measures what surrounds it,
  // and the rest is room for filler: exactly that much passes, one byte more is refused before
  // sending. The reported size is still 500 because the extra byte is lost in the rounding.
  const size_t room = 512000 - services.Enviar.DadosMsg().size();
  FailureOf([&] { sendWithFiller(room); });
  EXPECT_EQ(FailureOf([&] { sendWithFiller(room + 1); }),
            "Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: 500 Kbytes");
  handlesErrors = true;
  EXPECT_FALSE(sendWithFiller(room + 1));
  EXPECT_THAT(sent, SizeIs(2));

  services.Enviar.Zipado = true;
  // The same filler fits now, since a run of one letter shrinks well and the limit is applied to
  // the compressed data. Errors are still handled, so the unusable reply does not throw.
  sendWithFiller(room + 1);
  EXPECT_THAT(sent, SizeIs(3));
}

TEST_F(ServiceRules, BatchNumberReceiptAndKeysStayInsideTheFolder) {
  // Saving one level down leaves an outer folder that the test can look into: a parent step that
  // survived into a name would drop a file there.
  settings.Arquivos.SetPathSalvar(folder / "inner");
  Add(SampleNFe(), 1).SetXMLAssinado("<NFe></NFe>");
  Answer("retEnviNFe", "<cStat>103</cStat><infRec><nRec>../r9</nRec></infRec>");
  // The reply to the batch also answers the receipt poll, where it does not fit, hence the
  // exception; the files are written by then.
  EXPECT_THROW(services.Envia("../<b>1", true), EVuroDFeException);
  EXPECT_THAT(sent[0].envelope, HasSubstr("<idLote>../&lt;b&gt;1</idLote>"));

  settings.Geral.Salvar = false;
  AnswerWithDocuments({{"resNFe_v1.01.xsd", GZipBytes("<resNFe><chNFe>../k5</chNFe></resNFe>")},
                       {"resCTe_v1.00.xsd", GZipBytes("<resCTe><chCTe>1</chCTe></resCTe>")}});
  ASSERT_TRUE(services.DistribuicaoDFe.Executar());
  EXPECT_THAT(services.DistribuicaoDFe.NomeArq(), IsEmpty()) << "the last document is of another family";

  EXPECT_THAT(Files(), ElementsAre("inner"));
  // Characters that could form a path are gone from the names: the batch number is reduced to b1
  // and the receipt to r9, and of the key ../k5 just the digit is left.
  EXPECT_THAT(Files("inner/*"), ElementsAre("5-resNFe.xml", "b1-env-lot.xml", "r9-ped-rec.xml", "r9-pro-rec.xml"));
}

TEST_F(ServiceRules, ADamagedDistributedDocumentIsKeptAsItCameBesideTheOthers) {
  const TempFolder downloads;
  settings.Arquivos.DownloadNFe.PathDownload = downloads.Path();
  const auto document = [](int nsu, const char* schema, BytesView packed) {
    return fmt::format(R"(<docZip NSU="{:015}" schema="{}">{}</docZip>)", nsu, schema, EncodeBase64(packed));
  };
  // Damaged packing, and sound packing around no document of its schema.
  for (const Bytes& packed : {GZipBytes("<resNFe><chNFe>6</chNFe></resNFe>").substr(0, 20), GZipBytes("Resumo 6"),
                              GZipBytes("<n:resNFe xmlns:n=\"x\"><n:chNFe>6</n:chNFe></n:resNFe>")}) {
    const std::string damaged = document(2, "resNFe_v1.01.xsd", packed);
    // The damaged document sits between two good ones, so a reader that gave up on it would lose
    // document 7 after it.
    const std::string batch = document(1, "resNFe_v1.01.xsd", GZipBytes("<resNFe><chNFe>5</chNFe></resNFe>")) +
                              damaged + document(3, "resNFe_v1.01.xsd", GZipBytes("<resNFe><chNFe>7</chNFe></resNFe>"));
    Answer("retDistDFeInt",
           "<cStat>138</cStat><xMotivo>Documento localizado</xMotivo><ultNSU>000000000000003</ultNSU>"
           "<loteDistDFeInt>" +
               batch + "</loteDistDFeInt>");
    log.clear();

    ASSERT_TRUE(component.DistribuicaoDFePorUltNSU(35, kCertificateCnpj, "0"));

    const TDistribuicaoDFe& service = services.DistribuicaoDFe;
    EXPECT_EQ(service.retDistDFeInt().cStat, 138);
    EXPECT_EQ(service.retDistDFeInt().ultNSU, "000000000000003");
    EXPECT_THAT(service.ListaArqs(), ElementsAre("5-resNFe.xml", "000000000000002-docZip.xml", "7-resNFe.xml"))
        << damaged;
    EXPECT_THAT(ListFilesByMask(downloads / "*", false), testing::UnorderedElementsAreArray(service.ListaArqs()));
    // The stored file is the whole docZip element with its attributes and Base64 text, so what
    // could not be read can still be examined later.
    EXPECT_EQ(ReadFileBytes(downloads / "000000000000002-docZip.xml"), kUtf8Declaration + damaged);
    const std::string note = "Documento do NSU 000000000000002 não pôde ser lido: ";
    EXPECT_THAT(service.Msg(), StartsWith("Documento localizado\r\n" + note)) << damaged;
    EXPECT_THAT(log, Contains(HasSubstr(note))) << damaged;
  }
}

// A file is named by an NSU only when it is a number: the file of any other is named by its content, so that each
// unread document keeps a file of its own in the folder.
TEST_F(ServiceRules, AnUnreadDocumentWhoseNSUIsNoNumberNamesNoFile) {
  const TempFolder downloads;
  settings.Arquivos.DownloadNFe.PathDownload = downloads.Path();
  std::vector<std::string> elements;
  // Only "12" passes as a number here. The entry of 16 digits is one longer than the 15 to which
  // the test above pads an NSU, and it is refused like the ones with other characters.
  for (const char* nsu : {"", "../../x", "12", "1|2", "1234567890123456", "12a"}) {
    elements.push_back(
        fmt::format(R"(<docZip NSU="{}" schema="resNFe_v1.01.xsd">{}</docZip>)", nsu, EncodeBase64("not packed")));
  }
  Answer("retDistDFeInt", "<cStat>138</cStat><loteDistDFeInt>" + Join(elements, "") + "</loteDistDFeInt>");
  ASSERT_TRUE(component.DistribuicaoDFePorUltNSU(35, kCertificateCnpj, "0"));

  const std::vector<std::string>& names = services.DistribuicaoDFe.ListaArqs();
  // Has to stop the test on a mismatch, as the lines below index names by the position in
  // elements.
  ASSERT_THAT(names, SizeIs(elements.size()));
  EXPECT_EQ(names[2], "12-docZip.xml");
  EXPECT_THAT(ListFilesByMask(downloads / "*", false), testing::UnorderedElementsAreArray(names));
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(ReadFileBytes(downloads / names[i]), kUtf8Declaration + elements[i]) << names[i];
    // The packed text is the same in all six elements, so the 40 digits must depend on more than
    // that, or the files would overwrite one another.
    if (i != 2) {
      EXPECT_THAT(names[i], testing::MatchesRegex("[0-9A-F]{40}-docZip\\.xml"));
    }
  }
}

TEST_F(ServiceRules, SynchronousResultMayComeAsAReceiptAnswer) {
  NotaFiscal& invoice = Add(SampleNFCe(), 1);
  invoice.Assinar();
  // The root is that of a receipt query, though a synchronous batch was sent; the protocol counts
  // because its key is the invoice's own.
  Answer("retConsReciNFe", fmt::format("<nRec>351</nRec><cStat>104</cStat><protNFe><infProt><chNFe>{}</chNFe>"
                                       "<nProt>135</nProt><cStat>100</cStat></infProt></protNFe>",
                                       invoice.NumID()));
  ASSERT_TRUE(services.Envia(1, true));
  EXPECT_THAT(sent, SizeIs(1));
  EXPECT_THAT(StoredInvoice(invoice.NumID()), EndsWith("</protNFe></nfeProc>"));
  // The reply is stored under its receipt number with no ped-rec beside it, as there was no second
  // request.
  EXPECT_THAT(Files("351-*"), ElementsAre("351-pro-rec.xml"));
}

TEST_F(ServiceRules, ASynchronousProtocolOfAnotherInvoiceConfirmsNothing) {
  const NotaFiscal& invoice = Add(SampleNFCe(), 1);
  // Both statuses in the reply are the good ones, 104 for the batch and 100 for the invoice, so
  // the foreign key is the only reason to refuse.
  const std::string other = BuildAccessKey(35, DateTime::Now(), kCertificateCnpj, 65, 1, 999, 1, 12345678);
  Answer("retEnviNFe", fmt::format("<cStat>104</cStat><protNFe><infProt><chNFe>{}</chNFe><nProt>135</nProt>"
                                   "<cStat>100</cStat><xMotivo>Autorizado</xMotivo></infProt></protNFe>",
                                   other));

  EXPECT_EQ(FailureOf([&] { component.Enviar(1, {.Sincrono = true}); }), "Nota(s) não confirmadas:\r\n1->0-\r\n");

  EXPECT_EQ(invoice.cStat(), 0);
  EXPECT_THAT(invoice.XML(), Not(HasSubstr("protNFe")));
  EXPECT_THAT(StoredInvoice(invoice.NumID()), Not(HasSubstr("protNFe")));
}

TEST_F(ServiceRules, AnAnswerWithoutAStatusIsReportedAsAnEmptyOne) {
  const std::string key = Add(SampleNFCe(), 1).NumID();
  const std::string receipt = Envelope("<retEnviNFe><cStat>103</cStat><infRec><nRec>351</nRec></infRec></retEnviNFe>");
  // Pairs each operation with the root element its answer should have. For "polled" the queued
  // receipt serves the first request and the reply under test the second. The event list is
  // emptied first because the operation is repeated for several replies.
  const std::tuple<const char*, const char*, std::function<void()>> operations[] = {
      {"synchronous", "retEnviNFe", [&] { component.Enviar(1, {.Sincrono = true}); }},
      {"asynchronous", "retEnviNFe", [&] { component.Enviar(1); }},
      {"polled", "retConsReciNFe", [&] { queued = {receipt}, component.Enviar(1); }},
      {"event", "retEnvEvento",
       [&] { component.EventoNFe.Evento.Clear(), AddEvent(teCCe, key), component.EnviarEvento(1); }},
      {"disabling", "retInutNFe", [&] { component.Inutilizar(kCertificateCnpj, kJustification, 26, 1, 1, 2); }},
  };
  // Each in the operation's own answer; a status without a reason that ends as a failure says no more than none.
  for (const char* content : {"<nothing/>", "lixo", R"(<retEnviNFe versao="4.00"/>)", R"(<{0} versao="4.00"/>)",
                              "<{0}><cStat>104</cStat></{0}>", "<{0}><cStat>999</cStat></{0}>"}) {
    for (const auto& [name, root, operation] : operations) {
      // A batch that was processed without the invoice leaves it unconfirmed.
      if (std::string_view(name) == "polled" && orsel::Contains(content, "104")) continue;
      // Contents with a placeholder take the operation's root; the others pass through unchanged.
      answer = Envelope(fmt::format(fmt::runtime(content), root));
      const std::string failure = FailureOf(operation);
      EXPECT_THAT(failure, EndsWith("Erro ao obter resposta do webservice.\r\n" + answer)) << name << " " << content;
      EXPECT_EQ(log.back(), "ERRO: " + failure) << name << " " << content;
    }
  }
}

TEST_F(ServiceRules, ConsultationPrefersACancellationOfTheOlderKind) {
  // The invoice was authorised under protocol 1 and cancelled under 2; the cancellation's number
  // becomes the result while protNFe keeps the original.
  Answer("retConsSitNFe",
         "<cStat>101</cStat><xMotivo>Cancelada</xMotivo><protNFe><infProt><nProt>1</nProt><cStat>100</cStat></infProt>"
         "</protNFe><retCancNFe><infCanc><cStat>101</cStat><nProt>2</nProt></infCanc></retCancNFe>");
  services.Consulta.SetNFeChave(Key());
  EXPECT_TRUE(services.Consulta.Executar());
  EXPECT_EQ(services.Consulta.Protocolo(), "2");
  EXPECT_EQ(services.Consulta.protNFe().nProt, "1");
}

TEST_F(ServiceRules, ConsultingIsFalseAfterAHandledFailureOnly) {
  handlesErrors = true;
  transportError = 1;
  EXPECT_FALSE(component.Consultar(Key()));
  transportError = 0;
  // A rejection is still an answer, so the call returns true and the status has to be read
  // separately.
  Answer("retConsSitNFe", "<cStat>217</cStat>");
  EXPECT_TRUE(component.Consultar(Key()));
}

TEST_F(ServiceRules, EventsAreRoutedByTheirType) {
  const TempFolder schemas;
  for (const char* name : {"envEvento_v1.00.xsd", "eventoEPEC_v1.00.xsd"}) {
    schemas.Write(name, R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"/>)");  // nothing is valid by it
  }
  settings.Arquivos.SetPathSchemas(schemas.Path());

  // The event goes to the state in the key, 31 for MG, not to the configured one.
  EXPECT_EQ(EventAddress(teCCe, Key(31)), "https://NFe_MG_H/RecepcaoEvento");
  EXPECT_EQ(EventAddress(teEPECNFe, Key()), "https://NFe_AN_H/RecepcaoEvento");
  settings.Geral.ModeloDF = TzdlModeloDF::moNFCe;
  // For model 65 SP has an EPEC service of its own; with BA the same event goes to AN, as it does
  // for model 55.
  EXPECT_EQ(EventAddress(teEPECNFe, Key(35, 65)), "https://NFCe_SP_H/EventoEPEC");
  settings.WebServices.SetUF("BA");
  EXPECT_EQ(EventAddress(teEPECNFe, Key(29, 65)), "https://NFe_AN_H/RecepcaoEvento");
  settings.Geral.FormaEmissao = TzdlTipoEmissao::teSVCAN;
  // The configured model is still moNFCe, but these keys are of model 55 and lead to NFe sections.
  // Contingency redirects the cancellation and leaves teManifDestCiencia at AN.
  EXPECT_EQ(EventAddress(teCancelamento, Key()), "https://NFe_SVC-AN_H/RecepcaoEvento");
  EXPECT_EQ(EventAddress(teManifDestCiencia, Key()), "https://NFe_AN_H/RecepcaoEvento");
}

TEST_F(ServiceRules, EventResultsAreMatchedWhateverTheirOrder) {
  // An empty event yields a result with neither type nor sequence, which can be matched only by
  // elimination.
  const auto result = [](std::string_view event, int cStat) {
    return fmt::format("<retEvento><infEvento><cStat>{}</cStat><chNFe>{}</chNFe>{}</infEvento></retEvento>", cStat,
                       Key(), event);
  };
  Answer("retEnvEvento", "<cStat>128</cStat>" + result("<tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>", 155) +
                             result("<tpEvento>110110</tpEvento><nSeqEvento>2</nSeqEvento>", 136) + result("", 489));
  settings.Arquivos.Salvar = false;
  AddEvent(teCCe, Key(), 1);
  AddEvent(teCCe, Key(), 2);
  AddEvent(teCancelamento, Key(), 1);
  AddEvent(teCCe, Key(), 3);

  ASSERT_TRUE(component.EnviarEvento(1));

  std::vector<int> statuses;
  for (const auto& event : component.EventoNFe.Evento) statuses.push_back(event.RetInfEvento.cStat);
  // 155 finds the cancellation and 136 the second correction by type and sequence. The unnamed 489
  // falls to the first event left without a result, and the fourth event gets none and stays at 0.
  EXPECT_THAT(statuses, ElementsAre(489, 136, 155, 0));
  const TRetInfEvento& cancellation = component.EventoNFe.Evento[2].RetInfEvento;
  EXPECT_THAT(cancellation.XML, HasSubstr("<descEvento>Cancelamento</descEvento>"));
  EXPECT_THAT(cancellation.NomeArquivo, IsEmpty());
}

TEST_F(ServiceRules, ASignersDeclarationStaysOutOfEnvelopesAndProofs) {
  component.SSL.AntesDeAssinar = [](std::string& xml, auto&&...) {
    // Plays a signer that puts a declaration in front of its output. Inside a batch of two events
    // such a declaration would stand in the middle of the envelope, where XML does not allow it.
    xml = kUtf8Declaration + xml.insert(xml.rfind("</"), "<Signature/>");
  };
  AddEvent(teCCe, Key(), 1);
  AddEvent(teCCe, Key(), 2);
  // The default reply has no event result, so this throws, but the request has been recorded by
  // then.
  EXPECT_THROW(component.EnviarEvento(1), EVuroDFeException);
  Answer("retInutNFe", "<infInut><cStat>102</cStat></infInut>");
  ASSERT_TRUE(component.Inutilizar(kCertificateCnpj, kJustification, 26, 1, 1, 2));

  for (const std::string& xml : {sent.at(0).envelope, sent.at(1).envelope, services.Inutilizacao.XML_ProcInutNFe()}) {
    EXPECT_THAT(xml, HasSubstr("<Signature"));
    // Needs xmllint on the machine; it reads the text from standard input and fails on a
    // declaration that is not at the start.
    EXPECT_EQ(RunCommand({"xmllint", "--noout", "-"}, xml).status, 0) << xml;
  }
}

TEST_F(ServiceRules, DisablingChecksItsRequestFirst) {
  const auto failure = [this](const char* cnpj, const char* justification, int model) {
    return FailureOf([&] { services.Inutiliza(cnpj, justification, 26, model, 1, 1, 2); });
  };
  EXPECT_EQ(failure("11.222.333/0001-80", kJustification, 55), "CNPJ: 11222333000180, inválido.");
  EXPECT_THAT(failure(kCertificateCnpj, "  ", 55), StartsWith("Informar uma Justificativa"));
  // 14 characters, though 17 bytes in UTF-8, so the length is counted in characters. The next text
  // has 15 and passes, which leaves the model as the thing refused.
  EXPECT_THAT(failure(kCertificateCnpj, "Não há emissão", 55), EndsWith("no minimo 15 caracteres"));
  EXPECT_EQ(failure(kCertificateCnpj, "Não há emissões", 57), "Modelo Inválido: 57");
  EXPECT_THAT(sent, IsEmpty());
}

TEST_F(ServiceRules, PassThroughTakesTheBodyUnderAnyPrefix) {
  TNFeEnvioWebService& service = services.EnvioWebService;
  service.URLEnvio = "https://other";
  service.SoapActionEnvio = fmt::format("{}NfeConsulta2", kWsdl);
  for (const char* body : {"Body", "S:Body", "soapenv:Body"}) {
    // Prefix and attribute vary the tag, while the expected result is the inner XML alone.
    answer = fmt::format(R"(<Envelope><{0} id="1"><Fault>No</Fault></{0}></Envelope>)", body);
    EXPECT_TRUE(service.Executar());
    EXPECT_EQ(service.RetWS(), "<Fault>No</Fault>");
  }
  EXPECT_EQ(service.Servico(), service.SoapActionEnvio);

  // The lower-case body of a web page is not taken for the SOAP element.
  answer = "<html><body>Proxy login</body></html>";
  EXPECT_THAT(FailureOf([&] { service.Executar(); }), HasSubstr("Erro ao obter resposta do webservice."));
}

}  // namespace
}  // namespace orsel
