// TVuroDevice: the port text, the settings and the log. device.cpp has the channel itself.
#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>
#include <span>

#include "danfe/device/device.h"
#include "foundation/any_of.h"
#include "foundation/binary.h"
#include "foundation/date_text.h"
#include "foundation/files.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "platform/spooler.h"

namespace orsel {
namespace {

using enum TVuroDeviceType;
using enum TVuroHandShake;

// An enumeration's member as the log names it and as the parameter text writes it; in ordinal order.
struct Spelling {
  std::string_view name;
  std::string_view parameter;
};

constexpr std::string_view kTypeNames[] = {"dtNenhum", "dtFile",       "dtSerial", "dtParallel",
                                           "dtTCP",    "dtRawPrinter", "dtHook"};
constexpr Spelling kParities[] = {{"pNone", "N"}, {"pOdd", "O"}, {"pEven", "E"}, {"pMark", "M"}, {"pSpace", "S"}};
constexpr Spelling kStops[] = {{"s1", "1"}, {"s1eMeio", "1,5"}, {"s2", "2"}};
constexpr Spelling kHandShakes[] = {
    {"hsNenhum", ""}, {"hsXON_XOFF", "XON/XOFF"}, {"hsRTS_CTS", "RTS/CTS"}, {"hsDTR_DSR", "DTR/DSR"}};

template <class Entry, size_t N, class Enum>
const Entry& EntryOf(const Entry (&table)[N], Enum member) {
  return table[static_cast<size_t>(member)];
}

template <class Enum>
std::optional<Enum> FromParameter(std::span<const Spelling> table, std::string_view value) {
  for (size_t ordinal = 0; ordinal < table.size() && !value.empty(); ++ordinal) {
    if (table[ordinal].parameter == value) return static_cast<Enum>(ordinal);
  }
  return std::nullopt;
}

std::string_view BoolName(bool value) { return value ? "True" : "False"; }

// What follows the key's first occurrence and an optional "=", up to the next space.
std::string_view ReadParamValue(std::string_view text, std::string_view key) {
  const size_t found = text.find(key);
  if (found == text.npos) return {};
  std::string_view value = Trim(LeftChars(text.substr(found + key.size()), 200));
  if (value.starts_with('=')) value = Trim(value.substr(1));
  return value.substr(0, value.find(' '));
}

bool IsInstalledPrinter(std::string_view name) {
  if (name.empty()) return false;
  const std::vector<std::string> printers = Current<Spooler>().Printers();
  return std::find(printers.begin(), printers.end(), name) != printers.end();
}

TVuroDeviceType TypeOfPort(std::string_view port) {
  if (port == "*" || StartsWithNoCase(port, "RAW:")) return dtRawPrinter;
  if (StartsWithNoCase(port, "TCP:")) return dtTCP;
  if (EndsWithNoCase(port, ".TXT") || StartsWithNoCase(port, "FILE:")) return dtFile;
  if (StartsWithNoCase(port, "LPT")) return dtParallel;
  if (StartsWithNoCase(port, "COM") || IsSerialDevicePath(port)) return dtSerial;
  if (IsHookPort(port)) return dtHook;
  if (IsInstalledPrinter(port)) return dtRawPrinter;
  return port.find_first_of("\\/") != port.npos ? dtFile : dtNenhum;
}

bool Suits(TVuroDeviceType type, TVuroDeviceType deduced) {
  if (type == dtFile || type == dtSerial) return deduced == dtFile || deduced == dtSerial || deduced == dtNenhum;
  return type == deduced;
}

}  // namespace

bool IsHookPort(std::string_view port) { return StartsWithNoCase(port, "USB") || StartsWithNoCase(port, "DLL"); }

TVuroDeviceType TVuroDevice::DeduzirTipoPorta(std::string_view port) const {
  LogCall("DeduzirTipoPorta", port);
  const TVuroDeviceType type = TypeOfPort(port);
  GravaLog(fmt::format("  {}", EntryOf(kTypeNames, type)));
  return type;
}

void TVuroDevice::SetPorta(std::string_view port) {
  // A numbered port is named in capitals. A file keeps its name, which in other letters may name another file.
  const bool numbered = (StartsWithNoCase(port, "LPT") || StartsWithNoCase(port, "COM")) &&
                        IsOneOf(TypeOfPort(port), dtSerial, dtParallel);
  std::string stored = numbered ? UpperCase(port) : std::string(port);
  if (stored == FPorta) return;
  LogCall("SetPorta", port);
  if (FAtivo) DoException("Não é possível mudar a Porta com o Dispositivo Ativo");
  FDeviceType = DeduzirTipoPorta(stored);
  FPorta = std::move(stored);
}

void TVuroDevice::SetDeviceType(TVuroDeviceType type) {
  if (type == FDeviceType) return;
  LogCall("SetDeviceType", EntryOf(kTypeNames, type));
  if (type != dtNenhum && type != dtParallel && !Suits(type, DeduzirTipoPorta(FPorta))) {
    DoException("Tipo de dispositivo informado não condiz com o valor da Porta");
  }
  FDeviceType = type;
}

void TVuroDevice::SetTimeOut(int seconds) {
  if (seconds == FTimeOut) return;
  LogCall("SetTimeOut", std::to_string(seconds));
  FTimeOut = IsTCPPort() ? seconds : std::max(seconds, 1);
  FPatience = std::chrono::seconds(std::clamp(FTimeOut, 0, INT_MAX / 1000));
}

void TVuroDevice::SetTimeOutMilissegundos(int milliseconds) {
  LogCall("SetTimeOutMilissegundos", std::to_string(milliseconds));
  FTimeOut = std::max(milliseconds / 1000, IsTCPPort() ? 0 : 1);
  FPatience = std::chrono::milliseconds(std::max(milliseconds, 0));
}

void TVuroDevice::SetNomeDocumento(std::string_view name) {
  LogCall("SetNomeDocumento", name);
  FNomeDocumento = Trim(name);
}

void TVuroDevice::SetBaud(int baud) {
  if (baud == FLine.baud) return;
  LogCall("SetBaud", std::to_string(baud));
  if (baud < 50 || baud > 4'000'000) {
    DoException("Valor deve estar na faixa de 50 a 4000000.\r\nNormalmente os equipamentos Seriais utilizam: 9600");
  }
  FLine.baud = baud;
  ConfiguraSerial();
}

void TVuroDevice::SetData(int bits) {
  if (bits == FLine.dataBits) return;
  LogCall("SetData", std::to_string(bits));
  if (bits < 5 || bits > 8) {
    DoException("Valor deve estar na faixa de 5 a 8.\r\nNormalmente os equipamentos Seriais utilizam: 7 ou 8");
  }
  FLine.dataBits = bits;
  ConfiguraSerial();
}

void TVuroDevice::SetParity(TVuroSerialParity parity) {
  if (parity == FLine.parity) return;
  LogCall("SetParity", EntryOf(kParities, parity).name);
  FLine.parity = parity;
  ConfiguraSerial();
}

void TVuroDevice::SetStop(TVuroSerialStop stop) {
  if (stop == FLine.stopBits) return;
  LogCall("SetStop", EntryOf(kStops, stop).name);
  FLine.stopBits = stop;
  ConfiguraSerial();
}

void TVuroDevice::SetHandShake(TVuroHandShake handShake) {
  LogCall("SetHandShake", EntryOf(kHandShakes, handShake).name);
  FHandShake = handShake;
  FLine.hardFlow = HardFlow();
  FLine.softFlow = SoftFlow();
  ConfiguraSerial();
}

void TVuroDevice::SetHardFlow(bool on) {
  LogCall("SetHardFlow", BoolName(on));
  SetFlow(hsRTS_CTS, on);
}

void TVuroDevice::SetSoftFlow(bool on) {
  LogCall("SetSoftFlow", BoolName(on));
  SetFlow(hsXON_XOFF, on);
}

void TVuroDevice::SetFlow(TVuroHandShake kind, bool on) {
  if (on || FHandShake == kind) SetHandShake(on ? kind : hsNenhum);
}

void TVuroDevice::SetDefaultValues() {
  GravaLog("SetDefaultValues");
  FLine = {};
  FHandShake = hsNenhum;
  FPrintLine = FPrintColumn = 0;
}

void TVuroDevice::SetMaxBandwidth(int bytesPerSecond) {
  LogCall("SetMaxBandwidth", std::to_string(bytesPerSecond));
  FMaxBandwidth = bytesPerSecond;
}

std::string TVuroDevice::DeviceToString(bool onlyException) const {
  std::string items;
  const auto add = [&](std::string_view key, const auto& value, bool isDefault) {
    if (!onlyException || !isDefault) fmt::format_to(std::back_inserter(items), " {}={}", key, value);
  };
  const SerialSettings defaults;
  add("BAUD", Baud(), Baud() == defaults.baud);
  add("DATA", Data(), Data() == defaults.dataBits);
  add("PARITY", EntryOf(kParities, Parity()).parameter, Parity() == defaults.parity);
  add("STOP", EntryOf(kStops, Stop()).parameter, Stop() == defaults.stopBits);
  add("HANDSHAKE", EntryOf(kHandShakes, FHandShake).parameter, FHandShake == hsNenhum);
  if (HardFlow()) items += " HARDFLOW";
  if (SoftFlow()) items += " SOFTFLOW";
  add("MAXBANDWIDTH", FMaxBandwidth, FMaxBandwidth <= 0);
  add("SENDBYTESCOUNT", SendBytesCount, SendBytesCount <= 0);
  add("SENDBYTESINTERVAL", SendBytesInterval, SendBytesInterval <= 0);

  std::string text(Trim(items));
  GravaLog("DeviceToString: " + text);
  return text;
}

void TVuroDevice::SetParamsString(std::string_view text) {
  LogCall("SetParamsString", text);
  SetDefaultValues();
  const std::string upper = UpperCase(Trim(text));
  const auto value = [&](std::string_view key) { return ReadParamValue(upper, key); };

  SetBaud(TextToIntOr(value("BAUD"), Baud()));
  SetParity(FromParameter<TVuroSerialParity>(kParities, value("PARITY").substr(0, 1)).value_or(Parity()));
  SetData(TextToIntOr(value("DATA"), Data()));
  SetStop(FromParameter<TVuroSerialStop>(kStops, value("STOP")).value_or(Stop()));
  SetHardFlow(Contains(upper, "HARDFLOW"));
  SetSoftFlow(Contains(upper, "SOFTFLOW"));
  if (const auto handShake = FromParameter<TVuroHandShake>(kHandShakes, value("HANDSHAKE"))) SetHandShake(*handShake);
  SetMaxBandwidth(TextToIntOr(value("MAXBANDWIDTH"), FMaxBandwidth));
  SendBytesCount = TextToIntOr(value("SENDBYTESCOUNT"), SendBytesCount);
  SendBytesInterval = TextToIntOr(value("SENDBYTESINTERVAL"), SendBytesInterval);
  ConfiguraSerial();  // no setter has applied the values that went back to their defaults
}

void TVuroDevice::Assign(const TVuroDevice& source) {
  SetBaud(source.Baud());
  SetData(source.Data());
  SetParity(source.Parity());
  SetStop(source.Stop());
  SetMaxBandwidth(source.MaxBandwidth());
  SendBytesCount = source.SendBytesCount;
  SendBytesInterval = source.SendBytesInterval;
  SetHandShake(source.HandShake());
  ProcessMessages = source.ProcessMessages;
  OnStatus = source.OnStatus;
  HookEnviaString = source.HookEnviaString;
  HookLeString = source.HookLeString;
}

void TVuroDevice::GravaLog(std::string_view line, bool showControls) const {
  if (!TemArqLog()) return;
  AppendLogLine(ArqLOG, fmt::format("-- {} {}", FormatDateTime(DateTime::Now(), "dd/mm hh:nn:ss:zzz"),
                                    showControls ? ShowControlChars(line) : line));
}

void TVuroDevice::LogCall(std::string_view operation, std::string_view argument) const {
  if (TemArqLog()) GravaLog(fmt::format("{}({})", operation, argument));
}

void TVuroDevice::LogData(std::string_view operation, BytesView data) const {
  if (TemArqLog()) LogCall(operation, ShowControlChars(data));
}

}  // namespace orsel
