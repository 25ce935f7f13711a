/*
 * Moves single values between the model and INI text, in a direction fixed when the root section
 * is made. Opening a section while reading picks its name and loads its keys, which the typed
 * fields then look up and convert. While writing, opening only composes the name, and the fields
 * end in Write, which appends to the output shared by all sections. A header is emitted whenever
 * the section name differs from the last one written, so a caller must finish a section's own keys
 * before writing to another, or the header appears twice.
 */
#include "fiscal/ini/ini_section.h"

#include <fmt/format.h>

#include <algorithm>

#include "fiscal/nfe_exception.h"
#include "foundation/date_text.h"
#include "foundation/ini_file.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace orsel {
namespace {

// True if a backslash and x are followed by two hex digits: \x0A counts, \xZZ does not. The search
// goes on after a miss, since a real escape may come later in the text.
bool HoldsHexEscape(std::string_view text) {
  for (size_t hit = text.find("\\x"); hit != text.npos; hit = text.find("\\x", hit + 2)) {
    if (hit + 4 <= text.size() && AllHexDigits(text.substr(hit + 2, 2))) return true;
  }
  return false;
}

// A line break, plain or as an escape that reading decodes, would end the value and let the rest pass for keys.
std::string AsOneLine(std::string_view value) {
  if (Trim(value).empty()) return {};
  const std::string line = NormalizeLineBreaks(value, ";");
  // Text without a real escape stays as it is. With one, the backslash of every \x in the line is
  // replaced, so that none of them is decoded on reading.
  return HoldsHexEscape(line) ? ReplaceAll(line, "\\x", std::string(kEscapedBackslash) + "x") : line;
}

}  // namespace

// Reading takes the first name that exists. If none does, the last one tried remains as the name
// and its keys are loaded all the same, which gives a section without keys instead of an error.
IniSection IniSection::Open(const IniNames& names, std::string numbers) const {
  IniSection section(FSource, FOutput);
  if (Reading()) {
    for (const char* name : names) {
      section.FName = name + numbers;
      if (section.Exists()) break;
    }
    section.FKeys = FSource->Section(section.FName);
  } else {
    section.FName.append(names.Written()).append(numbers);
  }
  section.FNumbers = std::move(numbers);
  return section;
}

IniSection IniSection::OpenEntry(const IniNames& names, int number) const {
  // The limit keeps each number at three digits, on which the composed names rely. The reading
  // loop in List stops at the limit itself, so this is raised only while writing.
  if (number > kMostEntries) {
    throw EVuroNFeException(fmt::format("NFe Inconsistente para gerar INI. Mais de {} seções {}{}.", kMostEntries,
                                        names.Written(), FNumbers));
  }
  // The new number goes behind the inherited ones: inside item 002, entry 1 gets the numbers
  // 002001.
  IniSection section = Open(names, fmt::format("{}{:03}", FNumbers, number));
  section.FNumber = number;
  return section;
}

bool IniSection::Exists() const { return Reading() && FSource->SectionExists(FName); }

std::optional<std::string_view> IniSection::Find(std::string_view key) const { return FKeys.Find(FName, key); }

std::string_view IniSection::Text(const IniNames& keys, std::string_view fallback) const {
  // Each name that is present replaces the result so far, even with empty text: nNF=5 followed by
  // an empty Numero gives empty text, not 5.
  for (const char* key : keys) fallback = Find(key).value_or(fallback);
  return fallback;
}

bool IniSection::Has(const IniNames& keys) const {
  // Only the text that Text settles on is judged, unlike HasAnyText, which looks at each name by
  // itself.
  const std::string_view text = Text(keys);
  return !text.empty() && text != kIniEndMark;
}

bool IniSection::HasAnyText(const IniNames& keys) const {
  return std::any_of(keys.begin(), keys.end(), [this](const char* key) { return !Text(key).empty(); });
}

Currency IniSection::Amount(const IniNames& keys, Currency fallback) const {
  // An unreadable amount keeps what an earlier name gave: qCom=2 with Quantidade=abc yields 2.
  // Text would have returned abc.
  for (const char* key : keys) fallback = Currency::TryParse(Text(key)).value_or(fallback);
  return fallback;
}

void IniSection::Field(const IniNames& keys, std::string& value, std::string_view fallback) const {
  if (!Reading()) return Write(keys.Written(), value);
  value = Text(keys, fallback);
}

void IniSection::Field(const IniNames& keys, int& value, int fallback) const {
  if (!Reading()) return Write(keys.Written(), std::to_string(value));
  value = fallback;
  for (const char* key : keys) value = FKeys.ReadInteger(FName, key, value);
}

void IniSection::Field(const IniNames& keys, Currency& value, Currency fallback) const {
  if (!Reading()) return Write(keys.Written(), FormatFloat(value, {}));
  value = Amount(keys, fallback);
}

void IniSection::Field(const IniNames& keys, double& value, double fallback) const {
  if (!Reading()) return Write(keys.Written(), FormatFloat(value, {}));
  value = fallback;
  for (const char* key : keys) value = TextToFloatOr(Text(key), value);
}

void IniSection::Field(const IniNames& keys, DateTime& value) const {
  if (!Reading()) return Write(keys.Written(), DateTimeToText(value));
  value = TextToDateTimeAnySeparator(Text(keys));
}

void IniSection::Date(const IniNames& keys, DateTime& value) const {
  if (!Reading()) return Write(keys.Written(), DateToText(value));
  Field(keys, value);
}

void IniSection::StrictInteger(const IniNames& keys, int& value) const {
  if (!Reading()) return Field(keys, value);
  value = TextToInt(Text(keys));
}

void IniSection::FieldIfGiven(const IniNames& keys, std::string& value) const {
  if (!Reading() || HasAnyText(keys)) Field(keys, value);
}

void IniSection::Write(std::string_view key, std::string_view value) const {
  if (Reading()) return;
  std::string& text = FOutput->text;
  // The header waits for the first key, so a section that is opened but gets no key leaves no
  // trace in the output.
  if (FOutput->openSection != FName) {
    FOutput->openSection = FName;
    text.append("[").append(FName).append("]").append(kCrLf);
  }
  text.append(key).append("=").append(AsOneLine(value)).append(kCrLf);
}

IniSection::EntryTest WhileHas(IniNames keys) {
  // The names are captured by value because the test is called after this function has returned.
  return [keys](const IniSection& section) { return section.Has(keys); };
}

IniSection::EntryTest WhileNotEmpty(IniNames keys) {
  return [keys](const IniSection& section) { return !section.Text(keys).empty(); };
}

}  // namespace orsel
