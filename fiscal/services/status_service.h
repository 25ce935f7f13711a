/*
 * Declares the status query as a set of private overrides on TNFeVerdictService, so a caller runs
 * it through the base class and then reads the outcome here. Apart from tpAmb, the getters hand
 * back stored fields and compute nothing.
 */
#pragma once

#include "fiscal/services/nfe_web_service.h"

namespace orsel {

// Asks whether the authority is running: true for status 107.
class TNFeStatusServico final : public TNFeVerdictService {
 public:
  explicit TNFeStatusServico(TVuroNFe& owner);

  void Clear() override;

  TzdlTipoAmbiente tpAmb() const { return TpAmb(); }
  DateTime dhRecbto() const { return FdhRecbto; }
  int32_t TMed() const { return FTMed; }  // average processing time, in seconds
  DateTime dhRetorno() const { return FdhRetorno; }
  // Refers to the service's own string: copy it if it must outlast the object or a later answer.
  const std::string& xObs() const { return FxObs; }

 private:
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  void SetIntegratorParams(TVuroIntegrador& integrador) override;
  bool TratarResposta() override;
  std::string ResultLogText() const override;
  std::string ErrorText() const override;

  DateTime CorrectedTime(DateTime reported) const;

  DateTime FdhRecbto;
  int32_t FTMed = 0;
  DateTime FdhRetorno;
  std::string FxObs;
};

}  // namespace orsel
