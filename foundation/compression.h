// gzip (RFC 1952), zlib (RFC 1950) and zip data held in memory, and their checksums.
//
// What is unpacked comes from outside: data that cannot be read, or that would grow beyond kMaxUnpackedSize, raises
// ECompressionError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "platform/bytes.h"

namespace orsel {

class ECompressionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Far above any fiscal document or batch, and within what a 32-bit host can spare.
inline constexpr size_t kMaxUnpackedSize = size_t{64} << 20;

// Packing

enum class TDeflateLevel : uint8_t { none, fastest, standard, maximum };

enum class TFramingKind : uint8_t {
  plain = 1,  // a zlib stream whose header tells the level
  zlib = 2,   // a zlib stream that begins 78 9C at every level
  gzip = 3,
};

// Appends to `target`: a complete zlib stream when it is empty, raw deflate data when it already holds a header.
void DeflateToStream(BytesView source, Bytes& target, TDeflateLevel level);
Bytes CompressStreamFramed(BytesView source, TDeflateLevel level, TFramingKind framing);
// At the standard level, with no name and no time in the header.
Bytes GZipBytes(BytesView data);

// Unpacking

enum class TCompressionKind : uint8_t { unknown, zlib, gzip, zip };

// By the first four bytes. Of the zlib headers, 78 9C is recognised and 78 01, 78 5E and 78 DA are not.
TCompressionKind DetectCompression(BytesView data);

struct Unpacked {
  Bytes data;
  bool complete = false;  // the compressed data ran to its end
  bool verified = false;  // its kind was recognised too, and the checksum and size in its trailer match
};

// From offset 0 the source is a zlib stream; from any later offset, raw deflate data. Never `verified`.
Unpacked InflateFromStream(BytesView source, size_t offset);
// gzip or zlib. Data of an unknown kind is tried as a zlib stream.
Unpacked DecompressStreamDetect(BytesView source);
// The first entry of the central directory, whatever its name.
Bytes UnzipFirstEntry(BytesView archive);
// gzip, zlib or zip.
Unpacked UnpackStream(BytesView source);

// The same, but data that is cut short or fails its checksum raises instead of being reported.
Bytes UnpackBytes(BytesView data);
// The same within a limit that several unpackings share: each takes from `budget` what it writes, also when it then
// fails, and one that would go beyond it empties it and raises.
Bytes UnpackBytes(BytesView data, size_t& budget);
inline Bytes DecompressBytes(BytesView data) { return UnpackBytes(data); }

// Checksums

uint16_t StreamCrc16(BytesView data);  // CRC-16/MCRF4XX
uint32_t StreamCrc32(BytesView data);
uint32_t StreamAdler32(BytesView data, uint32_t seed = 1);

constexpr uint32_t SwapBytes32(uint32_t value) {
  return value << 24 | (value & 0xFF00) << 8 | (value >> 8 & 0xFF00) | value >> 24;
}

}  // namespace orsel
