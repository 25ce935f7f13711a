// Pictures in the monochrome forms that POS printers take. Failures raise EVuroImage.
//
// A raster holds row after row from the top, eight dots a byte, the leftmost in the highest bit, each row padded to
// whole bytes; a 1 is a printed dot. ASCII art has one line for each row and "1" for a printed dot. A column slice is a
// horizontal band: for each column, the width rounded up to a multiple of 8, its dots from the top in whole bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "danfe/picture.h"
#include "platform/bytes.h"

namespace orsel {

struct Raster {
  Bytes dots;
  int width = 0;
  int height = 0;

  bool operator==(const Raster&) const = default;
};

constexpr int BytesForDots(int dots) { return dots / 8 + (dots % 8 > 0 ? 1 : 0); }

// Whether the file is a BMP and, with `checkMono`, one of a single bit for each pixel.
bool IsMonochromeBmp(BytesView file, bool checkMono = true);
// The width is rounded up to a multiple of 8. Such a file usually stores black as 0, hence `invert`.
Raster MonochromeBmpToRaster(BytesView file, bool invert);

// With `invert` a pixel prints when its luminance is at most the threshold, otherwise when it is above.
Raster BitmapToRaster(const Picture& picture, bool invert, uint8_t threshold);

// Lines include the padding dots; an incomplete last row is dropped.
std::vector<std::string> RasterStrToAscII(BytesView dots, int width, bool invert);
// The first line gives the width; the others are padded or cut to it. Raises when nearly all would be padding
// and the width is beyond any printer's.
Raster AsciiArtToRaster(std::span<const std::string> art);

// Slices of `sliceBytes` for each column, the last one padded; 0 gives one slice for the whole height.
std::vector<Bytes> RasterToColumnSlices(BytesView dots, int width, int sliceBytes);
std::vector<Bytes> AsciiArtToColumnSlices(std::span<const std::string> art, int sliceBytes);

struct Rgb {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
};

// From 0x00BBGGRR.
constexpr Rgb SplitColorRGB(uint32_t color) {
  return {static_cast<uint8_t>(color), static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color >> 16)};
}

}  // namespace orsel
