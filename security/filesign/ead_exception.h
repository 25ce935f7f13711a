/*
 * Carries the message of a failed key, digest or EAD operation.
 */
#pragma once

#include <stdexcept>

namespace orsel {

class EVuroEADException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace orsel
