// <windows.h>, and what every file in this folder needs around it. Only the wide ("W") functions are called.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <string_view>

#include "platform/handle.h"

namespace orsel::win32 {

std::wstring Wide(std::string_view text);
std::string Narrow(std::wstring_view text);

// The system's words for the code, on one line. Some libraries keep the texts of their own codes in `source`.
std::string ErrorText(DWORD code, HMODULE source = nullptr);

// Never negative, and never INFINITE.
DWORD Milliseconds(std::chrono::milliseconds duration);

// False in a service, where a window would open out of anybody's reach and never be closed.
bool HasDesktop();

using KernelHandle = Handle<void, CloseHandle>;

// CreateFileW; null on failure, with the reason in GetLastError.
KernelHandle OpenPath(const std::wstring& path, DWORD access, DWORD sharing, DWORD disposition);

inline constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
inline constexpr std::string_view kDeviceNamespace = R"(\\.\)";

}  // namespace orsel::win32
