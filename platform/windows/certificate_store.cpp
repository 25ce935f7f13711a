#include "platform/certificate_store.h"

#include <openssl/err.h>

#include <algorithm>
#include <vector>

#include "platform/module.h"
#include "platform/pfx_certificate.h"
#include "platform/trusted_roots.h"
#include "platform/windows/system_certificate.h"
// After <windows.h>.
#include <cryptuiapi.h>

namespace orsel {
namespace {

using win32::OpenSystemStore;
using win32::StorePtr;
using win32::SystemCertificate;
using win32::Wide;

// 32-bit MinGW-w64 has no import library for the dialog.
std::unique_ptr<Module> LoadDialogLibrary() {
  wchar_t folder[MAX_PATH] = {};
  GetSystemDirectoryW(folder, MAX_PATH);
  return ModuleLoader::System().Load(win32::Narrow(folder) + "\\cryptui.dll");
}

std::vector<std::shared_ptr<const SystemCertificate>> CertificatesOf(const StorePtr& store) {
  std::vector<std::shared_ptr<const SystemCertificate>> certificates;
  for (const CERT_CONTEXT* context = nullptr; store && (context = CertEnumCertificatesInStore(store.get(), context));) {
    certificates.push_back(std::make_shared<SystemCertificate>(*context));
  }
  return certificates;
}

// The root store also holds roots that are trusted for other things only, such as signed code.
bool VouchesForServers(const CERT_CONTEXT& root) {
  const CERT_CONTEXT* certificates[] = {&root};
  int count = 0;
  DWORD size = 0;
  if (!CertGetValidUsages(1, certificates, &count, nullptr, &size)) return false;
  if (count <= 0) return count < 0;  // -1 stands for every use
  std::vector<char*> uses(size / sizeof(char*) + 1);
  return CertGetValidUsages(1, certificates, &count, uses.data(), &size) &&
         std::count(uses.begin(), uses.begin() + count, std::string_view(szOID_PKIX_KP_SERVER_AUTH)) > 0;
}

class WindowsStore : public CertificateStore {
 public:
  // The keys of a Windows store are guarded by the user's logon, not by a password.
  std::optional<StoreContent> Open(const StoreAddress& address, BytesView) override {
    if (address.name.empty()) return std::nullopt;
    const StorePtr store = OpenSystemStore(address);
    if (!store && GetLastError() != ERROR_FILE_NOT_FOUND) return std::nullopt;
    const auto certificates = CertificatesOf(store);
    return StoreContent{.certificates = {certificates.begin(), certificates.end()}};
  }

  // Not PFXImportCertStore, which leaves a copy of the key in the user's profile at every call.
  PfxImport ImportPfx(BytesView data, BytesView password) override { return PfxCertificate::Open(data, password); }

  CertificatePtr Select(const StoreAddress& address, std::string_view title, std::string_view prompt) override {
    const StorePtr store = OpenSystemStore(address);
    const auto library = LoadDialogLibrary();
    const auto select = reinterpret_cast<decltype(&CryptUIDlgSelectCertificateFromStore)>(
        library ? library->Symbol("CryptUIDlgSelectCertificateFromStore") : nullptr);
    if (!store || !select || !win32::HasDesktop()) return nullptr;
    constexpr DWORD kHiddenColumns =
        CRYPTUI_SELECT_ISSUEDBY_COLUMN | CRYPTUI_SELECT_INTENDEDUSE_COLUMN | CRYPTUI_SELECT_LOCATION_COLUMN;
    const win32::CertContextPtr chosen(
        select(store.get(), nullptr, Wide(title).c_str(), Wide(prompt).c_str(), kHiddenColumns, 0, nullptr));
    return chosen ? std::make_shared<SystemCertificate>(*chosen) : nullptr;
  }
};

}  // namespace

CertificateStore& CertificateStore::System() {
  static WindowsStore store;
  return store;
}

void AddSystemRoots(X509_STORE& store) {
  for (const auto& root : CertificatesOf(OpenSystemStore({.name = "Root"}))) {
    if (!VouchesForServers(root->Context())) continue;
    const X509Ptr decoded(d2i_X509_bio(MemoryReader(root->Der()).get(), nullptr));
    if (decoded) X509_STORE_add_cert(&store, decoded.get());
  }
  ERR_clear_error();  // a root that OpenSSL cannot read is simply not one of its own
}

}  // namespace orsel
