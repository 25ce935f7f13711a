// The one object through which the fiscal component signs, validates and verifies XML, reads its certificate and posts
// requests. It holds the settings and owns three interchangeable providers, which read them at the moment of use.
//
// Failures raise EVuroDFeException, except that an invalid document or signature is an XmlVerdict. Until the kinds are
// set, every operation that needs a provider raises. An instance is used from one thread at a time.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "document/codes/digest_kind.h"
#include "foundation/date_time.h"
#include "platform/bytes.h"
#include "security/certificate_data.h"
#include "security/provider_kinds.h"
#include "security/signing_types.h"

namespace orsel {

class Certificate;
class SendQueue;
class TDFeSSLCryptClass;
class TDFeSSLHttpClass;
class TDFeSSLXmlSignClass;

// A handler that changes the text has signed it itself: its text is the result.
using TDFeSSLAntesDeAssinar = std::function<void(std::string& conteudoXml, std::string_view docElement,
                                                 std::string_view infElement, const SignatureOptions& options)>;

// The settings of TDFeSSL that take effect simply by being read.
struct DFeSSLSettings {
  TSSLType SSLType = TSSLType::LT_all;
  TSSLDgst SSLDgst = TSSLDgst::dgstSHA1;  // of new XML signatures
  TSSLStoreLocation StoreLocation = TSSLStoreLocation::slCurrentUser;
  std::string StoreName = "My";
  std::string ProxyHost;
  std::string ProxyPort;
  std::string ProxyUser;
  std::string ProxyPass;
  int TimeOut = 5000;             // milliseconds, for each silence and for the whole request
  bool TimeOutPorThread = false;  // send on a worker thread, and give up after the whole seconds of TimeOut
  std::string NameSpaceURI;       // the target namespace of the schemas
  bool UseCertificateHTTP = true;
};

class TDFeSSL : public DFeSSLSettings {
 public:
  TDFeSSL();
  // Waits for a timed send that was given up and has not ended yet.
  virtual ~TDFeSSL();
  TDFeSSL(const TDFeSSL&) = delete;
  TDFeSSL& operator=(const TDFeSSL&) = delete;

  TDFeSSLAntesDeAssinar AntesDeAssinar;

  // Back to the defaults and the base providers. AntesDeAssinar stays.
  void Clear();

  // Providers. Another kind replaces the provider, and with it a loaded certificate.

  TSSLCryptLib SSLCryptLib() const { return FSSLCryptLib; }
  void SetSSLCryptLib(TSSLCryptLib kind);
  TSSLHttpLib SSLHttpLib() const { return FSSLHttpLib; }
  void SetSSLHttpLib(TSSLHttpLib kind);
  TSSLXmlSignLib SSLXmlSignLib() const { return FSSLXmlSignLib; }
  void SetSSLXmlSignLib(TSSLXmlSignLib kind);  // raises for xsXmlSec

  TDFeSSLCryptClass& SSLCryptClass() { return *FCrypt; }
  TDFeSSLHttpClass& SSLHttpClass() { return *FHttp; }
  TDFeSSLXmlSignClass& SSLXmlSignClass() { return *FXmlSign; }

  // Which certificate. A change unloads the loaded one; a new ArquivoPFX or NumeroSerie also empties DadosPFX.

  const std::string& ArquivoPFX() const { return FArquivoPFX; }
  void SetArquivoPFX(std::string_view path);
  const Bytes& DadosPFX() const { return FDadosPFX; }
  void SetDadosPFX(BytesView data);
  const std::string& NumeroSerie() const { return FNumeroSerie; }
  void SetNumeroSerie(std::string_view serial);  // kept in upper case, without blanks
  Bytes Senha() const;
  void SetSenha(BytesView password);

  // XML

