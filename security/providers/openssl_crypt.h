#pragma once

#include <optional>

#include "security/provider.h"
#include "security/public_certificate.h"

namespace orsel {

// Takes the certificate from ArquivoPFX, else from DadosPFX, and never from a store.
class TDFeOpenSSL : public TDFeSSLCryptClass {
 public:
  using TDFeSSLCryptClass::TDFeSSLCryptClass;
  std::string_view ClassName() const override { return "TDFeOpenSSL"; }

  CertificatePtr CertContextWinApi() override;
  Bytes CalcHash(const SignedData& data, TSSLDgst digest, bool assina) override;
  bool ValidarHash(const SignedData& data, TSSLDgst digest, BytesView hash, bool assinado) override;
  void CarregarCertificado() override;
  void DescarregarCertificado() override;
  bool CarregarCertificadoPublico(std::string_view dadosX509Base64) override;

 private:
  void ReadPfxSource();
  bool HoldPublic(BytesView der);

  CertificatePtr FKeyHolder;
  std::optional<PublicCertificate> FPublic;
  CertificatePtr FSystemCertificate;  // the same PFX as the system imports it, once asked for
};

}  // namespace orsel
