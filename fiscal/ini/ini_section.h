// One section of an invoice's INI form, being either read or written.
//
// The same call serves both directions: Field("xNome", emit.xNome) fills the member from the key, or writes the key
// from the member. A section that is missing reads as one without keys; one that gets no key is not written.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/currency.h"
#include "foundation/date_time.h"
#include "foundation/ini_file.h"
#include "foundation/owning_list.h"

namespace orsel {

// Where a group's leading key holds this, the group is absent or its list has ended.
inline constexpr std::string_view kIniEndMark = "FIM";

// The names of one key or section, of which the first is written unless WrittenAs says otherwise. Of a key's names the
// last one present counts; of a section's, the first.
class IniNames {
 public:
  constexpr IniNames(const char* name) : FNames{name}, FCount(1) {}
  constexpr IniNames(const char* first, const char* second) : FNames{first, second}, FCount(2) {}
  constexpr IniNames(const char* first, const char* second, const char* third)
      : FNames{first, second, third}, FCount(3) {}

  constexpr IniNames WrittenAs(const char* name) const {
    IniNames names = *this;
    names.FWritten = name;
    return names;
  }
  constexpr std::string_view Written() const { return FWritten; }

  const char* const* begin() const { return FNames.data(); }
  const char* const* end() const { return FNames.data() + FCount; }

 private:
  std::array<const char*, 3> FNames;
  int FCount;
  const char* FWritten = FNames[0];
};

class IniSection {
 public:
  // Tells whether a numbered section holds an entry.
  using EntryTest = std::function<bool(const IniSection&)>;

  struct Output {
    std::string text;
    std::string openSection;
  };

  // The nameless root, from which the sections are opened. The argument must outlive them.
  static IniSection ReadingFrom(const IniText& source) { return {&source, nullptr}; }
  static IniSection WritingTo(Output& output) { return {nullptr, &output}; }

  bool Reading() const { return FSource != nullptr; }
  // The position in its list, from 1.
  int Number() const { return FNumber; }

  // The section of that name that carries this one's numbers: from [Produto002], "ICMS" opens [ICMS002].
  IniSection Open(const IniNames& names) const { return Open(names, FNumbers); }

  // The sections that add a number of their own to this one's, each handed to `map` with its entry. Reading appends to
  // the list until `holdsEntry` fails. Writing leaves out what `isEmpty` picks, without a gap in the numbers.
  template <class Entry, class Map>
  void List(const IniNames& names, OwningList<Entry>& list, const EntryTest& holdsEntry, Map map,
            std::type_identity_t<bool (*)(const Entry&)> isEmpty = nullptr) const {
    if (Reading()) {
      for (int number = 1; number <= kMostEntries; ++number) {
        const IniSection section = OpenEntry(names, number);
        if (!holdsEntry(section)) break;
        map(section, list.New());
      }
    } else {
      int number = 0;
      for (Entry& entry : list) {
        if (!isEmpty || !isEmpty(entry)) map(OpenEntry(names, ++number), entry);
      }
    }
  }

  // Looking at the text. While writing there is none, and nothing is found. A view is valid while this section lives.

  bool Exists() const;
  std::string_view Text(const IniNames& keys, std::string_view fallback = {}) const;
  // Neither empty nor the end mark.
  bool Has(const IniNames& keys) const;
  // Not empty under at least one of the names.
  bool HasAnyText(const IniNames& keys) const;
  Currency Amount(const IniNames& keys, Currency fallback = 0) const;

  // Fields. The fallback stands for an absent key, and for a number that is empty or unreadable.

  void Field(const IniNames& keys, std::string& value, std::string_view fallback = {}) const;
  void Field(const IniNames& keys, int& value, int fallback = 0) const;
  void Field(const IniNames& keys, Currency& value, Currency fallback = 0) const;
  void Field(const IniNames& keys, double& value, double fallback = 0) const;
  // These three raise EConvertError for a value they cannot read. Date reads a time too, but writes none.
  void Field(const IniNames& keys, DateTime& value) const;
  void Date(const IniNames& keys, DateTime& value) const;
  void StrictInteger(const IniNames& keys, int& value) const;
  // Reading leaves the value alone unless HasAnyText.
  void FieldIfGiven(const IniNames& keys, std::string& value) const;

  // An enumeration by its code. False when what was read is no code, which gives the member that `fromCode` chooses.
  template <class Enum>
  bool Code(const IniNames& keys, Enum& value, std::string_view (*toCode)(Enum),
            Enum (*fromCode)(std::string_view, bool*), std::string_view fallback = {}) const {
    bool known = true;
    if (Reading()) {
      value = fromCode(Text(keys, fallback), &known);
    } else {
      Write(keys.Written(), toCode(value));
    }
    return known;
  }

  // For a key that is never read: reading does nothing.
  void Write(std::string_view key, std::string_view value) const;

 private:
  static constexpr int kMostEntries = 999;

  IniSection(const IniText* source, Output* output) : FSource(source), FOutput(output) {}

  IniSection Open(const IniNames& names, std::string numbers) const;
  IniSection OpenEntry(const IniNames& names, int number) const;
  std::optional<std::string_view> Find(std::string_view key) const;

  const IniText* FSource;  // exactly one of these two is set
  Output* FOutput;
  std::string FName;
  IniFile FKeys;         // while reading, this section's, read when it is opened
  std::string FNumbers;  // the end of the name: three digits for each list this section is in
  int FNumber = 0;
};

// The usual tests for an entry. To the second, the end mark is a value like any other.
IniSection::EntryTest WhileHas(IniNames keys);
IniSection::EntryTest WhileNotEmpty(IniNames keys);

}  // namespace orsel
