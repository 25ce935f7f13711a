#include "platform/serial_port.h"

#include <thread>

namespace orsel {

// The systems' own calls for this have no time-out, hence the polling.
bool SerialPort::Drain(std::chrono::milliseconds timeout) {
  using std::chrono::steady_clock;
  auto lastProgress = steady_clock::now();
  for (size_t waiting = PendingOutput(); waiting > 0;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const size_t left = PendingOutput();
    if (left < waiting) lastProgress = steady_clock::now();
    if (steady_clock::now() - lastProgress > timeout) return false;
    waiting = left;
  }
  return true;
}

}  // namespace orsel
