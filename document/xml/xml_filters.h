// Values on their way into and out of the fiscal XML: texts, date-times and zero-padded numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/date_time.h"

namespace orsel {

struct XmlTextFilter {
  bool collapseSpaces = true;
  bool stripAccents = true;
  bool replaceLineBreaks = true;
  std::string_view separator = ";";  // in place of each line break
};

// The value as an element's content: without the characters that XML forbids, reduced to the ANSI code page (the
// layouts allow only Latin-1), escaped, trimmed.
std::string FilterXmlText(std::string_view text, const XmlTextFilter& filter = {});
// The same, without a temporary for text that needs no change.
void AppendFilteredXmlText(std::string& xml, std::string_view text, const XmlTextFilter& filter);

// Decodes the five predefined entities and numeric character references, once, and trims. Raises EConvertError for an
// "&#x" that is not followed by a hexadecimal number.
std::string XmlTextDecode(std::string_view text);

// Both raise EConvertError for text that is not hexadecimal.
int32_t HexToInt(std::string_view text);
std::string HexPairsToChars(std::string_view text);  // one character for each pair of digits

// "2024-01-31T08:00:00", and the same followed by an offset such as "-03:00".
std::string DateTimeToXmlText(DateTime value);
std::string DateTimeToXmlTextTZ(std::string_view offset, DateTime value);

// A number that is too long keeps its LAST `width` characters.
std::string IntToZeroPadded(int64_t value, int width);
// A street number, trimmed. With `adjust`, one or two digits alone are padded to three.
std::string AdjustNroTag(bool adjust, std::string_view text);

// Whether the text begins with an item of a list such as "|one|two|", or holds one behind a "|".
bool StartsWithListItem(std::string_view text, std::string_view list);
// Positions count from 1, and 0 means that there is no occurrence. An empty part never occurs.
size_t PosFrom(std::string_view part, std::string_view text, size_t position = 1);

}  // namespace orsel
