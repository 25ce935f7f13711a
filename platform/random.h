#pragma once

#include <cstdint>

#include "platform/service.h"

namespace orsel {

// Numbers that need to differ, not to be secret. Keys and salts come from OpenSSL.
class RandomSource {
 public:
  static RandomSource& System();
  virtual ~RandomSource() = default;

  // Both bounds included.
  virtual int32_t Between(int32_t low, int32_t high) = 0;
};

}  // namespace orsel
