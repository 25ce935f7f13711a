#pragma once

#include "fiscal/services/nfe_web_service.h"

namespace orsel {

// Sends a message that the caller built to a service that has no class here. True once an answer came, whatever it
// says: RetWS is the content of its SOAP body. Nothing is signed, validated or saved.
class TNFeEnvioWebService final : public TNFeWebService {
 public:
  explicit TNFeEnvioWebService(TVuroNFe& owner);

  void Clear() override;

  std::string XMLEnvio;
  std::string URLEnvio;
  // Also gives the namespace of the body: without its last segment when two follow "/wsdl/", otherwise all of it.
  std::string SoapActionEnvio;

  const std::string& Versao() const { return FVersao; }  // as XMLEnvio states it

 private:
  void DefinirURL() override { FURL = URLEnvio; }
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarVersaoDadosSoap() override;
  std::string ErrorText() const override;

  std::string FVersao;
};

}  // namespace orsel
