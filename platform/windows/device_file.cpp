#include "platform/device_file.h"

#include <future>

#include "platform/byte_stream.h"
#include "platform/file_writing.h"
#include "platform/windows/win32.h"

namespace orsel {
namespace {

using namespace std::chrono_literals;

// Small enough for a slow printer to take within the time-out.
constexpr size_t kBlockSize = 1024;

DWORD Disposition(DeviceFileMode mode) {
  if (mode == DeviceFileMode::existing) return OPEN_EXISTING;
  return mode == DeviceFileMode::append ? OPEN_ALWAYS : CREATE_ALWAYS;
}

class WindowsDeviceFile final : public DeviceFile {
 public:
  WindowsDeviceFile(std::string_view path, DeviceFileMode mode) : FPath(NativePath(path)) {
    const std::wstring widePath = win32::Wide(FPath);
    FFile = win32::OpenPath(widePath, GENERIC_WRITE, win32::kShareAll, Disposition(mode));
    if (!FFile) throw DeviceError(FPath, win32::ErrorText(GetLastError()));
    if (mode == DeviceFileMode::append) SetFilePointerEx(FFile.get(), {}, nullptr, FILE_END);
  }

  // Overlapped writes need an offset, which ports and shared printers do not agree on. So each block is written
  // plainly, on a thread whose write can be cancelled.
  void Write(BytesView data, std::chrono::milliseconds timeout) override {
    while (!data.empty()) {
      auto written = std::async(std::launch::async, [&] { return WriteSome(data.substr(0, kBlockSize)); });
      if (written.wait_for(timeout) == std::future_status::timeout) {
        do {
          CancelIoEx(FFile.get(), nullptr);
        } while (written.wait_for(10ms) == std::future_status::timeout);
      }
      data.remove_prefix(written.get());
    }
  }

  void Close() override {
    if (FFile && !CloseHandle(FFile.release())) throw DeviceError(FPath, win32::ErrorText(GetLastError()));
  }

 private:
  size_t WriteSome(BytesView block) const {
    DWORD count = 0;
    if (!WriteFile(FFile.get(), block.data(), static_cast<DWORD>(block.size()), &count, nullptr)) {
      const DWORD error = GetLastError();
      throw DeviceError(FPath, error == ERROR_OPERATION_ABORTED ? EStreamTimeout().what() : win32::ErrorText(error));
    }
    if (count == 0) throw DeviceError(FPath, EStreamTimeout().what());
    return count;
  }

  std::string FPath;
  win32::KernelHandle FFile;
};

}  // namespace

std::unique_ptr<DeviceFile> OpenDeviceFile(std::string_view path, DeviceFileMode mode) {
  return std::make_unique<WindowsDeviceFile>(path, mode);
}

std::string ParallelPortPath(std::string_view name) { return std::string(name); }

}  // namespace orsel
