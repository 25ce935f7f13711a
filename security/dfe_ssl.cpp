/*
 * Puts one interface over three exchangeable providers: one for cryptography and the certificate,
 * one for HTTP and one for XML signatures. Each is created with a reference to the TDFeSSL that
 * owns it. The loaded certificate is kept by the cryptography provider, and a change of PFX file,
 * PFX data, serial number or password unloads it. Sending and the certificate queries go through
 * that provider first where they need a certificate, while signing and validation pass to the XML
 * provider.
 */
#include "security/dfe_ssl.h"

#include <fmt/format.h>

#include "foundation/binary.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "foundation/validador.h"
#include "foundation/xml_text.h"
#include "platform/code_page.h"
#include "security/providers/external_library.h"
#include "security/providers/http_providers.h"
#include "security/providers/libxml2_signer.h"
#include "security/providers/msxml_signer.h"
#include "security/providers/openssl_crypt.h"
#include "security/providers/store_crypt.h"
#include "security/send_thread.h"

namespace orsel {
namespace {

constexpr size_t kCnpjDigits = 14;
constexpr size_t kCnpjRootDigits = 8;

std::unique_ptr<TDFeSSLCryptClass> MakeProvider(TSSLCryptLib kind, TDFeSSL& ssl) {
  switch (kind) {
    case TSSLCryptLib::cryOpenSSL: return std::make_unique<TDFeOpenSSL>(ssl);
    case TSSLCryptLib::cryCapicom: return std::make_unique<TDFeCapicom>(ssl);
    case TSSLCryptLib::cryWinCrypt: return std::make_unique<TDFeWinCrypt>(ssl);
    case TSSLCryptLib::cryNone: break;
  }
  // With no library chosen the base class is used, so FCrypt is not null and can be called without
  // a check. The other two overloads do the same.
  return std::make_unique<TDFeSSLCryptClass>(ssl);
}

std::unique_ptr<TDFeSSLHttpClass> MakeProvider(TSSLHttpLib kind, TDFeSSL& ssl) {
  switch (kind) {
    case TSSLHttpLib::httpWinINet:
    // One class serves both Windows libraries and is told by `kind` which of them to use.
    case TSSLHttpLib::httpWinHttp: return std::make_unique<TDFeHttpWinHttp>(ssl, kind);
    case TSSLHttpLib::httpOpenSSL: return std::make_unique<TDFeHttpOpenSSL>(ssl);
    case TSSLHttpLib::httpIndy: return std::make_unique<TDFeHttpIndy>(ssl);
    case TSSLHttpLib::httpOrsel: return std::make_unique<TDFeHttpOrsel>(ssl);
    case TSSLHttpLib::httpNone: break;
  }
  return std::make_unique<TDFeSSLHttpClass>(ssl);
}

std::unique_ptr<TDFeSSLXmlSignClass> MakeProvider(TSSLXmlSignLib kind, TDFeSSL& ssl) {
  switch (kind) {
    case TSSLXmlSignLib::xsXmlSec:
      throw EVuroDFeException(
          "Suporte a \"xsXmlSec\" foi desativado por compilação {$DEFINE DFE_SEM_OPENSSL} ou {$DEFINE DFE_SEM_XMLSEC}");
    case TSSLXmlSignLib::xsMsXml: return std::make_unique<TDFeSSLXmlSignMsXml>(ssl);
    case TSSLXmlSignLib::xsMsXmlCapicom: return std::make_unique<TDFeSSLXmlSignMsXmlCapicom>(ssl);
    case TSSLXmlSignLib::xsLibXml2: return std::make_unique<TDFeSSLXmlSignLibXml2>(ssl);
    case TSSLXmlSignLib::xsOrsel: return std::make_unique<TDFeSSLXmlSignOrsel>(ssl);
    case TSSLXmlSignLib::xsNone: break;
  }
  return std::make_unique<TDFeSSLXmlSignClass>(ssl);
}

void RequireData(const SignedData& data) {
  if (data.size == 0) throw EVuroDFeException("Stream vazio");
}

// The encoding is applied to whatever the provider returns: the 32 bytes of a SHA-256 become 64
// characters in hexadecimal or 44 in Base64.
Bytes FormattedHash(TDFeSSLCryptClass& crypt, const SignedData& data, TSSLDgst digest, TSSLHashOutput modoSaida,
                    bool assina) {
  RequireData(data);
  Bytes hash = crypt.CalcHash(data, digest, assina);
  switch (modoSaida) {
    case TSSLHashOutput::outHexa: return BytesToHexText(hash);
    case TSSLHashOutput::outBase64: return EncodeBase64(hash);
    case TSSLHashOutput::outBinary: break;
  }
  return hash;
}

// The lines as a text file would hold them.
Bytes SavedText(std::span<const std::string> lines) { return ToAnsi(JoinLines(lines)); }

// XORs the key, as if filled up with zeros, with a block of `pad`: a key byte 0x0B with 0x36 gives
// 0x3D, and past the key's end the pad stays as it is. The key must not be longer than the block,
// or the loop would write beyond it.
Bytes PaddedKey(BytesView key, size_t blockSize, char pad) {
  Bytes block(blockSize, pad);
  for (size_t i = 0; i < key.size(); ++i) block[i] ^= key[i];
  return block;
}

}  // namespace

TDFeSSL::TDFeSSL() : FSends(std::make_unique<SendQueue>()) { Clear(); }

TDFeSSL::~TDFeSSL() = default;

void TDFeSSL::Clear() {
  // The cast limits the assignment to the settings in the base class; the members below are reset
  // one by one.
  static_cast<DFeSSLSettings&>(*this) = {};
  FArquivoPFX.clear();
  FDadosPFX.clear();
  FNumeroSerie.clear();
  FScrambledSenha.clear();
  FSenhaKey.clear();
  FSSLCryptLib = TSSLCryptLib::cryNone;
  FSSLHttpLib = TSSLHttpLib::httpNone;
  FSSLXmlSignLib = TSSLXmlSignLib::xsNone;
  // The kinds are reset first because they choose the providers made here. The constructor relies
  // on this too, to get its first three.
  FCrypt = MakeProvider(FSSLCryptLib, *this);
  FHttp = MakeProvider(FSSLHttpLib, *this);
  FXmlSign = MakeProvider(FSSLXmlSignLib, *this);
}

void TDFeSSL::SetSSLCryptLib(TSSLCryptLib kind) {
  // Setting the same library again must keep the provider, and with it a certificate already
  // loaded.
  if (kind == FSSLCryptLib) return;
  FCrypt = MakeProvider(kind, *this);
  FSSLCryptLib = kind;
}

void TDFeSSL::SetSSLHttpLib(TSSLHttpLib kind) {
  if (kind == FSSLHttpLib) return;
  FHttp = MakeProvider(kind, *this);
  FSSLHttpLib = kind;
}

void TDFeSSL::SetSSLXmlSignLib(TSSLXmlSignLib kind) {
  if (kind == FSSLXmlSignLib) return;
  // Made before anything changes: when MakeProvider throws, as it does for xsXmlSec, the former
  // provider and its kind both stay in place.
  FXmlSign = MakeProvider(kind, *this);
  FSSLXmlSignLib = kind;
}

void TDFeSSL::SetArquivoPFX(std::string_view path) {
  if (path == FArquivoPFX) return;
  FArquivoPFX = path;
  // The bytes held so far do not belong to the new path.
  FDadosPFX.clear();
  UnloadIfLoaded();
}

// Unlike the path and the serial number, which clear the data when they change, new data leaves
// both of them as they are.
void TDFeSSL::SetDadosPFX(BytesView data) {
  if (data == FDadosPFX) return;
  FDadosPFX = data;
  UnloadIfLoaded();
}

void TDFeSSL::SetNumeroSerie(std::string_view serial) {
  if (serial == FNumeroSerie) return;
  // Stored without spaces and in capitals: "0a 1b" becomes "0A1B".
  FNumeroSerie = UpperCase(Trim(ReplaceAll(serial, " ", "")));
  FDadosPFX.clear();
  UnloadIfLoaded();
}

// Scrambling twice with the same key gives the password back. The key is empty just until the
// first SetSenha after a Clear, when the scrambled password is empty as well.
Bytes TDFeSSL::Senha() const { return FSenhaKey.empty() ? FScrambledSenha : XorScramble(FScrambledSenha, FSenhaKey); }

void TDFeSSL::SetSenha(BytesView password) {
  // The new password is scrambled with the present key to compare it, so setting the same one
  // again does not unload the certificate.
  if (!FSenhaKey.empty() && XorScramble(password, FSenhaKey) == FScrambledSenha) return;
  const DateTimeParts now = DateTime::Now().Parts();
  // The time of day to the millisecond, always nine digits or more: 14:05:09.007 gives
  // "140509007". It must be stored before the next line, which scrambles with it.
  FSenhaKey = fmt::format("{:02}{:02}{:02}{:03}", now.hour, now.minute, now.second, now.millisecond);
  FScrambledSenha = XorScramble(password, FSenhaKey);
  UnloadIfLoaded();
}

void TDFeSSL::UnloadIfLoaded() {
  if (CertificadoLido()) DescarregarCertificado();
}

std::string TDFeSSL::Assinar(std::string_view conteudoXml, std::string_view docElement, std::string_view infElement,
                             const SignatureOptions& options) {
  // The handler works on a copy. If it changes the text, that text is the final result and the
  // provider is not called; if it leaves it alone, signing goes on as usual.
  if (AntesDeAssinar) {
    std::string handled(conteudoXml);
    AntesDeAssinar(handled, docElement, infElement, options);
    if (handled != conteudoXml) return handled;
  }

  std::string signedXml = FXmlSign->Assinar(conteudoXml, docElement, infElement, options);
  // The provider may drop or rewrite the XML declaration, so the one of the input is put back,
  // provided that it declares UTF-8. Otherwise the provider's output is returned untouched.
  const std::string_view declaration = DeclaresUtf8(conteudoXml) ? GetXmlDeclaration(conteudoXml) : std::string_view();
  if (declaration.empty()) return signedXml;
  const std::string_view written = GetXmlDeclaration(signedXml);
  if (written.empty()) {
    signedXml.insert(0, declaration);
  } else if (written != declaration) {
    // `written` is a view into signedXml, so the new text is built in full before it is assigned
    // over the old.
    signedXml = ReplaceFirst(signedXml, written, declaration);
  }
  return signedXml;
}

XmlVerdict TDFeSSL::Validar(std::string_view conteudoXml, std::string_view arqSchema) {
  // Both checks come before the provider is called, so a wrong path is reported as such and not as
  // a fault in the XML.
  if (arqSchema.empty()) throw EVuroDFeException("Arquivo de Schema não especificado");
  if (!FileExists(arqSchema)) throw EVuroDFeException(fmt::format("Arquivo \r\n{}\r\nNão encontrado", arqSchema));
  return FXmlSign->Validar(conteudoXml, arqSchema);
}

XmlVerdict TDFeSSL::VerificarAssinatura(std::string_view conteudoXml, std::string_view infElement,
                                        const SignatureOptions& options) {
  return FXmlSign->VerificarAssinatura(conteudoXml, infElement, options);
}

std::string TDFeSSL::Enviar(std::string_view conteudoXml, std::string_view url, std::string_view soapAction,
                            std::string_view mimeType) {
  // Done before the request is queued, so a certificate that cannot be loaded stops the call
  // before anything is sent.
  if (UseCertificateHTTP) CarregarCertificadoSeNecessario();
  const SoapPost post{conteudoXml, url, soapAction, mimeType.empty() ? kSoapMimeType : mimeType};
  if (!TimeOutPorThread) return FSends->Send(*FHttp, post);
  // A timed send is handed a second provider of the same kind along with FHttp. TimeOut is in
  // milliseconds and is cut to whole seconds: 15500 gives 15.
  return FSends->SendTimed(*FHttp, MakeProvider(FSSLHttpLib, *this), post, std::chrono::seconds(TimeOut / 1000));
}

// Both codes are kept by the HTTP provider, so Clear or a change of library discards them; read
// them before that.
int TDFeSSL::HTTPResultCode() const { return FHttp->HTTPResultCode; }
int TDFeSSL::InternalErrorCode() const { return FHttp->InternalErrorCode; }

Bytes TDFeSSL::CalcHash(BytesView data, TSSLDgst digest, TSSLHashOutput modoSaida, bool assina) {
  return FormattedHash(*FCrypt, SignedData::InMemory(data), digest, modoSaida, assina);
}

Bytes TDFeSSL::CalcHash(std::span<const std::string> lines, TSSLDgst digest, TSSLHashOutput modoSaida, bool assina) {
  return CalcHash(SavedText(lines), digest, modoSaida, assina);
}

Bytes TDFeSSL::CalcHashArquivo(std::string_view nomeArquivo, TSSLDgst digest, TSSLHashOutput modoSaida, bool assina) {
  return FormattedHash(*FCrypt, SignedData::InFile(nomeArquivo), digest, modoSaida, assina);
}

bool TDFeSSL::ValidarHash(BytesView data, TSSLDgst digest, BytesView hash, bool assinado) {
  const SignedData content = SignedData::InMemory(data);
  // An empty content or hash is an error of the caller and throws, so that it is not mistaken for
  // a hash that does not match.
  RequireData(content);
  if (hash.empty()) throw EVuroDFeException("Hash vazio");
  return FCrypt->ValidarHash(content, digest, hash, assinado);
}

bool TDFeSSL::ValidarHash(std::span<const std::string> lines, TSSLDgst digest, BytesView hash, bool assinado) {
  return ValidarHash(SavedText(lines), digest, hash, assinado);
}

// Standard HMAC: the hash of the outer padded key followed by the hash of the inner padded key and
// the data. Empty data is accepted here although CalcHash rejects it, because the padded key
// always comes before it.
Bytes TDFeSSL::CalcHMAC(BytesView data, BytesView key, TSSLDgst digest) {
  // The raw bytes are needed, since each result is fed into the next hash; hexadecimal or Base64
  // would change the outcome.
  const auto hash = [&](BytesView bytes) { return CalcHash(bytes, digest, TSSLHashOutput::outBinary); };
  const size_t blockSize = digest == TSSLDgst::dgstSHA512 ? 128 : 64;
  // Keeps the key within what PaddedKey can take: 100 bytes are hashed down to 32 with SHA-256,
  // whose block has 64, but are used unchanged with SHA-512, whose block has 128.
  const Bytes blockKey = key.size() > blockSize ? hash(key) : Bytes(key);
  const Bytes inner = hash(PaddedKey(blockKey, blockSize, 0x36).append(data));
  return hash(PaddedKey(blockKey, blockSize, 0x5C).append(inner));
}

bool TDFeSSL::CertificadoLido() const { return FCrypt->CertificadoLido(); }
void TDFeSSL::CarregarCertificado() { FCrypt->CarregarCertificado(); }
void TDFeSSL::CarregarCertificadoSeNecessario() { FCrypt->CarregarCertificadoSeNecessario(); }
void TDFeSSL::DescarregarCertificado() { FCrypt->DescarregarCertificado(); }
void TDFeSSL::LerCertificadosStore() { FCrypt->LerCertificadosStore(); }

bool TDFeSSL::CarregarCertificadoPublico(std::string_view dadosX509Base64) {
  const std::string text(dadosX509Base64);  // it may be a view of the data that unloading clears
  // Comes before the check for empty text, so an empty argument still unloads the present
  // certificate and then gives false.
  DescarregarCertificado();
  return !text.empty() && FCrypt->CarregarCertificadoPublico(text);
}

std::string TDFeSSL::SelecionarCertificado() {
  std::string serial = FCrypt->SelecionarCertificado();
  // An empty serial number means that nothing was selected, and then nothing is loaded.
  if (!serial.empty()) CarregarCertificadoSeNecessario();
  return serial;
}

// Compares the first eight digits, which name the company, so a certificate of the head office
// also serves its branches: 12345678 matches both 12345678/0001 and 12345678/0002. If either
// number does not have 14 digits, as with a person's CPF, the check is skipped without an error.
void TDFeSSL::ValidarCNPJCertificado(std::string_view cnpjDocumento) {
  const std::string document = DigitsOnly(cnpjDocumento);
  if (document.size() != kCnpjDigits) return;
  const std::string holder = DigitsOnly(CertCNPJ());
  if (holder.size() != kCnpjDigits) return;
  if (const std::string fault = CnpjErrorMessage(document); !fault.empty()) {
    throw EVuroDFeException("Erro CNPJ Documento: " + fault);
  }
  if (!holder.starts_with(document.substr(0, kCnpjRootDigits))) {
    throw EVuroDFeException("O CNPJ do Documento é diferente do CNPJ do Certificado Digital");
  }
}

// Gives a reference into the provider, which does not outlast a change of cryptography library.
// The Cert functions below return copies, which do.
const TDadosCertificado& TDFeSSL::DadosCertificado() const { return FCrypt->DadosCertificado(); }
const TListaCertificados& TDFeSSL::ListaCertificados() const { return FCrypt->ListaCertificados(); }

CertificatePtr TDFeSSL::CertContextWinApi() {
  // The context is asked of the provider after loading, so callers need not load the certificate
  // themselves.
  CarregarCertificadoSeNecessario();
  return FCrypt->CertContextWinApi();
}

std::string TDFeSSL::CertNumeroSerie() { return FCrypt->LoadedData().NumeroSerie; }
DateTime TDFeSSL::CertDataVenc() { return FCrypt->LoadedData().DataVenc; }
std::string TDFeSSL::CertCertificadora() { return FCrypt->LoadedData().Certificadora; }
std::string TDFeSSL::CertIssuerName() { return FCrypt->LoadedData().IssuerName(); }
std::string TDFeSSL::CertSubjectName() { return FCrypt->LoadedData().SubjectName(); }
std::string TDFeSSL::CertRazaoSocial() { return FCrypt->LoadedData().RazaoSocial; }
std::string TDFeSSL::CertCNPJ() { return FCrypt->LoadedData().CNPJ; }
TSSLTipoCertificado TDFeSSL::CertTipo() { return FCrypt->LoadedData().Tipo; }

}  // namespace orsel
