// The byte channel between the POS printer and the physical one. The port text decides what it is; the first match
// counts, in any letter case:
//
//   "*"                                            the spooler's default printer
//   "TCP:host" or "TCP:host:port"                  a socket, on port 9100 unless given
//   "RAW:name", "RAW:*"                            a printer of the spooler
//   "....TXT", "FILE:path"                         a file, which opening deletes
//   "LPTn"                                         a parallel port
//   "COMn", "\\.\...", "/dev/tty...", "/dev/serial/..."   a serial port
//   "USB...", "DLL..."                             the four Hook events
//   the name of an installed printer               that printer
//   any other path                                 a file
//
// Failures are logged and raised: EStreamError from sockets and serial ports, EFileError from files and parallel
// ports, std::runtime_error otherwise. A rejected setting keeps its value, and a failed Ativar leaves the device
// closed. One thread at a time.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_stream.h"
#include "platform/bytes.h"
#include "platform/serial_port.h"

namespace orsel {

enum class TVuroDeviceType { dtNenhum, dtFile, dtSerial, dtParallel, dtTCP, dtRawPrinter, dtHook };
enum class TVuroHandShake { hsNenhum, hsXON_XOFF, hsRTS_CTS, hsDTR_DSR };
using TVuroSerialParity = SerialParity;
using TVuroSerialStop = SerialStopBits;

// What a serial port just did. The event's value is the port for the first two, the count of bytes for the others.
enum class SerialActivity { opened, closed, sent, received };

// "USB..." or "DLL...", in any letter case.
bool IsHookPort(std::string_view port);

class TVuroDevice {
 public:
  TVuroDevice() = default;
  ~TVuroDevice();
  TVuroDevice(const TVuroDevice&) = delete;
  TVuroDevice& operator=(const TVuroDevice&) = delete;

  // The port

  const std::string& Porta() const { return FPorta; }
  // Also sets DeviceType. Refused while the device is open.
  void SetPorta(std::string_view port);
  TVuroDeviceType DeviceType() const { return FDeviceType; }
  // Must agree with the port, except that files and serial ports can stand in for each other and for an unknown text.
  void SetDeviceType(TVuroDeviceType type);
  TVuroDeviceType DeduzirTipoPorta(std::string_view port) const;

  bool IsSerialPort() const { return FDeviceType == TVuroDeviceType::dtSerial; }
  bool IsParallelPort() const { return FDeviceType == TVuroDeviceType::dtParallel; }
  bool IsTCPPort() const { return FDeviceType == TVuroDeviceType::dtTCP; }
  bool IsRawPort() const { return FDeviceType == TVuroDeviceType::dtRawPrinter; }
  bool IsTXTFilePort() const { return FDeviceType == TVuroDeviceType::dtFile; }
  bool IsDLLPort() const { return FDeviceType == TVuroDeviceType::dtHook; }

  // One time-out in two units. The seconds are at least 1, except on TCP, where 0 lifts the limit on connecting.
  int TimeOut() const { return FTimeOut; }
  void SetTimeOut(int seconds);
  int TimeOutMilissegundos() const { return static_cast<int>(FPatience.count()); }
  void SetTimeOutMilissegundos(int milliseconds);

  // The title of spooler jobs.
  std::string NomeDocumento() const { return FNomeDocumento.empty() ? "TVuroDevice" : FNomeDocumento; }
  void SetNomeDocumento(std::string_view name);

  // Serial settings; an open port takes them at once.

  int Baud() const { return FLine.baud; }
  void SetBaud(int baud);
  int Data() const { return FLine.dataBits; }
  void SetData(int bits);
  TVuroSerialParity Parity() const { return FLine.parity; }
  void SetParity(TVuroSerialParity parity);
  TVuroSerialStop Stop() const { return FLine.stopBits; }
  void SetStop(TVuroSerialStop stop);
  TVuroHandShake HandShake() const { return FHandShake; }
  void SetHandShake(TVuroHandShake handShake);
  bool HardFlow() const { return FHandShake == TVuroHandShake::hsRTS_CTS; }
  void SetHardFlow(bool on);
  bool SoftFlow() const { return FHandShake == TVuroHandShake::hsXON_XOFF; }
  void SetSoftFlow(bool on);
  // 9600 baud, 8N1, no flow control, print position at the top. An open port is not reconfigured.
  void SetDefaultValues();

  // Pacing

