#pragma once

#include "document/messages/taxpayer_register.h"
#include "fiscal/services/nfe_web_service.h"

namespace orsel {

// Looks a taxpayer up in a state's register: true when there is one record (111) or several (112).
class TNFeConsultaCadastro final : public TNFeVerdictService {
 public:
  explicit TNFeConsultaCadastro(TVuroNFe& owner);

  void Clear() override;

  std::string UF;  // a run fills an empty one with the configured state
  // Setting one of these three to a text that is not empty empties the other two.
  const std::string& IE() const { return FIE; }
  void SetIE(std::string_view value) { SetCriterion(FIE, value); }
  const std::string& CNPJ() const { return FCNPJ; }
  void SetCNPJ(std::string_view value) { SetCriterion(FCNPJ, value); }
  const std::string& CPF() const { return FCPF; }
  void SetCPF(std::string_view value) { SetCriterion(FCPF, value); }

  DateTime DhCons() const { return FRetConsCad.dhCons; }
  const TRetConsCad& RetConsCad() const { return FRetConsCad; }

 private:
  void PrepareService() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  void SetIntegratorParams(TVuroIntegrador& integrador) override;
  bool TratarResposta() override;
  std::string ResultLogText() const override;
  void FinishService() override;
  std::string SoapUFElement() const override;

  void SetCriterion(std::string& criterion, std::string_view value);
  bool WrapsRequest() const;

  std::string FIE;
  std::string FCNPJ;
  std::string FCPF;
  TRetConsCad FRetConsCad;
  std::string FSavedBodyElement;
};

}  // namespace orsel
