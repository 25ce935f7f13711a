#include "foundation/text.h"

#include <algorithm>

#include "platform/code_page.h"
#include "platform/unicode.h"

namespace orsel {
namespace {

constexpr bool IsTrimmed(char c) { return static_cast<uint8_t>(c) <= ' '; }
constexpr int Utf16Units(char32_t c) { return c < 0x10000 ? 1 : 2; }
constexpr bool SameLetter(char a, char b) { return AsciiUpper(a) == AsciiUpper(b); }

std::string Repeated(char fill, int64_t count) { return std::string(std::max<int64_t>(count, 0), fill); }

template <class Predicate>
std::string Filtered(std::string_view text, Predicate keep) {
  std::string result;
  std::copy_if(text.begin(), text.end(), std::back_inserter(result), keep);
  return result;
}

template <class Search>
std::string Replaced(std::string_view text, std::string_view from, std::string_view to, Search find) {
  if (from.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  for (size_t hit = find(text); hit != text.npos; hit = find(text)) {
    result.append(text.substr(0, hit)).append(to);
    text.remove_prefix(hit + from.size());
  }
  result += text;
  return result;
}

template <class Mapping>
std::string Mapped(std::string_view text, Mapping map) {
  std::string result(text);
  for (char& c : result) c = map(c);
  return result;
}

// In UTF-8 the Latin-1 letters are C3 and a second byte, which is 0x20 higher in lower case. The signs × and ÷ stand
// among them.
std::string WithAccentsShifted(std::string text, uint8_t first, int shift) {
  for (size_t i = 1; i < text.size(); ++i) {
    const int index = static_cast<uint8_t>(text[i]) - first;
    if (text[i - 1] == '\xC3' && index >= 0 && index <= 0x1E && index != 0x17) text[i] += shift;
  }
  return text;
}

// The item that starts at `offset`, which is left on the delimiter after it or at the end.
std::string ReadListItem(std::string_view text, size_t& offset, char delimiter, char quote) {
  std::string item;
  if (offset < text.size() && text[offset] == quote) {
    for (++offset; offset < text.size(); ++offset) {
      if (text[offset] == quote && (++offset == text.size() || text[offset] != quote)) break;
      item += text[offset];
    }
  }
  const size_t end = std::min(text.find(delimiter, offset), text.size());
  item += text.substr(offset, end - offset);
  offset = end;
  return item;
}

}  // namespace

bool AllDigits(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), IsDecimalDigit); }

bool AllHexDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsHexDigit); }

bool AllBinaryDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsBinaryDigit); }

bool LooksLikeBase64(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) return false;
  for (int padding = 0; padding < 2 && text.ends_with('='); ++padding) text.remove_suffix(1);
  return std::all_of(text.begin(), text.end(), IsBase64Char);
}

int NativeLength(std::string_view text) {
  if (IsAscii(text)) return static_cast<int>(text.size());
  int length = 0;
  for (size_t offset = 0; offset < text.size();) length += Utf16Units(NextCodePoint(text, offset));
  return length;
}

std::string_view LeftChars(std::string_view text, int count) {
  if (count <= 0) return text.substr(0, 0);
  if (const std::string_view start = text.substr(0, count); IsAscii(start)) return start;
  size_t end = 0;
  for (size_t next = 0; next < text.size(); end = next) {
    count -= Utf16Units(NextCodePoint(text, next));
    if (count < 0) break;
  }
  return text.substr(0, end);
}

std::string_view RightChars(std::string_view text, int count) {
  size_t start = 0;
  for (int length = NativeLength(text); length > std::max(count, 0);) length -= Utf16Units(NextCodePoint(text, start));
  return text.substr(start);
}

std::string_view MidChars(std::string_view text, int position, int count) {
  return LeftChars(text.substr(LeftChars(text, std::max(position, 1) - 1).size()), count);
}

std::string_view Trim(std::string_view text) { return TrimRight(TrimLeft(text)); }

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsTrimmed(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && IsTrimmed(text.back())) text.remove_suffix(1);
  return text;
}

std::string FillRight(std::string_view text, int width, char fill) {
  text = LeftChars(text, width);
  return std::string(text) + Repeated(fill, width - NativeLength(text));
}

std::string FillLeft(std::string_view text, int width, char fill) {
  text = LeftChars(text, width);
  return Repeated(fill, width - NativeLength(text)).append(text);
}

std::string FillCenter(std::string_view text, int width, char fill) {
  return FillRight(Repeated(fill, (int64_t{width} - NativeLength(text)) / 2).append(text), width, fill);
}

std::string ZeroFillLeft(std::string_view text, int width) { return FillLeft(Trim(text), width, '0'); }

std::string IntToZeroFilled(int64_t value, int width) { return ZeroFillLeft(std::to_string(value), width); }

std::string DropLeadingZeros(std::string_view text) {
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  return std::string(text);
}

std::string SpacesOf(int count) { return Repeated(' ', count); }

std::string DefaultIfBlank(std::string_view text, std::string_view fallback, bool trimFirst) {
  return std::string((trimFirst ? Trim(text) : text).empty() ? fallback : text);
}

std::string DigitsOnly(std::string_view text) { return Filtered(text, IsDecimalDigit); }

std::string LettersAndDigitsOnly(std::string_view text) { return Filtered(text, IsAsciiLetterOrDigit); }

