#pragma once

#include "document/messages/csc_administration.h"
#include "fiscal/services/nfe_web_service.h"

namespace orsel {

// Lists, requests or revokes the security codes of an NFC-e issuer: true for the statuses 150 to 153. The codes are
// masked in the saved requests and answers.
class TAdministrarCSCNFCe final : public TNFeWebService {
 public:
  explicit TAdministrarCSCNFCe(TVuroNFe& owner);

  void Clear() override;

  std::string RaizCNPJ;
  TzdlIndOperacao indOP{};
  // The code to revoke.
  int32_t idCsc = 0;
  std::string codigoCsc;

  const TRetAdmCSCNFCe& retAdmCSCNFCe() const { return FretAdmCSCNFCe; }

 private:
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string ResultLogText() const override;
  void SaveMessage(const std::string& fileName, std::string_view content) override;
  std::string ErrorText() const override;

  TRetAdmCSCNFCe FretAdmCSCNFCe;
};

}  // namespace orsel
