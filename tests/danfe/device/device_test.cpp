/*
 * Follows a printer device from the text that names its port to the bytes that arrive at the other
 * end: a file, a pipe, a print queue, a hook, a TCP connection or a serial line. A test sets the
 * port, opens the device, sends or reads, and compares the result with what the peer or file
 * holds. Time comes from a fake clock, so pauses and deadlines of seconds are measured without
 * being waited for. The port and most of the kinds' rules are tried closed first, then open.
 */
#include "danfe/device/device.h"

#include <asm/termbits.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <deque>
#include <filesystem>

#include "foundation/files.h"
#include "platform/device_file.h"
#include "platform/spooler.h"
#include "tests/support/print_server.h"
#include "tests/support/printer_peer.h"

namespace orsel {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using enum TVuroDeviceType;
using enum TVuroHandShake;
using test::PrinterPeer;
using testing::ElementsAre;
using testing::HasSubstr;
using Channel = PrinterPeer::Channel;

auto Raises(const testing::Matcher<std::string>& message) {
  return testing::ThrowsMessage<std::runtime_error>(message);
}

// Includes zero, the line ends and the control characters, so that any translation or early stop
// on the way shows up.
Bytes EveryByte() {
  Bytes data;
  for (int value = 0; value < 256; ++value) data += static_cast<char>(value);
  return data;
}

// Printer names that CUPS cannot have.
struct ListedPrinters : Spooler {
  std::vector<std::string> Printers() override { return names; }
  std::string DefaultPrinter() override { return {}; }
  void Print(const PrintJob& job) override { used.push_back(job.printer); }

  std::vector<std::string> names = {"Cupom Fiscal", R"(\\servidor\Termica)"};
  std::vector<std::string> used;
  // Declared last, so the lists exist before this spooler comes into force and are destroyed only
  // after it has been withdrawn.
  Override<Spooler> inForce{*this};
};

class Device : public testing::Test {
 protected:
  void Open(std::string_view port) {
    // The port cannot be changed while the device is active, so an earlier one is closed first.
    device.Desativar();
    device.SetPorta(port);
    device.Ativar();
  }

