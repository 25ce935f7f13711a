#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/bytes.h"

namespace orsel {

// Data that is read piece by piece, so that a file of any size costs one buffer.
struct SignedData {
  int64_t size = 0;
  // Exactly `count` bytes from inside the data. Raises EFileError.
  std::function<Bytes(int64_t offset, size_t count)> read;

  // The bytes must outlive the result.
  static SignedData InMemory(BytesView data);
  // The file stays open as long as the result lives. Raises EFileError.
  static SignedData InFile(std::string_view path);
};

inline constexpr std::string_view kEadPrefix = "EAD";
inline constexpr size_t kEadDigits = 256;

// The "EAD" line at the end of some data.
struct EadRecord {
  int64_t offset;    // where it begins; the size of the data when there is none
  std::string text;  // in capitals, with the line breaks that follow it; empty when there is none
};

EadRecord FindEadRecord(const SignedData& data);

}  // namespace orsel
