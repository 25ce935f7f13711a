#include "security/providers/store_crypt.h"

#include <fmt/format.h>

#include <mutex>
#include <set>

#include "foundation/binary.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "security/digest_names.h"

namespace orsel {
namespace {

constexpr auto kNotation = CertificateNotation::systemStore;
constexpr char kNoCertificate[] = "Certificado Digital não encontrado!";

// The system's status codes.
constexpr uint32_t kWrongPin = 0x8010006B;
constexpr uint32_t kBlockedPin = 0x8010006C;
constexpr uint32_t kBadData = 0x80090005;
constexpr uint32_t kBadAlgorithm = 0x80090008;
constexpr uint32_t kNoKey = 0x8009000D;
constexpr uint32_t kBadKeyset = 0x80090016;
constexpr uint32_t kUnknownKeyset = 0x80090019;
constexpr uint32_t kCorruptKeyset = 0x8009001A;

std::string CryptoErrorMessage(uint32_t code) {
  switch (code) {
    case kUnknownKeyset: return "Provedor de Criptografia não encontrado. Verifique a configuração do Certificado";
    case kBadKeyset: return "O recipiente da chave não pôde ser aberto";
    case kCorruptKeyset: return "Estrutura de Chave obtida no Provedor de Criptografia está corrompida";
    default: return fmt::format("Falha em obter Provedor de Criptografia do Certificado. Erro: {:08X}", code);
  }
}

// Empty for a status that does not stop the loading: many cards ask for their PIN themselves.
std::string PinFailure(uint32_t status) {
  switch (status) {
    case kWrongPin: return "O cartão não pode ser acessado porque o PIN errado foi apresentado.";
    case kBlockedPin:
      return "O cartão não pode ser acessado porque o número máximo de tentativas de entrada de PIN foi atingido";
    case kNoKey:
    case kBadKeyset:
    case kUnknownKeyset:
    case kCorruptKeyset: return CryptoErrorMessage(status);
    default: return {};
  }
}

[[noreturn]] void RaiseWithCode(std::string_view message, uint32_t code) {
  throw EVuroDFeException(fmt::format("{} , erro: ${:08X}", message, code));
}

std::string UnsupportedDigest(TSSLDgst digest) {
  return fmt::format("O Provedor de Criptografia não suporta o algoritmo: {}", NamesOf(digest).member);
}

std::string SigningFailure(const ESigningError& error, TSSLDgst digest) {
  if (error.step == ESigningError::Step::openingKey) return CryptoErrorMessage(error.status);
  if (error.step == ESigningError::Step::signing) return "CryptSignHash";
  return error.status == kBadAlgorithm ? UnsupportedDigest(digest) : "CryptCreateHash";
}

StoreAddress AddressOf(const TDFeSSL& ssl) {
  return {ssl.StoreLocation == TSSLStoreLocation::slLocalMachine, ssl.StoreName};
}

StoreContent OpenStore(const TDFeSSL& ssl) {
  auto content = Current<CertificateStore>().Open(AddressOf(ssl), ssl.Senha());
  if (!content) {
    throw EVuroDFeException(fmt::format("TDFeWinCrypt. Erro ao abrir StoreName: {} Location: {}", ssl.StoreName,
                                        static_cast<int>(ssl.StoreLocation)));
  }
  return std::move(*content);
}

PublicCertificate PublicPart(const Certificate& certificate) {
  auto decoded = PublicCertificate::FromDer(certificate.Der());
  if (!decoded) throw EVuroDFeException(kNoCertificate);
  return std::move(*decoded);
}

CertificatePtr WithSerial(const StoreContent& content, std::string_view serial) {
  for (const CertificatePtr& certificate : content.certificates) {
    const auto decoded = PublicCertificate::FromDer(certificate->Der());
    if (decoded && decoded->SerialNumber(kNotation) == serial) return certificate;
  }
  return nullptr;
}

TSSLTipoCertificado KindOf(const Certificate& certificate) {
  switch (certificate.Key()) {
    case KeyLocation::hardware: return TSSLTipoCertificado::tpcA3;
    case KeyLocation::software: return TSSLTipoCertificado::tpcA1;
    case KeyLocation::none: break;
  }
  return TSSLTipoCertificado::tpcDesconhecido;
}

Bytes ReadPfxFile(const std::string& path) {
  if (!FileExists(path)) throw EVuroDFeException(fmt::format("Arquivo: {} não encontrado", path));
  return ReadFileBytes(path);
}

}  // namespace

// The serial numbers of the cards whose PIN this process has presented.
class TDFeWinCrypt::UnlockedCards {
 public:
  // Shared, because a provider inside one of the host's static objects outlives this function's.
  static std::shared_ptr<UnlockedCards> Instance() {
    static const auto cards = std::make_shared<UnlockedCards>();
    return cards;
  }

