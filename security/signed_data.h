#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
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

inline constexpr int kDefaultPieceSize = 32768;
using DigestProgress = std::function<void(int64_t done, int64_t size)>;

// The raw digest by OpenSSL's name for it; nothing when there is no such algorithm. `progress` is called before the
// first piece and after each.
std::optional<Bytes> TryDigest(const char* algorithm, const SignedData& data, int pieceSize = kDefaultPieceSize,
                               const DigestProgress& progress = {});

}  // namespace orsel
