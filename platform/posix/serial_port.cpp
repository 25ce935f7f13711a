#include "platform/serial_port.h"

// The kernel's own termios, which unlike the C library's takes any baud rate.
#include <asm/termbits.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/ioctl.h>

#include <cerrno>

#include "platform/posix/descriptor_io.h"
#include "platform/posix/numbered_device.h"

namespace orsel {
namespace {

using std::chrono::milliseconds;

constexpr std::string_view kDeviceNamespace = R"(\\.\)";

tcflag_t ControlFlags(const SerialSettings& settings) {
  constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  constexpr tcflag_t kParities[] = {0, PARENB | PARODD, PARENB, PARENB | CMSPAR | PARODD, PARENB | CMSPAR};
  tcflag_t flags = CREAD | CLOCAL | BOTHER | kSizes[(settings.dataBits - 5) & 3];
  flags |= kParities[static_cast<int>(settings.parity)];
  if (settings.stopBits != SerialStopBits::s1) flags |= CSTOPB;  // one and a half with five data bits, otherwise two
  if (settings.hardFlow) flags |= CRTSCTS;
  return flags;
}

class PosixSerialPort final : public SerialPort {
 public:
  explicit PosixSerialPort(const std::string& path)
      : FPath(path), FPort(open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
    if (FPort.IsOpen() && ioctl(FPort.Get(), TCGETS2, &FModes) == 0) return;
    // The kernel keeps nodes for ports that the machine does not have; they answer EIO.
    if (errno == ENOENT || errno == ENODEV || errno == ENXIO || errno == EIO) throw ESerialPortMissing(Failure());
    throw EStreamError(Failure());
  }
  // The kernel would otherwise wait half a minute for a stalled printer.
  ~PosixSerialPort() override { DiscardOutput(); }

  void Configure(const SerialSettings& settings) override {
    FModes.c_iflag = settings.softFlow ? IXON | IXOFF : 0;
    FModes.c_oflag = 0;
    FModes.c_lflag = 0;
    FModes.c_cflag = (FModes.c_cflag & HUPCL) | ControlFlags(settings);
    FModes.c_ispeed = FModes.c_ospeed = static_cast<speed_t>(settings.baud);
    FModes.c_cc[VMIN] = 1;
    FModes.c_cc[VTIME] = 0;
    if (ioctl(FPort.Get(), TCSETS2, &FModes) != 0) throw EStreamError(Failure());
  }

  size_t SendSome(BytesView data, milliseconds timeout) override { return FPort.SendSome(data, timeout); }
  Bytes Receive(size_t maxBytes, milliseconds timeout) override { return FPort.Receive(maxBytes, timeout); }
  size_t Available() override { return FPort.Available(); }

  void Purge() override {
    ioctl(FPort.Get(), TCFLSH, TCIFLUSH);
    DiscardOutput();
  }

  void RaiseRts() override { RaiseLine(TIOCM_RTS); }
  void RaiseDtr() override { RaiseLine(TIOCM_DTR); }
  bool Cts() override { return IsHigh(TIOCM_CTS); }
  bool Dsr() override { return IsHigh(TIOCM_DSR); }

 private:
  std::string Failure() const { return fmt::format("Erro na porta serial {}: {}", FPath, posix::ErrorText(errno)); }

  size_t PendingOutput() override {
    int count = 0;
    return ioctl(FPort.Get(), TIOCOUTQ, &count) == 0 ? static_cast<size_t>(count) : 0;
  }
  // Not when the queue is empty: a virtual port would also drop bytes that it has already counted as sent.
  void DiscardOutput() {
    if (PendingOutput() > 0) ioctl(FPort.Get(), TCFLSH, TCOFLUSH);
  }

  void RaiseLine(int line) const { ioctl(FPort.Get(), TIOCMBIS, &line); }
  bool IsHigh(int line) const {
    int lines = 0;
    return ioctl(FPort.Get(), TIOCMGET, &lines) == 0 && (lines & line) != 0;
  }

  std::string FPath;
  posix::TimedDescriptor FPort;
  termios2 FModes{};
};

}  // namespace

std::unique_ptr<SerialPort> OpenSerialPort(const std::string& name) {
  const size_t start = name.starts_with(kDeviceNamespace) ? kDeviceNamespace.size() : 0;
  return std::make_unique<PosixSerialPort>(posix::NumberedDevicePath(name.substr(start), "COM", "/dev/ttyS"));
}

bool IsSerialDevicePath(std::string_view path) {
  return path.starts_with(kDeviceNamespace) || path.starts_with("/dev/tty") || path.starts_with("/dev/serial/");
}

void ProcessHostMessages() {}

}  // namespace orsel
