#pragma once

#include <stdexcept>

namespace orsel {

// A failure of the fiscal code. The message is Portuguese and meant for the host's user.
class EVuroDFeException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The certificate has no private key to sign with.
class EVuroDFeExceptionNoPrivateKey : public EVuroDFeException {
 public:
  using EVuroDFeException::EVuroDFeException;
};

}  // namespace orsel
