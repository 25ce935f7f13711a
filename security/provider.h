// The three roles behind TDFeSSL. Each base class is itself the provider of the kind "none", which refuses all work.
#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "document/dfe_exception.h"
#include "platform/certificate_store.h"
#include "security/dfe_ssl.h"
#include "security/signed_data.h"

namespace orsel {

class Provider {
 public:
  explicit Provider(TDFeSSL& dispatcher) : FSSL(dispatcher) {}
  virtual ~Provider() = default;
  Provider(const Provider&) = delete;
  Provider& operator=(const Provider&) = delete;

  // For messages.
  virtual std::string_view ClassName() const = 0;

 protected:
  [[noreturn]] void RaiseUnsupported(std::string_view operation) const;

  TDFeSSL& FSSL;
};

// Certificates, digests and RSA signatures.
class TDFeSSLCryptClass : public Provider {
 public:
  using Provider::Provider;
  std::string_view ClassName() const override { return "TDFeSSLCryptClass"; }

  // The certificate as the system's HTTP client and the signers take it.
  virtual CertificatePtr CertContextWinApi() { return nullptr; }
  virtual Bytes CertPFXData() { return FSSL.DadosPFX(); }

  // Raw bytes: the digest, or with `assina` its RSA signature.
  virtual Bytes CalcHash(const SignedData& data, TSSLDgst digest, bool assina);
  virtual bool ValidarHash(const SignedData& data, TSSLDgst digest, BytesView hash, bool assinado);

  virtual void CarregarCertificado() { FCertificadoLido = true; }
  virtual void DescarregarCertificado();
  virtual std::string SelecionarCertificado();
  virtual void LerCertificadosStore();
  // Leaves CertificadoLido false, so that the next signature loads the configured certificate again.
  virtual bool CarregarCertificadoPublico(std::string_view dadosX509Base64);

  void Clear();
  void CarregarCertificadoSeNecessario();
  bool CertificadoLido() const { return FCertificadoLido; }
  const TDadosCertificado& DadosCertificado() const { return FDadosCertificado; }
  const TListaCertificados& ListaCertificados() const { return FListaCertificados; }
  // DadosCertificado, after loading the certificate when none is described there.
  const TDadosCertificado& LoadedData();

 protected:
  bool FCertificadoLido = false;
  TDadosCertificado FDadosCertificado;
  TListaCertificados FListaCertificados;
};

// One POST at a time, in two steps, so that a worker thread can run the second without touching the dispatcher.
class TDFeSSLHttpClass : public Provider {
 public:
  using Provider::Provider;
  std::string_view ClassName() const override { return "TDFeSSLHttpClass"; }

  std::string Enviar(std::string_view conteudoXml, std::string_view url, std::string_view soapAction,
                     std::string_view mimeType);

  // Copies everything the request needs from the dispatcher.
  virtual void ConfigurarHTTP(std::string_view url, std::string_view soapAction, std::string_view mimeType);
  // Posts the text as configured and returns the answer's body.
  virtual std::string Executar(std::string_view conteudoXml);
  // From any thread: ends the configured request, or keeps it from starting.
  void Abortar() { FAborted = true; }

  int HTTPResultCode = 0;
  int InternalErrorCode = 0;

 protected:
  std::atomic<bool> FAborted = false;

 private:
  [[noreturn]] void RaiseNotImplemented() const;
};

// Signing, schema validation and verification of XML.
class TDFeSSLXmlSignClass : public Provider {
 public:
  using Provider::Provider;
  std::string_view ClassName() const override { return "TDFeSSLXmlSignClass"; }

  virtual std::string Assinar(std::string_view conteudoXml, std::string_view docElement, std::string_view infElement,
                              const SignatureOptions& options);
  virtual XmlVerdict Validar(std::string_view conteudoXml, std::string_view arqSchema);
  virtual XmlVerdict VerificarAssinatura(std::string_view conteudoXml, std::string_view infElement,
                                         const SignatureOptions& options);

  // These three work on the text and never parse it.

  // An empty signature, of the dispatcher's SSLDgst, before the last end tag of `docElement`.
  std::string InsertSignatureTemplate(std::string_view conteudoXml, bool addX509Data, std::string_view docElement,
                                      const SignatureOptions& options = {}) const;
  // The form that the authorities accept: no declaration but UTF-8's, no line breaks, no blanks from the signature
  // value to the end of the key, and one certificate: the given one, else the last.
  static std::string AdjustSignedXml(std::string conteudoXml, std::string_view x509Base64 = {});
  // Raises unless it is RSA with SHA-1, SHA-256 or SHA-512.
  static TSSLDgst DigestFromSignatureMethod(std::string_view conteudoXml);
};

}  // namespace orsel
