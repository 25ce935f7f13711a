// The one lookup behind every conversion between an enumeration and its codes.
//
// A table is an array of entries with a `member` and a `code`. A member or a code may stand in several entries, and
// then the last one wins.
#pragma once

#include <cstddef>
#include <string_view>

#include "foundation/text.h"

namespace orsel {

template <class Enum>
struct CodeEntry {
  Enum member;
  std::string_view code;
};

// Empty for a member without an entry.
template <class Entry, size_t N>
constexpr std::string_view LookupCodeByEnum(decltype(Entry::member) member, const Entry (&table)[N]) {
  for (size_t i = N; i-- > 0;) {
    if (table[i].member == member) return table[i].code;
  }
  return {};
}

// Letter case is ignored and nothing is trimmed. An unknown code gives the member of the first entry and sets `*ok` to
// false.
template <class Entry, size_t N>
decltype(Entry::member) LookupEnumByCode(std::string_view code, const Entry (&table)[N], bool* ok = nullptr) {
  const Entry* found = nullptr;
  for (const Entry& entry : table) {
    if (EqualsNoCase(entry.code, code)) found = &entry;
  }
  if (ok) *ok = found != nullptr;
  return (found ? *found : table[0]).member;
}

}  // namespace orsel
