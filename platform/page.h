// A finished page as a list of things to draw, on white. Every output draws these and nothing else.
//
// Lengths are pixels of 1/96 inch, from the top left corner of the paper; font sizes are points. Nothing overlaps, so
// the order of drawing is free.
#pragma once

#include <string>
#include <vector>

#include "platform/bytes.h"

namespace orsel {

inline constexpr double kPixelsPerPoint = 96.0 / 72;
inline constexpr double kPixelsPerMillimetre = 96 / 25.4;

enum class Typeface {
  sans,  // with the widths of Helvetica and Arial
  mono,  // every character 0.6 em wide, as in Courier and Lucida Console
};

struct Font {
  Typeface face = Typeface::sans;
  double size = 7;
  bool bold = false;
  bool italic = false;
  bool red = false;  // otherwise black

  bool operator==(const Font&) const = default;
};

struct Box {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// One line, without control characters. Every space counts.
struct TextRun {
  double x = 0;
  double baseline = 0;
  double width = 0;  // as it was measured; an output whose font differs keeps within it
  Font font;
  std::string text;
};

struct Picture {
  int width = 0;
  int height = 0;
  Bytes rgb;  // red, green and blue of each pixel, row after row from the top
};

// Stretched to its box without smoothing, which would blur a QR code.
struct PlacedPicture {
  Box box;
  Picture picture;
};

struct Page {
  double width = 0;
  double height = 0;
  std::vector<TextRun> texts;
  std::vector<Box> rules;  // filled with black
  std::vector<PlacedPicture> pictures;
};

}  // namespace orsel
