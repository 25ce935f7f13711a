#include "foundation/compression.h"

#define ZLIB_CONST
#include <fmt/format.h>
#include <minizip/unzip.h>
#include <zlib.h>

#include <algorithm>
#include <limits>

#include "foundation/binary.h"
#include "platform/handle.h"

namespace orsel {
namespace {

constexpr uint32_t kGzipSignature = 0x088B1F;
constexpr uint32_t kZlibSignature = 0x9C78;
constexpr uint32_t kZipSignature = 0x04034B50;
constexpr size_t kGzipHeaderSize = 10;
constexpr size_t kGzipTrailerSize = 8;
constexpr size_t kZlibHeaderSize = 2;
constexpr size_t kZlibTrailerSize = 4;
constexpr int kMemoryLevel = 8;
constexpr unsigned kChunkSize = 65535;

constexpr char kCutShort[] = "Dados compactados incompletos";
constexpr char kBadChecksum[] = "Dados compactados corrompidos: a soma de verificação não confere";
constexpr char kBadArchive[] = "Arquivo zip inválido ou vazio";

[[noreturn]] void FailZlib(const z_stream& stream, int status) {
  throw ECompressionError(fmt::format("Erro de compactação: {}", stream.msg ? stream.msg : zError(status)));
}

uint32_t LittleEndianAt(BytesView data, size_t offset, size_t size) {
  if (offset > data.size() || data.size() - offset < size) throw ECompressionError(kCutShort);
  uint32_t value = 0;
  while (size-- > 0) value = value << 8 | static_cast<uint8_t>(data[offset + size]);
  return value;
}

z_stream StreamOver(BytesView input) {
  if (input.size() > std::numeric_limits<int32_t>::max()) throw ECompressionError("Dados grandes demais");
  return {.next_in = UnsignedData(input), .avail_in = static_cast<uInt>(input.size())};
}

// `budget` is what may still be unpacked; what is written is taken from it at once.
void AppendWithinLimit(Bytes& output, BytesView chunk, size_t& budget) {
  if (chunk.size() > budget) {
    budget = 0;
    throw ECompressionError(fmt::format("Dados descompactados excedem o limite de {} MB", kMaxUnpackedSize >> 20));
  }
  budget -= chunk.size();
  output += chunk;
}

int ZlibLevel(TDeflateLevel level) {
  switch (level) {
    case TDeflateLevel::none: return Z_NO_COMPRESSION;
    case TDeflateLevel::fastest: return Z_BEST_SPEED;
    case TDeflateLevel::maximum: return Z_BEST_COMPRESSION;
    default: return Z_DEFAULT_COMPRESSION;
  }
}

Bytes GzipHeader(TDeflateLevel level) {
  const char extraFlags = level == TDeflateLevel::fastest ? '\4' : level == TDeflateLevel::maximum ? '\2' : '\0';
  return {'\x1F', '\x8B', Z_DEFLATED, 0, 0, 0, 0, 0, extraFlags, '\xFF'};
}

// Where the deflate data begins, behind the optional fields of RFC 1952, 2.3.
size_t GzipDataOffset(BytesView source) {
  enum : uint8_t { kHeaderCrc = 2, kExtra = 4, kName = 8, kComment = 16 };
  const uint32_t flags = LittleEndianAt(source, 3, 1);
  size_t offset = kGzipHeaderSize;
  if (flags & kExtra) offset += 2 + LittleEndianAt(source, offset, 2);
  for (const uint8_t field : {kName, kComment}) {
    if (!(flags & field)) continue;
    const size_t end = source.find('\0', offset);
    if (end == source.npos) throw ECompressionError(kCutShort);
    offset = end + 1;
  }
  if (flags & kHeaderCrc) offset += 2;
  if (offset > source.size()) throw ECompressionError(kCutShort);
  return offset;
}

// An archive in memory, as the read-only file that minizip asks for.
class MemoryFile {
 public:
  explicit MemoryFile(BytesView data) : FData(data) {}

