/*
 * Sends single service requests and checks the whole round trip: the envelope and action that
 * leave, the log lines, the saved files, and the result or failure text that comes back.
 * RequestCycle starts with a good status answer, so a test changes just the setting, answer or
 * error code it is about before calling Executar, then reads sent, log and the folder.
 * ThroughIntegrator takes the scripted handler away and lets the reply come from a file, which has
 * to be written before the request runs.
 */
#include <chrono>

#include "fiscal/integrator/integrador.h"
#include "foundation/binary.h"
#include "foundation/date_text.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "platform/code_page.h"
#include "tests/fiscal/services/scripted_transport.h"

namespace orsel {
namespace {

using namespace std::chrono_literals;
using namespace test;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

// The ampersand in xObs is escaped twice, so one decoding leaves the single escape that the tests
// expect, and a second would show as a bare ampersand.
constexpr char kRunning[] =
    "<tpAmb>2</tpAmb><verAplic>SP1</verAplic><cStat>107</cStat><xMotivo>Em Operação</xMotivo><cUF>35</cUF>"
    "<dhRecbto>2024-05-07T14:03:05-03:00</dhRecbto><tMed>3</tMed><xObs>A &amp;amp; B</xObs>";

class RequestCycle : public ScriptedTest {
 protected:
  RequestCycle() { Answer("retConsStatServ", kRunning); }

  std::string StatusFailure() {
    return FailureOf([this] { status.Executar(); });
  }

