// Internal to the invoice reader: TLeitor with one call for each field or list of the layout.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/reader/nfe_reader.h"
#include "document/xml/leitor.h"
#include "foundation/owning_list.h"

namespace orsel {

class GroupReader : public TLeitor {
 public:
  template <class Enum>
  using Conversion = Enum (*)(std::string_view code, bool* ok);

  explicit GroupReader(std::vector<UnknownCode>& unknownCodes) : FUnknownCodes(unknownCodes) {}

  double Version = 0;
  int Item = 0;  // the one being read, or 0

  // An element of the current group, by the type of the field.
  void Read(std::string_view tag, std::string& field) const { field = rCampoStr(tag); }
  void Read(std::string_view tag, int& field) const { field = rCampoInt(tag); }
  void Read(std::string_view tag, Currency& field) const { field = rCampoCurrency(tag); }
  void Read(std::string_view tag, double& field) const { field = rCampoFloat(tag); }
  void ReadRaw(std::string_view tag, std::string& field) const { field = rCampoEsp(tag); }
  void ReadDate(std::string_view tag, DateTime& field) const { field = rCampoDat(tag); }
  void ReadDateTime(std::string_view tag, DateTime& field) const { field = rCampoDatHor(tag); }

  template <class Enum>
  void Read(std::string_view tag, Enum& field, Conversion<Enum> convert) {
    bool known = false;
    field = convert(rCampoStr(tag), &known);
    if (!known) NoteUnknownCode(tag);
  }

  // A code that is a number, so that "01" is "1" and a missing element "0".
  template <class Enum>
  void ReadNumeric(std::string_view tag, Enum& field, Conversion<Enum> convert) {
    bool known = false;
    field = convert(std::to_string(rCampoInt(tag)), &known);
    if (!known) NoteUnknownCode(tag);
  }

  // Records the element's content, unless it is missing or empty.
  void NoteUnknownCode(std::string_view tag) {
    const std::string_view code = rCampoEsp(tag);
    if (!code.empty()) FUnknownCodes.push_back({std::string(tag), std::string(code), Item});
  }

  // Calls `read` when the group is found at that level.
  template <class Group>
  void ReadGroup(int level, std::string_view tag, Group& group, void (*read)(GroupReader&, Group&)) {
    if (Enter(level, tag)) read(*this, group);
  }

  // Replaces the list's entries by one for each such group.
  template <class Entry>
  void ReadList(int level, std::string_view tag, OwningList<Entry>& list, void (*read)(GroupReader&, Entry&)) {
    list.Clear();
    while (Enter(level, tag, list.Count() + 1)) read(*this, list.New());
  }

 private:
  std::vector<UnknownCode>& FUnknownCodes;
};

}  // namespace orsel
