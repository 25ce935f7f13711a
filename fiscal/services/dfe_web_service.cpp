/*
 * Runs one SOAP request as a fixed sequence of virtual steps, which the services override. The
 * steps hand on their work in shared strings: FDadosMsg is wrapped into FEnvelopeSoap, and what
 * comes back lands in FRetornoWS for TratarResposta to read. Address and operation must be settled
 * first, since the envelope uses the service's namespace. Errors go to the owner's GerarException;
 * when that returns because a handler dealt with the error, the run still ends, with false and
 * FFailed set.
 */
#include "fiscal/services/dfe_web_service.h"

#include <fmt/format.h>

#include "document/signature_template.h"
#include "document/xml/gerador.h"
#include "fiscal/integrator/integrador.h"
#include "fiscal/vuro_dfe.h"
#include "foundation/binary.h"
#include "foundation/date_text.h"
#include "foundation/encoding.h"
#include "foundation/finally.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "platform/message_box.h"

namespace orsel {
namespace {

constexpr char kEnvelopeNamespaces[] = R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
                                       R"(xmlns:xsd="http://www.w3.org/2001/XMLSchema" )"
                                       R"(xmlns:soap12="http://www.w3.org/2003/05/soap-envelope")";
// A service sets this to say that it wants an empty action. PrepareService can thus tell it from
// an action that was forgotten, and empties it after the check.
constexpr char kNoSoapAction[] = "*";

// Unwinds to Executar. It is no std::exception, so that nothing on the way reports the error a second time.
struct HandledError {};

std::string ExchangeThrough(TVuroIntegrador& integrador, std::string_view envelope) {
  constexpr size_t kErrorField = 2;
  constexpr size_t kAnswerField = 6;

  integrador.SetParametro("dados", EncodeBase64(envelope));
  integrador.Enviar();
  const std::vector<std::string>& fields = integrador.Respostas;
  // The number of fields tells the outcome: up to two are no valid reply, three to six carry an
  // error text in field 2, and from seven on the answer is in field 6. Four fields therefore raise
  // the text of field 2.
  if (fields.size() <= kErrorField) throw EVuroDFeException("Resposta do Integrador inválida");
  if (fields.size() <= kAnswerField) throw EVuroDFeException(fields[kErrorField]);
  const std::string& answer = fields[kAnswerField];
  return LooksLikeBase64(answer) ? DecodeBase64(answer) : answer;
}

}  // namespace

// Belongs to the caller of Transmit, so the codes outlive an exception and can be passed to
// OnTransmitError.
struct TDFeWebService::TransportCodes {
  int32_t http = 0;
  int32_t internal = 0;
};

TDFeWebService::TDFeWebService(TVuroDFe& owner, std::string_view className)
    : FOwner(owner), FClassName(className), FSoapEnvelopeAtributtes(kEnvelopeNamespaces) {}

void TDFeWebService::Clear() {
  FDadosMsg.clear();
  FRetornoWS.clear();
  FRetWS.clear();
  FMsg.clear();
  FFailed = false;
  if (FOwner.Integrador) FOwner.Integrador->Clear();
}

bool TDFeWebService::Executar() {
  LogMessage(fmt::format("Inicio {}", FClassName));
  bool succeeded = false;
  try {
    PrepareService();
    TryFinally(
        [&] {
          // The message must exist before the envelope that wraps it, and the request is saved
          // before it is sent, so that the files show it even when the transmission fails.
          DefinirDadosMsg();
          if (FOwner.Integrador) SetIntegratorParams(*FOwner.Integrador);
          BuildEnvelope();
          SaveRequest();
          succeeded = Exchange();
        },
        [&] { FinishService(); });
  } catch (const HandledError&) {
    FFailed = true;
    return false;
  }
  return succeeded;
}

// An answer that came is logged and saved even when its treatment fails.
bool TDFeWebService::Exchange() {
  try {
    SendRequest();
    bool succeeded = false;
    TryFinally([&] { succeeded = TratarResposta(); },
               [&] {
                 LogMessage(ResultLogText(), true);
                 SaveResponse();
               });
    return succeeded;
  } catch (const std::exception& error) {
    // Set before the report, because RaiseError may throw and Failed must be true for the caller
    // then too. A HandledError from Abort is not caught here, so it is not reported twice.
    FFailed = true;
    RaiseError(ErrorText(), &error);
    return false;
  }
}

void TDFeWebService::PrepareService() {
  Clear();
  DefinirURL();
  if (FURL.empty()) Abort(fmt::format("URL não definida para: {}", FClassName));
  DefinirServicoEAction();
  if (FServico.empty()) Abort(fmt::format("Servico não definido para: {}", FClassName));
  if (FSoapAction.empty()) Abort(fmt::format("SoapAction não definido para: {}", FClassName));
  if (FSoapAction == kNoSoapAction) FSoapAction.clear();
}

// These defaults fail at run time, which lets a service leave out a step it does not reach:
// GerarVersaoDadosSoap, for one, is asked for only when there is a header element.
void TDFeWebService::DefinirURL() { NotImplemented("DefinirURL"); }
void TDFeWebService::DefinirServicoEAction() { NotImplemented("DefinirServicoEAction"); }
void TDFeWebService::DefinirDadosMsg() { NotImplemented("DefinirDadosMsg"); }
bool TDFeWebService::TratarResposta() { NotImplemented("TratarResposta"); }
std::string TDFeWebService::GerarVersaoDadosSoap() { NotImplemented("GerarVersaoDadosSoap"); }

void TDFeWebService::NotImplemented(std::string_view step) const {
  Abort(fmt::format("{} não implementado para: {}", step, FClassName));
}

void TDFeWebService::SetIntegratorParams(TVuroIntegrador& integrador) {
  // Empties the integrator first, so an override has to call this before it adds parameters of its
  // own.
  integrador.Clear();
  integrador.SetParametro("versaoDados", FVersaoServico);
  integrador.SetParametro("cUF", std::to_string(FOwner.Configuracoes.WebServices.UFCodigo()));
}

// The envelope

void TDFeWebService::BuildEnvelope() {
  const auto section = [this](std::string_view name, std::string_view element, std::string_view content) {
    return fmt::format(R"(<{0}:{1}><{2} xmlns="{3}">{4}</{2}></{0}:{1}>)", FSoapVersion, name, element, FServico,
                       content);
  };
  const std::string header = FHeaderElement.empty() ? "" : section("Header", FHeaderElement, SoapHeaderContent());
  // The declaration is dropped because XML allows one only at the very start of a document, and
  // here the message stands inside the body.
  FEnvelopeSoap = fmt::format("<{0}:Envelope {1}>{2}{3}</{0}:Envelope>", FSoapVersion, FSoapEnvelopeAtributtes, header,
                              section("Body", FBodyElement, DropXmlDeclaration(FDadosMsg)));
}

std::string TDFeWebService::SoapHeaderContent() { return SoapUFElement() + GerarVersaoDadosSoap(); }

std::string TDFeWebService::SoapUFElement() const {
  return fmt::format("<cUF>{}</cUF>", FOwner.Configuracoes.WebServices.UFCodigo());
}

// Transmission

void TDFeWebService::SendRequest() {
  FRetWS.clear();
  FRetornoWS.clear();
  CheckCertificateValidity();
  // A signed envelope is sent as it is, since a change to its text could break the signature. An
  // empty MIME type counts as XML.
  if ((FMimeType.empty() || ContainsNoCase(FMimeType, "xml")) && !XmlHasSignature(FEnvelopeSoap)) {
    FEnvelopeSoap = EnsureUtf8Xml(FEnvelopeSoap);
  }

  for (bool retry = true; retry;) {
    // Reset for each attempt, so the handler must ask for every repetition anew. If it asks for
    // one, the request is sent again, even when it also says handled. If it only says handled, the
    // loop ends without an error and TratarResposta gets whatever FRetornoWS holds. If it says
    // neither, the original exception goes on.
    retry = false;
    FRetornoWS.clear();
    TransportCodes codes;
    try {
      Transmit(codes);
    } catch (const std::exception&) {
      bool handled = false;
      if (FOwner.OnTransmitError) {
        FOwner.OnTransmitError(codes.http, codes.internal, FURL, FEnvelopeSoap, FSoapAction, retry, handled);
      }
      if (!retry && !handled) throw;
    }
  }
}

void TDFeWebService::CheckCertificateValidity() const {
  const TCertificadosConf& certificate = FOwner.Configuracoes.Certificados;
  const bool configured =
      !certificate.NumeroSerie().empty() || !certificate.DadosPFX().empty() || !certificate.ArquivoPFX().empty();
  // Without a configured certificate the SSL layer is not asked for an expiry date at all.
  if (!certificate.VerificarValidade || !configured) return;

  const DateTime expiry = FOwner.SSL.CertDataVenc();
  if (DateTime::Now() > expiry) {
    throw EVuroDFeException("Data de Validade do Certificado já expirou: " + FormatDateBrazil(expiry));
  }
}

void TDFeWebService::Transmit(TransportCodes& codes) {
  if (FOwner.OnTransmit) {
    FOwner.OnTransmit(FEnvelopeSoap, FURL, FSoapAction, FMimeType, FRetornoWS, codes.http, codes.internal);
    // Only the internal code makes this a failure; the HTTP code is merely passed on.
    if (codes.internal != 0) throw EVuroDFeException("Erro ao Transmitir");
  } else if (FOwner.Integrador && MayUseIntegrator()) {
    FRetornoWS = ExchangeThrough(*FOwner.Integrador, FEnvelopeSoap);
  } else {
    TDFeSSL& ssl = FOwner.SSL;
    TryFinally([&] { FRetornoWS = ssl.Enviar(FEnvelopeSoap, FURL, FSoapAction, FMimeType); },
               [&] {
                 // Read in the closing part, so that the codes are also filled in when Enviar
                 // throws, which is when OnTransmitError needs them.
                 codes = {ssl.HTTPResultCode(), ssl.InternalErrorCode()};
               });
  }
}

void TDFeWebService::CheckEmptyResponse() const {
  if (FRetWS.empty()) RaiseEmptyResponse();
}

void TDFeWebService::RaiseEmptyResponse() const {
  std::string message = "Erro ao obter resposta do webservice.";
  if (!FRetornoWS.empty()) message += kCrLf + Utf8BytesToNative(FRetornoWS);
  throw EVuroDFeException(message);
}

// Saving. FilePrefix may choose ArqResp, so it is asked first.

void TDFeWebService::SaveRequest() {
  if (FArqEnv.empty()) return;
  const std::string prefix = FilePrefix();
  SaveMessagePair(prefix + "-" + FArqEnv, FDadosMsg, FEnvelopeSoap);
}

void TDFeWebService::SaveResponse() {
  // Tested before FilePrefix has a chance to set the name.
  if (FArqResp.empty()) return;
  const std::string prefix = FilePrefix();
  SaveMessagePair(prefix + "-" + FArqResp, FRetWS, FRetornoWS);
}

// Two independent switches: the stem 15-env-lot gives 15-env-lot.xml for the message and
// 15-env-lot-soap.xml for the envelope.
void TDFeWebService::SaveMessagePair(const std::string& stem, std::string_view message, std::string_view envelope) {
  if (FOwner.Configuracoes.Geral.Salvar) SaveMessage(stem + ".xml", message);
  if (FOwner.Configuracoes.WebServices.Salvar) SaveMessage(stem + "-soap.xml", envelope);
}

void TDFeWebService::SaveMessage(const std::string& fileName, std::string_view content) {
  FOwner.Gravar(fileName, content);
}

// Taken anew at each call, so the request and the answer of one run can get different prefixes.
std::string TDFeWebService::FilePrefix() { return DateTimeToCompactText(DateTime::Now()); }

// Reporting

void TDFeWebService::LogMessage(const std::string& msg, bool exibir) const {
  // A log handler that returns true also keeps the message box from showing.
  if (msg.empty() || FOwner.FazerLog(msg)) return;
  if (exibir && FOwner.Configuracoes.WebServices.Visualizar) Current<MessageBoxService>().Show(msg);
}

void TDFeWebService::RaiseError(std::string_view msg, const std::exception* cause) const {
  FOwner.GerarException(msg, cause);
}

void TDFeWebService::Abort(std::string_view msg) const {
  RaiseError(msg);
  throw HandledError();
}

// Writing messages

std::string TDFeWebService::WsdlPrefix() const { return FOwner.GetNameSpaceURI() + "/wsdl/"; }

void TDFeWebService::ApplyGeradorOpcoes(TGeradorOpcoes& opcoes) const {
  const TConfiguracoes& configuration = FOwner.Configuracoes;
  opcoes.FormatoAlerta = configuration.Geral.FormatoAlerta();
  opcoes.RetirarAcentos = configuration.Geral.RetirarAcentos;
  opcoes.RetirarEspacos = configuration.Geral.RetirarEspacos;
  opcoes.IdentarXML = configuration.Geral.IdentarXML;
  opcoes.QuebraLinha = configuration.WebServices.QuebradeLinha;
  // Goes to a shared instance, not into opcoes, so it also affects other users of that instance.
  TimeZoneConfInstance() = configuration.WebServices.TimeZoneConf;
}

std::string TDFeWebService::SignData(std::string_view conteudoXML, std::string_view docElement,
                                     std::string_view infElement, std::string_view msgErro) const {
  try {
    return DropXmlDeclaration(FOwner.SSL.Assinar(conteudoXML, docElement, infElement));
  } catch (const std::exception& error) {
    // The line break is left out when there is no leading text, so the message does not start with
    // an empty line.
    Abort(fmt::format("{}{}{}", msgErro, msgErro.empty() ? "" : kCrLf, error.what()));
  }
}

}  // namespace orsel
