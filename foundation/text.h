// Measuring, cutting, padding, filtering and searching text.
//
// Text is UTF-8. Widths and counts are in characters (UTF-16 units, as the hosts count them), never in bytes, and a
// cut never splits a character. An "offset" is a byte cursor for std::string_view::substr. Out-of-range widths and
// counts are clamped: nothing here raises. A returned view points into the argument.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"

namespace orsel {

// The line break of messages and of the files that the library writes, on every system.
inline constexpr char kCrLf[] = "\r\n";

// Character classes

constexpr bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiLetterOrDigit(char c) { return IsAsciiLetter(c) || IsDecimalDigit(c); }
constexpr bool IsHexDigit(char c) { return IsDecimalDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
constexpr bool IsBinaryDigit(char c) { return c == '0' || c == '1'; }
constexpr bool IsBase64Char(char c) { return IsAsciiLetterOrDigit(c) || c == '+' || c == '/'; }
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool AllDigits(std::string_view text);        // false when empty
bool AllHexDigits(std::string_view text);     // true when empty
bool AllBinaryDigits(std::string_view text);  // true when empty
bool LooksLikeBase64(std::string_view text);

// Empty, without trimming.
constexpr bool IsBlank(std::string_view text) { return text.empty(); }
constexpr bool IsNotBlank(std::string_view text) { return !text.empty(); }

// Measuring and cutting

int NativeLength(std::string_view text);
std::string_view LeftChars(std::string_view text, int count);
std::string_view RightChars(std::string_view text, int count);
// `count` characters from `position`, where the first character is position 1.
std::string_view MidChars(std::string_view text, int position, int count);

// Spaces and control characters (up to U+0020) are removed.
std::string_view Trim(std::string_view text);
std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);

// Padding. A text that is too long keeps its FIRST `width` characters, numbers included.

std::string FillRight(std::string_view text, int width, char fill = ' ');
std::string FillLeft(std::string_view text, int width, char fill = ' ');
std::string FillCenter(std::string_view text, int width, char fill = ' ');  // an odd remainder goes to the right
std::string ZeroFillLeft(std::string_view text, int width);                 // trims first
std::string IntToZeroFilled(int64_t value, int width);
inline std::string Int64ToZeroFilled(int64_t value, int width) { return IntToZeroFilled(value, width); }
std::string DropLeadingZeros(std::string_view text);  // the last character always stays
std::string SpacesOf(int count);
std::string DefaultIfBlank(std::string_view text, std::string_view fallback, bool trimFirst = true);

// Filters

std::string DigitsOnly(std::string_view text);
std::string LettersAndDigitsOnly(std::string_view text);
std::string CharsInSetOnly(std::string_view text, std::string_view set);

// Only a-z and A-Z change.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
// The accented letters of Latin-1 change too.
std::string UpperCaseAccented(std::string_view text);
std::string LowerCaseAccented(std::string_view text);

// ASCII only: accented letters lose their accents, other characters of the ANSI code page become spaces, and those
// outside it "?". Backspace, LF and CR stay.
std::string StripAccents(std::string_view text);
uint8_t AccentedByteToAscii(uint8_t byte);

// Searching and replacing. "NoCase" ignores the case of ASCII letters.

constexpr bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);
bool ContainsNoCase(std::string_view text, std::string_view part);
// The offset of the first match at or after `offset`, or npos.
size_t FindNoCase(std::string_view text, std::string_view part, size_t offset = 0);

// Overlapping occurrences count; an empty part never occurs.
int CountOccurrences(std::string_view text, std::string_view part);
// Position of the last occurrence, counting from 1; 0 when there is none.
size_t LastPosAnsi(BytesView part, BytesView data);

// One pass from the left; an empty `from` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string ReplaceAllNoCase(std::string_view text, std::string_view from, std::string_view to);
std::string ReplaceFirst(std::string_view text, std::string_view from, std::string_view to);
std::string RemoveAllOccurrences(std::string_view part, std::string_view text);

// CR LF, CR and LF each become `separator`. A text of white space alone is returned unchanged.
std::string NormalizeLineBreaks(std::string_view text, std::string_view separator);

// Splitting and joining

// Every piece between the delimiters, empty ones included; no pieces for an empty text.
std::vector<std::string_view> Split(std::string_view text, char delimiter);
// Lines end at CR LF, CR or LF. A final line break does not begin another line.
std::vector<std::string> SplitLines(std::string_view text);
// Hands each line of the text, as SplitLines cuts them, to `visit`, in place.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
  while (!text.empty()) {
    size_t end = 0;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    visit(text.substr(0, end));
    text.remove_prefix(end);
    if (!text.empty()) text.remove_prefix(text.starts_with(kCrLf) ? 2 : 1);
  }
}
std::string Join(std::span<const std::string> items, std::string_view separator);
// Every line followed by CR LF, the last one too.
std::string JoinLines(std::span<const std::string> lines);

// The first of the candidates that occurs in the text; a space when none does.
char DetectListDelimiter(std::string_view text, std::string_view candidates = ";,|");
// Appends the items to `list` and returns how many. An item that begins with `quote` may hold delimiters, and a
// doubled quote inside it stands for one.
int SplitIntoList(std::string_view text, char delimiter, std::vector<std::string>& list, char quote = '"');

// Tags

struct TagMatch {
  std::string tag;  // lower-cased, with its brackets; as long in bytes as it is in the text
  size_t offset;
};

// The next tag from `offset` on: it ends at the first ">" that follows a "<", and begins at the last "<" before that.
std::optional<TagMatch> NextTagFrom(std::string_view text, size_t offset);
std::string StripTags(std::string_view text);

}  // namespace orsel