  TNFeStatusServico& status = services.StatusServico;
};

TEST_F(RequestCycle, SendsLogsAndSavesAStatusQuery) {
  const FakeClock today(DateTime::FromParts(2024, 5, 7, 14, 3, 5));
  const FakeMessageBox messageBox;
  settings.WebServices.Salvar = settings.WebServices.Visualizar = true;

  ASSERT_TRUE(status.Executar());

  EXPECT_THAT(sent[0].envelope,
              StartsWith(R"(<?xml version="1.0" encoding="UTF-8"?><soap12:Envelope )"
                         R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
                         R"(xmlns:xsd="http://www.w3.org/2001/XMLSchema" )"
                         R"(xmlns:soap12="http://www.w3.org/2003/05/soap-envelope"><soap12:Body>)"
                         R"(<nfeDadosMsg xmlns="http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4">)"
                         "<consStatServ "));
  // Derived from kRunning: cUF 35 is shown as SP, the timestamp loses its offset and turns to
  // day/month/year, and Retorno is blank because kRunning supplies nothing for it.
  const std::string result =
      "Versão Layout: 4.00 \r\nAmbiente: 2\r\nVersão Aplicativo: SP1 \r\nStatus Código: 107\r\n"
      "Status Descrição: Em Operação\r\nUF: SP\r\nRecebimento: 07/05/2024 14:03:05\r\nTempo Médio: 3\r\nRetorno: \r\n"
      "Observação: A &amp; B\r\n";
  EXPECT_THAT(log, ElementsAre("Inicio TNFeStatusServico", result));
  EXPECT_THAT(messageBox.shown, ElementsAre(result));
  EXPECT_THAT(Files(), ElementsAre("20240507140305-ped-sta-soap.xml", "20240507140305-ped-sta.xml",
                                   "20240507140305-sta-soap.xml", "20240507140305-sta.xml"));
  EXPECT_EQ(Stored("20240507140305-sta-soap.xml"), kUtf8Declaration + answer);
}

TEST_F(RequestCycle, ReadsAnswersThatAreEscapedOrInAnsi) {
  const std::string message = fmt::format("<retConsStatServ>{}</retConsStatServ>", kRunning);
  // The first form holds the message, declaration included, as escaped text inside the result
  // element; the second has bytes that are not UTF-8, because of the accents in the reason. Both
  // must read alike.
  for (const std::string& form : {EscapeXml(kUtf8Declaration + message), ToAnsi(message)}) {
    answer = Envelope(form);
    EXPECT_TRUE(status.Executar());
    EXPECT_EQ(status.Msg(), "Em Operação\r\nA &amp; B");
  }
}

TEST_F(RequestCycle, AnAnswerIsSavedEvenWhenItCannotBeTreated) {
  settings.WebServices.Salvar = true;
  transportError = 10060;
  EXPECT_THAT(StatusFailure(), EndsWith("\r\nErro ao Transmitir"));
  // The handler fills in a reply even while it reports the error, yet just the two request files
  // exist: a failed transmission leaves no answer to save.
  EXPECT_THAT(Files(), ElementsAre(EndsWith("-ped-sta-soap.xml"), EndsWith("-ped-sta.xml")));

  transportError = 0;
  answer = "<html>Proxy login</html>";
  EXPECT_THAT(StatusFailure(), EndsWith("\r\nErro ao obter resposta do webservice.\r\n<html>Proxy login</html>"));
  EXPECT_THAT(Files(), SizeIs(4));
}

TEST_F(RequestCycle, TransmitErrorHandlerRetriesOrCarriesOn) {
  transportError = 10060;
  answer.clear();
  // Requests 1 and 2 ask for a retry. At request 3 both flags are false, so the first Executar
  // fails with three requests recorded. Request 4 belongs to the second Executar and is marked
  // handled, so processing goes on to the empty reply and fails there instead.
  component.OnTransmitError = [&](int32_t, int32_t internal, auto&, auto&, auto&, bool& retry, bool& handled) {
    EXPECT_EQ(internal, 10060);
    retry = sent.size() < 3;
    handled = sent.size() > 3;
  };
  EXPECT_THAT(StatusFailure(), EndsWith("Erro ao Transmitir"));
  EXPECT_THAT(sent, SizeIs(3));
  EXPECT_THAT(StatusFailure(), EndsWith("Erro ao obter resposta do webservice."));
}

TEST_F(RequestCycle, RestoresTheDispatchersOwnTlsVersion) {
  component.SSL.SSLType = TSSLType::LT_TLSv1_2;
  transportError = 1;
  // Leaves retry and handled untouched, so the call still throws; its one effect is to change the
  // protocol in mid-request. The value set before the call has to be back afterwards, even on this
  // exception path.
  component.OnTransmitError = [&](auto&&...) { component.SSL.SSLType = TSSLType::LT_TLSv1; };
  EXPECT_THROW(status.Executar(), EVuroDFeException);
  EXPECT_EQ(component.SSL.SSLType, TSSLType::LT_TLSv1_2);
  EXPECT_EQ(status.HeaderElement(), "nfeCabecMsg");
}

TEST_F(RequestCycle, ExpiredCertificateSendsNothing) {
  // 3700 days, a little over ten years, carry the fake clock past the certificate's end date
  // without real waiting.
  clock.Sleep(24h * 3700);
  EXPECT_THAT(StatusFailure(), EndsWith("Data de Validade do Certificado já expirou: " +
                                        FormatDateBrazil(component.SSL.CertDataVenc())));
  EXPECT_THAT(sent, IsEmpty());

  settings.Certificados.VerificarValidade = false;
  EXPECT_TRUE(status.Executar());
}

TEST_F(RequestCycle, AddressTableMayNameTheWsdlAndDropTheAction) {
  // Replaces the fixture's addresses altogether. WSDL and SoapAction name further sections, where
  // the same NfeStatusServico_4.00 key is looked up: Names gives the namespace of nfeDadosMsg, and
  // the asterisk in Actions leaves the action empty.
  table = {"[NFe_SP_H]", "NfeStatusServico_4.00=https://sp", "WSDL=Names", "SoapAction=Actions",
           "[Names]",    "NfeStatusServico_4.00=urn:status", "[Actions]",  "NfeStatusServico_4.00=*"};
  status.Executar();
  EXPECT_THAT(sent[0].envelope, HasSubstr(R"(<nfeDadosMsg xmlns="urn:status">)"));
  EXPECT_THAT(sent[0].action, IsEmpty());

  log.clear();
  EXPECT_THAT(FailureOf([&] { services.ConsultaCadastro.Executar(); }), StartsWith("URL para o serviço"));
  EXPECT_THAT(log, Not(Contains(StartsWith("ERRO"))));
}

TEST_F(RequestCycle, SvrsClockIsSetBackAnHourWhenItIsFarOff) {
  table = {"[NFe_SP_H]", "NfeStatusServico=https://nfe.fazenda.sp.gov.br/", "[NFe_SC_H]",
           "NfeStatusServico=https://nfe-homologacao.svrs.rs.gov.br/"};
  const DateTime reported = DateTime::FromParts(2024, 5, 7, 14, 3, 5);
  // Here ahead is how far the reported 14:03:05 runs before the local clock. At 51 minutes the
  // local time is 13:12:05 and the result becomes 13:03:05; one second less leaves it alone. A
  // reported time 61 minutes behind is also moved back an hour, not forward.
  const struct {
    const char* state;
    std::chrono::seconds ahead;
    std::chrono::minutes correction;
  } cases[] = {{"SC", 51min, 60min}, {"SC", 51min - 1s, 0min}, {"SC", -61min, 60min}, {"SP", 61min, 0min}};
  for (const auto& [state, ahead, correction] : cases) {
    const FakeClock local(reported - ahead);
    settings.WebServices.SetUF(state);
    status.Executar();
    EXPECT_EQ(status.dhRecbto(), reported - correction) << state << " " << ahead.count();
  }
}

TEST_F(RequestCycle, HandledErrorsStopTheOperation) {
  // The log handler now marks errors as handled, which turns an exception into a false return.
  handlesErrors = true;
  const char* const justification = "Numeração pulada pelo sistema";

  EXPECT_FALSE(services.EnvioWebService.Executar());
  EXPECT_EQ(log.back(), "ERRO: URL não definida para: TNFeEnvioWebService");
  // The length is taken after trimming: 18 characters with the padding, but 14 without it, one
  // short of the minimum.
  EXPECT_FALSE(component.Inutilizar(kCertificateCnpj, "  curta demais!!  ", 26, 1, 1, 2));
  EXPECT_THAT(log.back(), EndsWith("deve ter no minimo 15 caracteres"));

  settings.Certificados.VerificarValidade = false;
  settings.Certificados.SetSenha("wrong");
  EXPECT_FALSE(component.Inutilizar(kCertificateCnpj, justification, 26, 1, 1, 2));
  EXPECT_THAT(log, Contains(StartsWith("ERRO: Falha ao assinar Inutilização Nota Fiscal Eletrônica \r\n")));
  AddEvent(TzdlTpEvento::teCCe, Key());
  EXPECT_FALSE(component.EnviarEvento(1));
  EXPECT_THAT(log, Contains(StartsWith("ERRO: Falha ao assinar o Envio de Evento \r\n")));

  EXPECT_THAT(sent, IsEmpty());
  EXPECT_EQ(component.Status(), TStatusVuroNFe::stIdle);

  Add(SampleNFe(), 1).SetXMLAssinado("<NFe></NFe>");
  Answer("retEnviNFe", "<cStat>225</cStat><xMotivo>Rejeição</xMotivo>");
  EXPECT_FALSE(services.Envia(1));
  EXPECT_THAT(sent, SizeIs(1)) << "a refused batch has no receipt to poll";
}

// The integrator's answer is ready before it is asked, under a known number.
class ThroughIntegrator : public RequestCycle {
 protected:
  ThroughIntegrator() {
    integrator.SetPastaInput(input.Path());
    integrator.SetPastaOutput(output.Path());
    integrator.OnGetNumeroSessao = [](int32_t& number) { number = 77; };
    component.Integrador = &integrator;
    // With no handler a request can go only to the integrator or to the dispatcher, and httpNone
    // makes the dispatcher fail with a message of its own, which shows the route taken.
    component.OnTransmit = nullptr;
    settings.Geral.SetSSLHttpLib(TSSLHttpLib::httpNone);
    settings.Geral.ModeloDF = TzdlModeloDF::moNFCe;
  }

