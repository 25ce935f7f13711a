/*
 * Replays the XML writer's walk through groups and fields as lines of bar-separated text. The
 * constructor parses the layout into lines and indexes them by group key. Open then appends blank
 * records for a group, Fill puts values into the records of the latest effective opening, and
 * Finish renders the records and clears them, while the parsed layout stays for the next document.
 * The records stand in the order of the openings, which is also the order of the output.
 */
#include "document/txt/txt_rendering.h"

#include <algorithm>
#include <span>

#include "foundation/text.h"

namespace orsel {
namespace {

// The groups whose records stand under other keys than their ID. A layout that has none of the keys uses the ID.
struct GroupKeys {
  std::string_view id;
  std::string_view element;  // comb and arma share an ID
  std::string_view keys;     // none: the group's fields belong to the enclosing record
};

constexpr GroupKeys kGroupKeys[] = {
    {"B12a", "NFref", "BA"},
    {"B14", "refNF", "BA03"},
    {"B20a", "refNFP", "BA10 BA13 BA14 B20A B20D B20E"},
    {"B20j", "refECF", "BA20"},
    {"L01", "arma", "L00"},
    {"L01", "comb", "LA"},
    {"L105", "CIDE", "LA07"},
    {"NA01", "ICMSUFDest", "NA"},
    {"U50", "impostoDevol", "UA"},
    {"U60", "IPI", ""},
    {"YA01", "pag", "YA"},
    {"YA01a", "detPag", "YA"},
    {"YA04", "card", ""},
    {"ZA01", "exporta", "ZA"},
    {"ZB01", "compra", "ZB"},
    {"ZC01", "cana", "ZC"},
    {"#081", "infRespTec", "ZD01 ZD07"},
};

constexpr std::string_view kDocumentIdSlot = "^ID^";

// The layout is in upper case, but a letter that ends a name such as "C02a" is not.
std::string RecordName(std::string_view upperCased) {
  std::string name(upperCased);
  // "C02A" becomes "C02a", a final digit is unaffected, and two-letter names such as "BA" are too
  // short to be touched.
  if (name.size() >= 3 && name != "NOTA FISCAL") name.back() = AsciiLower(name.back());
  return name;
}

// A value must neither shift the slots nor begin another record.
std::string SlotValue(std::string_view value) {
  std::string result = NormalizeLineBreaks(value, ";");
  std::replace_if(
      result.begin(), result.end(), [](char c) { return c == '|' || c == '\r' || c == '\n'; }, ' ');
  return result;
}

}  // namespace

TxtRendering::TxtRendering(std::string_view layout) {
  for (const std::string& text : SplitLines(layout)) {
    const size_t keyEnd = text.find('>');
    if (keyEnd == text.npos) continue;
    const std::vector<std::string_view> parts = Split(Trim(std::string_view(text).substr(keyEnd + 1)), '|');
    if (parts.empty()) continue;

    // The size is read before the line is added, so it is the index the new line is about to get.
    FLinesByKey.emplace(text.substr(1, keyEnd - 1), FLayout.size());
    Line& line = FLayout.emplace_back();
    line.name = RecordName(parts.front());
    for (std::string_view slot : std::span(parts).subspan(1)) {
      const bool isField = slot.ends_with(kTxtFieldMark);
      if (isField) slot.remove_suffix(kTxtFieldMark.size());
      line.slots.push_back({std::string(slot), isField});
      line.hasFields |= isField;
    }
  }
}

void TxtRendering::Open(std::string_view id, std::string_view element) {
  if (!IsActive()) return;
  const size_t first = FRecords.size();
  bool found = false;
  for (const GroupKeys& group : kGroupKeys) {
    if (group.id != id || group.element != element) continue;
    // Returning before IDNivel changes keeps the enclosing records current: the fields of "card"
    // land in the YA record opened before it.
    if (group.keys.empty()) return;
    for (const std::string_view key : Split(group.keys, ' ')) found |= AppendRecords(key);
  }
  if (!found) AppendRecords(UpperCase(id));
  IDNivel = {first, FRecords.size()};
}

bool TxtRendering::AppendRecords(std::string_view key) {
  const auto [first, end] = FLinesByKey.equal_range(key);
  for (auto entry = first; entry != end; ++entry) FRecords.push_back({entry->second, {}});
  return first != end;
}

void TxtRendering::Fill(std::string_view tag, std::string_view value) {
  for (size_t index = IDNivel.first; index < std::min(IDNivel.end, FRecords.size()); ++index) {
    Record& record = FRecords[index];
    const std::vector<Slot>& slots = FLayout[record.line].slots;
    const auto slot = std::find_if(slots.begin(), slots.end(),
                                   [&](const Slot& each) { return each.isField && EqualsNoCase(each.text, tag); });
    if (slot == slots.end()) continue;
    // Sizing the list marks the record as reached, even if the value is empty; Finish tests just
    // this.
    record.values.resize(slots.size());
    std::optional<std::string>& target = record.values[slot - slots.begin()];
    if (!target) target = SlotValue(value);
  }
}

std::string TxtRendering::Finish(std::string_view documentId) {
  std::string text;
  for (const Record& record : FRecords) {
    const Line& line = FLayout[record.line];
    // A record made of literals alone, such as A with the version and the Id, is kept although no
    // field can reach it.
    if (line.hasFields && record.values.empty()) continue;
    if (!text.empty()) text += kCrLf;
    text += line.name;
    for (size_t index = 0; index < line.slots.size(); ++index) {
      const Slot& slot = line.slots[index];
      text += '|';
      if (!slot.isField) {
        // The Id is put in only now, so a caller need not know it while the groups are being
        // opened.
        text += slot.text == kDocumentIdSlot ? documentId : slot.text;
      } else if (record.values[index]) {
        text += *record.values[index];
      }
    }
  }
  FRecords.clear();
  IDNivel = {};
  return text;
}

}  // namespace orsel
