// What a TCP connection and a serial port have in common. Every wait has a time-out, and no failure raises a signal.
#pragma once

#include <chrono>
#include <cstddef>
#include <stdexcept>

#include "platform/bytes.h"

namespace orsel {

class EStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EStreamTimeout : public EStreamError {
 public:
  EStreamTimeout() : EStreamError("Tempo de espera esgotado") {}
};

// An open two-way channel; destroying it closes it. Failures raise EStreamError.
class ByteStream {
 public:
  virtual ~ByteStream() = default;

  // Sends the beginning of the data and returns how much of it; 0 when nothing could be sent within the time-out.
  virtual size_t SendSome(BytesView data, std::chrono::milliseconds timeout) = 0;
  // Waits for the first byte and returns up to `maxBytes`; empty when the peer has closed. Raises EStreamTimeout.
  virtual Bytes Receive(size_t maxBytes, std::chrono::milliseconds timeout) = 0;
  // How many bytes can be received without waiting.
  virtual size_t Available() = 0;
  // Discards what has arrived, and whatever output can still be taken back.
  virtual void Purge() = 0;

  // Sends everything. Raises EStreamTimeout when the peer takes nothing for as long as the time-out.
  void Send(BytesView data, std::chrono::milliseconds timeout) {
    while (!data.empty()) {
      const size_t sent = SendSome(data, timeout);
      if (sent == 0) throw EStreamTimeout();
      data.remove_prefix(sent);
    }
  }
};

}  // namespace orsel