  // Stands before the device, so it is in force when the device is built and outlives it. The log
  // test expects this very moment.
  test::FakeClock clock{DateTime::FromParts(2024, 3, 5, 14, 7, 9, 42)};
  test::TempFolder folder;
  TVuroDevice device;
};

TEST_F(Device, ThePortTextDecidesTheKind) {
  const ListedPrinters spooler;
  const std::pair<const char*, TVuroDeviceType> cases[] = {
      {"*", dtRawPrinter},
      {"raw:x.txt", dtRawPrinter},
      {"Cupom Fiscal", dtRawPrinter},
      {R"(\\servidor\Termica)", dtRawPrinter},
      {"tcp:a.txt", dtTCP},
      {"cupom.Txt", dtFile},
      {"COM1.TXT", dtFile},
      {"file:LPT1", dtFile},
      {R"(\\servidor\outra)", dtFile},
      {"/dev/usb/lp0", dtFile},
      {"lpt1", dtParallel},
      {"compras", dtSerial},
      {R"(\\.\COM12)", dtSerial},
      {"/dev/ttyUSB0", dtSerial},
      {"/dev/serial/by-id/x", dtSerial},
      {"usb", dtHook},
      {"Dll:marca", dtHook},
      {"SB", dtNenhum},
      {"B|D", dtNenhum},
      {"", dtNenhum},
  };
  // Case does not matter, and listed printers count: the listed share is a raw printer while the
  // unlisted one is a file. A .txt ending outweighs a port-like start, and "compras" is serial
  // because it begins with "com".
  for (const auto& [port, kind] : cases) EXPECT_EQ(device.DeduzirTipoPorta(port), kind) << port;

  device.SetPorta("lpt1");
  EXPECT_EQ(device.Porta(), "LPT1");
  for (const auto kind : {dtTCP, dtHook, dtSerial}) {
    EXPECT_THAT([&] { device.SetDeviceType(kind); },
                Raises("Tipo de dispositivo informado não condiz com o valor da Porta"));
  }
  EXPECT_TRUE(device.IsParallelPort());
}

// Only a serial or parallel port is named in capitals; a file keeps the name it was given.
TEST_F(Device, OnlyAPortNameIsUpperCased) {
  struct InFolder {
    explicit InFolder(const std::string& path) { std::filesystem::current_path(path); }
    ~InFolder() { std::filesystem::current_path(previous); }
    // Initialised before the constructor's body changes the folder, so the destructor can return
    // to it. The relative names below thus land in the scratch folder.
    std::filesystem::path previous = std::filesystem::current_path();
  } const inFolder(folder.Path());
  std::filesystem::create_directory("comprovantes");

  struct Case {
    const char* port;
    const char* stored;
    const char* file;  // that it writes, or null
  };
  constexpr Case kCases[] = {
      {"com250", "COM250", nullptr},
      {"lpt250", "LPT250", nullptr},
      {"compras.txt", "compras.txt", "compras.txt"},
      {"comprovantes/cupom.txt", "comprovantes/cupom.txt", "comprovantes/cupom.txt"},
      {"Lpt1.Txt", "Lpt1.Txt", "Lpt1.Txt"},
      {"file:com1", "file:com1", "com1"},
  };
  for (const Case& c : kCases) {
    device.SetPorta(c.port);
    EXPECT_EQ(device.Porta(), c.stored);
    if (!c.file) continue;
    device.Ativar();
    device.EnviaString(c.port);
    device.Desativar();
    // Each file receives the port text itself, so the content proves which case wrote it.
    EXPECT_EQ(ReadFileBytes(c.file), c.port);
  }
}

TEST_F(Device, AFailedOpeningSaysWhyAndLeavesItClosed) {
  ListedPrinters spooler;
  // With no printer listed, "*" finds neither a default nor a first one.
  spooler.names.clear();
  const std::pair<std::string, std::string> cases[] = {
      {"", "Porta não definida"},
      {"impressora", "Porta não definida"},
      {"COM250", "Porta COM250 não encontrada"},
      {"LPT250", "Porta LPT250 não acessível"},
      {"FILE:/dev/lp249", "/dev/lp249"},
      {"*", "Erro Nenhuma impressora Padrão foi detectada"},
      {"RAW:Outra", "Impressora não encontrada [Outra]"},
      {folder / "falta/cupom.txt", "falta/cupom.txt"},
      {"TCP:127.0.0.1:" + std::to_string(test::FreePort()), "Não foi possível conectar"},
  };
  for (const auto& failure : cases) {
    EXPECT_THAT([&] { Open(failure.first); }, Raises(HasSubstr(failure.second)));
    EXPECT_FALSE(device.Ativo());
  }
  // LPT ports count from 1 and their device files from 0, so port 250 is lp249. The failed opening
  // must not have created that file.
  EXPECT_EQ(ParallelPortPath("LPT250"), "/dev/lp249");
  EXPECT_FALSE(FileExists("/dev/lp249"));
}

TEST_F(Device, ParameterTextIsReadAndWritten) {
  EXPECT_EQ(device.ParamsString(), "");
  EXPECT_EQ(device.DeviceToString(false),
            "BAUD=9600 DATA=8 PARITY=N STOP=1 HANDSHAKE= MAXBANDWIDTH=0 SENDBYTESCOUNT=0 SENDBYTESINTERVAL=0");
  // The order matters, since each text is applied to the same device. Unreadable or absent line
  // settings fall back to their defaults, which are not written out, whereas the sending limits
  // persist: the 64 of the fourth case returns in the fifth. A named handshake outweighs the
  // flags, and SOFTFLOW outweighs HARDFLOW.
  const std::pair<const char*, const char*> cases[] = {
      {"baud = 19200 data=7 parity=even handshake=rts/cts", "BAUD=19200 DATA=7 PARITY=E HANDSHAKE=RTS/CTS HARDFLOW"},
      {"BAUD=x PARITY=X STOP=1,5", "STOP=1,5"},
      {"SOFTFLOW HARDFLOW", "HANDSHAKE=XON/XOFF SOFTFLOW"},
      {"HARDFLOW HANDSHAKE=DTR/DSR SENDBYTESCOUNT=64", "HANDSHAKE=DTR/DSR SENDBYTESCOUNT=64"},
      {"MAXBANDWIDTH=9 SENDBYTESINTERVAL=5", "MAXBANDWIDTH=9 SENDBYTESCOUNT=64 SENDBYTESINTERVAL=5"},
  };
  for (const auto& [written, read] : cases) {
    device.SetParamsString(written);
    EXPECT_EQ(device.ParamsString(), read);
    TVuroDevice copy;
    copy.Assign(device);
    EXPECT_EQ(copy.ParamsString(), read);
  }
  EXPECT_THAT([&] { device.SetBaud(49); }, Raises(HasSubstr("faixa de 50 a 4000000.\r\nNormalmente")));
  EXPECT_THAT([&] { device.SetData(9); }, Raises(HasSubstr("faixa de 5 a 8.\r\nNormalmente")));
  // The refused values left the setting as it was.
  EXPECT_EQ(device.Baud(), 9600);
}

TEST_F(Device, TheTimeOutIsOneValueInTwoUnits) {
  device.SetPorta("USB");
  EXPECT_EQ(device.TimeOutMilissegundos(), 3000);
  device.SetTimeOutMilissegundos(2500);
  // Whole seconds are cut off, not rounded: 2500 ms reads as 2.
  EXPECT_EQ(device.TimeOut(), 2);
  device.SetTimeOut(0);
  // On this port zero is raised to one second, while the TCP port below keeps it as zero.
  EXPECT_EQ(device.TimeOutMilissegundos(), 1000);
  device.SetPorta("TCP:impressora");
  device.SetTimeOut(0);
  EXPECT_EQ(device.TimeOut(), 0);
}

TEST_F(Device, AFileStartsEmptyAndGrows) {
  const std::string path = folder.Write("cupom.bin", "old");
  Open("FILE:" + path);
  EXPECT_THAT([&] { device.SetPorta("COM1"); }, Raises("Não é possível mudar a Porta com o Dispositivo Ativo"));
  device.SendBytesCount = 100;
  device.SendBytesInterval = 7;
  device.EnviaString(EveryByte());
  // 256 bytes in pieces of 100 make three pieces, of 100, 100 and 56, with a pause of 7 ms for
  // each, the last included.
  EXPECT_EQ(clock.Slept(), 21ms);
  device.EnviaByte(0);
  EXPECT_EQ(ReadFileBytes(path), EveryByte() + '\0');
  EXPECT_EQ(device.LeString(0, 1), "");
  EXPECT_EQ(device.LeByte(), 0);
}

TEST_F(Device, ASpecialFileIsWrittenButNeverDeleted) {
  const std::string pipe = folder / "lp0";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // The reading end is opened first, without blocking, because a pipe can be opened for writing
  // alone only once it has a reader.
  const posix::TimedDescriptor reader(open(pipe.c_str(), O_RDONLY | O_NONBLOCK));
  Open("FILE:" + pipe);
  device.EnviaString("cupom");
  EXPECT_EQ(reader.Receive(100, 10s), "cupom");

  device.SetTimeOutMilissegundos(1);
  EXPECT_THROW(device.EnviaString(Bytes(1'000'000, 'x')), EFileError) << "nobody takes the bytes";

  // /dev/full opens normally and fails on writing, so the error comes from the sending. The link
  // must still be there afterwards.
  std::filesystem::create_symlink("/dev/full", folder / "full");
  Open(folder / "full");
  EXPECT_THROW(device.EnviaString("cupom"), EFileError);
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "full"));
}

