// What the library asks about the machine and its user.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/user_formats.h"

namespace orsel {
namespace {

// ToAnsi and FromAnsi both use this fixed code page, so text converts alike whatever the locale of
// the host.
constexpr int kWesternCodePage = 1252;

class StandardErrorMessages : public MessageBoxService {
 public:
  void Show(std::string_view message) override {
    // Message and line break go out in one fwrite, so messages from several threads do not mix
    // within a line.
    const std::string line = std::string(message) + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
};

}  // namespace

MessageBoxService& MessageBoxService::System() {
  static StandardErrorMessages service;
  return service;
}

// The offset in force now, summer time included. Seconds east of UTC become minutes: -10800 gives
// -180.
std::chrono::minutes SystemUtcOffset() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::chrono::minutes(local.tm_gmtoff / 60);
}

FormatSettings ReadUserFormats() { return {}; }

Bytes ToAnsi(std::string_view text) { return EncodeText(text, kWesternCodePage); }

std::string FromAnsi(BytesView data) { return DecodeText(data, kWesternCodePage); }

// The link names the running program; an empty string results when it cannot be read.
std::string HostExecutablePath() {
  std::error_code ignored;
  return std::filesystem::read_symlink("/proc/self/exe", ignored).native();
}

// Unset and empty look the same to callers, which StoreRoot relies on for its fallbacks.
std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace orsel
