/*
 * Presents folders of PFX files as certificate stores. Opening a store finds its folder under a
 * root, lists the files in it and imports each with the same password, sorting the results into
 * usable certificates and files that the password did not open. The store object has no state of
 * its own; what is remembered between calls lives in PfxCertificate.
 */
#include "platform/certificate_store.h"

#include <strings.h>

#include <algorithm>
#include <filesystem>

#include "platform/file_system.h"
#include "platform/pfx_certificate.h"

namespace orsel {
namespace {

namespace fs = std::filesystem;

// The environment variable wins for both kinds of store, so user and machine stores then share one
// root. Otherwise a user's root follows XDG_DATA_HOME, or HOME when that is empty: with
// HOME=/home/u it is /home/u/.local/share/orsel-nfe/certificates.
fs::path StoreRoot(bool machine) {
  if (const std::string root = EnvironmentValue("ORSEL_NFE_CERT_DIR"); !root.empty()) return ToFsPath(root);
  if (machine) return "/etc/orsel-nfe/certificates";
  const std::string dataHome = EnvironmentValue("XDG_DATA_HOME");
  return ToFsPath(dataHome.empty() ? EnvironmentValue("HOME") + "/.local/share" : dataHome) / "orsel-nfe/certificates";
}

// Case does not matter, so "A.PFX" counts. A file called just ".pfx" does not, because
// std::filesystem sees a name there and no extension.
bool IsPfxName(const fs::path& path) {
  const fs::path extension = path.extension();
  return strcasecmp(extension.c_str(), ".pfx") == 0 || strcasecmp(extension.c_str(), ".p12") == 0;
}

// A folder that does not exist is an empty store; null is kept for one that exists but cannot be
// listed.
std::optional<std::vector<fs::path>> ListPfxFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error); !error && entry != fs::directory_iterator();
       entry.increment(error)) {
    // Kept apart from `error`, so that one entry whose type cannot be read is skipped instead of
    // ending the walk.
    std::error_code ignored;
    if (IsPfxName(entry->path()) && entry->is_regular_file(ignored)) files.push_back(entry->path());
  }
  if (error && error != std::errc::no_such_file_or_directory) return std::nullopt;
  // The system lists a folder in no particular order; sorting keeps the certificates in the same
  // order from one call to the next.
  std::sort(files.begin(), files.end());
  return files;
}

class FolderStore : public CertificateStore {
 public:
  // Null means a name that is refused or a folder that cannot be read, which differs from a store
  // with no certificates.
  std::optional<StoreContent> Open(const StoreAddress& address, BytesView password) override {
    // A store's name is one folder under the root, never a path.
    if (address.name.empty() || address.name == ".." || address.name.find_first_of("/\\") != std::string::npos) {
      return std::nullopt;
    }
    const auto files = ListPfxFiles(StoreRoot(address.machine) / address.name);
    if (!files) return std::nullopt;

    StoreContent content;
    for (const fs::path& file : *files) {
      try {
        const Bytes data = ReadFileBytes(FromFsPath(file));
        PfxImport entry = ImportPfx(data, password);
        if (entry.certificate) content.certificates.push_back(std::move(entry.certificate));
        // Files that are no PFX, cannot be read as one or hold no private key are left out without
        // a trace; a wrong password is reported, since another one may open the file.
        if (entry.outcome == PfxImport::Outcome::wrongPassword) content.locked.push_back(FromFsPath(file));
      } catch (const EFileError&) {
        // Another user's file in a shared store is not ours to see.
      }
    }
    return content;
  }

  // Goes through the remembered outcomes, so opening a store again rereads its files but does not
  // parse unchanged ones anew while they are still remembered.
  PfxImport ImportPfx(BytesView data, BytesView password) override { return PfxCertificate::Open(data, password); }

  // Nothing is offered for selection here, whatever the arguments.
  CertificatePtr Select(const StoreAddress&, std::string_view, std::string_view) override { return nullptr; }
};

}  // namespace

CertificateStore& CertificateStore::System() {
  static FolderStore store;
  return store;
}

}  // namespace orsel
