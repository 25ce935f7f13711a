#include "foundation/ini_file.h"

#include <algorithm>
#include <charconv>

#include "foundation/binary.h"
#include "foundation/encoding.h"
#include "foundation/files.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "platform/code_page.h"
#include "platform/unicode.h"

namespace orsel {
namespace {

// An invoice has thousands of short sections, and a table for each costs more than it saves.
constexpr size_t kMostEntriesWithoutIndex = 64;

std::optional<int32_t> ParseInteger(std::string_view text) {
  const size_t prefix = StartsWithNoCase(text, "0x") ? 2 : text.starts_with('$') ? 1 : 0;
  if (prefix == 0) return TryTextToInt(text);
  uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto parsed = std::from_chars(text.data() + prefix, end, value, 16);
  if (parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
  return static_cast<int32_t>(value);
}

template <class Visit>
void ForEachTrimmedLine(std::string_view text, Visit visit) {
  ForEachLine(text, [&visit](std::string_view line) { visit(Trim(line)); });
}

// Hands `visit` the name of each section line and the text after it, up to the next section line. What precedes the
// first section line belongs to none.
template <class Visit>
void ForEachSection(std::string_view text, Visit visit) {
  std::string_view name;
  const char* body = nullptr;  // where the keys of `name` begin, once there is a section
  ForEachTrimmedLine(text, [&](std::string_view line) {
    if (!line.starts_with('[') || !line.ends_with(']')) return;
    if (body) visit(name, std::string_view(body, line.data()));
    name = Trim(line.substr(1, line.size() - 2));
    body = line.data() + line.size();
  });
  if (body) visit(name, std::string_view(body, text.data() + text.size()));
}

bool IsKeyLine(std::string_view line) { return Contains(line, "=") && !line.starts_with(';'); }

// A file's content is read as it stands, but for the one escape that the writer makes: any other "\x5C" is the host's.
std::string ReadIniFile(std::string_view path) {
  return ReplaceAll(DecodeIniFile(ReadFileBytes(path)), std::string(kEscapedBackslash) + "x", "\\x");
}

}  // namespace

size_t IniFile::Section::PositionOf(std::string_view key) const {
  if (index.empty()) {
    const auto isKey = [key](const Entry& entry) {
      return entry.key.size() == key.size() && EqualsNoCase(entry.key, key);
    };
    return static_cast<size_t>(std::find_if(entries.begin(), entries.end(), isKey) - entries.begin());
  }
  const auto slot = index.find(UpperCase(key));
  return slot == index.end() ? entries.size() : slot->second;
}

void IniFile::Section::Append(Entry entry) {
  entries.push_back(std::move(entry));
  if (entries.size() <= kMostEntriesWithoutIndex) return;
  for (size_t i = index.size(); i < entries.size(); ++i) index.emplace(UpperCase(entries[i].key), i);
}

void IniFile::Section::Read(std::string_view body) {
  size_t keyLines = 0;
  ForEachTrimmedLine(body, [&keyLines](std::string_view line) {
    if (IsKeyLine(line)) ++keyLines;
  });
  entries.reserve(keyLines);  // so that each of an invoice's thousands of sections is allocated once
  ForEachTrimmedLine(body, [this](std::string_view line) {
    if (!IsKeyLine(line)) return;
    const size_t equals = line.find('=');
    const std::string_view key = Trim(line.substr(0, equals));
    if (PositionOf(key) == entries.size()) Append({std::string(key), std::string(Trim(line.substr(equals + 1)))});
  });
}

IniFile::IniFile(std::string_view text) {
  ForEachSection(text, [this](std::string_view name, std::string_view body) {
    if (!SectionExists(name)) EnsureSection(name).Read(body);  // the keys of a repeated section could never be found
  });
}

IniFile::IniFile(std::string_view name, std::string_view body) { EnsureSection(name).Read(body); }

std::string IniFile::Text() const {
  std::string text;
  for (const Section& section : FSections) {
    text.append("[").append(section.name).append("]").append(kCrLf);
    for (const Entry& entry : section.entries) text.append(entry.key).append("=").append(entry.value).append(kCrLf);
    text += kCrLf;
  }
  return text;
}

bool IniFile::SectionExists(std::string_view section) const { return FindSection(section) != nullptr; }

std::vector<std::string> IniFile::SectionNames() const {
  std::vector<std::string> names;
  names.reserve(FSections.size());
  for (const Section& section : FSections) names.push_back(section.name);
  return names;
}

const std::vector<IniFile::Entry>& IniFile::Entries(std::string_view section) const {
  static const std::vector<Entry> kNone;
  const Section* found = FindSection(section);
  return found ? found->entries : kNone;
}

std::optional<std::string_view> IniFile::Find(std::string_view section, std::string_view key) const {
  const Section* found = FindSection(section);
  if (!found) return std::nullopt;
  const size_t position = found->PositionOf(key);
  if (position == found->entries.size()) return std::nullopt;
  return found->entries[position].value;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  return std::string(Find(section, key).value_or(fallback));
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const {
  return ParseInteger(Find(section, key).value_or("")).value_or(fallback);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  return ReadInteger(section, key, fallback) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  Entry entry{std::string(key), std::string(value)};  // copied first: the arguments may point into this object
  Section& target = EnsureSection(section);
  const size_t position = target.PositionOf(entry.key);
  if (position == target.entries.size()) {
    target.Append(std::move(entry));
  } else {
    target.entries[position].value = std::move(entry.value);
  }
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int64_t value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
  const auto slot = FIndex.find(UpperCase(name));
  return slot == FIndex.end() ? nullptr : &FSections[slot->second];
}

IniFile::Section& IniFile::EnsureSection(std::string_view name) {
  const auto [slot, isNew] = FIndex.try_emplace(UpperCase(name), FSections.size());
  if (isNew) FSections.push_back({.name = std::string(name)});
  return FSections[slot->second];
}

IniText::IniText(std::string_view text) {
  ForEachSection(text, [this](std::string_view name, std::string_view body) {
    FSections.try_emplace(UpperCase(name), Span{name, body});
  });
}

bool IniText::SectionExists(std::string_view section) const { return FSections.contains(UpperCase(section)); }

IniFile IniText::Section(std::string_view section) const {
  const auto slot = FSections.find(UpperCase(section));
  return slot == FSections.end() ? IniFile() : IniFile(slot->second.name, slot->second.body);
}

std::string_view IniTextOf(std::string_view fileOrText, std::string& converted) {
  fileOrText = WithoutByteOrderMark(fileOrText);
  const bool isFile = !Contains(fileOrText, "\n") && (FileExists(fileOrText) || AnyFileMatches(fileOrText));
  if (isFile) {
    converted = ReadIniFile(fileOrText);
  } else if (IsAscii(fileOrText) && !Contains(fileOrText, "\\x")) {
    return fileOrText;  // already ANSI, with nothing to unescape
  } else {
    converted = FromAnsi(UnescapeHexSequences(ToAnsi(fileOrText)));
  }
  return converted;
}

void LoadIniFromFileOrText(std::string_view fileOrText, IniFile& ini) {
  std::string converted;
  ini = IniFile(IniTextOf(fileOrText, converted));
}

}  // namespace orsel
