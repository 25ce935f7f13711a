// The crypto providers over the machine's certificate store (platform/certificate_store.h).
#pragma once

#include <memory>
#include <optional>

#include "security/provider.h"
#include "security/public_certificate.h"

namespace orsel {

// The certificate with the private key. Raises EVuroDFeException.
CertificatePtr PFXDataToCertContextWinApi(BytesView data, BytesView password);
// The certificate with the dispatcher's NumeroSerie in the dispatcher's store. Raises EVuroDFeException.
CertificatePtr FindCertificateBySerial(const TDFeSSL& ssl);

// Takes the certificate from DadosPFX, else from ArquivoPFX, else from the store by NumeroSerie.
class TDFeWinCrypt : public TDFeSSLCryptClass {
 public:
  explicit TDFeWinCrypt(TDFeSSL& dispatcher);
  ~TDFeWinCrypt() override;
  std::string_view ClassName() const override { return "TDFeWinCrypt"; }

  CertificatePtr CertContextWinApi() override { return FCertificate; }
  // Raises EVuroDFeExceptionNoPrivateKey when the key may not be exported.
  Bytes CertPFXData() override;
  Bytes CalcHash(const SignedData& data, TSSLDgst digest, bool assina) override;
  bool ValidarHash(const SignedData& data, TSSLDgst digest, BytesView hash, bool assinado) override;
  void CarregarCertificado() override;
  void DescarregarCertificado() override;
  std::string SelecionarCertificado() override;
  void LerCertificadosStore() override;
  bool CarregarCertificadoPublico(std::string_view dadosX509Base64) override;

 protected:
  // Unloads, lets the user choose, and loads the choice.
  std::string SelectInDialog(std::string_view title, std::string_view prompt);

 private:
  class UnlockedCards;

  CertificatePtr OpenConfigured();
  void UnlockKey();
  const char* Algorithm(TSSLDgst digest) const;
  Bytes Digest(const SignedData& data, TSSLDgst digest) const;

  std::shared_ptr<UnlockedCards> FUnlockedCards;
  CertificatePtr FCertificate;
  std::optional<PublicCertificate> FPublic;  // of FCertificate, or the one given to CarregarCertificadoPublico
  Bytes FExportedPfx;
};

// After loading as above, takes the certificate again: by NumeroSerie, else from ArquivoPFX, and never from DadosPFX.
class TDFeCapicom : public TDFeWinCrypt {
 public:
  using TDFeWinCrypt::TDFeWinCrypt;
  std::string_view ClassName() const override { return "TDFeCapicom"; }

  void CarregarCertificado() override;
  void DescarregarCertificado() override;
  std::string SelecionarCertificado() override;

  // Of the second stage; null when nothing is loaded.
  const CertificatePtr& Certificado() const { return FCertificado; }

 private:
  CertificatePtr FCertificado;
};

}  // namespace orsel
