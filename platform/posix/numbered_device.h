#pragma once

#include <charconv>
#include <string>
#include <string_view>

namespace orsel::posix {

// Windows counts ports from 1 and Linux from 0: with "COM" and "/dev/ttyS", "COM1" gives "/dev/ttyS0". A name of any
// other form stays as it is.
inline std::string NumberedDevicePath(std::string_view name, std::string_view prefix, std::string_view device) {
  if (name.starts_with(prefix)) {
    const char* end = name.data() + name.size();
    int number = 0;
    const char* stop = std::from_chars(name.data() + prefix.size(), end, number).ptr;
    if (stop == end && number >= 1) return std::string(device) + std::to_string(number - 1);
  }
  return std::string(name);
}

}  // namespace orsel::posix
