#include "platform/windows/system_certificate.h"

#include <fmt/format.h>
#include <ncrypt.h>

#include <algorithm>
#include <vector>

#include "platform/code_page.h"
#include "platform/windows/crypto_handle.h"

namespace orsel::win32 {
namespace {

using enum ESigningError::Step;

constexpr DWORD kLongestSignature = 2048;  // of a 16384-bit key

struct DigestIds {
  std::string_view name;
  ALG_ID cryptoApi;
  const wchar_t* cng;
};

constexpr DigestIds kDigests[] = {
    {"MD2", CALG_MD2, BCRYPT_MD2_ALGORITHM},           {"MD4", CALG_MD4, BCRYPT_MD4_ALGORITHM},
    {"MD5", CALG_MD5, BCRYPT_MD5_ALGORITHM},           {"SHA1", CALG_SHA1, BCRYPT_SHA1_ALGORITHM},
    {"SHA256", CALG_SHA_256, BCRYPT_SHA256_ALGORITHM}, {"SHA512", CALG_SHA_512, BCRYPT_SHA512_ALGORITHM},
};

[[noreturn]] void FailSigning(std::string_view algorithm, DWORD code, ESigningError::Step step = signing) {
  throw ESigningError(fmt::format("A chave privada não pôde assinar com RSA e {}: {}", algorithm, ErrorText(code)),
                      step, code);
}

bool IsRefusedPin(DWORD status) {
  return status == static_cast<DWORD>(SCARD_W_WRONG_CHV) || status == static_cast<DWORD>(SCARD_W_CHV_BLOCKED);
}

// The system's functions do not change their input, but are not declared so.
BYTE* Input(BytesView data) { return const_cast<BYTE*>(UnsignedData(data)); }

class PrivateKey {
 public:
  explicit PrivateKey(const CERT_CONTEXT& certificate) : FCertificate(certificate) {
    if (!CryptAcquireCertificatePrivateKey(&certificate, CRYPT_ACQUIRE_ALLOW_NCRYPT_KEY_FLAG, nullptr, &FHandle, &FUse,
                                           &FOwned)) {
      FError = GetLastError();
      FHandle = 0;
    }
  }
  ~PrivateKey() {
    if (FHandle && FOwned) IsCng() ? NCryptFreeObject(FHandle) : CryptReleaseContext(FHandle, 0);
  }
  PrivateKey(const PrivateKey&) = delete;
  PrivateKey& operator=(const PrivateKey&) = delete;

  KeyLocation Location() const {
    if (!FHandle) return KeyLocation::none;
    DWORD kind = 0;
    DWORD size = sizeof kind;
    auto* output = reinterpret_cast<BYTE*>(&kind);
    // Tokens are the providers that do not answer this for a key.
    if (IsCng() && NCryptGetProperty(FHandle, NCRYPT_IMPL_TYPE_PROPERTY, output, size, &size, 0) != ERROR_SUCCESS) {
      return KeyLocation::hardware;
    }
    if (!IsCng()) CryptGetProvParam(FHandle, PP_IMPTYPE, output, &size, 0);
    static_assert(CRYPT_IMPL_HARDWARE == NCRYPT_IMPL_HARDWARE_FLAG);
    return kind & CRYPT_IMPL_HARDWARE ? KeyLocation::hardware : KeyLocation::software;
  }

  Bytes Sign(const DigestIds& ids, BytesView digest) const {
    if (!FHandle) FailSigning(ids.name, FError, openingKey);
    return IsCng() ? SignWithCng(ids, digest) : SignWithCryptoApi(ids, digest);
  }

