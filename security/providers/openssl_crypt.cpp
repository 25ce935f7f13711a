#include "security/providers/openssl_crypt.h"

#include <fmt/format.h>

#include "foundation/binary.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "platform/pfx_certificate.h"
#include "security/digest_names.h"
#include "security/providers/store_crypt.h"

namespace orsel {
namespace {

Bytes Digest(const SignedData& data, TSSLDgst digest) {
  const char* algorithm = NamesOf(digest).algorithm;
  if (auto hash = TryDigest(algorithm, data)) return std::move(*hash);
  throw EVuroDFeException("Erro ao carregar Digest: " + LowerCase(algorithm));
}

}  // namespace

void TDFeOpenSSL::CarregarCertificado() {
  DescarregarCertificado();
  ReadPfxSource();
  const CertificatePtr certificate = PfxCertificate::Open(FSSL.DadosPFX(), FSSL.Senha()).certificate;
  if (!certificate || !HoldPublic(certificate->Der())) {
    throw EVuroDFeException("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada");
  }
  FKeyHolder = certificate;
  FCertificadoLido = true;
}

void TDFeOpenSSL::ReadPfxSource() {
  const std::string& path = FSSL.ArquivoPFX();
  if (path.empty() && FSSL.DadosPFX().empty()) {
    throw EVuroDFeException(fmt::format("{}\r\nUtilize \"ArquivoPFX\" ou \"DadosPFX\"",
                                        FSSL.NumeroSerie().empty()
                                            ? "Certificado não informado."
                                            : "TDFeOpenSSL não suporta carga de Certificado pelo número de série."));
  }
  if (!path.empty() && FileExists(path)) {
    FSSL.SetDadosPFX(ReadFileBytes(path));
  } else if (FSSL.DadosPFX().empty()) {
    throw EVuroDFeException(fmt::format("Arquivo: {} não encontrado, e DadosPFX não informado", path));
  }
  if (FSSL.DadosPFX().empty()) throw EVuroDFeException("Erro ao Carregar Certificado");
}

bool TDFeOpenSSL::HoldPublic(BytesView der) {
  FPublic = PublicCertificate::FromDer(der);
  if (FPublic) FDadosCertificado = FPublic->Describe(CertificateNotation::openSsl);
  return FPublic.has_value();
}

void TDFeOpenSSL::DescarregarCertificado() {
  FKeyHolder.reset();
  FPublic.reset();
  FSystemCertificate.reset();
  TDFeSSLCryptClass::DescarregarCertificado();
}

bool TDFeOpenSSL::CarregarCertificadoPublico(std::string_view dadosX509Base64) {
  DescarregarCertificado();
  return HoldPublic(DecodeBase64(dadosX509Base64));
}

CertificatePtr TDFeOpenSSL::CertContextWinApi() {
  CarregarCertificadoSeNecessario();
  if (!FSystemCertificate) FSystemCertificate = PFXDataToCertContextWinApi(FSSL.DadosPFX(), FSSL.Senha());
  return FSystemCertificate;
}

Bytes TDFeOpenSSL::CalcHash(const SignedData& data, TSSLDgst digest, bool assina) {
  if (!assina) return Digest(data, digest);
  CarregarCertificadoSeNecessario();
  try {
    return FKeyHolder->SignDigest(NamesOf(digest).algorithm, Digest(data, digest));
  } catch (const std::runtime_error& error) {
    throw EVuroDFeException(error.what());
  }
}

bool TDFeOpenSSL::ValidarHash(const SignedData& data, TSSLDgst digest, BytesView hash, bool assinado) {
  if (!assinado) return Contains(hash, Digest(data, digest));
  if (!FPublic) CarregarCertificado();
  return FPublic->VerifyDigest(NamesOf(digest).algorithm, Digest(data, digest), hash);
}

}  // namespace orsel