  bool Add(const std::string& serial) {
    const std::lock_guard lock(FMutex);
    return FSerials.insert(serial).second;
  }
  bool Remove(const std::string& serial) {
    const std::lock_guard lock(FMutex);
    return FSerials.erase(serial) > 0;
  }

 private:
  std::mutex FMutex;
  std::set<std::string> FSerials;
};

CertificatePtr PFXDataToCertContextWinApi(BytesView data, BytesView password) {
  const auto failure = [](std::string_view reason) {
    return EVuroDFeException(fmt::format("PFXDataToCertContextWinApi: {}", reason));
  };
  const PfxImport imported = Current<CertificateStore>().ImportPfx(data, password);
  switch (imported.outcome) {
    case PfxImport::Outcome::notPfx: throw failure("DadosPFX informado não são válidos");
    case PfxImport::Outcome::wrongPassword: throw failure("Senha informada está errada");
    case PfxImport::Outcome::unreadable:
      throw failure(fmt::format("Falha em \"PFXImportCertStore\" Erro: {:08X}", kBadData));
    case PfxImport::Outcome::noPrivateKey: throw failure("Falha ao localizar o Certificado com a Chave Privada.");
    case PfxImport::Outcome::imported: break;
  }
  return imported.certificate;
}

CertificatePtr FindCertificateBySerial(const TDFeSSL& ssl) {
  const StoreContent content = OpenStore(ssl);
  if (CertificatePtr certificate = WithSerial(content, ssl.NumeroSerie())) return certificate;
  // The serial of a file that stays locked cannot be read, so it may well be the one.
  if (!content.locked.empty()) {
    throw EVuroDFeException(fmt::format("Certificado \"{}\": Senha informada está errada para {}", ssl.NumeroSerie(),
                                        Join(content.locked, ", ")));
  }
  throw EVuroDFeException(fmt::format("Certificado \"{}\" não encontrado!", ssl.NumeroSerie()));
}

TDFeWinCrypt::TDFeWinCrypt(TDFeSSL& dispatcher)
    : TDFeSSLCryptClass(dispatcher), FUnlockedCards(UnlockedCards::Instance()) {}

TDFeWinCrypt::~TDFeWinCrypt() { TDFeWinCrypt::DescarregarCertificado(); }

void TDFeWinCrypt::CarregarCertificado() {
  DescarregarCertificado();
  const CertificatePtr certificate = OpenConfigured();
  FPublic = PublicPart(*certificate);
  FCertificate = certificate;
  FDadosCertificado = FPublic->Describe(kNotation);
  FDadosCertificado.Tipo = KindOf(*certificate);
  FCertificadoLido = true;
  if (FDadosCertificado.Tipo == TSSLTipoCertificado::tpcA3 && !FSSL.Senha().empty()) UnlockKey();
}

CertificatePtr TDFeWinCrypt::OpenConfigured() {
  if (FSSL.DadosPFX().empty()) {
    if (FSSL.ArquivoPFX().empty()) {
      if (!FSSL.NumeroSerie().empty()) return FindCertificateBySerial(FSSL);
      throw EVuroDFeException("DadosPFX, ArquivoPFX ou NumeroSerie não especificados !");
    }
    FSSL.SetDadosPFX(ReadPfxFile(FSSL.ArquivoPFX()));
  }
  return PFXDataToCertContextWinApi(FSSL.DadosPFX(), FSSL.Senha());
}

void TDFeWinCrypt::UnlockKey() {
  if (!FUnlockedCards->Add(FDadosCertificado.NumeroSerie)) return;
  const std::string failure = PinFailure(FCertificate->PresentPin(FSSL.Senha()));
  if (failure.empty()) return;

  // A card blocks after a few wrong PINs, so this one is never tried again. Changing it also unloads.
  FUnlockedCards->Remove(FDadosCertificado.NumeroSerie);
  FSSL.SetSenha("");
  throw EVuroDFeException(failure);
}

void TDFeWinCrypt::DescarregarCertificado() {
  if (FCertificate && FCertificate->Key() == KeyLocation::hardware) {
    const std::string serial = FPublic->SerialNumber(kNotation);
    if (FUnlockedCards->Remove(serial) && FCertificate->PresentPin("") != 0) {
      FUnlockedCards->Add(serial);
    }
  }
  FCertificate.reset();
  FPublic.reset();
  FExportedPfx.clear();
  TDFeSSLCryptClass::DescarregarCertificado();
}

std::string TDFeWinCrypt::SelecionarCertificado() {
  return SelectInDialog("Selecione um Certificado", "Selecione o Certificado que deseja utilizar:");
}

std::string TDFeWinCrypt::SelectInDialog(std::string_view title, std::string_view prompt) {
  DescarregarCertificado();
  OpenStore(FSSL);  // raises when there is nothing to choose from
  const CertificatePtr chosen = Current<CertificateStore>().Select(AddressOf(FSSL), title, prompt);
  if (!chosen) return {};
  std::string serial = PublicPart(*chosen).SerialNumber(kNotation);
  FSSL.SetNumeroSerie(serial);
  CarregarCertificado();
  return serial;
}

void TDFeWinCrypt::LerCertificadosStore() {
  FListaCertificados.Clear();
  for (const CertificatePtr& certificate : OpenStore(FSSL).certificates) {
    if (const auto decoded = PublicCertificate::FromDer(certificate->Der())) {
      FListaCertificados.New(decoded->Describe(kNotation));
    }
  }
}

bool TDFeWinCrypt::CarregarCertificadoPublico(std::string_view dadosX509Base64) {
  DescarregarCertificado();
  FPublic = PublicCertificate::FromDer(DecodeBase64(dadosX509Base64));
  if (FPublic) FDadosCertificado = FPublic->Describe(kNotation);
  return !FDadosCertificado.SubjectName().empty();
}

Bytes TDFeWinCrypt::CertPFXData() {
  if (FExportedPfx.empty()) {
    CarregarCertificadoSeNecessario();
    const auto pfx = FSSL.DadosPFX().empty() ? FCertificate->ExportPfx(FSSL.Senha()) : FSSL.DadosPFX();
    if (!pfx) throw EVuroDFeExceptionNoPrivateKey("Certificado não permite Exportar Chave Privada.");
    FExportedPfx = *pfx;
  }
  return FExportedPfx;
}

const char* TDFeWinCrypt::Algorithm(TSSLDgst digest) const {
  if (digest == TSSLDgst::dgstRMD160) {
    throw EVuroDFeException(fmt::format("Digest {} não suportado em {}", NamesOf(digest).member, ClassName()));
  }
  return NamesOf(digest == TSSLDgst::dgstSHA ? TSSLDgst::dgstSHA1 : digest).algorithm;
}

Bytes TDFeWinCrypt::Digest(const SignedData& data, TSSLDgst digest) const {
  if (auto hash = TryDigest(Algorithm(digest), data)) return std::move(*hash);
  RaiseWithCode(UnsupportedDigest(digest), kBadAlgorithm);
}

Bytes TDFeWinCrypt::CalcHash(const SignedData& data, TSSLDgst digest, bool assina) {
  Bytes hash = Digest(data, digest);
  if (!assina) return hash;
  CarregarCertificadoSeNecessario();
  try {
    return FCertificate->SignDigest(Algorithm(digest), hash);
  } catch (const ESigningError& error) {
    RaiseWithCode(SigningFailure(error, digest), error.status);
  }
}

bool TDFeWinCrypt::ValidarHash(const SignedData& data, TSSLDgst digest, BytesView hash, bool assinado) {
  const Bytes computed = Digest(data, digest);
  if (!assinado) return Contains(hash, computed);
  if (!FPublic) CarregarCertificado();
  return FPublic->VerifyDigest(Algorithm(digest), computed, hash);
}

void TDFeCapicom::CarregarCertificado() {
  TDFeWinCrypt::CarregarCertificado();
  FCertificadoLido = false;

  CertificatePtr certificate;
  if (!FSSL.NumeroSerie().empty()) {
    certificate = WithSerial(OpenStore(FSSL), FSSL.NumeroSerie());
  } else if (!FSSL.ArquivoPFX().empty()) {
    certificate = PFXDataToCertContextWinApi(ReadPfxFile(FSSL.ArquivoPFX()), FSSL.Senha());
  } else {
    throw EVuroDFeException(
        "TDFeCapicom não suporta carga de Certificado por DadosPFX.\r\nUtilize \"NumeroSerie\" ou \"ArquivoPFX\"");
  }
  if (!certificate) throw EVuroDFeException(kNoCertificate);

  TDadosCertificado data = PublicPart(*certificate).Describe(kNotation);
  data.Tipo = certificate->Key() == KeyLocation::hardware ? TSSLTipoCertificado::tpcA3 : TSSLTipoCertificado::tpcA1;
  data.ThumbPrint = FDadosCertificado.ThumbPrint;
  data.DERBase64 = FDadosCertificado.DERBase64;
  FDadosCertificado = std::move(data);
  FCertificado = std::move(certificate);
  FCertificadoLido = true;
}

void TDFeCapicom::DescarregarCertificado() {
  TDFeWinCrypt::DescarregarCertificado();
  FCertificado.reset();
}

std::string TDFeCapicom::SelecionarCertificado() {
  return SelectInDialog("Certificado(s) Digital(is) disponível(is)",
                        "Selecione o Certificado Digital para uso no aplicativo");
}

}  // namespace orsel
