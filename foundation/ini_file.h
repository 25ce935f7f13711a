#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orsel {

// An INI document in memory. Sections and keys keep their order and are found in constant time, in any letter case.
//
// Reading trims lines, names and values; it skips blank lines, comments (";") and whatever precedes the first
// section. Of two sections or two keys with one name the first is the one found.
class IniFile {
 public:
  struct Entry {
    std::string key;
    std::string value;
  };

  IniFile() = default;
  explicit IniFile(std::string_view text);

  // Each section as "[name]", its "key=value" lines and a blank line, with CR LF. Values are written as they are.
  std::string Text() const;

  bool empty() const { return FSections.empty(); }
  bool SectionExists(std::string_view section) const;
  std::vector<std::string> SectionNames() const;
  // Empty for a missing section. Valid until the next write.
  const std::vector<Entry>& Entries(std::string_view section) const;

  // A key that is present with an empty value is found. The view is valid until the next write.
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
  bool ValueExists(std::string_view section, std::string_view key) const { return Find(section, key).has_value(); }

  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
  // Decimal, or hexadecimal after "0x" or "$". The fallback also answers for a value that is no integer.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const;
  // An integer other than 0.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

  // These create the section and the key as needed.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int64_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

 private:
  using Index = std::unordered_map<std::string, size_t>;  // by upper-cased name

  struct Section {
    std::string name;
    std::vector<Entry> entries;
    Index index;  // empty while the section is short enough to be searched through

    // The position of the key, or the count of entries when there is none.
    size_t PositionOf(std::string_view key) const;
    void Append(Entry entry);
  };

  const Section* FindSection(std::string_view name) const;
  Section& EnsureSection(std::string_view name);

  std::vector<Section> FSections;
  Index FIndex;
};

// How a value that holds "\x" and two hexadecimal digits is written, so that it reads back as it was: each "\x" as
// kEscapedBackslash + "x".
inline constexpr std::string_view kEscapedBackslash = "\\x5C";

// Replaces the content of `ini`; a byte-order mark in front is dropped. A single line that names an existing file
// stands for that file, read as DecodeIniFile says, in which kEscapedBackslash + "x" stands for "\\x"; anything else
// is the INI text itself, reduced to the ANSI code page, in which "\x" and two hexadecimal digits stand for that ANSI
// character.
void LoadIniFromFileOrText(std::string_view fileOrText, IniFile& ini);

}  // namespace orsel
