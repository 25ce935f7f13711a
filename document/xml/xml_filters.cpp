#include "document/xml/xml_filters.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <utility>

#include "foundation/encoding.h"
#include "foundation/errors.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "platform/unicode.h"

namespace orsel {
namespace {

constexpr std::pair<std::string_view, char> kEntities[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};

// Printable ASCII with nothing to escape, collapse or trim, as most values are.
bool PassesEveryFilter(std::string_view text) {
  char previous = ' ';
  for (const char c : text) {
    if (c < ' ' || c > '~' || c == '&' || c == '<' || c == '>' || c == '"' || c == '\'') return false;
    if (c == ' ' && previous == ' ') return false;
    previous = c;
  }
  return previous != ' ';
}

void AppendReferencedCharacter(std::string& text, uint32_t code) {
  const bool isCharacter = code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
  AppendUtf8(text, isCharacter ? code : U'\uFFFD');
}

// Decodes what the "&" at the start of `text` introduces and returns how many bytes that took.
size_t DecodeReference(std::string_view text, std::string& result) {
  for (const auto& [entity, character] : kEntities) {
    if (!text.starts_with(entity)) continue;
    result += character;
    return entity.size();
  }
  if (text.starts_with("&#x")) {
    const size_t end = std::min(text.find(';'), text.size());
    AppendReferencedCharacter(result, static_cast<uint32_t>(HexToInt(text.substr(3, end - 3))));
    return std::min(end + 1, text.size());
  }
  if (text.starts_with("&#")) {
    uint32_t code = 0;
    const auto [last, error] = std::from_chars(text.data() + 2, text.data() + text.size(), code);
    const auto end = static_cast<size_t>(last - text.data());
    if (error == std::errc() && text.substr(end).starts_with(';')) {
      AppendReferencedCharacter(result, code);
      return end + 1;
    }
  }
  result += '&';
  return 1;
}

}  // namespace

std::string FilterXmlText(std::string_view text, const XmlTextFilter& filter) {
  std::string allowed;
  if (HoldsNonXmlCharacters(text)) text = allowed = WithoutNonXmlCharacters(text);
  std::string result = EscapeXml(filter.stripAccents ? StripAccents(text) : NativeViaAnsi(text));
  if (filter.collapseSpaces) {
    result.erase(std::unique(result.begin(), result.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
                 result.end());
  }
  if (filter.replaceLineBreaks) result = NormalizeLineBreaks(result, filter.separator);
  return std::string(Trim(result));
}

void AppendFilteredXmlText(std::string& xml, std::string_view text, const XmlTextFilter& filter) {
  if (PassesEveryFilter(text)) {
    xml += text;
  } else {
    xml += FilterXmlText(text, filter);
  }
}

std::string XmlTextDecode(std::string_view text) {
  if (!Contains(text, "&")) return std::string(Trim(text));
  std::string result;
  for (size_t at = text.find('&'); at != text.npos; at = text.find('&')) {
    result += text.substr(0, at);
    text.remove_prefix(at + DecodeReference(text.substr(at), result));
  }
  result += text;
  return std::string(Trim(result));
}

int32_t HexToInt(std::string_view text) {
  uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value, 16);
  if (error != std::errc() || last != end) throw EConvertError(fmt::format("'{}' is not a valid integer value", text));
  return static_cast<int32_t>(value);
}

std::string HexPairsToChars(std::string_view text) {
  std::string result;
  for (size_t at = 0; at < text.size(); at += 2)
    AppendUtf8(result, static_cast<char32_t>(HexToInt(text.substr(at, 2))));
  return result;
}

std::string DateTimeToXmlText(DateTime value) {
  const DateTimeParts at = value.Parts();
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", at.year, at.month, at.day, at.hour, at.minute, at.second);
}

std::string DateTimeToXmlTextTZ(std::string_view offset, DateTime value) {
  return DateTimeToXmlText(value).append(offset);
}

std::string IntToZeroPadded(int64_t value, int width) {
  return FillLeft(RightChars(std::to_string(value), width), width, '0');
}

std::string AdjustNroTag(bool adjust, std::string_view text) {
  text = Trim(text);
  return adjust && text.size() < 3 && AllDigits(text) ? FillLeft(text, 3, '0') : std::string(text);
}

bool StartsWithListItem(std::string_view text, std::string_view list) {
  while (!text.empty()) {
    // Only an item with the same first character can match, so the others are never measured.
    for (size_t at = list.find(text.front()); at != list.npos; at = list.find(text.front(), at + 1)) {
      if (at > 0 && list[at - 1] != '|') continue;
      const std::string_view item = list.substr(at, list.find('|', at) - at);
      if (!item.empty() && text.starts_with(item)) return true;
    }
    const size_t bar = text.find('|');
    if (bar == text.npos) break;
    text.remove_prefix(bar + 1);
  }
  return false;
}

size_t PosFrom(std::string_view part, std::string_view text, size_t position) {
  const size_t offset = part.empty() ? text.npos : text.find(part, position - 1);
  return offset == text.npos ? 0 : offset + 1;
}

}  // namespace orsel
