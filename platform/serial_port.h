#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "platform/byte_stream.h"

namespace orsel {

// No such port, as opposed to one that is busy or forbidden.
class ESerialPortMissing : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

enum class SerialParity { pNone, pOdd, pEven, pMark, pSpace };
enum class SerialStopBits { s1, s1eMeio, s2 };

struct SerialSettings {
  int baud = 9600;
  int dataBits = 8;
  SerialParity parity = SerialParity::pNone;
  SerialStopBits stopBits = SerialStopBits::s1;
  bool hardFlow = false;  // RTS/CTS
  bool softFlow = false;  // XON/XOFF
};

class SerialPort : public ByteStream {
 public:
  // Raw mode: no byte is translated in either direction.
  virtual void Configure(const SerialSettings& settings) = 0;
  // Waits until what was sent has left the machine; false when nothing leaves for as long as the time-out. Closing
  // discards whatever is still waiting.
  bool Drain(std::chrono::milliseconds timeout);

  // On a port without modem lines, raising one does nothing and every line reads low.
  virtual void RaiseRts() = 0;
  virtual void RaiseDtr() = 0;
  virtual bool Cts() = 0;
  virtual bool Dsr() = 0;

 private:
  // How many bytes the driver has yet to send.
  virtual size_t PendingOutput() = 0;
};

// `name` is "COMn", which is /dev/ttyS(n-1) on Linux, or a device path. Raises ESerialPortMissing or EStreamError.
std::unique_ptr<SerialPort> OpenSerialPort(const std::string& name);

// Whether the system keeps its serial ports there: under "\\.\" on Windows, and also "/dev/tty" and "/dev/serial/"
// elsewhere.
bool IsSerialDevicePath(std::string_view path);

// Lets the calling thread's windows work during a long wait. Does nothing where there are no window messages.
void ProcessHostMessages();

}  // namespace orsel
