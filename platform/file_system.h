// File primitives. Paths are UTF-8 text in which "\" and "/" both mean the native separator. Failures raise EFileError
// with the path and the system's reason.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/bytes.h"

namespace orsel {

class EFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr char kPathSeparator = static_cast<char>(std::filesystem::path::preferred_separator);

// The path with native separators only.
std::string NativePath(std::string_view path);
// The only way between path texts and std::filesystem, which would otherwise assume the C locale's encoding.
std::filesystem::path ToFsPath(std::string_view path);
std::string FromFsPath(const std::filesystem::path& path);
// From the root, with "." and ".." resolved by their text alone. MinGW's std::filesystem would take a network share
// for a folder of the current drive. Empty when there is no such form.
std::filesystem::path AbsolutePath(const std::filesystem::path& path);

Bytes ReadFileBytes(std::string_view path);

// Writes beside the file, flushes to disk and renames, so that the path holds the old content or all of the new,
// whatever happens. A write-protected file is refused, and a device or pipe is written in place.
void ReplaceFileContent(std::string_view path, BytesView data);

// Creates the file when it is missing. A failed write leaves its earlier content.
void AppendFileContent(std::string_view path, BytesView data);

// The executable of the process, not this library's own file.
std::string HostExecutablePath();

// Empty when the variable is not set.
std::string EnvironmentValue(const char* name);

}  // namespace orsel