  // A null PIN makes the provider forget the one it has; an empty text would count as a wrong attempt.
  DWORD PresentPin(std::string_view pin) const {
    if (!FHandle) return FError;
    if (Location() != KeyLocation::hardware) return ERROR_SUCCESS;
    if (IsCng()) {
      std::wstring text = Wide(pin);
      const auto size = static_cast<DWORD>(pin.empty() ? 0 : (text.size() + 1) * sizeof(wchar_t));
      return NCryptSetProperty(FHandle, NCRYPT_PIN_PROPERTY, size ? reinterpret_cast<BYTE*>(text.data()) : nullptr,
                               size, 0);
    }
    const Bytes text = ToAnsi(pin);
    const auto present = [&](DWORD parameter) -> DWORD {
      return CryptSetProvParam(FHandle, parameter, pin.empty() ? nullptr : UnsignedData(text), 0) ? 0 : GetLastError();
    };
    const DWORD first = present(PP_SIGNATURE_PIN);
    return IsRefusedPin(first) ? first : present(PP_KEYEXCHANGE_PIN);
  }

 private:
  bool IsCng() const { return FUse == CERT_NCRYPT_KEY_SPEC; }

  Bytes SignWithCng(const DigestIds& ids, BytesView digest) const {
    BCRYPT_PKCS1_PADDING_INFO padding{ids.cng};
    Bytes signature(kLongestSignature, '\0');
    DWORD size = 0;
    const SECURITY_STATUS status =
        NCryptSignHash(FHandle, &padding, Input(digest), static_cast<DWORD>(digest.size()),
                       MutableUnsignedData(signature), kLongestSignature, &size, BCRYPT_PAD_PKCS1);
    if (status != ERROR_SUCCESS) FailSigning(ids.name, status);
    signature.resize(size);
    return signature;
  }

  Bytes SignWithCryptoApi(const DigestIds& ids, BytesView digest) const {
    CryptoProvider newerProvider;
    CryptoHandle<CryptDestroyHash> hash;
    const auto createHash = [&](HCRYPTPROV provider) -> DWORD {
      return CryptCreateHash(provider, ids.cryptoApi, 0, 0, hash.Out()) ? ERROR_SUCCESS : GetLastError();
    };
    DWORD error = createHash(FHandle);
    if (error && Location() == KeyLocation::software && OpenInAesProvider(newerProvider)) {
      error = createHash(newerProvider);
    }
    if (error) FailSigning(ids.name, error, creatingHash);
    DWORD digestSize = 0;
    DWORD size = sizeof digestSize;
    if (!CryptGetHashParam(hash, HP_HASHSIZE, reinterpret_cast<BYTE*>(&digestSize), &size, 0)) {
      FailSigning(ids.name, GetLastError(), creatingHash);
    }
    if (digest.size() != digestSize) FailSigning(ids.name, NTE_BAD_LEN);
    // The size is asked for, because some tokens leave that of a larger buffer as it is.
    if (!CryptSetHashParam(hash, HP_HASHVAL, UnsignedData(digest), 0) ||
        !CryptSignHashW(hash, FUse, nullptr, 0, nullptr, &size)) {
      FailSigning(ids.name, GetLastError());
    }
    Bytes signature(size, '\0');
    if (!CryptSignHashW(hash, FUse, nullptr, 0, MutableUnsignedData(signature), &size)) {
      FailSigning(ids.name, GetLastError());
    }
    signature.resize(std::min<size_t>(size, ModulusSize()));
    std::reverse(signature.begin(), signature.end());  // CryptoAPI starts with the least significant byte
    return signature;
  }

  size_t ModulusSize() const {
    return (CertGetPublicKeyLength(X509_ASN_ENCODING, &FCertificate.pCertInfo->SubjectPublicKeyInfo) + 7) / 8;
  }

  // Windows' older software providers lack SHA-2, but share their key containers with the one that has it.
  bool OpenInAesProvider(CryptoProvider& provider) const {
    DWORD size = 0;
    if (!CertGetCertificateContextProperty(&FCertificate, CERT_KEY_PROV_INFO_PROP_ID, nullptr, &size)) return false;
    std::vector<BYTE> buffer(size);
    if (!CertGetCertificateContextProperty(&FCertificate, CERT_KEY_PROV_INFO_PROP_ID, buffer.data(), &size)) {
      return false;
    }
    const auto& key = *reinterpret_cast<const CRYPT_KEY_PROV_INFO*>(buffer.data());
    return CryptAcquireContextW(provider.Out(), key.pwszContainerName, MS_ENH_RSA_AES_PROV_W, PROV_RSA_AES,
                                key.dwFlags & CRYPT_MACHINE_KEYSET);
  }

