/*
 * Measures text in the eight standard PDF fonts and reduces it to the characters they can draw.
 * Text is first encoded to the fonts' single-byte code page, undrawable codes are replaced, and
 * the widths of what remains are summed from a table that libharu fills at first use. Measuring
 * and DrawableText share the same replacement step, so a width belongs to the text as drawn.
 */
#include "danfe/report/standard_fonts.h"

#include <hpdf.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <new>
#include <type_traits>

#include "platform/code_page.h"
#include "platform/handle.h"

namespace orsel {
namespace {

// The order is tied to FontIndex, which adds 1 for bold, 2 for italic and 4 for mono: bold mono is
// 5, "Courier-Bold".
constexpr std::array kFontNames = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
                                   "Courier",   "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique"};

size_t FontIndex(const Font& font) {
  return (font.face == Typeface::mono ? 4 : 0) + (font.italic ? 2 : 0) + (font.bold ? 1 : 0);
}

// Thousandths of an em, by font and character code; 0 for a code without a glyph.
using WidthTable = std::array<std::array<uint16_t, 256>, kFontNames.size()>;

// Asks the library that draws them, so that measuring and drawing cannot disagree.
WidthTable LoadWidths() {
  const Handle<std::remove_pointer_t<HPDF_Doc>, HPDF_Free> document(HPDF_New(nullptr, nullptr));
  WidthTable widths{};
  for (size_t index = 0; index < kFontNames.size(); ++index) {
    const HPDF_Font font = document ? HPDF_GetFont(document.get(), kFontNames[index], kStandardFontEncoding) : nullptr;
    // With no error handler set, libharu reports a failure through a null result, so a missing
    // document and a missing font both end here.
    if (!font) throw std::bad_alloc();
    for (int code = ' '; code < 256; ++code) {
      const auto byte = static_cast<HPDF_BYTE>(code);
      widths[index][code] = static_cast<uint16_t>(HPDF_Font_TextWidth(font, &byte, 1).width);
    }
  }
  return widths;
}

const WidthTable& Widths() {
  // Built once, on the first call. If loading throws, the next call tries again.
  static const WidthTable widths = LoadWidths();
  return widths;
}

Bytes DrawableCodes(std::string_view text) {
  constexpr uint8_t kDelete = 0x7F;
  constexpr uint8_t kNoBreakSpace = 0xA0;
  // Helvetica's widths decide for all eight fonts, so the replaced text does not depend on the
  // font.
  const auto& widths = Widths().front();
  Bytes codes = EncodeText(text, kStandardFontCodePage);
  for (char& code : codes) {
    const auto byte = static_cast<uint8_t>(code);
    // Tested before the width, since control codes have width 0 in the table and would otherwise
    // become "?".
    if (byte < ' ' || byte == kDelete || byte == kNoBreakSpace) {
      code = ' ';
    } else if (widths[byte] == 0) {
      code = '?';
    }
  }
  return codes;
}

double Em(const Font& font) { return font.size * kPixelsPerPoint; }

}  // namespace

const char* StandardFontName(const Font& font) { return kFontNames[FontIndex(font)]; }

std::string DrawableText(std::string_view text) { return DecodeText(DrawableCodes(text), kStandardFontCodePage); }

double TextWidth(std::string_view text, const Font& font) {
  const auto& widths = Widths()[FontIndex(font)];
  int64_t thousandths = 0;
  for (const char code : DrawableCodes(text)) thousandths += widths[static_cast<uint8_t>(code)];
  // Codes adding up to 5000 thousandths, with an em of 10 pixels, measure 5000 * 10 / 1000 = 50
  // pixels. The sum stays in integers until here, so no rounding builds up over a long text.
  return static_cast<double>(thousandths) * Em(font) / 1000;
}

// Rounded up to whole pixels: an em of 9 gives 10.8, so 11.
double LineHeight(const Font& font) { return std::ceil(1.2 * Em(font)); }

// High enough for an accent on a capital.
double Ascent(const Font& font) { return 0.96 * Em(font); }

}  // namespace orsel
