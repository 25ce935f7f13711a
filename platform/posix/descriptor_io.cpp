/*
 * Gives a non-blocking descriptor sends and receives that end by a deadline. Each operation fixes
 * its deadline once, waits with poll, tries the system call and goes back to waiting when the call
 * had nothing to do. Errors become EStreamError with the system's text, while a passed deadline is
 * reported separately. Writing also holds back SIGPIPE for the calling thread, so that a vanished
 * reader shows up as an ordinary error.
 */
#include "platform/posix/descriptor_io.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/byte_stream.h"

namespace orsel::posix {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// True also when poll reports an error or a hang-up; the read or write that follows then brings
// out the reason.
bool WaitUntil(int descriptor, short event, steady_clock::time_point deadline) {
  for (;;) {
    // Rounded up, since 0.4 ms cut down to 0 would make poll return at once and end the wait
    // early. A deadline already passed gives 0, which still looks once.
    const auto left = std::chrono::ceil<milliseconds>(deadline - steady_clock::now()).count();
    pollfd request{.fd = descriptor, .events = event};
    const int ready = poll(&request, 1, static_cast<int>(std::clamp<int64_t>(left, 0, INT_MAX)));
    if (ready >= 0) return ready > 0;
    // A signal interrupts poll without ending the wait; the next round computes what is left of
    // the same deadline.
    if (errno != EINTR) throw EStreamError(ErrorText(errno));
  }
}

// The count that `transfer` returns once the descriptor is ready for it; -1 when the time-out passes first.
template <class Transfer>
ssize_t WhenReady(int descriptor, short event, milliseconds timeout, Transfer transfer) {
  const auto deadline = steady_clock::now() + timeout;
  while (WaitUntil(descriptor, event, deadline)) {
    const ssize_t count = transfer();
    if (count >= 0) return count;
    // Readiness is only a hint: the call may still find nothing to do or be interrupted, and is
    // then tried again.
    if (errno != EAGAIN && errno != EINTR) throw EStreamError(ErrorText(errno));
    // Needed for a descriptor that always seems ready, because WaitUntil would keep returning true
    // past the deadline.
    if (steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(milliseconds(1));  // the parallel-port driver always claims to be ready
  }
  return -1;
}

}  // namespace

// Leaves -1 behind, so that the destructor of the moved-from object closes nothing.
TimedDescriptor::TimedDescriptor(TimedDescriptor&& other) noexcept
    : FDescriptor(std::exchange(other.FDescriptor, -1)) {}

// The descriptor is forgotten before it is closed, so even a failed close is not repeated, perhaps
// on a number the system has since given to another file. Closing twice is a success.
bool TimedDescriptor::Close() { return !IsOpen() || close(std::exchange(FDescriptor, -1)) == 0; }

bool TimedDescriptor::WaitWritable(milliseconds timeout) const {
  return WaitUntil(FDescriptor, POLLOUT, steady_clock::now() + timeout);
}

// May take fewer bytes than offered; the caller sends the rest. 0 means that the time-out passed,
// unless `data` was empty.
size_t TimedDescriptor::SendSome(BytesView data, milliseconds timeout) const {
  // Must enclose the write. WhenReady has read errno before this is destroyed, which matters
  // because the destructor's sigtimedwait can change it.
  const SigpipeBlock block;
  const ssize_t sent =
      WhenReady(FDescriptor, POLLOUT, timeout, [&] { return write(FDescriptor, data.data(), data.size()); });
  return static_cast<size_t>(std::max<ssize_t>(sent, 0));
}

// Returns what one read delivers, up to maxBytes. An empty result means the end of the stream,
// while silence until the deadline raises EStreamTimeout.
Bytes TimedDescriptor::Receive(size_t maxBytes, milliseconds timeout) const {
  Bytes data(maxBytes, '\0');
  const ssize_t count =
      WhenReady(FDescriptor, POLLIN, timeout, [&] { return read(FDescriptor, data.data(), data.size()); });
  if (count < 0) throw EStreamTimeout();
  data.resize(static_cast<size_t>(count));
  return data;
}

size_t TimedDescriptor::Available() const {
  int count = 0;
  // A descriptor that does not support the question counts as having nothing to read.
  return ioctl(FDescriptor, FIONREAD, &count) == 0 ? static_cast<size_t>(count) : 0;
}

SigpipeBlock::SigpipeBlock() {
  sigemptyset(&FPipe);
  sigaddset(&FPipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &FPipe, &FPrevious);
}

SigpipeBlock::~SigpipeBlock() {
  // SIGPIPE was blocked before, so a pending one is left for whoever blocked it.
  if (sigismember(&FPrevious, SIGPIPE)) return;
  // A zero time-out collects a SIGPIPE that is already pending and never waits for one.
  const timespec now{};
  while (sigtimedwait(&FPipe, nullptr, &now) == SIGPIPE || errno == EINTR) continue;
  // Comes after the pending signal is taken; unblocking sooner would deliver it and could end the
  // process.
  pthread_sigmask(SIG_SETMASK, &FPrevious, nullptr);
}

std::string ErrorText(int code) { return std::generic_category().message(code); }

}  // namespace orsel::posix
