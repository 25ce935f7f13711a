// Non-blocking input and output with time-outs, for sockets, serial ports and device files.
#pragma once

#include <signal.h>

#include <chrono>
#include <cstddef>
#include <string>

#include "platform/bytes.h"

namespace orsel::posix {

// Owns a non-blocking descriptor. Failures raise EStreamError with the system's reason.
class TimedDescriptor {
 public:
  explicit TimedDescriptor(int descriptor) : FDescriptor(descriptor) {}
  TimedDescriptor(TimedDescriptor&& other) noexcept;
  ~TimedDescriptor() { Close(); }

  int Get() const { return FDescriptor; }
  bool IsOpen() const { return FDescriptor >= 0; }
  // False when the system reports an error, which is then in errno.
  bool Close();

  // False when the time-out passes first.
  bool WaitWritable(std::chrono::milliseconds timeout) const;

  // As their namesakes in ByteStream.
  size_t SendSome(BytesView data, std::chrono::milliseconds timeout) const;
  Bytes Receive(size_t maxBytes, std::chrono::milliseconds timeout) const;
  size_t Available() const;

 private:
  int FDescriptor;
};

// While it lives, a write of this thread to a closed pipe or socket fails instead of ending the host.
class SigpipeBlock {
 public:
  SigpipeBlock();
  ~SigpipeBlock();
  SigpipeBlock(const SigpipeBlock&) = delete;
  SigpipeBlock& operator=(const SigpipeBlock&) = delete;

 private:
  sigset_t FPipe;
  sigset_t FPrevious;
};

std::string ErrorText(int code);

}  // namespace orsel::posix