TEST_F(Device, PositionedPrintingMovesTheHead) {
  Open(folder / "pagina.txt");
  device.ImprimePos(2, 5, "ab");
  device.ImprimePos(2, 8, "c");
  device.ImprimePos(2, -1, "never");
  device.ImprimePos(2, 0, "d");
  device.ImprimePos(1, 0, "e");
  // Two line feeds and five spaces lead to "ab", which ends at column 7, so one space reaches
  // column 8 for "c". The negative column prints nothing. Column 0 lies behind the head and takes
  // a carriage return, and row 1 lies above it and takes a form feed, then one line feed and a
  // carriage return.
  EXPECT_EQ(ReadFileBytes(folder / "pagina.txt"), "\n\n     ab c\rd\f\n\re");
}

TEST_F(Device, LogsCallsDataAndFailures) {
  device.ArqLOG = folder / "device.log";
  Open(folder / "cupom.txt");
  device.EnviaString("\x1B@");
  EXPECT_ANY_THROW(Open("COM250"));
  EXPECT_THAT(ReadTextFile(device.ArqLOG),
              testing::AllOf(HasSubstr("-- 05/03 14:07:09:042 EnviaString([ESC]@)\r\n"), HasSubstr("   dtFile\r\n"),
                             HasSubstr(": Porta COM250 não encontrada\r\n")));
}