  void Reply(std::string_view fields) {
    output.Write("answer.xml", fmt::format("<Integrador><Identificador><Valor>77</Valor></Identificador>"
                                           "<Resposta><retorno>{}</retorno></Resposta></Integrador>",
                                           fields));
  }

  TempFolder input;
  TempFolder output;
  TVuroIntegrador integrator;
};

TEST_F(ThroughIntegrator, CarriesAnNfceBatchButNoNfeRequest) {
  const NotaFiscal& invoice = Add(SampleNFCe(), 1);
  Answer("retEnviNFe", "<cStat>103</cStat><infRec><nRec>351</nRec></infRec>");
  // Seven fields between bars: the session number, the same 77 that OnGetNumeroSessao gives, comes
  // first and the Base64 reply last.
  Reply("77|06000|0000|Enviado|||" + EncodeBase64(answer));

  ASSERT_TRUE(services.Enviar.Executar());

  EXPECT_EQ(services.Enviar.Recibo(), "351");
  EXPECT_EQ(integrator.NomeComponente, "NFCE");
  EXPECT_EQ(integrator.NomeMetodo, "HNfeAutorizacaoLote12");
  EXPECT_THAT(integrator.Parametros,
              ElementsAre("numeroSessao=77", "versaoDados=4.00", "cUF=35", "NumeroNFCe=" + invoice.NumID(),
                          "DataHoraNFCeGerado=" + DateTimeToCompactText(invoice.NFe.Ide.dEmi), "ValorNFCe=49.80",
                          "dados=" + EncodeBase64(services.Enviar.EnvelopeSoap())));

  // The integrator stays attached, yet a status request for the other model passes it by.
  settings.Geral.ModeloDF = TzdlModeloDF::moNFe;
  EXPECT_THAT(StatusFailure(), HasSubstr("não implementado em")) << "the request went to the dispatcher";
  EXPECT_EQ(component.Integrador.get(), &integrator);
}

TEST_F(ThroughIntegrator, ShortAnswersAreErrors) {
  // With fewer than three fields the reply is invalid; from three on, the third serves as the
  // error text. Six fields still fall short of the seventh that held the reply in the batch test.
  const std::pair<const char*, const char*> cases[] = {{"77", "Resposta do Integrador inválida"},
                                                       {"77|06001", "Resposta do Integrador inválida"},
                                                       {"77|06001|Sem rede", "\r\nSem rede"},
                                                       {"77|06001|Sem rede|a|b|c", "\r\nSem rede"}};
  for (const auto& [fields, message] : cases) {
    Reply(fields);
    EXPECT_THAT(StatusFailure(), EndsWith(message));
  }
}

}  // namespace
}  // namespace orsel
