#pragma once

#include "document/time_zone.h"

namespace orsel::test {

// Sets the mode of the process-wide time-zone configuration, and puts the old configuration back at the end.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(TTimeZoneModoDeteccao mode) { TimeZoneConfInstance().SetModoDeteccao(mode); }
  ~ScopedTimeZone() { TimeZoneConfInstance().Assign(FPrevious); }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  TTimeZoneConf FPrevious = TimeZoneConfInstance();
};

}  // namespace orsel::test
