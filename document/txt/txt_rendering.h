// Builds the TXT form of an invoice from the groups and fields that the XML writer goes through.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orsel {

// Follows a field's name in the layout. A slot without it is a literal.
inline constexpr std::string_view kTxtFieldMark = "¨";

class TxtRendering {
 public:
  // The records that one opening of a group produced.
  struct Level {
    size_t first = 0;
    size_t end = 0;
  };

  TxtRendering() = default;
  // See LayoutTXTDaVersao for the form of the layout.
  explicit TxtRendering(std::string_view layout);

  bool IsActive() const { return !FLayout.empty(); }

  // Appends the group's records and makes them the ones to fill.
  void Open(std::string_view id, std::string_view element = {});
  // Fills the field's slot in those records, unless it is filled already.
  void Fill(std::string_view tag, std::string_view value);
  // The lines, without the records that no field reached. Empties the rendering.
  std::string Finish(std::string_view documentId);

  Level IDNivel;

 private:
  struct Slot {
    std::string text;
    bool isField;
  };
  struct Line {
    std::string name;
    std::vector<Slot> slots;
    bool hasFields = false;
  };
  struct Record {
    size_t line;
    std::vector<std::optional<std::string>> values;  // by slot; empty until a field reaches the record
  };

  bool AppendRecords(std::string_view key);

  std::vector<Line> FLayout;
  std::multimap<std::string, size_t, std::less<>> FLinesByKey;
  std::vector<Record> FRecords;
};

}  // namespace orsel
