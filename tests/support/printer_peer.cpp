/*
 * Plays the printer on a thread of its own, over a loopback listener or a pseudo-terminal's
 * master. Serve hands the line to Converse, which collects packets, replies to known requests and
 * wakes the tests that wait in Received or Connections. FLock guards the two records they share
 * with the thread.
 */
#include "tests/support/printer_peer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace orsel::test {
namespace {

using namespace std::chrono_literals;

constexpr auto kLongestWait = 20s;
// The longest that polling or a quiet line holds the thread before it looks at FStopping again.
constexpr auto kStopCheck = 5ms;

std::string ListenOnLoopback(int listener) {
  // The port stays zero, so the system picks a free one, and getsockname writes it back into the
  // address.
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  socklen_t size = sizeof address;
  if (bind(listener, generic, size) || listen(listener, 16) || getsockname(listener, generic, &size)) {
    throw std::runtime_error("Cannot listen on loopback");
  }
  return "TCP:127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

std::string UnlockTerminal(int master) {
  if (grantpt(master) || unlockpt(master)) throw std::runtime_error("Cannot open a pseudo-terminal");
  return ptsname(master);
}

}  // namespace

// The order of declaration counts: the port text comes from the open end, and the terminal is
// opened by that text once unlocked. The thread is declared last, so it starts when the other
// members are ready.
PrinterPeer::PrinterPeer(Channel channel, std::map<Bytes, Bytes> answers)
    : FChannel(channel),
      FAnswers(std::move(answers)),
      FEnd(channel == Channel::tcp ? socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)
                                   : posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)),
      FPort(channel == Channel::tcp ? ListenOnLoopback(FEnd.Get()) : UnlockTerminal(FEnd.Get())),
      FTerminal(channel == Channel::tcp ? -1 : open(FPort.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)) {}

PrinterPeer::~PrinterPeer() {
  FStopping = true;
  FThread.join();
}

void PrinterPeer::Attach(TVuroDevice& device) const {
  device.SetPorta(FPort);
  if (FChannel == Channel::serial) device.SetDeviceType(TVuroDeviceType::dtSerial);
}

Bytes PrinterPeer::Received(size_t atLeast) {
  std::unique_lock lock(FLock);
  // Running out of time is no error here: the caller gets what there is and its own check fails.
  FChanged.wait_for(lock, kLongestWait, [&] { return FReceived.size() >= atLeast; });
  return FReceived;
}

std::vector<Bytes> PrinterPeer::Connections(size_t atLeast) {
  std::unique_lock lock(FLock);
  FChanged.wait_for(lock, kLongestWait, [&] { return FConnections.size() >= atLeast; });
  return FConnections;
}

void PrinterPeer::Serve() {
  // A terminal has one conversation; the listener below takes connections one after another.
  if (FChannel == Channel::serial) Converse(FEnd);
  while (FChannel == Channel::tcp && !FStopping) {
    pollfd waiting{.fd = FEnd.Get(), .events = POLLIN};
    if (poll(&waiting, 1, static_cast<int>(kStopCheck.count())) <= 0) continue;
    // The accepted descriptor is a temporary that is gone after this statement, so a connection is
    // recorded only when its conversation is over.
    Bytes carried =
        Converse(posix::TimedDescriptor(accept4(FEnd.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)));
    const std::lock_guard lock(FLock);
    FConnections.push_back(std::move(carried));
    FChanged.notify_all();
  }
}

Bytes PrinterPeer::Converse(const posix::TimedDescriptor& line) {
  Bytes carried;
  while (!FStopping) {
    try {
      const Bytes packet = line.Receive(65536, kStopCheck);
      // An empty packet ends the conversation, while a quiet line raises EStreamTimeout and is
      // tried again.
      if (packet.empty()) break;
      carried += packet;
      BytesView asked, reply;
      for (const auto& [request, answer] : FAnswers) {
        // The longest known request at the end wins: with "B" and "AB" known, "xAB" gets the
        // answer to "AB". Matching against all that was carried finds requests split over several
        // packets.
        if (request.size() <= asked.size() || !carried.ends_with(request)) continue;
        asked = request;
        reply = answer;
      }
      if (!reply.empty()) line.SendSome(reply, kLongestWait);

      // Recorded after the reply, so a test that Received wakes for this packet finds the answer
      // already on its way.
      const std::lock_guard lock(FLock);
      FReceived += packet;
      FChanged.notify_all();
    } catch (const EStreamTimeout&) {
      continue;
    } catch (const EStreamError&) {
      break;
    }
  }
  return carried;
}

}  // namespace orsel::test
