/*
 * Reads, replaces and appends to whole files, turning failures of the system calls on them into
 * EFileError with the caller's path. Replacing writes a temporary file beside the target, flushes
 * it and renames it over the target, so that a reader sees the old content or the new and never a
 * part. Devices and other special files are written in place instead. Appending cuts the file back
 * to its former size when a write fails.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/file_writing.h"

namespace orsel {
namespace {

// An open file whose every failure is an EFileError that names `path`.
class File {
 public:
  // `name` is what gets opened and `path` what messages show; they differ for a temporary file.
  // Only a view of `path` is kept, so it must outlive this object.
  File(const std::string& name, int flags, std::string_view path)
      : FPath(path), FDescriptor(open(name.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666)) {
    if (FDescriptor < 0) Fail(flags & O_CREAT ? "criar" : "abrir");
  }
  // Closes after a failure or a read, where the result of close no longer matters; writers call
  // Close to learn of it.
  ~File() {
    if (FDescriptor >= 0) close(FDescriptor);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  int Descriptor() const { return FDescriptor; }

  // Reads to the end without asking for the size first, so files that report none are read too.
  Bytes ReadAll() {
    Bytes data;
    char block[16384];
    // A failed read gives -1, which also enters the loop; only 0, the end of the file, leaves it.
    while (const ssize_t count = read(FDescriptor, block, sizeof block)) {
      if (count > 0) {
        data.append(block, count);
      } else if (errno != EINTR) {
        Fail("ler");
      }
    }
    return data;
  }

  void WriteAll(BytesView data) {
    while (!data.empty()) {
      const ssize_t count = write(FDescriptor, data.data(), data.size());
      if (count >= 0) {
        // A write may take a part: of 10000 bytes with 4096 taken, the next round offers the other
        // 5904.
        data.remove_prefix(count);
      } else if (errno != EINTR) {
        Fail("gravar");
      }
    }
  }

  void Sync() {
    if (fsync(FDescriptor) != 0 && errno != EINVAL) Fail("gravar");  // EINVAL: the file system cannot
  }

  void Close() {
    // Some file systems report a failed write only on closing. The descriptor is given up first,
    // so the destructor does not close it again.
    if (close(std::exchange(FDescriptor, -1)) != 0) Fail("gravar");
  }

  // Reads errno, so it has to be called before another system call can change it.
  [[noreturn]] void Fail(std::string_view action) const {
    throw FileError(action, FPath, std::generic_category().message(errno));
  }

 private:
  std::string_view FPath;
  int FDescriptor;
};

// Makes a rename in the folder survive a power cut. The file itself is whole either way, so this may fail silently.
void SyncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which stands for the current folder.
  const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

}  // namespace

std::filesystem::path ToFsPath(std::string_view path) { return NativePath(path); }

std::string FromFsPath(const std::filesystem::path& path) { return path.native(); }

// Works on the text alone: "/a/b/../c" becomes "/a/c" even if b is a symbolic link. An empty path
// results when the current folder cannot be determined.
std::filesystem::path AbsolutePath(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::absolute(path, ignored).lexically_normal();
}

Bytes ReadFileBytes(std::string_view path) { return File(NativePath(path), O_RDONLY, path).ReadAll(); }

void ReplaceFileContent(std::string_view path, BytesView data) {
  std::filesystem::path target = ToFsPath(path);
  struct stat old {};
  const bool exists = stat(target.c_str(), &old) == 0;
  // Renaming over a device node would put a plain file in its place, so the data goes into the
  // node itself.
  if (exists && !S_ISREG(old.st_mode)) {
    File device(target, O_WRONLY, path);
    device.WriteAll(data);
    device.Close();
    return;
  }
  if (exists) {
    File(target, O_WRONLY, path).Close();  // a rename alone would replace a write-protected file too
    // Replace what a symbolic link points to, not the link.
    std::error_code error;
    if (auto resolved = std::filesystem::canonical(target, error); !error) target = std::move(resolved);
  }

  const std::filesystem::path temporary = TemporaryNameBeside(target, getpid());
  // O_EXCL refuses a name already in use. Opening stands outside the try block, so that a file
  // which was there before is not deleted by the handler.
  File file(temporary, O_WRONLY | O_CREAT | O_EXCL, path);
  try {
    // Gives the new file the old permissions before any content is in it. A file that did not
    // exist keeps those the process creates files with.
    if (exists) fchmod(file.Descriptor(), old.st_mode & 0777);
    file.WriteAll(data);
    // The data has to reach the disk before the rename does; otherwise a power cut could leave the
    // new name on an empty file.
    file.Sync();
    file.Close();
    if (rename(temporary.c_str(), target.c_str()) != 0) file.Fail("criar");
  } catch (const EFileError&) {
    unlink(temporary.c_str());
    throw;
  }
  SyncFolder(target.parent_path());
}

void AppendFileContent(std::string_view path, BytesView data) {
  File file(NativePath(path), O_WRONLY | O_CREAT | O_APPEND, path);
  // Remembered for the rollback: if 30 of 50 bytes reach a file of 100 before a write fails, it is
  // cut from 130 back to 100.
  const off_t oldSize = lseek(file.Descriptor(), 0, SEEK_END);
  try {
    file.WriteAll(data);
  } catch (const EFileError&) {
    [[maybe_unused]] const int ignored = ftruncate(file.Descriptor(), oldSize);
    throw;
  }
  file.Close();
}

}  // namespace orsel
