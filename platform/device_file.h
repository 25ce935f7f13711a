// Printing to a path: an ordinary file, a pipe, or a device such as a parallel or USB printer port. Failures raise
// EFileError.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "platform/file_system.h"

namespace orsel {

class DeviceFile {
 public:
  virtual ~DeviceFile() = default;

  // Unbuffered. Fails when a device takes nothing for as long as the time-out.
  virtual void Write(BytesView data, std::chrono::milliseconds timeout) = 0;
  // Reports a late write error, which the destructor cannot.
  virtual void Close() = 0;
};

enum class DeviceFileMode {
  append,    // created when missing
  replace,   // created or emptied
  existing,  // never created
};

// Whatever the mode, nothing is created where the system keeps its devices.
std::unique_ptr<DeviceFile> OpenDeviceFile(std::string_view path, DeviceFileMode mode);

// The path of the parallel port "LPTn": /dev/lp(n-1) on Linux. Any other name stays as it is.
std::string ParallelPortPath(std::string_view name);

}  // namespace orsel