  // Bytes a second on a serial port or socket; 0 for no limit.
  int MaxBandwidth() const { return FMaxBandwidth; }
  void SetMaxBandwidth(int bytesPerSecond);
  int SendBytesCount = 0;     // the size of a chunk; 0 sends everything at once
  int SendBytesInterval = 0;  // milliseconds of pause after each chunk

  // The serial settings and the pacing as text: "BAUD=19200 PARITY=E HANDSHAKE=RTS/CTS". With `onlyException`, those
  // that differ from the defaults.
  std::string DeviceToString(bool onlyException) const;
  std::string ParamsString() const { return DeviceToString(true); }
  void SetParamsString(std::string_view text);

  // Copies the serial settings, the pacing, ProcessMessages, OnStatus and the hooks that send and read.
  void Assign(const TVuroDevice& source);

  bool ProcessMessages = true;  // the host's windows keep working while EmLinha waits
  std::string ArqLOG;           // empty for no log

  std::function<void(SerialActivity activity, const std::string& value)> OnStatus;
  std::function<void(const std::string& port, const std::string& parameters)> HookAtivar;
  std::function<void(const std::string& port)> HookDesativar;
  std::function<void(BytesView data)> HookEnviaString;
  std::function<Bytes(int count, int timeoutMs)> HookLeString;

  // The channel

  bool Ativo() const { return FAtivo; }
  void SetAtivo(bool active) { active ? Ativar() : Desativar(); }
  void Ativar();
  void Desativar();

  void EnviaString(BytesView data);
  void EnviaByte(uint8_t byte);
  // Reads `count` bytes; without a count, up to the terminator, which is dropped; without either, what arrives next.
  // A time-out of 0 means TimeOutMilissegundos. When it passes, a serial port or socket raises EStreamTimeout and a
  // hook gives what it has. Other kinds read nothing.
  Bytes LeString(int timeoutMs = 0, int count = 0, BytesView terminator = {});
  uint8_t LeByte(int timeoutMs = 0);
  int BytesParaLer();
  // Discards pending input and output.
  void Limpar();
  // Waits for the handshake line of a serial port. Other kinds are always on line.
  bool EmLinha(int timeoutSeconds = 1);

  // For line printers: moves to the line and column, both from 0, on a new page if need be, and prints there.
  void ImprimePos(int line, int column, BytesView text);
  void Eject();

  // "COM1" to "COM<lastPort>", those that exist, busy or not.
  std::vector<std::string> AcharPortasSeriais(int lastPort) const;

  bool TemArqLog() const { return !ArqLOG.empty(); }
  // With `showControls` the line is bytes, written as ShowControlChars gives them.
  void GravaLog(std::string_view line, bool showControls = false) const;

 private:
  // Runs the action; whatever it raises is logged on its way to the caller.
  void Logged(const std::function<void()>& action) const;
  [[noreturn]] void DoException(const std::string& message) const;
  void LogCall(std::string_view operation, std::string_view argument) const;
  void LogData(std::string_view operation, BytesView data) const;
  void Notify(SerialActivity activity, const std::string& value) const;

  void OpenFile();
  void OpenSerial();
  void OpenTcp();
  void TryCloseSocket();
  void ConfiguraSerial();
  void SetFlow(TVuroHandShake kind, bool on);
  std::string GetPrinterFileName() const;
  std::string FindRawPrinter() const;
  ByteStream& Stream();

  void EnviaStringStream(BytesView data);
  void EnviaStringRaw(BytesView data);
  void EnviaStringArquivo(BytesView data);
  size_t ChunkSize(size_t remaining) const;
  void PauseAfterChunk() const;
  std::chrono::milliseconds SendPatience() const;
  Bytes ReadStream(std::chrono::milliseconds timeout, size_t count, BytesView terminator);
  Bytes ReadHook(std::chrono::milliseconds timeout, size_t count, BytesView terminator);

  std::string FPorta;
  TVuroDeviceType FDeviceType = TVuroDeviceType::dtNenhum;
  bool FAtivo = false;
  int FTimeOut = 3;
  std::chrono::milliseconds FPatience = std::chrono::seconds(3);
  std::string FNomeDocumento;
  SerialSettings FLine;  // its flow flags follow FHandShake
  TVuroHandShake FHandShake = TVuroHandShake::hsNenhum;
  int FMaxBandwidth = 0;

  std::unique_ptr<SerialPort> FSerial;
  std::unique_ptr<ByteStream> FSocket;
  Bytes FInput;  // received beyond what the last read asked for
  int FPrintLine = 0;
  int FPrintColumn = 0;
};

}  // namespace orsel
