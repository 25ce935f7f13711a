#include "tests/support/test_pki.h"

#include <fmt/format.h>
#include <sys/file.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "platform/file_system.h"
#include "platform/handle.h"
#include "tests/support/environment.h"

namespace orsel::test {
namespace {

namespace fs = std::filesystem;

void CloseFile(std::FILE* file) { std::fclose(file); }

// Tests run side by side, each in its own process: one makes the folder while the others wait for the lock.
std::string CertificateFolder() {
  const std::string script = SourcePath("tests/support/make_certificates.sh");
  const std::string folder =
      fmt::format("{}/pki-{:x}", ORSEL_TEST_CACHE_DIR, std::hash<std::string>()(ReadFileBytes(script)));
  fs::create_directories(ORSEL_TEST_CACHE_DIR);
  const Handle<std::FILE, CloseFile> lock(std::fopen((folder + ".lock").c_str(), "we"));
  if (!lock || flock(fileno(lock.get()), LOCK_EX) != 0) throw std::runtime_error("Cannot lock " + folder);

  if (!fs::exists(folder)) {
    const std::string draft = folder + ".draft";
    const CommandResult made = RunCommand({"bash", script, draft});
    if (made.status != 0) throw std::runtime_error("Cannot make the test certificates: " + made.errors);
    fs::rename(draft, folder);
  }
  return folder + "/";
}

}  // namespace

std::string PkiPath(std::string_view name) {
  static const std::string folder = CertificateFolder();
  return folder + std::string(name);
}

}  // namespace orsel::test