TEST_F(Device, RawJobsReachARealQueueUnchanged) {
  test::PrintServer server;
  Open("*");
  device.EnviaString(EveryByte());
  EXPECT_THAT(server.NextJob(),
              testing::FieldsAre("Caixa", "TVuroDevice", "application/vnd.cups-raw", 1, EveryByte(), ""));

  // The first job carried the class name as its title; a name that is set replaces it, with the
  // spaces around it trimmed.
  Open("Balcao");
  device.SetNomeDocumento(" Cupom ");
  device.EnviaString("x");
  EXPECT_THAT(server.NextJob(), testing::FieldsAre("Balcao", "Cupom", testing::_, 1, "x", ""));

  Open("RAW:Fechada");
  // The queue can be opened, and its refusal appears only when the job is sent.
  EXPECT_THROW(device.EnviaString("x"), ESpoolerError);
}

TEST_F(Device, FindsANetworkPrinterByItsShareAndFallsBackOnTheFirst) {
  ListedPrinters spooler;
  for (const char* port : {"RAW:termica", "RAW:*"}) {
    Open(port);
    device.EnviaString("x");
  }
  // "termica" matches the last part of the share's name without regard to case. "*" asks for the
  // default, and as this spooler has none, the first in the list is taken.
  EXPECT_THAT(spooler.used, ElementsAre(R"(\\servidor\Termica)", "Cupom Fiscal"));
}

TEST_F(Device, AHookIsReadUntilTheCountTheTerminatorOrTheDeadline) {
  // The terminator is split over two pieces and must still be recognised, and the empty piece must
  // not end the reading. The terminator itself is not returned.
  std::deque<Bytes> pieces = {"a", "", "b\r", "\n", "c", "d", "e"};
  device.HookLeString = [&](int, int) {
    if (pieces.empty()) return Bytes();
    const Bytes piece = pieces.front();
    pieces.pop_front();
    return piece;
  };
  Open("USB");
  EXPECT_EQ(device.LeString(0, 0, "\r\n"), "ab");
  EXPECT_EQ(device.LeString(0, 2), "cd");
  const auto before = clock.Slept();
  EXPECT_EQ(device.LeString(0, 5), "e");
  // Only one of the five bytes arrives, so the reading lasts the default three seconds and returns
  // what it has, without an exception.
  EXPECT_EQ(clock.Slept() - before, 3s);
  EXPECT_EQ(device.LeByte(), 0);
}

class DeviceStream : public Device, public testing::WithParamInterface<Channel> {};
// Runs each of the parameterised tests twice, once over TCP and once over a serial line.
INSTANTIATE_TEST_SUITE_P(TcpAndSerial, DeviceStream, testing::Values(Channel::tcp, Channel::serial));

TEST_P(DeviceStream, CarriesEveryByteUnchangedBeforeClosing) {
  PrinterPeer peer(GetParam());
  peer.Attach(device);
  Bytes data;
  for (int i = 0; i < 400; ++i) data += EveryByte();
  // 400 times 256 is 102400 bytes, which at 25600 a second take four seconds of the fake clock.
  device.SetMaxBandwidth(25600);
  device.Ativar();
  device.EnviaString(data);
  // Clearing and closing straight after sending must not lose bytes still on their way.
  device.Limpar();
  device.Desativar();
  EXPECT_TRUE(peer.Received(data.size()) == data);
  EXPECT_THAT(clock.Slept(), testing::AllOf(testing::Gt(3900ms), testing::Le(4s)));
  EXPECT_THROW(device.EnviaString("closed"), EStreamError);
}

