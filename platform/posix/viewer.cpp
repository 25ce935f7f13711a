#include "platform/viewer.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/file_system.h"
#include "platform/posix/descriptor_io.h"

namespace orsel {
namespace {

// Readers that run until their window is closed. A launcher such as xdg-open may return before the file has been read.
constexpr const char* kReaders[] = {"evince", "okular", "atril", "xreader", "qpdfview", "zathura", "mupdf", "xpdf"};

[[noreturn]] void Fail(std::string_view reason) {
  throw EViewerError(fmt::format("Não foi possível visualizar o documento: {}", reason));
}

// A temporary folder that only this user can enter.
class PrivateFolder {
 public:
  PrivateFolder() : FPath(std::filesystem::absolute(std::filesystem::temp_directory_path()) / "orsel-XXXXXX") {
    if (!mkdtemp(FPath.data())) Fail(posix::ErrorText(errno));
  }
  ~PrivateFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

// False when the reader is not installed.
bool RunReader(std::string reader, std::string file) {
  char* const arguments[] = {reader.data(), file.data(), nullptr};
  pid_t process = 0;
  if (posix_spawnp(&process, reader.c_str(), nullptr, nullptr, arguments, environ) != 0) return false;

  int status = 0;  // stays so when the host collects its children itself
  while (waitpid(process, &status, 0) < 0 && errno == EINTR) {
  }
  if (status != 0) Fail(fmt::format("{} terminou com erro", reader));
  return true;
}

class ReaderViewer final : public DocumentViewer {
 public:
  void Show(const Preview& preview) override {
    if (EnvironmentValue("DISPLAY").empty() && EnvironmentValue("WAYLAND_DISPLAY").empty()) {
      Fail("não há ambiente gráfico");
    }
    const PrivateFolder folder;
    const std::string file = folder.Path() + "/documento.pdf";
    ReplaceFileContent(file, preview.pdf);
    for (const char* reader : kReaders) {
      if (RunReader(reader, file)) return;
    }
    Fail(fmt::format("nenhum leitor de PDF instalado ({})", fmt::join(kReaders, ", ")));
  }
};

}  // namespace

DocumentViewer& DocumentViewer::System() {
  static ReaderViewer viewer;
  return viewer;
}

}  // namespace orsel
