#include "platform/file_system.h"

#include <algorithm>

#include "platform/file_writing.h"
#include "platform/windows/win32.h"

namespace orsel {
namespace {

namespace fs = std::filesystem;

constexpr size_t kBlockSize = 16384;
constexpr int kRenameAttempts = 20;
constexpr DWORD kRenamePauseMs = 50;

// An open file whose every failure is an EFileError that names `shownPath`.
class File {
 public:
  File(const fs::path& name, DWORD access, DWORD disposition, std::string_view shownPath)
      : FPath(shownPath), FFile(win32::OpenPath(name, access, win32::kShareAll, disposition)) {
    if (!FFile) Fail(disposition == OPEN_EXISTING ? "abrir" : "criar");
  }

  Bytes ReadAll() {
    Bytes data;
    char block[kBlockSize];
    for (DWORD count = 0;; data.append(block, count)) {
      if (!ReadFile(FFile.get(), block, sizeof block, &count, nullptr)) Fail("ler");
      if (count == 0) return data;
    }
  }

  void WriteAll(BytesView data) {
    for (DWORD count = 0; !data.empty(); data.remove_prefix(count)) {
      const auto size = static_cast<DWORD>(std::min<size_t>(data.size(), MAXLONG));
      if (!WriteFile(FFile.get(), data.data(), size, &count, nullptr) || count == 0) Fail("gravar");
    }
  }

  void Sync() {
    if (!FlushFileBuffers(FFile.get()) && GetLastError() != ERROR_INVALID_FUNCTION) Fail("gravar");
  }

  LARGE_INTEGER Size() const {
    LARGE_INTEGER size{};
    if (GetFileType(FFile.get()) == FILE_TYPE_DISK && !GetFileSizeEx(FFile.get(), &size)) Fail("abrir");
    return size;
  }

  void Truncate(LARGE_INTEGER size) {
    if (SetFilePointerEx(FFile.get(), size, nullptr, FILE_BEGIN)) SetEndOfFile(FFile.get());
  }

  void Close() { FFile.reset(); }

  [[noreturn]] void Fail(std::string_view action) const {
    throw FileError(action, FPath, win32::ErrorText(GetLastError()));
  }

 private:
  std::string_view FPath;
  win32::KernelHandle FFile;
};

// Also true of "NUL", "LPT1" and the like, in whatever folder.
bool IsDevice(const fs::path& name) { return FromFsPath(AbsolutePath(name)).starts_with(win32::kDeviceNamespace); }

// Virus scanners and indexers hold a new file open for a moment, and Windows does not rename over an open file.
bool Rename(const fs::path& from, const fs::path& to) {
  for (int attempt = 1;; ++attempt) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    const DWORD error = GetLastError();
    if (attempt == kRenameAttempts || (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED)) return false;
    Sleep(kRenamePauseMs);
  }
}

}  // namespace

fs::path ToFsPath(std::string_view path) { return win32::Wide(NativePath(path)); }

std::string FromFsPath(const fs::path& path) { return win32::Narrow(path.native()); }

fs::path AbsolutePath(const fs::path& path) {
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    const bool fitted = size < full.size();
    full.resize(size);
    if (fitted || size == 0) return full;
  }
}

Bytes ReadFileBytes(std::string_view path) { return File(ToFsPath(path), GENERIC_READ, OPEN_EXISTING, path).ReadAll(); }

void ReplaceFileContent(std::string_view path, BytesView data) {
  const fs::path target = ToFsPath(path);
  if (IsDevice(target)) return File(target, GENERIC_WRITE, OPEN_EXISTING, path).WriteAll(data);

  const fs::path temporary = TemporaryNameBeside(target, GetCurrentProcessId());
  File file(temporary, GENERIC_WRITE, CREATE_NEW, path);
  try {
    file.WriteAll(data);
    file.Sync();
    file.Close();
    if (!Rename(temporary, target)) file.Fail("criar");
  } catch (const EFileError&) {
    DeleteFileW(temporary.c_str());
    throw;
  }
}

void AppendFileContent(std::string_view path, BytesView data) {
  // A handle that may only append writes at the end even when another process has moved it.
  File file(ToFsPath(path), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES, OPEN_ALWAYS, path);
  const LARGE_INTEGER oldSize = file.Size();
  try {
    file.WriteAll(data);
  } catch (const EFileError&) {
    File(ToFsPath(path), GENERIC_WRITE, OPEN_EXISTING, path).Truncate(oldSize);
    throw;
  }
}

}  // namespace orsel
