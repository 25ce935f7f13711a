#include "platform/serial_port.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/windows/win32.h"

namespace orsel {
namespace {

using std::chrono::milliseconds;
using win32::kDeviceNamespace;

constexpr size_t kLargestTransfer = 4096;
constexpr DWORD kLongestByteBits = 12;  // start, eight of data, parity and two of stop
constexpr char kXon = 0x11;
constexpr char kXoff = 0x13;

class WindowsSerialPort final : public SerialPort {
 public:
  explicit WindowsSerialPort(const std::string& name) : FName(name) {
    // Without the prefix, only COM1 to COM9 are ports.
    const std::string path = name.starts_with(kDeviceNamespace) ? name : std::string(kDeviceNamespace) + name;
    const std::wstring widePath = win32::Wide(path);
    FPort = win32::OpenPath(widePath, GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING);
    if (FPort && GetCommState(FPort.get(), &FModes)) return;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) throw ESerialPortMissing(Failure());
    throw EStreamError(Failure());
  }
  // The driver would otherwise wait for a stalled printer.
  ~WindowsSerialPort() override { DiscardOutput(); }

  void Configure(const SerialSettings& settings) override {
    constexpr BYTE kParities[] = {NOPARITY, ODDPARITY, EVENPARITY, MARKPARITY, SPACEPARITY};
    constexpr BYTE kStopBits[] = {ONESTOPBIT, ONE5STOPBITS, TWOSTOPBITS};
    FModes = {.DCBlength = sizeof(DCB), .XonLim = FModes.XonLim, .XoffLim = FModes.XoffLim};
    FModes.BaudRate = static_cast<DWORD>(settings.baud);
    FModes.ByteSize = static_cast<BYTE>(settings.dataBits);
    FModes.Parity = kParities[static_cast<int>(settings.parity)];
    FModes.StopBits = kStopBits[static_cast<int>(settings.stopBits)];
    FModes.fBinary = true;
    FModes.fDtrControl = DTR_CONTROL_ENABLE;
    FModes.fRtsControl = settings.hardFlow ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
    FModes.fOutxCtsFlow = settings.hardFlow;
    FModes.fOutX = FModes.fInX = settings.softFlow;
    FModes.XonChar = kXon;
    FModes.XoffChar = kXoff;
    Check(SetCommState(FPort.get(), &FModes));
  }

  size_t SendSome(BytesView data, milliseconds timeout) override {
    // The driver times the whole write, so it is also given the time that the bytes take on the wire.
    SetTimeouts({.WriteTotalTimeoutMultiplier = kLongestByteBits * 1000 / std::max<DWORD>(FModes.BaudRate, 1) + 1,
                 .WriteTotalTimeoutConstant = win32::Milliseconds(timeout)});
    const auto size = static_cast<DWORD>(std::min(data.size(), kLargestTransfer));
    DWORD sent = 0;
    Check(WriteFile(FPort.get(), data.data(), size, &sent, nullptr) || GetLastError() == ERROR_SEM_TIMEOUT);
    return sent;
  }

  Bytes Receive(size_t maxBytes, milliseconds timeout) override {
    // This combination returns as soon as there is a byte.
    SetTimeouts({.ReadIntervalTimeout = MAXDWORD,
                 .ReadTotalTimeoutMultiplier = MAXDWORD,
                 .ReadTotalTimeoutConstant = std::max<DWORD>(win32::Milliseconds(timeout), 1)});
    Bytes data(std::min(maxBytes, kLargestTransfer), '\0');
    DWORD count = 0;
    Check(ReadFile(FPort.get(), data.data(), static_cast<DWORD>(data.size()), &count, nullptr));
    if (count == 0) throw EStreamTimeout();
    data.resize(count);
    return data;
  }

  size_t Available() override { return Queues().cbInQue; }

  void Purge() override {
    PurgeComm(FPort.get(), PURGE_RXCLEAR);
    DiscardOutput();
  }

  void RaiseRts() override { EscapeCommFunction(FPort.get(), SETRTS); }
  void RaiseDtr() override { EscapeCommFunction(FPort.get(), SETDTR); }
  bool Cts() override { return IsHigh(MS_CTS_ON); }
  bool Dsr() override { return IsHigh(MS_DSR_ON); }

 private:
  size_t PendingOutput() override { return Queues().cbOutQue; }

  std::string Failure() const {
    return fmt::format("Erro na porta serial {}: {}", FName, win32::ErrorText(GetLastError()));
  }
  void Check(bool succeeded) const {
    if (!succeeded) throw EStreamError(Failure());
  }

  void SetTimeouts(COMMTIMEOUTS timeouts) const { Check(SetCommTimeouts(FPort.get(), &timeouts)); }

  COMSTAT Queues() const {
    COMSTAT queues{};
    DWORD errors = 0;
    return ClearCommError(FPort.get(), &errors, &queues) ? queues : COMSTAT{};
  }
  // Not when the queue is empty: a USB adapter would also drop bytes that it has already counted as sent.
  void DiscardOutput() {
    if (PendingOutput() > 0) PurgeComm(FPort.get(), PURGE_TXABORT | PURGE_TXCLEAR);
  }

  bool IsHigh(DWORD line) const {
    DWORD lines = 0;
    return GetCommModemStatus(FPort.get(), &lines) && (lines & line) != 0;
  }

  std::string FName;
  win32::KernelHandle FPort;
  DCB FModes{.DCBlength = sizeof(DCB)};
};

}  // namespace

std::unique_ptr<SerialPort> OpenSerialPort(const std::string& name) {
  return std::make_unique<WindowsSerialPort>(name);
}

bool IsSerialDevicePath(std::string_view path) { return path.starts_with(kDeviceNamespace); }

void ProcessHostMessages() {
  for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
    if (message.message == WM_QUIT) return PostQuitMessage(static_cast<int>(message.wParam));  // for the host's loop
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace orsel
