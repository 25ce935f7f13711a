// The texts that an external module takes and returns: UTF-16 with a terminating NUL, preceded by its length in bytes
// as 32 bits. The pointer is to the first character. On Windows the OLE allocator owns the block; elsewhere malloc.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/handle.h"

// The calling convention of an external module's exports.
#ifdef _WIN32
#define ORSEL_STDCALL __stdcall
#else
#define ORSEL_STDCALL
#endif

namespace orsel {

void FreeOleString(char16_t* text);
using OleString = Handle<char16_t, FreeOleString>;

OleString MakeOleString(std::u16string_view text);

// Null is the empty text.
inline std::u16string_view OleStringView(const char16_t* text) {
  uint32_t bytes = 0;
  if (text) std::memcpy(&bytes, reinterpret_cast<const char*>(text) - sizeof bytes, sizeof bytes);
  return {text, bytes / sizeof(char16_t)};
}

}  // namespace orsel
