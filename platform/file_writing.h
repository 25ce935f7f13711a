// What the systems' implementations of file_system.h and device_file.h have in common.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/file_system.h"

namespace orsel {

// `action` is a verb: "abrir", "criar", "ler" or "gravar".
EFileError FileError(std::string_view action, std::string_view path, std::string_view reason);
EFileError DeviceError(std::string_view path, std::string_view reason);

// A name that no other writer uses, and that no mask for the finished files matches.
std::filesystem::path TemporaryNameBeside(const std::filesystem::path& target, unsigned long processId);

}  // namespace orsel
