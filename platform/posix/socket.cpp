/*
 * Opens a TCP connection by resolving the host and trying its addresses in turn until one accepts.
 * The sockets are non-blocking, so the time-out is kept by waiting until the socket is writable
 * and not by connect itself. The connected descriptor then moves into a ByteStream, which owns it
 * from there on.
 */
#include "platform/socket.h"

#include <netdb.h>
#include <sys/socket.h>

#include <cerrno>
#include <utility>

#include "platform/handle.h"
#include "platform/posix/descriptor_io.h"

namespace orsel {
namespace {

using posix::TimedDescriptor;
using std::chrono::milliseconds;

class TcpConnection final : public ByteStream {
 public:
  explicit TcpConnection(TimedDescriptor socket) : FSocket(std::move(socket)) {}
  // Closing over unread input resets the connection, and the peer would lose what it has not read yet.
  ~TcpConnection() override { Purge(); }

  size_t SendSome(BytesView data, milliseconds timeout) override { return FSocket.SendSome(data, timeout); }
  Bytes Receive(size_t maxBytes, milliseconds timeout) override { return FSocket.Receive(maxBytes, timeout); }
  size_t Available() override { return FSocket.Available(); }

  void Purge() override {
    Bytes discarded(Available(), '\0');
    if (!discarded.empty()) recv(FSocket.Get(), discarded.data(), discarded.size(), 0);
  }

 private:
  TimedDescriptor FSocket;
};

// 0, or the system's error code.
int Connect(const TimedDescriptor& socket, const addrinfo& address, milliseconds timeout) {
  // errno still holds the reason from socket(), so no call that could change it may come before
  // this.
  if (!socket.IsOpen()) return errno;
  if (connect(socket.Get(), address.ai_addr, address.ai_addrlen) == 0) return 0;
  // An interrupted connect goes on in the background, just as after EINPROGRESS, so both are
  // waited for.
  if (errno != EINPROGRESS && errno != EINTR) return errno;
  if (!socket.WaitWritable(timeout)) return ETIMEDOUT;
  // Writable means only that the attempt has ended; SO_ERROR tells whether it succeeded.
  int error = 0;
  socklen_t size = sizeof error;
  return getsockopt(socket.Get(), SOL_SOCKET, SO_ERROR, &error, &size) == 0 ? error : errno;
}

}  // namespace

std::unique_ptr<ByteStream> SystemConnectTcp(const std::string& host, const std::string& port, milliseconds timeout) {
  // The family stays 0, which is AF_UNSPEC, so IPv4 and IPv6 addresses both come back.
  const addrinfo hints{.ai_socktype = SOCK_STREAM};
  addrinfo* found = nullptr;
  if (const int status = getaddrinfo(host.c_str(), port.c_str(), &hints, &found)) {
    throw EStreamError(gai_strerror(status));
  }
  const Handle<addrinfo, freeaddrinfo> addresses(found);

  int error = 0;
  // Each address gets the full time-out: two silent ones at 5 s take 10 s. When all fail, the last
  // error is the one reported.
  for (const addrinfo* address = addresses.get(); address; address = address->ai_next) {
    TimedDescriptor candidate(socket(address->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    error = Connect(candidate, *address, timeout);
    if (error == 0) return std::make_unique<TcpConnection>(std::move(candidate));
  }
  throw EStreamError(posix::ErrorText(error));
}

}  // namespace orsel
