#include "platform/ole_string.h"

#include <windows.h>

#include <new>

namespace orsel {

void FreeOleString(char16_t* text) { SysFreeString(reinterpret_cast<BSTR>(text)); }

OleString MakeOleString(std::u16string_view text) {
  const BSTR block = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
  if (!block) throw std::bad_alloc();
  return OleString(reinterpret_cast<char16_t*>(block));
}

}  // namespace orsel