TEST_P(DeviceStream, ReadsByCountTerminatorOrPacketAndKeepsTheSurplus) {
  // The s suffix keeps the zero byte, at which a plain literal would be cut short.
  PrinterPeer peer(GetParam(), {{"?", "\x90\x00\r\x11nome\rresto"s}});
  peer.Attach(device);
  device.SetTimeOut(20);
  device.Ativar();
  device.EnviaString("?");
  EXPECT_EQ(device.LeByte(), 0x90);
  EXPECT_EQ(device.LeString(0, 3), "\x00\r\x11"s);
  EXPECT_EQ(device.LeString(0, 0, "\r"), "nome");
  EXPECT_EQ(device.BytesParaLer(), 5);
  // Six bytes are asked for and five are there. The timeout must not use them up, for the next
  // line still reads them.
  EXPECT_THROW(device.LeString(5, 6), EStreamTimeout);
  EXPECT_EQ(device.LeString(), "resto");

  device.EnviaString("?");
  // Waits for the answer to arrive, so that Limpar has something to discard; the read after it
  // then finds nothing.
  device.LeByte();
  device.Limpar();
  EXPECT_THROW(device.LeString(5), EStreamTimeout);
}

// A pseudo-terminal keeps the speed, the stop bits and the flow control, though not the parity.
TEST_F(Device, SerialSettingsReachTheOpenPort) {
  const PrinterPeer peer(Channel::serial);
  peer.Attach(device);
  // A second descriptor on the same terminal sees the settings that the device makes. O_NOCTTY
  // keeps it from becoming the controlling terminal of the test.
  const posix::TimedDescriptor terminal(open(peer.Port().c_str(), O_RDWR | O_NOCTTY));
  const auto modes = [&] {
    // termios2 holds the speed as a plain number, so 14400, which has no constant of its own, can
    // be read as well.
    termios2 current{};
    ioctl(terminal.Get(), TCGETS2, &current);
    return std::tuple(current.c_ospeed, current.c_cflag & (CSTOPB | CRTSCTS), current.c_iflag);
  };
  std::vector<SerialActivity> activities;
  device.OnStatus = [&](SerialActivity activity, const std::string&) { activities.push_back(activity); };
  EXPECT_FALSE(device.EmLinha());

  device.SetParamsString("BAUD=115200 STOP=2 HARDFLOW");
  device.Ativar();
  EXPECT_THAT(modes(), testing::FieldsAre(115200, CSTOPB | CRTSCTS, 0));
  EXPECT_FALSE(device.EmLinha(2)) << "CTS never rises";
  EXPECT_EQ(clock.Slept(), 2s);

  // The port is open, so new parameters must reach it at once and not at the next opening.
  device.SetParamsString("BAUD=14400 SOFTFLOW");
  EXPECT_THAT(modes(), testing::FieldsAre(14400, 0, IXON | IXOFF));
  device.SetParamsString("");
  EXPECT_THAT(modes(), testing::FieldsAre(9600, 0, 0));
  EXPECT_TRUE(device.EmLinha());
  device.Desativar();
  EXPECT_THAT(activities, ElementsAre(SerialActivity::opened, SerialActivity::closed));
}

TEST_F(Device, GivesUpOnASerialPrinterThatStopsTakingData) {
  PrinterPeer peer(Channel::serial, {{"cheio", "\x13!"}});  // XOFF
  peer.Attach(device);
  device.SetSoftFlow(true);
  device.Ativar();
  device.EnviaString("cheio");
  // The peer sends XOFF ahead of the "!", so once that has been read the terminal has already
  // stopped the output, and the next sending can only time out.
  ASSERT_EQ(device.LeByte(20'000), '!');
  device.SetTimeOutMilissegundos(2);
  EXPECT_THAT([&] { device.EnviaString("mais"); }, Raises("Erro ao enviar dados para a porta: " + peer.Port()));
}

}  // namespace
}  // namespace orsel
