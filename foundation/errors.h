// The general failures. A failure with no class of its own is a std::runtime_error; handlers catch std::exception.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace orsel {

// A text that is not the number or date it should be.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A position outside a list.
class EListError : public std::runtime_error {
 public:
  explicit EListError(int64_t index) : std::runtime_error("List index out of bounds (" + std::to_string(index) + ")") {}
};

}  // namespace orsel
