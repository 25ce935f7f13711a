// TVuroDevice: opening, sending and reading. device_settings.cpp has the port text, the settings and the log.
#include "danfe/device/device.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "foundation/files.h"
#include "foundation/text.h"
#include "platform/clock.h"
#include "platform/device_file.h"
#include "platform/socket.h"
#include "platform/spooler.h"

namespace orsel {
namespace {

using enum TVuroDeviceType;
using enum TVuroHandShake;
using std::chrono::milliseconds;

constexpr int kMaxSendFailures = 10;  // in a row, each as long as the time-out
constexpr size_t kPacketSize = 4096;
constexpr milliseconds kPollInterval(10);

std::string_view AfterPrefix(std::string_view text, std::string_view prefix) {
  return StartsWithNoCase(text, prefix) ? text.substr(prefix.size()) : text;
}

// "name" for the network printer "\\server\name"; empty for a local one.
std::string_view SharePrinterName(std::string_view printer) {
  const size_t separator = printer.starts_with(R"(\\)") ? printer.find('\\', 2) : printer.npos;
  return separator == printer.npos ? std::string_view() : printer.substr(separator + 1);
}

std::string_view TypeNameOf(const std::exception& error) {
  if (dynamic_cast<const EStreamError*>(&error)) return "EStreamError";
  if (dynamic_cast<const EFileError*>(&error)) return "EFileError";
  if (dynamic_cast<const ESpoolerError*>(&error)) return "ESpoolerError";
  return "Exception";
}

}  // namespace

TVuroDevice::~TVuroDevice() { GravaLog("Destroy"); }

void TVuroDevice::Logged(const std::function<void()>& action) const {
  try {
    action();
  } catch (const std::exception& error) {
    GravaLog(fmt::format("{}: {}", TypeNameOf(error), error.what()));
    throw;
  }
}

void TVuroDevice::DoException(const std::string& message) const {
  GravaLog("Exception: " + message);
  throw std::runtime_error(message);
}

void TVuroDevice::Notify(SerialActivity activity, const std::string& value) const {
  if (OnStatus && IsSerialPort()) OnStatus(activity, value);
}

// Opening and closing

void TVuroDevice::Ativar() {
  if (FAtivo) return;
  GravaLog("Ativar - Porta:" + FPorta);
  if (FPorta.empty() || FDeviceType == dtNenhum) DoException("Porta não definida");
  Logged([&] {
    switch (FDeviceType) {
      case dtSerial: OpenSerial(); break;
      case dtTCP: OpenTcp(); break;
      case dtRawPrinter: FindRawPrinter(); break;
      case dtHook:
        if (HookAtivar) HookAtivar(FPorta, DeviceToString(false));
        break;
      default: OpenFile();
    }
  });
  FAtivo = true;
}

void TVuroDevice::Desativar() {
  if (!FAtivo) return;
  GravaLog("Desativar");
  FAtivo = false;
  if (IsDLLPort() && HookDesativar) HookDesativar(FPorta);
  TryCloseSocket();
}

void TVuroDevice::OpenFile() {
  const std::string name = GetPrinterFileName();
  GravaLog("  NomeArq: " + name);
  // The path may as well be a printer's device node, or a link to one.
  std::error_code missing;
  if (IsTXTFilePort() && std::filesystem::is_regular_file(std::filesystem::symlink_status(ToFsPath(name), missing))) {
    LogCall("  DeleteFile", name);
    RemoveFile(name);
  }
  try {
    EnviaStringArquivo({});
  } catch (const EFileError&) {
    if (IsParallelPort()) throw EFileError(fmt::format("Porta {} não acessível", FPorta));
    throw;
  }
}

void TVuroDevice::OpenSerial() {
  TryCloseSocket();
  LogCall("  Serial.Connect", FPorta);
  try {
    FSerial = OpenSerialPort(FPorta);
    ConfiguraSerial();
    FSerial->Purge();
  } catch (const ESerialPortMissing&) {
    throw ESerialPortMissing(fmt::format("Porta {} não encontrada", FPorta));
  } catch (const EStreamError&) {
    FSerial.reset();
    throw;
  }
  Notify(SerialActivity::opened, FPorta);
}

void TVuroDevice::OpenTcp() {
  const std::string_view address = AfterPrefix(FPorta, "TCP:");
  const size_t colon = address.find(':');
  const std::string host(address.substr(0, colon));
  const std::string port = DefaultIfBlank(colon == address.npos ? "" : address.substr(colon + 1, 5), "9100");
  TryCloseSocket();
  LogCall("  Socket.Connect", host + ", " + port);
  FSocket = ConnectTcp(host, port, FPatience);
  FSocket->Purge();
}

void TVuroDevice::TryCloseSocket() {
  FInput.clear();
  if (IsTCPPort()) GravaLog("TryCloseSocket - TCP");
  FSocket.reset();
  if (IsSerialPort()) {
    GravaLog("TryCloseSocket - Serial");
    GravaLog("  Serial.InstanceActive");
  }
  if (!FSerial) return;
  GravaLog("  Serial.CloseSocket");
  FSerial.reset();
  Notify(SerialActivity::closed, FPorta);
}

void TVuroDevice::ConfiguraSerial() {
  if (!FSerial) return;
  GravaLog("ConfiguraSerial");
  FSerial->Configure(FLine);
  if (FHandShake == hsRTS_CTS) {
    GravaLog("  Serial.RTS");
    FSerial->RaiseRts();
  } else if (FHandShake == hsDTR_DSR) {
    GravaLog("  Serial.DTR");
    FSerial->RaiseDtr();
  }
}

std::string TVuroDevice::GetPrinterFileName() const {
  std::string name(AfterPrefix(FPorta, "FILE:"));
  GravaLog("GetPrinterFileName: " + name);
  return name;
}

std::string TVuroDevice::FindRawPrinter() const {
  GravaLog("GetPrinterRawIndex");
  Spooler& spooler = Current<Spooler>();
  const std::vector<std::string> printers = spooler.Printers();
  const auto find = [&](std::string_view name, auto partOf) {
    return std::find_if(printers.begin(), printers.end(),
                        [&](std::string_view printer) { return !name.empty() && EqualsNoCase(partOf(printer), name); });
  };

  const std::string_view name = AfterPrefix(FPorta, "RAW:");
  auto found = printers.end();
  if (name == "*") {
    if (printers.empty()) throw ESpoolerError("Erro Nenhuma impressora Padrão foi detectada");
    found = find(spooler.DefaultPrinter(), std::identity());
    if (found == printers.end()) found = printers.begin();
  } else {
    found = find(name, std::identity());
    if (found == printers.end()) found = find(name, SharePrinterName);
    if (found == printers.end()) throw ESpoolerError(fmt::format("Impressora não encontrada [{}]", name));
  }
  GravaLog(fmt::format("  {}", found - printers.begin()));
  return *found;
}

ByteStream& TVuroDevice::Stream() {
  ByteStream* stream = IsSerialPort() ? FSerial.get() : FSocket.get();
  if (!stream) throw EStreamError(fmt::format("Porta {} não está aberta", FPorta));
  return *stream;
}

std::vector<std::string> TVuroDevice::AcharPortasSeriais(int lastPort) const {
  LogCall("AcharPortasSeriais", std::to_string(lastPort));
  std::vector<std::string> ports;
  for (int number = 1; number <= lastPort; ++number) {
    const std::string name = fmt::format("COM{}", number);
    try {
      OpenSerialPort(name);
      ports.push_back(name);
    } catch (const ESerialPortMissing&) {
      continue;
    } catch (const EStreamError&) {
      ports.push_back(name);
    }
  }
  return ports;
}

// Sending

void TVuroDevice::EnviaString(BytesView data) {
  LogData("EnviaString", data);
  Logged([&] {
    switch (FDeviceType) {
      case dtSerial:
      case dtTCP: EnviaStringStream(data); break;
      case dtRawPrinter: EnviaStringRaw(data); break;
      case dtHook:
        if (!HookEnviaString) break;
        LogData("EnviaStringHook", data);
        HookEnviaString(data);
        break;
      default: EnviaStringArquivo(data);
    }
  });
}

void TVuroDevice::EnviaByte(uint8_t byte) {
  LogCall("EnviaByte", std::to_string(byte));
  EnviaString(Bytes(1, static_cast<char>(byte)));
}

size_t TVuroDevice::ChunkSize(size_t remaining) const {
  return SendBytesCount > 0 ? std::min<size_t>(remaining, SendBytesCount) : remaining;
}

void TVuroDevice::PauseAfterChunk() const {
  if (SendBytesInterval <= 0) return;
  LogCall("  Sleep", std::to_string(SendBytesInterval));
  Current<Clock>().Sleep(milliseconds(SendBytesInterval));
}

// Sending needs a limit also when connecting has none.
milliseconds TVuroDevice::SendPatience() const { return FPatience.count() > 0 ? FPatience : std::chrono::seconds(3); }

void TVuroDevice::EnviaStringStream(BytesView data) {
  LogData(IsSerialPort() ? "EnviaStringSerial" : "EnviaStringTCP", data);
  ByteStream& stream = Stream();
  const EStreamError stalled("Erro ao enviar dados para a porta: " + FPorta);

  for (int failures = 0; !data.empty();) {
    size_t size = ChunkSize(data.size());
    if (FMaxBandwidth > 0) size = std::min<size_t>(size, std::max(FMaxBandwidth / 10, 1));
    GravaLog(fmt::format("  BytesToSend:{}", size));
    const size_t sent = stream.SendSome(data.substr(0, size), SendPatience());
    if (sent > 0) {
      failures = 0;
      data.remove_prefix(sent);
      Notify(SerialActivity::sent, std::to_string(sent));
      if (FMaxBandwidth > 0) Current<Clock>().Sleep(milliseconds(static_cast<int64_t>(sent) * 1000 / FMaxBandwidth));
    } else {
      GravaLog(fmt::format("  FailCount:{}", ++failures));
      if (failures == kMaxSendFailures) throw stalled;
    }
    PauseAfterChunk();
  }
  // Only what has left the machine is safe from the next Limpar or Desativar.
  if (FSerial && !FSerial->Drain(SendPatience() * kMaxSendFailures)) throw stalled;
}

void TVuroDevice::EnviaStringRaw(BytesView data) {
  LogData("EnviaStringRaw", data);
  const std::string printer = FindRawPrinter();
  if (!data.empty()) Current<Spooler>().Print({.printer = printer, .title = NomeDocumento(), .data = data});
}

void TVuroDevice::EnviaStringArquivo(BytesView data) {
  LogData("EnviaStringArquivo", data);
  const std::string name = GetPrinterFileName();
  const auto file = IsParallelPort()
                        ? OpenDeviceFile(ParallelPortPath(name), DeviceFileMode::existing)
                        : OpenDeviceFile(name, IsTXTFilePort() ? DeviceFileMode::append : DeviceFileMode::replace);
  while (!data.empty()) {
    const size_t size = ChunkSize(data.size());
    file->Write(data.substr(0, size), SendPatience() * kMaxSendFailures);
    data.remove_prefix(size);
    PauseAfterChunk();
  }
  file->Close();
}

void TVuroDevice::ImprimePos(int line, int column, BytesView text) {
  if (text.empty() || line < 0 || column < 0) return;
  if (line < FPrintLine) Eject();
  Bytes data(line - FPrintLine, '\n');
  if (column < FPrintColumn) {
    data += '\r';
    FPrintColumn = 0;
  }
  data.append(column - FPrintColumn, ' ').append(text);
  FPrintLine = line;
  FPrintColumn = column + static_cast<int>(text.size());
  EnviaString(data);
}

void TVuroDevice::Eject() {
  EnviaString("\f");
  FPrintLine = 0;
}

// Reading

Bytes TVuroDevice::LeString(int timeoutMs, int count, BytesView terminator) {
  LogData("LeString", fmt::format("{}, {}, {}", timeoutMs, count, terminator));
  const milliseconds timeout = timeoutMs == 0 ? FPatience : milliseconds(timeoutMs);
  const size_t wanted = std::max(count, 0);
  Bytes answer;
  Logged([&] {
    if (IsSerialPort() || IsTCPPort()) answer = ReadStream(timeout, wanted, terminator);
    if (IsDLLPort() && HookLeString) answer = ReadHook(timeout, wanted, terminator);
  });
  GravaLog("  " + answer, true);
  return answer;
}

uint8_t TVuroDevice::LeByte(int timeoutMs) {
  LogCall("LeByte", std::to_string(timeoutMs));
  const milliseconds timeout = timeoutMs == 0 ? FPatience : milliseconds(timeoutMs);
  Bytes answer;
  Logged([&] {
    if (IsSerialPort() || IsTCPPort()) answer = ReadStream(timeout, 1, {});
    if (IsDLLPort() && HookLeString) answer = HookLeString(1, static_cast<int>(timeout.count()));
  });
  const uint8_t byte = answer.empty() ? 0 : static_cast<uint8_t>(answer[0]);
  GravaLog(fmt::format("  {}", byte));
  return byte;
}

Bytes TVuroDevice::ReadStream(milliseconds timeout, size_t count, BytesView terminator) {
  ByteStream& stream = Stream();
  Clock& clock = Current<Clock>();
  const auto deadline = clock.Monotonic() + timeout;
  const auto receive = [&] {
    const auto left = std::chrono::ceil<milliseconds>(deadline - clock.Monotonic());
    if (left.count() < 0) throw EStreamTimeout();
    const Bytes packet = stream.Receive(kPacketSize, left);
    if (packet.empty()) throw EStreamError(fmt::format("Conexão encerrada na porta {}", FPorta));
    FInput += packet;
    Notify(SerialActivity::received, std::to_string(packet.size()));
  };
  const auto take = [&](size_t size, size_t dropped) {
    Bytes answer = FInput.substr(0, size);
    FInput.erase(0, size + dropped);
    return answer;
  };

  if (count > 0) {
    while (FInput.size() < count) receive();
    return take(count, 0);
  }
  if (!terminator.empty()) {
    while (!Contains(FInput, terminator)) receive();
    return take(FInput.find(terminator), terminator.size());
  }
  if (FInput.empty()) receive();
  return std::exchange(FInput, {});
}

Bytes TVuroDevice::ReadHook(milliseconds timeout, size_t count, BytesView terminator) {
  Clock& clock = Current<Clock>();
  const auto deadline = clock.Monotonic() + timeout;
  const size_t wanted = std::max<size_t>(count, 1);
  const bool awaitsTerminator = count == 0 && !terminator.empty();
  Bytes answer;
  do {
    const Bytes piece = HookLeString(static_cast<int>(wanted), static_cast<int>(timeout.count()));
    answer += piece;
    if (!terminator.empty() && answer.ends_with(terminator)) return answer.substr(0, answer.size() - terminator.size());
    if (!awaitsTerminator && answer.size() >= wanted) break;
    if (piece.empty()) clock.Sleep(kPollInterval);
  } while (clock.Monotonic() < deadline);
  return answer;
}

int TVuroDevice::BytesParaLer() {
  const size_t count = FSerial || FSocket ? FInput.size() + Stream().Available() : 0;
  GravaLog(fmt::format("BytesParaLer: {}", count));
  return static_cast<int>(count);
}

void TVuroDevice::Limpar() {
  GravaLog("Limpar");
  FInput.clear();
  if (FSerial || FSocket) Stream().Purge();
}

bool TVuroDevice::EmLinha(int timeoutSeconds) {
  LogCall("EmLinha", std::to_string(timeoutSeconds));
  const auto isOnLine = [&] {
    if (!IsSerialPort()) return true;
    if (!FSerial) return false;
    return FHandShake == hsRTS_CTS ? FSerial->Cts() : FHandShake != hsDTR_DSR || FSerial->Dsr();
  };

  Clock& clock = Current<Clock>();
  const auto deadline = clock.Monotonic() + std::chrono::seconds(std::max(timeoutSeconds, 1));
  bool onLine = isOnLine();
  for (; !onLine && FSerial && clock.Monotonic() < deadline; onLine = isOnLine()) {
    if (ProcessMessages) ProcessHostMessages();
    clock.Sleep(kPollInterval);
  }
  GravaLog(onLine ? "  True" : "  False");
  return onLine;
}

}  // namespace orsel
