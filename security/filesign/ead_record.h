#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "security/signed_data.h"

namespace orsel {

inline constexpr std::string_view kEadPrefix = "EAD";
inline constexpr size_t kEadDigits = 256;

// The "EAD" line at the end of some data.
struct EadRecord {
  int64_t offset;    // where it begins; the size of the data when there is none
  std::string text;  // in capitals, with the line breaks that follow it; empty when there is none
};

EadRecord FindEadRecord(const SignedData& data);

}  // namespace orsel
