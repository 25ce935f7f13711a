#include "foundation/text_layout.h"

#include <algorithm>

#include "foundation/encoding.h"
#include "foundation/text.h"
#include "platform/unicode.h"

namespace orsel {
namespace {

// How many characters of `rest` go on the next line.
size_t LineLength(std::u16string_view rest, size_t columns, char16_t breakChar) {
  const auto isBreak = [breakChar](char16_t c) { return c == '\n' || c == breakChar; };
  size_t length = columns;
  if (columns < rest.size()) {
    if (isBreak(rest[columns])) {
      ++length;
    } else {
      while (length > 1 && !isBreak(rest[length - 1])) --length;
      if (length == 1) length = columns;
    }
  }
  const std::u16string_view line = rest.substr(0, length);
  const size_t lineFeed = line.find('\n', 1);
  return lineFeed == line.npos ? line.size() : lineFeed + 1;
}

std::u16string Wrap(std::u16string_view rest, size_t columns, char16_t breakChar) {
  std::u16string result;
  while (!rest.empty()) {
    size_t taken = LineLength(rest, columns, breakChar);
    result += rest.substr(0, taken);
    for (; taken < rest.size() && (rest[taken] == '\n' || rest[taken] == breakChar); ++taken) {
      if (rest[taken] == '\n') result += u'\n';
    }
    if (taken < rest.size() && rest[taken - 1] != '\n') result += u'\n';
    rest.remove_prefix(taken);
  }
  return result;
}

}  // namespace

std::string WrapLines(std::string_view text, int columns, char breakChar) {
  std::string lines = ReplaceAll(NativeViaAnsi(text), kCrLf, "\n");
  if (columns > 0) lines = FromUtf16(Wrap(ToUtf16(lines), columns, static_cast<uint8_t>(breakChar)));
  return ReplaceAll(lines, "\n", kCrLf);
}

std::string JustifyAtSeparators(std::string_view text, int width, std::string_view separator, char fill,
                                bool trimFirst) {
  text = LeftChars(text, width);
  const int gaps = CountOccurrences(text, separator);
  if (gaps == 0) return FillRight(text, width, fill);
  // Separators that are the fill character stay to be widened, even spaces at the ends.
  if (trimFirst) {
    const auto isTrimmed = [&](char c) {
      return static_cast<uint8_t>(c) <= ' ' && !(c == fill && separator == std::string_view(&fill, 1));
    };
    while (!text.empty() && isTrimmed(text.front())) text.remove_prefix(1);
    while (!text.empty() && isTrimmed(text.back())) text.remove_suffix(1);
  }

  const int room = width + gaps - NativeLength(text);
  const int narrowGaps = gaps - room % gaps;
  std::string line;
  for (int gap = 0; gap < gaps; ++gap) {
    const size_t hit = text.find(separator);
    if (hit == text.npos) break;
    line.append(text.substr(0, hit)).append(room / gaps + (gap < narrowGaps ? 0 : 1), fill);
    text.remove_prefix(hit + separator.size());
  }
  line += text;
  return line;
}

}  // namespace orsel
