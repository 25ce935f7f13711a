// The versions of layouts, services and schemas, which have two decimals.
#pragma once

#include <string>
#include <string_view>

#include "foundation/numbers.h"

namespace orsel {

// "4.00"; empty for 0 or less.
inline std::string VersionToText(double version) { return version > 0 ? FormatFixed(version, 2) : std::string(); }
// 0 for what is no number.
inline double TextToVersion(std::string_view text) { return TextToFloatOr(text, 0); }

// Whether `version` is above `best` without passing `limit`. Versions are compared in hundredths.
inline bool IsCloserVersion(double version, double best, double limit) {
  constexpr double kHalfStep = 0.005;
  return version > best + kHalfStep && version < limit + kHalfStep;
}

}  // namespace orsel
