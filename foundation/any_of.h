// One question asked of several values.
#pragma once

#include "foundation/text.h"

namespace orsel {

// Filled means not empty once trimmed.
bool AnyFilled(const auto&... texts) { return (!Trim(texts).empty() || ...); }
bool AnyPositive(const auto&... values) { return ((values > 0) || ...); }
bool IsOneOf(const auto& value, const auto&... candidates) { return ((value == candidates) || ...); }

}  // namespace orsel
