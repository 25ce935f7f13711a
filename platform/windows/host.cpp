// What the library asks about the machine and its user.
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/unicode.h"
#include "platform/windows/win32.h"

namespace orsel {
namespace {

using win32::Narrow;
using win32::Wide;

constexpr DWORD kLongestValue = 32768;  // of a path or an environment variable

class ModalMessages : public MessageBoxService {
 public:
  void Show(std::string_view message) override {
    if (!win32::HasDesktop()) return OutputDebugStringW(Wide(message).c_str());
    MessageBoxW(GetActiveWindow(), Wide(message).c_str(), L"Orsel.NFe", MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
  }
};

}  // namespace

MessageBoxService& MessageBoxService::System() {
  static ModalMessages service;
  return service;
}

std::chrono::minutes SystemUtcOffset() {
  TIME_ZONE_INFORMATION zone{};
  const DWORD season = GetTimeZoneInformation(&zone);
  if (season == TIME_ZONE_ID_DAYLIGHT) zone.Bias += zone.DaylightBias;
  if (season == TIME_ZONE_ID_STANDARD) zone.Bias += zone.StandardBias;
  return std::chrono::minutes(-zone.Bias);
}

Bytes ToAnsi(std::string_view text) {
  if (IsAscii(text) || GetACP() == CP_UTF8) return Bytes(text);
  const std::wstring wide = Wide(text);
  Bytes data(wide.size() * 2, '\0');  // no other ANSI code page takes more than two bytes for a character
  data.resize(WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), data.data(),
                                  static_cast<int>(data.size()), "?", nullptr));
  return data;
}

std::string FromAnsi(BytesView data) {
  if (IsAscii(data)) return std::string(data);
  const int size = static_cast<int>(data.size());
  std::wstring wide(data.size(), L'\0');
  wide.resize(MultiByteToWideChar(CP_ACP, 0, data.data(), size, wide.data(), size));
  return Narrow(wide);
}

std::string HostExecutablePath() {
  std::wstring path(kLongestValue, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), kLongestValue));
  return Narrow(path);
}

std::string EnvironmentValue(const char* name) {
  std::wstring value(kLongestValue, L'\0');
  const DWORD size = GetEnvironmentVariableW(Wide(name).c_str(), value.data(), kLongestValue);
  value.resize(size < kLongestValue ? size : 0);
  return Narrow(value);
}

}  // namespace orsel
