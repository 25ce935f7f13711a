// The fonts that every PDF reader has, Helvetica and Courier, and their measures in pixels.
#pragma once

#include <string>
#include <string_view>

#include "platform/page.h"

namespace orsel {

// They hold the characters of this code page, which a PDF calls by that name.
inline constexpr int kStandardFontCodePage = 1252;
inline constexpr char kStandardFontEncoding[] = "WinAnsiEncoding";

const char* StandardFontName(const Font& font);

// The text as it can be drawn: a control character becomes a space, and one that the fonts lack "?".
std::string DrawableText(std::string_view text);

// Of the text as it is drawn.
double TextWidth(std::string_view text, const Font& font);
double LineHeight(const Font& font);
// From the top of a line to its baseline.
double Ascent(const Font& font);

}  // namespace orsel
