// One request to a web service of the tax authority, from its address to the stored answer.
//
// Executar is true when the answer carries the service's success status. Any other status is no error: the result is
// false, and the answer stays readable until the next run. A failure raises EVuroDFeException, unless the component's
// log handler marks it handled: the run then ends there with false.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace orsel {

class TVuroDFe;
class TVuroIntegrador;
struct TGeradorOpcoes;

class TDFeWebService {
 public:
  virtual ~TDFeWebService() = default;
  TDFeWebService(const TDFeWebService&) = delete;
  TDFeWebService& operator=(const TDFeWebService&) = delete;

  virtual bool Executar();
  // Forgets the last run. What the caller filled in stays.
  virtual void Clear();
  // See TVuroDFe::GerarException: it returns when the error was handled.
  virtual void RaiseError(std::string_view msg, const std::exception* cause = nullptr) const;

  const std::string& SoapVersion() const { return FSoapVersion; }
  const std::string& SoapEnvelopeAtributtes() const { return FSoapEnvelopeAtributtes; }
  const std::string& HeaderElement() const { return FHeaderElement; }  // empty: no SOAP header
  const std::string& BodyElement() const { return FBodyElement; }
  const std::string& Servico() const { return FServico; }  // the namespace of those two elements
  const std::string& SoapAction() const { return FSoapAction; }
  const std::string& MimeType() const { return FMimeType; }
  const std::string& URL() const { return FURL; }
  const std::string& VersaoServico() const { return FVersaoServico; }
  const std::string& CabMsg() const { return FCabMsg; }
  const std::string& DadosMsg() const { return FDadosMsg; }          // the request message
  const std::string& EnvelopeSoap() const { return FEnvelopeSoap; }  // as sent
  const std::string& RetornoWS() const { return FRetornoWS; }        // as received
  const std::string& RetWS() const { return FRetWS; }                // the answer message
  const std::string& Msg() const { return FMsg; }
  // Tells the false of a handled failure from that of an answer.
  bool Failed() const { return FFailed; }
  // Name parts of the saved request and answer; an empty one is not saved.
  const std::string& ArqEnv() const { return FArqEnv; }
  const std::string& ArqResp() const { return FArqResp; }

 protected:
  // `className` is a constant that names the service in messages. A final class calls its own Clear once it is built.
  TDFeWebService(TVuroDFe& owner, std::string_view className);

  // The steps of a run, in order.
  virtual void PrepareService();
  virtual void DefinirURL();
  virtual void DefinirServicoEAction();
  virtual void DefinirDadosMsg();
  virtual void SetIntegratorParams(TVuroIntegrador& integrador);  // only when one is attached
  virtual void BuildEnvelope();
  virtual void SaveRequest();
  virtual void SendRequest();
  virtual bool TratarResposta();
  virtual std::string ResultLogText() const { return {}; }
  virtual void SaveResponse();
  // Closes every run that got past PrepareService.
  virtual void FinishService() {}

  // What the steps ask of a service.
  virtual std::string SoapHeaderContent();
  virtual std::string SoapUFElement() const;
  virtual std::string GerarVersaoDadosSoap();
  virtual std::string FilePrefix();
  // Whether an attached integrator carries the request.
  virtual bool MayUseIntegrator() const { return true; }
  // Writes one of the request and answer files.
  virtual void SaveMessage(const std::string& fileName, std::string_view content);
  // Leads the report of a failed transmission or treatment.
  virtual std::string ErrorText() const { return {}; }

  // What the steps share.
  void LogMessage(const std::string& msg, bool exibir = false) const;
  // Reports the error and ends the run, also when the error is handled.
  [[noreturn]] void Abort(std::string_view msg) const;
  std::string WsdlPrefix() const;
  void ApplyGeradorOpcoes(TGeradorOpcoes& opcoes) const;
  // The signed XML without a declaration, fit to stand inside a message.
  std::string SignData(std::string_view conteudoXML, std::string_view docElement, std::string_view infElement,
                       std::string_view msgErro) const;
  void CheckEmptyResponse() const;
  // The failure of an answer that holds nothing to read, with the text that came.
  [[noreturn]] void RaiseEmptyResponse() const;

  std::string FHeaderElement = "nfeCabecMsg";
  std::string FBodyElement = "nfeDadosMsg";
  std::string FServico;
  std::string FSoapAction;
  std::string FMimeType;
  std::string FURL;
  std::string FVersaoServico;
  std::string FCabMsg;
  std::string FDadosMsg;
  std::string FEnvelopeSoap;
  std::string FRetornoWS;
  std::string FRetWS;
  std::string FMsg;
  std::string FArqEnv;
  std::string FArqResp;

 private:
  struct TransportCodes;

  bool Exchange();
  void CheckCertificateValidity() const;
  void Transmit(TransportCodes& codes);
  void SaveMessagePair(const std::string& stem, std::string_view message, std::string_view envelope);
  [[noreturn]] void NotImplemented(std::string_view step) const;

  TVuroDFe& FOwner;
  std::string_view FClassName;
  std::string FSoapVersion = "soap12";
  std::string FSoapEnvelopeAtributtes;
  bool FFailed = false;
};

}  // namespace orsel
