#pragma once

#include <chrono>

#include "platform/service.h"

namespace orsel {

class Clock {
 public:
  static Clock& System();
  virtual ~Clock() = default;

  virtual std::chrono::system_clock::time_point UtcNow() = 0;
  // Local time minus UTC at this moment: -180 minutes in Brasília.
  virtual std::chrono::minutes UtcOffset() = 0;
  // For deadlines: unaffected by changes to the machine's date.
  virtual std::chrono::steady_clock::time_point Monotonic() = 0;
  virtual void Sleep(std::chrono::milliseconds duration) = 0;
};

// What the operating system reports; everything else asks Current<Clock>().
std::chrono::minutes SystemUtcOffset();

}  // namespace orsel