  // Signs `infElement` and makes the signature the last child of `docElement`. The result has no line breaks.
  std::string Assinar(std::string_view conteudoXml, std::string_view docElement, std::string_view infElement,
                      const SignatureOptions& options = {});
  // Raises when the schema file is not named or does not exist.
  XmlVerdict Validar(std::string_view conteudoXml, std::string_view arqSchema);
  // Integrity only: the content is what the holder of the enclosed certificate signed. That certificate's issuer and
  // expiry are not checked, since stored invoices outlive their certificates.
  XmlVerdict VerificarAssinatura(std::string_view conteudoXml, std::string_view infElement,
                                 const SignatureOptions& options = {});

  // HTTP

  // Posts the text and returns the answer's body. An empty `mimeType` means SOAP 1.2 in UTF-8.
  std::string Enviar(std::string_view conteudoXml, std::string_view url, std::string_view soapAction,
                     std::string_view mimeType = {});
  // Of the last request; 0 where the provider has none.
  int HTTPResultCode() const;
  int InternalErrorCode() const;

  // Digests. Empty data raises. With `assina` or `assinado` the hash is an RSA signature by the certificate.

  Bytes CalcHash(BytesView data, TSSLDgst digest, TSSLHashOutput modoSaida = TSSLHashOutput::outHexa,
                 bool assina = false);
  Bytes CalcHash(std::span<const std::string> lines, TSSLDgst digest,
                 TSSLHashOutput modoSaida = TSSLHashOutput::outHexa, bool assina = false);
  Bytes CalcHashArquivo(std::string_view nomeArquivo, TSSLDgst digest,
                        TSSLHashOutput modoSaida = TSSLHashOutput::outHexa, bool assina = false);
  // `hash` is raw bytes. Unsigned, it need only contain the digest.
  bool ValidarHash(BytesView data, TSSLDgst digest, BytesView hash, bool assinado = false);
  bool ValidarHash(std::span<const std::string> lines, TSSLDgst digest, BytesView hash, bool assinado = false);
  // RFC 2104; raw bytes.
  Bytes CalcHMAC(BytesView data, BytesView key, TSSLDgst digest);

  // The certificate

  bool CertificadoLido() const;
  void CarregarCertificado();
  void CarregarCertificadoSeNecessario();
  void DescarregarCertificado();
  // Holds somebody else's certificate, for ValidarHash, in place of the configured one.
  virtual bool CarregarCertificadoPublico(std::string_view dadosX509Base64);
  // Fills ListaCertificados.
  void LerCertificadosStore();
  // The serial number that the user chose; empty when cancelled.
  std::string SelecionarCertificado();
  // Raises when both are companies and their CNPJ roots differ.
  void ValidarCNPJCertificado(std::string_view cnpjDocumento);

  // These two belong to the crypto provider and end with it.
  const TDadosCertificado& DadosCertificado() const;
  const TListaCertificados& ListaCertificados() const;

  // Each of these loads the certificate on first use.
  std::shared_ptr<const Certificate> CertContextWinApi();
  std::string CertNumeroSerie();
  DateTime CertDataVenc();
  std::string CertCertificadora();
  std::string CertIssuerName();
  std::string CertSubjectName();
  std::string CertRazaoSocial();
  std::string CertCNPJ();
  TSSLTipoCertificado CertTipo();

 private:
  void UnloadIfLoaded();

  TSSLCryptLib FSSLCryptLib = TSSLCryptLib::cryNone;
  TSSLHttpLib FSSLHttpLib = TSSLHttpLib::httpNone;
  TSSLXmlSignLib FSSLXmlSignLib = TSSLXmlSignLib::xsNone;
  std::string FArquivoPFX;
  Bytes FDadosPFX;
  std::string FNumeroSerie;
  Bytes FScrambledSenha;
  Bytes FSenhaKey;

  std::unique_ptr<TDFeSSLCryptClass> FCrypt;
  std::unique_ptr<TDFeSSLHttpClass> FHttp;
  std::unique_ptr<TDFeSSLXmlSignClass> FXmlSign;
  std::unique_ptr<SendQueue> FSends;
};

}  // namespace orsel
