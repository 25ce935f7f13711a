#include "platform/windows/client_identity.h"

#include <fmt/format.h>
#include <openssl/err.h>
#include <openssl/pem.h>

#include <random>

#include "platform/pfx_certificate.h"
#include "platform/windows/crypto_handle.h"

namespace orsel::win32 {
namespace {

bool OpenContainer(const std::wstring& name, DWORD action, HCRYPTPROV* provider) {
  return CryptAcquireContextW(provider, name.c_str(), MS_ENH_RSA_AES_PROV_W, PROV_RSA_AES, action);
}

bool ImportKey(HCRYPTPROV provider, const EVP_PKEY& key) {
  const BioPtr writer(BIO_new(BIO_s_secmem()));  // wipes its buffer when it is freed
  if (!writer || i2b_PrivateKey_bio(writer.get(), &key) <= 0) {
    ERR_clear_error();
    return false;
  }
  BYTE* blob = nullptr;
  const long size = BIO_get_mem_data(writer.get(), &blob);
  CryptoHandle<CryptDestroyKey> imported;
  return CryptImportKey(provider, blob, static_cast<DWORD>(size), 0, 0, imported.Out());
}

}  // namespace

ClientIdentity::ClientIdentity(const Certificate& certificate) {
  if (const auto* stored = dynamic_cast<const SystemCertificate*>(&certificate)) {
    FContext.reset(CertDuplicateCertificateContext(&stored->Context()));
    return;
  }
  const auto* pfx = dynamic_cast<const PfxCertificate*>(&certificate);
  std::random_device random;
  const std::wstring name = Wide(fmt::format("orsel-nfe-{:08x}{:08x}{:08x}", random(), random(), random()));
  CryptoProvider provider;
  if (!pfx || !OpenContainer(name, CRYPT_NEWKEYSET, provider.Out())) return;
  FContainer = name;

  std::wstring providerName = MS_ENH_RSA_AES_PROV_W;
  const CRYPT_KEY_PROV_INFO key{.pwszContainerName = FContainer.data(),
                                .pwszProvName = providerName.data(),
                                .dwProvType = PROV_RSA_AES,
                                .dwKeySpec = AT_KEYEXCHANGE};
  const Bytes& der = pfx->Der();
  FContext.reset(CertCreateCertificateContext(X509_ASN_ENCODING, UnsignedData(der), static_cast<DWORD>(der.size())));
  if (FContext && !(ImportKey(provider, pfx->PrivateKey()) &&
                    CertSetCertificateContextProperty(FContext.get(), CERT_KEY_PROV_INFO_PROP_ID, 0, &key))) {
    FContext.reset();
  }
}

ClientIdentity::~ClientIdentity() {
  FContext.reset();
  HCRYPTPROV unused = 0;
  if (!FContainer.empty()) OpenContainer(FContainer, CRYPT_DELETEKEYSET, &unused);
}

}  // namespace orsel::win32
