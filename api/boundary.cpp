/*
 * Converts the host's C strings to the library's text, numbers and dates, and stores results in
 * buffers owned by State(), so that a returned pointer stays readable after the call until the
 * next result of that width.
 */
#include "api/boundary.h"

#include <fmt/format.h>

#include "foundation/date_text.h"
#include "foundation/encoding.h"
#include "foundation/numbers.h"
#include "platform/unicode.h"

namespace orsel::api {

std::string Text(const char* argument) { return argument ? FromAnsi(argument) : std::string(); }

std::string XmlText(const char* argument) { return argument ? DecodeXmlFile(argument) : std::string(); }

int32_t Integer(const char* argument) { return TextToInt(Text(argument)); }

DateTime Date(const char* argument) { return TextToDateTime(Text(argument)); }

OrselText WideResult(std::string_view text) {
  const std::u16string units = ToUtf16(text);
  std::vector<uint16_t>& result = State().wideResult;
  // The extra unit copies the terminating zero that c_str() guarantees; even an empty text yields
  // a readable pointer.
  result.assign(units.c_str(), units.c_str() + units.size() + 1);
  return result.data();
}

const char* AnsiResult(std::string_view text) { return (State().ansiResult = ToAnsi(text)).c_str(); }

std::string XmlField(std::string_view xml) { return FromAnsi(xml); }

std::string Record(std::initializer_list<std::string_view> fields) { return fmt::to_string(fmt::join(fields, "|")); }

}  // namespace orsel::api
