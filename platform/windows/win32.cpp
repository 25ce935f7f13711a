/*
 * Converts text between UTF-8 and the system's UTF-16, and wraps a few Win32 calls so that their
 * odd results become plain ones: an error without a text still gets a message, and a failed open
 * gives a null handle.
 */
#include "platform/windows/win32.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

#include "platform/unicode.h"

namespace orsel::win32 {

std::wstring Wide(std::string_view text) {
  const std::u16string units = ToUtf16(text);
  return {units.begin(), units.end()};
}

std::string Narrow(std::wstring_view text) { return FromUtf16(std::u16string(text.begin(), text.end())); }

std::string ErrorText(DWORD code, HMODULE source) {
  const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK |
                      (source ? FORMAT_MESSAGE_FROM_HMODULE : 0);
  wchar_t buffer[1024];
  std::wstring_view text(buffer, FormatMessageW(flags, source, code, 0, buffer, std::size(buffer), nullptr));
  // For a blank text the search gives npos, and npos + 1 is 0, which leaves it empty for the
  // fallback below.
  text = text.substr(0, text.find_last_not_of(L" .\r\n") + 1);
  if (!text.empty()) return Narrow(text);
  // Large codes such as HRESULTs are known by their hexadecimal form: 5 gives "Erro 5", 0x80070005
  // gives "Erro 80070005".
  return code > 0xFFFF ? fmt::format("Erro {:08X}", code) : fmt::format("Erro {}", code);
}

DWORD Milliseconds(std::chrono::milliseconds duration) {
  return static_cast<DWORD>(std::clamp<int64_t>(duration.count(), 0, INT_MAX));
}

bool HasDesktop() {
  // Set beforehand, so a failed query counts as having a desktop.
  USEROBJECTFLAGS station{.dwFlags = WSF_VISIBLE};
  GetUserObjectInformationW(GetProcessWindowStation(), UOI_FLAGS, &station, sizeof station, nullptr);
  return station.dwFlags & WSF_VISIBLE;
}

KernelHandle OpenPath(const std::wstring& path, DWORD access, DWORD sharing, DWORD disposition) {
  const HANDLE file = CreateFileW(path.c_str(), access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  return KernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

}  // namespace orsel::win32
