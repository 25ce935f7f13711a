/*
 * Runs the TCP stream against a local peer that records what it receives and can answer. The tests
 * keep apart the outcomes a caller must handle differently: silence, a closed connection, a failed
 * write and an address that cannot be reached.
 */
#include "platform/socket.h"

#include <optional>

#include "tests/support/environment.h"
#include "tests/support/printer_peer.h"

namespace orsel {
namespace {

using namespace std::chrono_literals;
using test::PrinterPeer;
using testing::HasSubstr;
using testing::ThrowsMessage;

std::unique_ptr<ByteStream> ConnectTo(const PrinterPeer& peer) {
  // The peer gives its address with the port after the last colon.
  return ConnectTcp("localhost", peer.Port().substr(peer.Port().rfind(':') + 1), 10s);
}

TEST(Socket, SendsMoreThanTheSystemBuffers) {
  PrinterPeer peer(PrinterPeer::Channel::tcp);
  Bytes data;
  for (int i = 0; data.size() < 12'000'000; ++i) data += std::to_string(i);
  // The stream is a temporary and is destroyed at the end of this statement.
  ConnectTo(peer)->Send(data, 10s);
  EXPECT_TRUE(peer.Connections(1) == std::vector{data});
}

TEST(Socket, TellsSilenceFromAClosedPeerAndSurvivesWritingToIt) {
  // The optional lets the peer be destroyed in the middle of the test.
  std::optional<PrinterPeer> peer(std::in_place, PrinterPeer::Channel::tcp, std::map<Bytes, Bytes>{{"ping", "pong"}});
  const auto connection = ConnectTo(*peer);
  EXPECT_THROW(connection->Receive(10, 5ms), EStreamTimeout);
  connection->Send("ping", 10s);
  EXPECT_EQ(connection->Receive(3, 10s), "pon");
  EXPECT_EQ(connection->Available(), 1U);
  // Drops the remaining "g", or the Receive after the close would return it instead of the empty
  // result that means a closed peer.
  connection->Purge();

  peer.reset();
  EXPECT_EQ(connection->Receive(10, 10s), "");
  // SIGPIPE would end this program.
  EXPECT_THROW(while (true) connection->Send("lost", 10s), EStreamError);
}

TEST(Socket, NamesTheAddressThatCannotBeReached) {
  const std::string port = std::to_string(test::FreePort());
  EXPECT_THAT([&] { ConnectTcp("127.0.0.1", port, 10s); }, ThrowsMessage<EStreamError>(HasSubstr("127.0.0.1:" + port)));
  // 74636 is above 65535; cut to 16 bits it would silently become port 9100.
  EXPECT_THAT([] { ConnectTcp("127.0.0.1", "74636", 10s); }, ThrowsMessage<EStreamError>(HasSubstr("porta inválida")));
}

}  // namespace
}  // namespace orsel
