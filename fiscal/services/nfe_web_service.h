// What the services of the NF-e component have in common. See dfe_web_service.h for results and errors.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "document/codes/codes.h"
#include "document/codes/service_codes.h"
#include "document/codes/versions.h"
#include "fiscal/services/dfe_web_service.h"
#include "foundation/date_time.h"
#include "security/provider_kinds.h"

namespace orsel {

class TConfiguracoesNFe;
class TVuroNFe;
struct ServiceAddress;

class TNFeWebService : public TDFeWebService {
 public:
  void Clear() override;

  // What the component announces while the service runs.
  TStatusVuroNFe Status() const { return FStatus; }
  TLayOut Layout() const { return FLayout; }

 protected:
  TNFeWebService(TVuroNFe& owner, std::string_view className);

  void PrepareService() override;
  void DefinirURL() override;
  void SetIntegratorParams(TVuroIntegrador& integrador) override;
  void FinishService() override;
  bool MayUseIntegrator() const override;
  std::string GerarVersaoDadosSoap() override;

  // The layout of the request: the configured one, unless the invoices decide.
  virtual TzdlVersaoDF RequestVersion() const;
  bool IsLayout400() const { return RequestVersion() >= TzdlVersaoDF::ve400; }
  // Under layout 3.10 Bahia names some NF-e operations in its own way.
  bool UsesBahiaNames(TzdlModeloDF modelo) const;

  void Describe(TStatusVuroNFe status, TLayOut layout, std::string_view arqEnv, std::string_view arqResp);
  void LookUpAddress(TzdlModeloDF modelo, std::string_view uf, TzdlTipoAmbiente ambiente);
  // The WSDL name and the SOAP action; without an operation the action is the name itself.
  void SetOperation(std::string_view wsdl, std::string_view operation = {});
  // The same, but what the address table supplied stays.
  void DefaultOperation(std::string_view wsdl, std::string_view operation);
  void RestoreTransportSettings();

  // The usual parameters, with the configured layout as the version.
  void SetIntegratorCommand(TVuroIntegrador& integrador, std::string_view method);
  void SetIntegratorMethod(TVuroIntegrador& integrador, std::string_view method) const;
  void SetIntegratorInvoice(TVuroIntegrador& integrador) const;  // from the first one, if any

  template <class Request>
  std::string Generate(Request& request) const {
    ApplyGeradorOpcoes(request.Gerador.Opcoes);
    request.GerarXML();
    return std::move(request.Gerador.ArquivoFormatoXML);
  }

  // Sets RetWS from the first of the result elements that has content, and returns it as well-formed XML for a reader.
  // Its entities stay, because parts of it are stored as proofs.
  std::string ExtractAnswer(std::initializer_list<std::string_view> resultElements);

  // For ResultLogText and ErrorText.
  static std::string LogLines(std::initializer_list<std::pair<std::string_view, std::string_view>> lines);
  static std::string LogHead(std::string_view versao, TzdlTipoAmbiente tpAmb, std::string_view verAplic);
  static std::string LogVerdict(int32_t cStat, std::string_view xMotivo);
  static std::string TimeOrEmpty(DateTime value);
  static std::string UnavailableText(std::string_view heading);

  TVuroNFe& FVuroNFe;
  TConfiguracoesNFe& FConfiguracoes;
  TStatusVuroNFe FStatus = TStatusVuroNFe::stIdle;
  TLayOut FLayout = TLayOut::LayNfeStatusServico;

 private:
  void UseAddress(ServiceAddress address);

  TSSLType FSavedSSLType{};
  std::string FSavedHeaderElement;
};

// A service whose answer opens with the layout's usual fields. Before an answer, TpAmb and cUF are the request's.
class TNFeVerdictService : public TNFeWebService {
 public:
  void Clear() override;

  const std::string& versao() const { return Fversao; }
  TzdlTipoAmbiente TpAmb() const { return FTpAmb; }
  const std::string& verAplic() const { return FverAplic; }
  int32_t cStat() const { return FcStat; }
  const std::string& xMotivo() const { return FxMotivo; }
  int32_t cUF() const { return FcUF; }

 protected:
  using TNFeWebService::TNFeWebService;

  // The reason also becomes Msg.
  template <class Answer>
  void TakeVerdict(const Answer& answer) {
    Fversao = answer.versao;
    FverAplic = answer.verAplic;
    FcStat = answer.cStat;
    FMsg = FxMotivo = answer.xMotivo;
    if constexpr (requires { answer.tpAmb; }) FTpAmb = answer.tpAmb;
    if constexpr (requires { answer.cUF; }) FcUF = answer.cUF;
  }
  // An answer without a status says nothing, and is reported as an empty one; so is a failure without a reason.
  void RequireStatus() const {
    if (FcStat == 0) RaiseEmptyResponse();
  }
  bool RequireReason(bool succeeded) const {
    if (!succeeded && FMsg.empty()) RaiseEmptyResponse();
    return succeeded;
  }

  std::string Fversao;
  TzdlTipoAmbiente FTpAmb{};
  std::string FverAplic;
  int32_t FcStat = 0;
  std::string FxMotivo;
  int32_t FcUF = 0;
};

}  // namespace orsel