  const CERT_CONTEXT& FCertificate;
  HCRYPTPROV_OR_NCRYPT_KEY_HANDLE FHandle = 0;
  DWORD FUse = 0;
  BOOL FOwned = FALSE;
  DWORD FError = ERROR_SUCCESS;
};

// Without their links to keys, which an export would follow.
bool AddIssuers(const CERT_CONTEXT& certificate, HCERTSTORE store) {
  CERT_CHAIN_PARA parameters{.cbSize = sizeof parameters};
  const CERT_CHAIN_CONTEXT* found = nullptr;
  if (!CertGetCertificateChain(nullptr, &certificate, nullptr, nullptr, &parameters, 0, nullptr, &found)) return false;
  const Handle<const CERT_CHAIN_CONTEXT, CertFreeCertificateChain> chains(found);
  const CERT_SIMPLE_CHAIN& chain = *chains->rgpChain[0];
  return std::all_of(chain.rgpElement + 1, chain.rgpElement + chain.cElement, [&](const CERT_CHAIN_ELEMENT* element) {
    const CERT_CONTEXT& issuer = *element->pCertContext;
    return CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, issuer.pbCertEncoded, issuer.cbCertEncoded,
                                            CERT_STORE_ADD_USE_EXISTING, nullptr);
  });
}

}  // namespace

StorePtr OpenSystemStore(const StoreAddress& address) {
  const DWORD location = address.machine ? CERT_SYSTEM_STORE_LOCAL_MACHINE : CERT_SYSTEM_STORE_CURRENT_USER;
  return StorePtr(CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0,
                                location | CERT_STORE_READONLY_FLAG | CERT_STORE_OPEN_EXISTING_FLAG,
                                Wide(address.name).c_str()));
}

SystemCertificate::SystemCertificate(const CERT_CONTEXT& context)
    : FContext(CertDuplicateCertificateContext(&context)),
      FDer(reinterpret_cast<const char*>(context.pbCertEncoded), context.cbCertEncoded) {}

KeyLocation SystemCertificate::Key() const {
  if (FKey == KeyLocation::none) FKey = PrivateKey(*FContext).Location();
  return FKey;
}

Bytes SystemCertificate::SignDigest(const char* algorithm, BytesView digest) const {
  for (const DigestIds& ids : kDigests) {
    if (ids.name == algorithm) return PrivateKey(*FContext).Sign(ids, digest);
  }
  FailSigning(algorithm, NTE_BAD_ALGID, creatingHash);
}

uint32_t SystemCertificate::PresentPin(BytesView pin) const {
  const DWORD status = PrivateKey(*FContext).PresentPin(pin);
  return status == ERROR_NO_TOKEN ? ERROR_SUCCESS : status;  // what some providers answer to a PIN they accept
}

std::optional<Bytes> SystemCertificate::ExportPfx(BytesView password) const {
  const StorePtr store(CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, 0, nullptr));
  if (!store || !CertAddCertificateContextToStore(store.get(), FContext.get(), CERT_STORE_ADD_ALWAYS, nullptr) ||
      Key() == KeyLocation::none || !AddIssuers(*FContext, store.get())) {
    return std::nullopt;
  }
  const std::wstring widePassword = Wide(password);
  CRYPT_DATA_BLOB blob{};
  const auto exportToBlob = [&] {
    return PFXExportCertStoreEx(
        store.get(), &blob, widePassword.c_str(), nullptr,
        EXPORT_PRIVATE_KEYS | REPORT_NOT_ABLE_TO_EXPORT_PRIVATE_KEY | PKCS12_INCLUDE_EXTENDED_PROPERTIES);
  };
  if (!exportToBlob()) return std::nullopt;
  Bytes pfx(blob.cbData, '\0');
  blob.pbData = MutableUnsignedData(pfx);
  if (!exportToBlob()) return std::nullopt;
  pfx.resize(blob.cbData);
  return pfx;
}

}  // namespace orsel::win32
