/*
 * Converts between UTF-8, UTF-16 and code points, and checks text for ASCII or valid UTF-8.
 * Decoding does not fail: a byte that starts no valid sequence comes out as a code point of the
 * same value, and reading goes on at the next byte. The validity check relies on that one-byte
 * step. Encoding replaces surrogates and values past the Unicode range with U+FFFD.
 */
#include "platform/unicode.h"

#include <cstdint>
#include <cstring>

namespace orsel {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;

constexpr bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The offset of the first byte from `offset` on that is not ASCII, or the text's size. Nearly all fiscal text is
// ASCII, so this looks at eight bytes at a time.
size_t SkipAscii(std::string_view text, size_t offset) {
  for (uint64_t word = 0; offset + sizeof word <= text.size(); offset += sizeof word) {
    std::memcpy(&word, text.data() + offset, sizeof word);
    // The mask tests the top bit of all eight bytes at once. The loop below then finds the exact
    // byte, and also covers a tail of fewer than eight.
    if (word & 0x8080808080808080) break;
  }
  while (offset < text.size() && static_cast<uint8_t>(text[offset]) < 0x80) ++offset;
  return offset;
}

}  // namespace

// `offset` must be less than the text's size. It ends up past the whole sequence, or just past the
// lead byte when the sequence is rejected.
char32_t NextCodePoint(std::string_view text, size_t& offset) {
  const auto lead = static_cast<uint8_t>(text[offset++]);
  // ASCII, stray trailing bytes and the leads 0xC0 and 0xC1, which could only start overlong
  // forms, all return here; leads above 0xF4 would pass U+10FFFF.
  if (lead < 0xC2 || lead > 0xF4) return lead;

  const size_t trailing = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  if (text.size() - offset < trailing) return lead;
  // The mask keeps the lead's payload bits. For C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 gives
  // U+00E9.
  char32_t codePoint = lead & (0x3F >> trailing);
  for (size_t i = 0; i < trailing; ++i) {
    const auto byte = static_cast<uint8_t>(text[offset + i]);
    if ((byte & 0xC0) != 0x80) return lead;
    codePoint = codePoint << 6 | (byte & 0x3F);
  }

  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms, such as E0 80 80 for 0, and encoded surrogates, such as ED A0 80.
  if (codePoint < kSmallest[trailing] || codePoint > kLastCodePoint || IsSurrogate(codePoint)) return lead;
  offset += trailing;
  return codePoint;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
  if (codePoint > kLastCodePoint || IsSurrogate(codePoint)) codePoint = kReplacement;
  const int trailing = codePoint < 0x80 ? 0 : codePoint < 0x800 ? 1 : codePoint < 0x10000 ? 2 : 3;
  constexpr uint8_t kLeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
  // U+20AC has two trailing bytes: 0xE0 | 2 gives E2, then the loop adds 82 and AC.
  text += static_cast<char>(kLeadMarks[trailing] | codePoint >> (6 * trailing));
  for (int i = trailing - 1; i >= 0; --i) text += static_cast<char>(0x80 | (codePoint >> (6 * i) & 0x3F));
}

bool IsAscii(std::string_view text) { return SkipAscii(text, 0) == text.size(); }

bool IsValidUtf8(std::string_view bytes) {
  for (size_t offset = SkipAscii(bytes, 0); offset < bytes.size(); offset = SkipAscii(bytes, offset)) {
    const size_t start = offset;
    NextCodePoint(bytes, offset);
    // SkipAscii stopped at a non-ASCII byte, and a valid sequence from there takes at least two,
    // so a step of one means rejection.
    if (offset == start + 1) return false;
  }
  return true;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string result;
  result.reserve(text.size());
  for (size_t offset = 0; offset < text.size();) {
    const char32_t c = NextCodePoint(text, offset);
    if (c < 0x10000) {
      result += static_cast<char16_t>(c);
    } else {
      // U+1F600 becomes D83D DE00: 0xF600 >> 10 is 0x3D, and the low ten bits are 0x200.
      result += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      result += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
  }
  return result;
}

std::string FromUtf16(std::u16string_view text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // A high surrogate without a low one after it stays as it is, and AppendUtf8 turns it into
    // U+FFFD. A pair uses up two units through ++i.
    if ((c & 0xFC00) == 0xD800 && i + 1 < text.size() && (text[i + 1] & 0xFC00) == 0xDC00) {
      c = 0x10000 + ((c & 0x3FF) << 10 | (text[++i] & 0x3FF));
    }
    AppendUtf8(result, c);
  }
  return result;
}

}  // namespace orsel
