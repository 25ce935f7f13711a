// UTF-8 and UTF-16. Nothing here fails: a byte that is not part of valid UTF-8 reads as the Latin-1 character of that
// value, and an unpaired surrogate is written as U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orsel {

// Decodes the character at `offset`, which must be inside the text, and moves `offset` past it.
char32_t NextCodePoint(std::string_view text, size_t& offset);
void AppendUtf8(std::string& text, char32_t codePoint);

bool IsAscii(std::string_view text);
bool IsValidUtf8(std::string_view bytes);

std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view text);

}  // namespace orsel
