#pragma once

#include <cfenv>

namespace orsel {

// Many hosts trap floating-point faults, which libxml2 commits on purpose when it starts, or round in their own way.
// While this lives the thread has the standard settings; then the host gets its own back.
class StandardFloatingPoint {
 public:
  StandardFloatingPoint();
  ~StandardFloatingPoint();
  StandardFloatingPoint(const StandardFloatingPoint&) = delete;
  StandardFloatingPoint& operator=(const StandardFloatingPoint&) = delete;

 private:
  std::fenv_t FHost;
  [[maybe_unused]] unsigned FHostSse = 0;
};

}  // namespace orsel
