#pragma once

#include "document/dfe_exception.h"

namespace orsel {

// A failure of the NF-e component's own code.
class EVuroNFeException : public EVuroDFeException {
 public:
  using EVuroDFeException::EVuroDFeException;
};

}  // namespace orsel
