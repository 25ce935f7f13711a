#include "platform/device_file.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/byte_stream.h"
#include "platform/file_writing.h"
#include "platform/posix/descriptor_io.h"
#include "platform/posix/numbered_device.h"

namespace orsel {
namespace {

// The node of a printer that is unplugged is gone. A file made in its place would swallow every receipt, and keep the
// node from coming back.
bool NamesDeviceNode(std::string_view path) { return path.starts_with("/dev/") && !path.starts_with("/dev/shm/"); }

int OpenFlags(std::string_view path, DeviceFileMode mode) {
  constexpr int kAlways = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (mode == DeviceFileMode::existing || NamesDeviceNode(path)) return kAlways;
  return kAlways | O_CREAT | (mode == DeviceFileMode::append ? O_APPEND : O_TRUNC);
}

class PosixDeviceFile final : public DeviceFile {
 public:
  PosixDeviceFile(std::string_view path, DeviceFileMode mode)
      : FPath(NativePath(path)), FFile(open(FPath.c_str(), OpenFlags(FPath, mode), 0666)) {
    if (!FFile.IsOpen()) Fail(posix::ErrorText(errno));
  }

  void Write(BytesView data, std::chrono::milliseconds timeout) override {
    try {
      while (!data.empty()) {
        const size_t sent = FFile.SendSome(data, timeout);
        // A USB printer is writable again once it has taken the bytes; closing any sooner would cancel them.
        if (sent == 0 || !FFile.WaitWritable(timeout)) throw EStreamTimeout();
        data.remove_prefix(sent);
      }
    } catch (const EStreamError& error) {
      Fail(error.what());
    }
  }

  void Close() override {
    if (!FFile.Close()) Fail(posix::ErrorText(errno));
  }

 private:
  [[noreturn]] void Fail(std::string_view reason) const { throw DeviceError(FPath, reason); }

  std::string FPath;
  posix::TimedDescriptor FFile;
};

}  // namespace

std::unique_ptr<DeviceFile> OpenDeviceFile(std::string_view path, DeviceFileMode mode) {
  return std::make_unique<PosixDeviceFile>(path, mode);
}

std::string ParallelPortPath(std::string_view name) { return posix::NumberedDevicePath(name, "LPT", "/dev/lp"); }

}  // namespace orsel
