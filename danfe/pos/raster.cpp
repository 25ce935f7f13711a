/*
 * Converts pictures into dots for a printer: rows packed eight dots to a byte, highest bit first,
 * a set bit being a printed dot. BMP files, RGB pictures and text of 0 and 1 all pass through
 * MakeRaster, which asks a callback about each dot. RasterToColumnSlices regroups such rows into
 * bands whose bytes run downwards. Unusable input raises EVuroImage.
 */
#include "danfe/pos/raster.h"

#include <fmt/format.h>

#include <algorithm>

namespace orsel {
namespace {

// Offsets of the fields of a BMP file's two headers.
constexpr size_t kPixelOffsetField = 10;
constexpr size_t kWidthField = 18;
constexpr size_t kHeightField = 22;
constexpr size_t kPlanesField = 26;
constexpr size_t kBitsPerPixelField = 28;

// A little-endian number; bytes beyond the file count as 0.
uint32_t Field(BytesView file, size_t offset, size_t size) {
  uint32_t value = 0;
  // Read as unsigned, so that bytes from 128 up do not turn negative. The hex bytes 80 01 give
  // 0x180, or 384.
  for (size_t i = 0; i < size && offset + i < file.size(); ++i)
    value |= uint32_t{UnsignedData(file)[offset + i]} << 8 * i;
  return value;
}

// Dots are counted from the highest bit of the byte at `start`.
bool DotAt(BytesView data, size_t start, size_t dot) { return (data[start + dot / 8] & 0x80 >> dot % 8) != 0; }
// Dot 10 lies in byte 1 under the mask 0x80 >> 2 = 0x20.
void SetDot(Bytes& data, size_t start, size_t dot) { data[start + dot / 8] |= static_cast<char>(0x80 >> dot % 8); }

// Dots start as 0 and the callback is asked only within the width, so padding bits at the end of a
// row stay blank.
template <class IsPrinted>
Raster MakeRaster(int width, int height, IsPrinted isPrinted) {
  const size_t rowBytes = BytesForDots(width);
  Raster raster{Bytes(rowBytes * height, '\0'), width, height};
  for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
    for (size_t x = 0; x < static_cast<size_t>(width); ++x) {
      if (isPrinted(x, y)) SetDot(raster.dots, y * rowBytes, x);
    }
  }
  return raster;
}

// Callers divide by the result, so a width below 1 must not get through.
size_t RowBytes(int width) {
  if (width < 1) throw EVuroImage("RasterStrToAscII: AWidth é obrigatório");
  return BytesForDots(width);
}

}  // namespace

bool IsMonochromeBmp(BytesView file, bool checkMono) {
  if (!file.starts_with("BM")) return false;
  return !checkMono || (Field(file, kPlanesField, 2) == 1 && Field(file, kBitsPerPixelField, 2) == 1);
}

Raster MonochromeBmpToRaster(BytesView file, bool invert) {
  if (!IsMonochromeBmp(file)) throw EVuroImage("Imagem não é BMP Monocromática");
  const auto width = static_cast<int32_t>(Field(file, kWidthField, 4));
  const auto height = static_cast<int32_t>(Field(file, kHeightField, 4));
  // In BMP a negative height marks rows stored from the top down, which the reading below does not
  // handle.
  if (height <= 0) throw EVuroImage(fmt::format("Altura do Bitmap [{}] inválida", height));
  if (width <= 0 || width > INT32_MAX - 7) throw EVuroImage(fmt::format("Largura do Bitmap [{}] inválida", width));

  // Rows are stored from the bottom up, each padded to four bytes.
  const uint64_t start = Field(file, kPixelOffsetField, 4);
  // A width of 100 gives 131 / 32 * 4 = 16 bytes.
  const uint64_t stride = (static_cast<uint64_t>(width) + 31) / 32 * 4;
  // Must precede the reading, because DotAt checks no bounds.
  if (start + stride * height > file.size()) throw EVuroImage("Imagem BMP incompleta");

  Raster raster = MakeRaster(width, height, [&](size_t x, size_t y) {
    return DotAt(file, static_cast<size_t>(start + stride * (height - 1 - y)), x) != invert;
  });
  // Rounded up to whole bytes, so 100 becomes 104; the added dots are blank.
  raster.width = BytesForDots(width) * 8;
  return raster;
}

Raster BitmapToRaster(const Picture& picture, bool invert, uint8_t threshold) {
  return MakeRaster(picture.width, picture.height, [&](size_t x, size_t y) {
    const unsigned char* pixel = UnsignedData(picture.rgb) + (y * picture.width + x) * 3;
    // The weights add up to 100, which keeps the result within 0 to 255.
    const int luminance = (30 * pixel[0] + 59 * pixel[1] + 11 * pixel[2]) / 100;
    return (luminance > threshold) != invert;
  });
}

std::vector<std::string> RasterStrToAscII(BytesView dots, int width, bool invert) {
  const size_t rowBytes = RowBytes(width);
  // An incomplete last row is dropped.
  std::vector<std::string> art(dots.size() / rowBytes);
  for (size_t y = 0; y < art.size(); ++y) {
    for (size_t x = 0; x < rowBytes * 8; ++x) art[y] += DotAt(dots, y * rowBytes, x) != invert ? '1' : '0';
  }
  return art;
}

Raster AsciiArtToRaster(std::span<const std::string> art) {
  if (art.empty()) return {};
  // One endless line above many short ones would be padded to gigabytes. No printer is wider than this.
  constexpr uint64_t kDotsForEachCharacter = 1024;
  uint64_t characters = 0;
  for (const std::string& line : art) characters += line.size() + 1;
  if (uint64_t{art[0].size()} * art.size() > characters * kDotsForEachCharacter) {
    throw EVuroImage(fmt::format("Largura do Bitmap [{}] inválida", art[0].size()));
  }
  // The first line sets the width: longer lines are cut and shorter ones padded with blanks.
  return MakeRaster(static_cast<int>(art[0].size()), static_cast<int>(art.size()),
                    [&](size_t x, size_t y) { return x < art[y].size() && art[y][x] == '1'; });
}

std::vector<Bytes> RasterToColumnSlices(BytesView dots, int width, int sliceBytes) {
  const size_t rowBytes = RowBytes(width);
  const size_t height = dots.size() / rowBytes;
  // Without a slice size one slice spans the full height.
  const size_t columnBytes = sliceBytes > 0 ? sliceBytes : (height + 7) / 8;
  std::vector<Bytes> slices;
  for (size_t top = 0; top < height; top += columnBytes * 8) {
    Bytes& slice = slices.emplace_back(rowBytes * 8 * columnBytes, '\0');
    for (size_t y = top; y < std::min(height, top + columnBytes * 8); ++y) {
      for (size_t x = 0; x < rowBytes * 8; ++x) {
        // Each column fills columnBytes consecutive bytes. With 3 bytes, the dot at x 2, y 25
        // falls in the second slice, byte 6, mask 0x40.
        if (DotAt(dots, y * rowBytes, x)) SetDot(slice, x * columnBytes, y - top);
      }
    }
  }
  return slices;
}

std::vector<Bytes> AsciiArtToColumnSlices(std::span<const std::string> art, int sliceBytes) {
  const Raster raster = AsciiArtToRaster(art);
  // An empty first line gives width 0, which RowBytes would refuse.
  if (raster.width == 0) return {};
  return RasterToColumnSlices(raster.dots, raster.width, sliceBytes);
}

}  // namespace orsel
