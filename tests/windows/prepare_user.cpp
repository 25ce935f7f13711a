// Sets a Wine prefix up as a till would be: Brazilian formats, the test root trusted, and the test certificate in the
// personal store with a key that cannot be exported. Run in the folder that holds pki/, with the PFX's password.
#include <cstdio>

#include "platform/file_system.h"
#include "platform/windows/system_certificate.h"

namespace orsel::win32 {
namespace {

// An earlier run has left one with the same issuer and serial number, and another key.
bool Install(const CERT_CONTEXT* certificate, const wchar_t* storeName) {
  const StorePtr store(CertOpenSystemStoreW(0, storeName));
  if (!store || !certificate) return false;
  while (const CERT_CONTEXT* old =
             CertGetSubjectCertificateFromStore(store.get(), X509_ASN_ENCODING, certificate->pCertInfo)) {
    if (!CertDeleteCertificateFromStore(old)) return false;
  }
  return CertAddCertificateContextToStore(store.get(), certificate, CERT_STORE_ADD_ALWAYS, nullptr) &&
         CertControlStore(store.get(), 0, CERT_STORE_CTRL_COMMIT, nullptr);
}

CertContextPtr ReadPem(const char* path) {
  const Bytes pem = ReadFileBytes(path);
  BYTE der[4096];
  DWORD size = sizeof der;
  if (!CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, der, &size, nullptr, nullptr)) return nullptr;
  return CertContextPtr(CertCreateCertificateContext(X509_ASN_ENCODING, der, size));
}

// Wine's import records both uses of a key, which names neither of a container's two keys.
bool NameExchangeKey(const CERT_CONTEXT* certificate) {
  CRYPT_KEY_PROV_INFO key[32];  // with room for its texts
  DWORD size = sizeof key;
  if (!certificate || !CertGetCertificateContextProperty(certificate, CERT_KEY_PROV_INFO_PROP_ID, key, &size)) {
    return false;
  }
  key->dwKeySpec = AT_KEYEXCHANGE;
  return CertSetCertificateContextProperty(certificate, CERT_KEY_PROV_INFO_PROP_ID, 0, key);
}

bool Prepare(const char* password) {
  Bytes pfx = ReadFileBytes("pki/client.pfx");
  CRYPT_DATA_BLOB blob{static_cast<DWORD>(pfx.size()), MutableUnsignedData(pfx)};
  const StorePtr imported(PFXImportCertStore(&blob, Wide(password).c_str(), CRYPT_USER_KEYSET));
  const CertContextPtr client = ReadPem("pki/client.pem");
  if (!imported || !client) return false;
  const CertContextPtr withKey(
      CertGetSubjectCertificateFromStore(imported.get(), X509_ASN_ENCODING, client->pCertInfo));
  return NameExchangeKey(withKey.get()) && Install(withKey.get(), L"My") &&
         Install(ReadPem("pki/root.pem").get(), L"Root") &&
         SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, L"dd/MM/yyyy") &&
         SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L",") &&
         SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, L".");
}

}  // namespace
}  // namespace orsel::win32

int main(int argc, char** argv) {
  if (argc != 2 || !GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) {
    std::fputs("usage, under Wine only: prepare_user <password of pki/client.pfx>\n", stderr);
    return 2;
  }
  if (orsel::win32::Prepare(argv[1])) return 0;
  std::fprintf(stderr, "prepare_user: %s\n", orsel::win32::ErrorText(GetLastError()).c_str());
  return 1;
}
