/*
 * Builds strings that carry a four-byte length in front of the text; the pointer handed out lies
 * past that length, and freeing steps back over it.
 */
#include "platform/ole_string.h"

#include <cstdlib>
#include <new>

namespace orsel {

void FreeOleString(char16_t* text) {
  if (text) std::free(reinterpret_cast<char*>(text) - sizeof(uint32_t));
}

OleString MakeOleString(std::u16string_view text) {
  const auto bytes = static_cast<uint32_t>(text.size() * sizeof(char16_t));
  // "abc" takes 4 + 6 + 2 = 12 bytes, and calloc's zeros supply the terminator.
  auto* block = static_cast<char*>(std::calloc(1, sizeof bytes + bytes + sizeof(char16_t)));
  if (!block) throw std::bad_alloc();
  std::memcpy(block, &bytes, sizeof bytes);
  OleString result(reinterpret_cast<char16_t*>(block + sizeof bytes));
  text.copy(result.get(), bytes / sizeof(char16_t));
  return result;
}

}  // namespace orsel
