/*
 * Implements Clock with the standard library's clocks and thread sleep; only the UTC offset comes
 * from SystemUtcOffset.
 */
#include "platform/clock.h"

#include <thread>

namespace orsel {
namespace {

class SystemClock : public Clock {
 public:
  std::chrono::system_clock::time_point UtcNow() override { return std::chrono::system_clock::now(); }
  std::chrono::minutes UtcOffset() override { return SystemUtcOffset(); }
  std::chrono::steady_clock::time_point Monotonic() override { return std::chrono::steady_clock::now(); }
  void Sleep(std::chrono::milliseconds duration) override { std::this_thread::sleep_for(duration); }
};

}  // namespace

Clock& Clock::System() {
  // Built on the first call, which C++ makes thread-safe, and then shared by all callers.
  static SystemClock clock;
  return clock;
}

}  // namespace orsel
