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
    // The key lines that follow the section line.
    void Read(std::string_view body);
  };

  friend class IniText;
  // One section: its name, and the lines that follow its section line.
  IniFile(std::string_view name, std::string_view body);

  const Section* FindSection(std::string_view name) const;
  Section& EnsureSection(std::string_view name);

  std::vector<Section> FSections;
  Index FIndex;
};

// An INI text read in place, for a large text that is read once, section by section: loading it finds only where each
// section lies, and a section's keys are read when it is asked for. So the keys of the whole text are never held at
// once, and those in use stay in the processor's cache. The text must outlive this object.
class IniText {
 public:
  explicit IniText(std::string_view text);

  bool empty() const { return FSections.empty(); }
  bool SectionExists(std::string_view section) const;
  // That section alone, read as IniFile reads it; empty for a missing section.
  IniFile Section(std::string_view section) const;

 private:
  struct Span {
    std::string_view name;
    std::string_view body;
  };

  std::unordered_map<std::string, Span> FSections;  // by upper-cased name; the first section of each name
};

// How a value that holds "\x" and two hexadecimal digits is written, so that it reads back as it was: each "\x" as
// kEscapedBackslash + "x".
inline constexpr std::string_view kEscapedBackslash = "\\x5C";

// Replaces the content of `ini`; a byte-order mark in front is dropped. A single line that names an existing file
// stands for that file, read as DecodeIniFile says, in which kEscapedBackslash + "x" stands for "\\x"; anything else
// is the INI text itself, reduced to the ANSI code page, in which "\x" and two hexadecimal digits stand for that ANSI
// character.
void LoadIniFromFileOrText(std::string_view fileOrText, IniFile& ini);
// The INI text that LoadIniFromFileOrText reads: `fileOrText` itself where it needs no change, else a view of
// `converted`, which receives the text.
std::string_view IniTextOf(std::string_view fileOrText, std::string& converted);

}  // namespace orsel