  zlib_filefunc64_def Functions() {
    return {
        .zopen64_file = [](void* self, const void*, int) { return self; },
        .zread_file = [](void* self, void*, void* buffer, uLong size) { return Of(self).Read(buffer, size); },
        .ztell64_file = [](void* self, void*) -> ZPOS64_T { return Of(self).FPosition; },
        .zseek64_file = [](void* self, void*, ZPOS64_T offset, int origin) { return Of(self).Seek(offset, origin); },
        .zclose_file = [](void*, void*) { return 0; },
        .zerror_file = [](void*, void*) { return 0; },
        .opaque = this};
  }

 private:
  static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }

  uLong Read(void* buffer, uLong size) {
    const size_t count = FData.copy(static_cast<char*>(buffer), size, FPosition);
    FPosition += count;
    return static_cast<uLong>(count);
  }

  long Seek(ZPOS64_T offset, int origin) {
    const size_t base = origin == ZLIB_FILEFUNC_SEEK_SET   ? 0
                        : origin == ZLIB_FILEFUNC_SEEK_CUR ? FPosition
                                                           : FData.size();
    if (offset > FData.size() - base) return -1;
    FPosition = base + static_cast<size_t>(offset);
    return 0;
  }

  BytesView FData;
  size_t FPosition = 0;
};

Unpacked Inflate(BytesView source, size_t offset, size_t& budget) {
  z_stream stream = StreamOver(source.substr(std::min(offset, source.size())));
  int status = inflateInit2(&stream, offset == 0 ? MAX_WBITS : -MAX_WBITS);
  if (status != Z_OK) FailZlib(stream, status);
  const Handle<z_stream, inflateEnd> started(&stream);

  Unpacked result;
  Bytes chunk(kChunkSize, '\0');
  while (status == Z_OK) {
    stream.next_out = MutableUnsignedData(chunk);
    stream.avail_out = kChunkSize;
    status = inflate(&stream, Z_NO_FLUSH);
    AppendWithinLimit(result.data, {chunk.data(), kChunkSize - stream.avail_out}, budget);
  }
  result.complete = status == Z_STREAM_END;
  if (!result.complete && status != Z_BUF_ERROR) FailZlib(stream, status);  // Z_BUF_ERROR: the input ran out
  return result;
}

Unpacked InflateDetected(BytesView source, size_t& budget) {
  const TCompressionKind kind = DetectCompression(source);
  if (kind == TCompressionKind::gzip) {
    Unpacked result = Inflate(source, GzipDataOffset(source), budget);
    const size_t trailer = source.size() - kGzipTrailerSize;
    result.verified = result.complete && LittleEndianAt(source, trailer, 4) == StreamCrc32(result.data) &&
                      LittleEndianAt(source, trailer + 4, 4) == result.data.size();
    return result;
  }
  if (kind == TCompressionKind::zlib) {
    Unpacked result = Inflate(source, kZlibHeaderSize, budget);
    const uint32_t checksum = SwapBytes32(LittleEndianAt(source, source.size() - kZlibTrailerSize, 4));
    result.verified = result.complete && checksum == StreamAdler32(result.data);
    return result;
  }
  return Inflate(source, 0, budget);
}

Bytes UnzipFirst(BytesView archive, size_t& budget) {
  MemoryFile file(archive);
  zlib_filefunc64_def functions = file.Functions();
  const Handle<std::remove_pointer_t<unzFile>, unzClose> zip(unzOpen2_64("", &functions));
  unz_file_info64 entry{};
  if (!zip || unzGoToFirstFile(zip.get()) != UNZ_OK ||
      unzGetCurrentFileInfo64(zip.get(), &entry, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
      unzOpenCurrentFile(zip.get()) != UNZ_OK) {
    throw ECompressionError(kBadArchive);
  }

  Bytes content;
  Bytes chunk(kChunkSize, '\0');
  while (const int count = unzReadCurrentFile(zip.get(), chunk.data(), kChunkSize)) {
    if (count < 0) throw ECompressionError(kBadArchive);
    AppendWithinLimit(content, {chunk.data(), static_cast<size_t>(count)}, budget);
  }
  if (content.size() != entry.uncompressed_size) throw ECompressionError(kCutShort);
  if (StreamCrc32(content) != entry.crc) throw ECompressionError(kBadChecksum);
  return content;
}

Unpacked Unpack(BytesView source, size_t& budget) {
  if (DetectCompression(source) != TCompressionKind::zip) return InflateDetected(source, budget);
  return {.data = UnzipFirst(source, budget), .complete = true, .verified = true};
}

}  // namespace

void DeflateToStream(BytesView source, Bytes& target, TDeflateLevel level) {
  z_stream stream = StreamOver(source);
  const int windowBits = target.empty() ? MAX_WBITS : -MAX_WBITS;
  int status = deflateInit2(&stream, ZlibLevel(level), Z_DEFLATED, windowBits, kMemoryLevel, Z_DEFAULT_STRATEGY);
  if (status != Z_OK) FailZlib(stream, status);
  const Handle<z_stream, deflateEnd> started(&stream);

  Bytes chunk(kChunkSize, '\0');
  while (status == Z_OK) {
    stream.next_out = MutableUnsignedData(chunk);
    stream.avail_out = kChunkSize;
    status = deflate(&stream, Z_FINISH);
    target.append(chunk, 0, kChunkSize - stream.avail_out);
  }
  if (status != Z_STREAM_END) FailZlib(stream, status);
}

Bytes CompressStreamFramed(BytesView source, TDeflateLevel level, TFramingKind framing) {
  Bytes packed;
  Bytes trailer;
  if (framing == TFramingKind::gzip) {
    packed = GzipHeader(level);
    trailer = IntToLittleEndianBytes(StreamCrc32(source), 4) + IntToLittleEndianBytes(std::ssize(source), 4);
  } else if (framing == TFramingKind::zlib) {
    packed = IntToLittleEndianBytes(kZlibSignature, kZlibHeaderSize);
    trailer = IntToBigEndianBytes(StreamAdler32(source), 4);
  }
  DeflateToStream(source, packed, level);
  packed += trailer;
  return packed;
}

Bytes GZipBytes(BytesView data) { return CompressStreamFramed(data, TDeflateLevel::standard, TFramingKind::gzip); }

TCompressionKind DetectCompression(BytesView data) {
  const uint32_t start = LittleEndianAt(data, 0, 4);
  const auto hasBitsOf = [start](uint32_t signature) { return (start & signature) == signature; };
  if (hasBitsOf(kGzipSignature)) return TCompressionKind::gzip;
  if (hasBitsOf(kZlibSignature)) return TCompressionKind::zlib;
  if (hasBitsOf(kZipSignature)) return TCompressionKind::zip;
  return TCompressionKind::unknown;
}

Unpacked InflateFromStream(BytesView source, size_t offset) {
  size_t budget = kMaxUnpackedSize;
  return Inflate(source, offset, budget);
}

Unpacked DecompressStreamDetect(BytesView source) {
  size_t budget = kMaxUnpackedSize;
  return InflateDetected(source, budget);
}

Bytes UnzipFirstEntry(BytesView archive) {
  size_t budget = kMaxUnpackedSize;
  return UnzipFirst(archive, budget);
}

Unpacked UnpackStream(BytesView source) {
  size_t budget = kMaxUnpackedSize;
  return Unpack(source, budget);
}

Bytes UnpackBytes(BytesView data) {
  size_t budget = kMaxUnpackedSize;
  return UnpackBytes(data, budget);
}

Bytes UnpackBytes(BytesView data, size_t& budget) {
  Unpacked result = Unpack(data, budget);
  if (!result.complete) throw ECompressionError(kCutShort);
  // A stream of an unknown kind has had its trailer checked by zlib.
  if (!result.verified && DetectCompression(data) != TCompressionKind::unknown) throw ECompressionError(kBadChecksum);
  return std::move(result.data);
}

uint16_t StreamCrc16(BytesView data) {
  constexpr unsigned kReflectedPolynomial = 0x8408;
  unsigned crc = 0xFFFF;
  for (const char byte : data) {
    crc ^= static_cast<uint8_t>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? crc >> 1 ^ kReflectedPolynomial : crc >> 1;
  }
  return static_cast<uint16_t>(crc);
}

uint32_t StreamCrc32(BytesView data) { return static_cast<uint32_t>(crc32_z(0, UnsignedData(data), data.size())); }

uint32_t StreamAdler32(BytesView data, uint32_t seed) {
  return data.empty() ? seed : static_cast<uint32_t>(adler32_z(seed, UnsignedData(data), data.size()));
}

}  // namespace orsel
