#pragma once

#include "fiscal/services/nfe_web_service.h"

namespace orsel {

// Disables a range of numbers that will never be used: true for status 102. The answer to a repeated request (563) is
// false, and is stored only when the proof of the first one is not there; XML_ProcInutNFe and NomeArquivo then give
// that stored proof.
class TNFeInutilizacao final : public TNFeVerdictService {
 public:
  explicit TNFeInutilizacao(TVuroNFe& owner);

  void Clear() override;

  int32_t Modelo = 0;
  int32_t Serie = 0;
  std::string CNPJ;
  int32_t Ano = 0;
  int32_t NumeroInicial = 0;
  int32_t NumeroFinal = 0;
  const std::string& Justificativa() const { return FJustificativa; }
  // Trims. Fewer than 15 characters go to RaiseError; when that is handled the text is stored, and the result is false.
  bool SetJustificativa(std::string_view value);

  std::string ID;
  std::string Protocolo;
  std::string NomeArquivo;  // of the proof
  DateTime dhRecbto() const { return FdhRecbto; }
  // The proof: the signed request and its answer.
  const std::string& XML_ProcInutNFe() const { return FXML_ProcInutNFe; }

 private:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  void SetIntegratorParams(TVuroIntegrador& integrador) override;
  void SaveRequest() override;
  bool TratarResposta() override;
  std::string ResultLogText() const override;
  void SaveResponse() override;
  std::string FilePrefix() override;

  std::string RangeFolder() const;
  void SaveBesideProof(std::string_view name, std::string_view message);
  void StoreProof(std::string_view answer);

  std::string FJustificativa;
  DateTime FdhRecbto;
  std::string FXML_ProcInutNFe;
};

}  // namespace orsel