std::string CharsInSetOnly(std::string_view text, std::string_view set) {
  std::string result;
  for (size_t offset = 0; offset < text.size();) {
    const size_t start = offset;
    NextCodePoint(text, offset);
    if (const std::string_view character = text.substr(start, offset - start); Contains(set, character)) {
      result += character;
    }
  }
  return result;
}

std::string UpperCase(std::string_view text) {
  return Mapped(text, [](char c) { return AsciiUpper(c); });
}

std::string LowerCase(std::string_view text) {
  return Mapped(text, [](char c) { return AsciiLower(c); });
}

std::string UpperCaseAccented(std::string_view text) { return WithAccentsShifted(UpperCase(text), 0xA0, -0x20); }

std::string LowerCaseAccented(std::string_view text) { return WithAccentsShifted(LowerCase(text), 0x80, 0x20); }

uint8_t AccentedByteToAscii(uint8_t byte) {
  constexpr std::string_view kFrom192 = "AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbBaaaaaaaceeeeiiiionooooo/0uuuuyby";
  static_assert(kFrom192.size() == 64);
  return byte < 192 ? byte : kFrom192[byte - 192];
}

std::string StripAccents(std::string_view text) {
  return Mapped(ToAnsi(text), [](char byte) {
    const uint8_t c = AccentedByteToAscii(byte);
    return (c >= ' ' && c <= '~') || c == '\b' || c == '\n' || c == '\r' ? static_cast<char>(c) : ' ';
  });
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return SameLetter(x, y); });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

bool ContainsNoCase(std::string_view text, std::string_view part) { return FindNoCase(text, part) != text.npos; }

size_t FindNoCase(std::string_view text, std::string_view part, size_t offset) {
  if (part.empty()) return text.find(part, offset);
  // Most searches are for a tag, whose first character has no case and can be found at memchr's speed.
  const bool firstIsExact = !IsAsciiLetter(part.front());
  for (; offset < text.size() && text.size() - offset >= part.size(); ++offset) {
    if (firstIsExact && (offset = text.find(part.front(), offset)) == text.npos) break;
    if (StartsWithNoCase(text.substr(offset), part)) return offset;
  }
  return text.npos;
}

int CountOccurrences(std::string_view text, std::string_view part) {
  if (part.empty()) return 0;
  int count = 0;
  for (size_t hit = text.find(part); hit != text.npos; hit = text.find(part, hit + 1)) ++count;
  return count;
}

size_t LastPosAnsi(BytesView part, BytesView data) {
  const size_t hit = part.empty() ? data.npos : data.rfind(part);
  return hit == data.npos ? 0 : hit + 1;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  return Replaced(text, from, to, [&](std::string_view rest) { return rest.find(from); });
}

std::string ReplaceAllNoCase(std::string_view text, std::string_view from, std::string_view to) {
  return Replaced(text, from, to, [&](std::string_view rest) { return FindNoCase(rest, from); });
}

std::string ReplaceFirst(std::string_view text, std::string_view from, std::string_view to) {
  std::string result(text);
  if (const size_t hit = text.find(from); !from.empty() && hit != text.npos) result.replace(hit, from.size(), to);
  return result;
}

std::string RemoveAllOccurrences(std::string_view part, std::string_view text) { return ReplaceAll(text, part, {}); }

std::string NormalizeLineBreaks(std::string_view text, std::string_view separator) {
  if (Trim(text).empty()) return std::string(text);
  std::string result = ReplaceAll(text, kCrLf, "\n");
  if (Contains(result, "\r")) std::replace(result.begin(), result.end(), '\r', '\n');
  return Contains(result, "\n") ? ReplaceAll(result, "\n", separator) : std::move(result);
}

std::vector<std::string_view> Split(std::string_view text, char delimiter) {
  std::vector<std::string_view> pieces;
  if (text.empty()) return pieces;
  for (size_t end = text.find(delimiter); end != text.npos; end = text.find(delimiter)) {
    pieces.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  pieces.push_back(text);
  return pieces;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  ForEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::string Join(std::span<const std::string> items, std::string_view separator) {
  std::string result;
  for (const std::string& item : items) {
    if (&item != items.data()) result += separator;
    result += item;
  }
  return result;
}

std::string JoinLines(std::span<const std::string> lines) { return lines.empty() ? "" : Join(lines, kCrLf) + kCrLf; }

char DetectListDelimiter(std::string_view text, std::string_view candidates) {
  const size_t found = candidates.find_first_of(text);
  return found == candidates.npos ? ' ' : candidates[found];
}

int SplitIntoList(std::string_view text, char delimiter, std::vector<std::string>& list, char quote) {
  int count = 0;
  for (size_t offset = 0; !text.empty() && offset <= text.size(); ++offset, ++count) {
    list.push_back(ReadListItem(text, offset, delimiter, quote));
  }
  return count;
}

std::optional<TagMatch> NextTagFrom(std::string_view text, size_t offset) {
  const size_t close = text.find('>', text.find('<', offset));
  if (close == text.npos) return std::nullopt;
  const size_t open = text.rfind('<', close);
  return TagMatch{LowerCase(text.substr(open, close + 1 - open)), open};
}

std::string StripTags(std::string_view text) {
  std::string result;
  while (const auto match = NextTagFrom(text, 0)) {
    result += text.substr(0, match->offset);
    text.remove_prefix(match->offset + match->tag.size());
  }
  result += text;
  return result;
}

}  // namespace orsel
