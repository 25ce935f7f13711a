// Conversion between text and the 8-bit code pages. A character that the code page lacks becomes "?": there is no
// best fit, which could turn harmless text into "<" or a control byte. NUL is a character like any other.
#pragma once

#include <string>
#include <string_view>

#include "platform/bytes.h"

namespace orsel {

// Windows code page numbers. Besides these three, 437, 850, 852, 860 and 1252 are known; any other raises
// std::invalid_argument.
inline constexpr int kCodePageAnsi = 0;
inline constexpr int kCodePageLatin1 = 28591;  // each byte is its own code point
inline constexpr int kCodePageUtf8 = 65001;

Bytes EncodeText(std::string_view text, int codePage);
std::string DecodeText(BytesView data, int codePage);

// "ANSI" is the system's code page on Windows, and elsewhere Windows-1252 with all 256 bytes mapped.
Bytes ToAnsi(std::string_view text);
std::string FromAnsi(BytesView data);

}  // namespace orsel
