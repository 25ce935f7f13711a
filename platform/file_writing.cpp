/*
 * Words the file errors and makes up names for temporary files.
 */
#include "platform/file_writing.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>

namespace orsel {

EFileError FileError(std::string_view action, std::string_view path, std::string_view reason) {
  return EFileError(fmt::format("Não foi possível {} o arquivo \"{}\": {}", action, path, reason));
}

EFileError DeviceError(std::string_view path, std::string_view reason) {
  return EFileError(fmt::format("Não foi possível gravar em \"{}\": {}", path, reason));
}

std::filesystem::path TemporaryNameBeside(const std::filesystem::path& target, unsigned long processId) {
  // Shared by all threads: two calls in the same clock tick still get different names.
  static std::atomic<unsigned> counter = 0;
  const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
  // Staying in the target's folder keeps a later rename within one file system.
  return target.parent_path() / fmt::format(".orsel-{:x}-{:x}-{:x}.tmp", processId, stamp, counter++);
}

}  // namespace orsel
