#include "platform/socket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <climits>

#include "platform/windows/win32.h"

namespace orsel {
namespace {

using std::chrono::milliseconds;

// Winsock takes a send of any size into its buffer, after which a stalled peer could not be noticed.
constexpr size_t kLargestSend = 16384;

// Never undone: the host may be using Winsock too.
void StartWinsock() {
  static const int status = [] {
    WSADATA details;
    return WSAStartup(MAKEWORD(2, 2), &details);
  }();
  if (status != 0) throw EStreamError(win32::ErrorText(status));
}

class TcpConnection final : public ByteStream {
 public:
  explicit TcpConnection(int family) : FSocket(WSASocketW(family, SOCK_STREAM, 0, nullptr, 0, WSA_FLAG_OVERLAPPED)) {}
  // Closing over unread input resets the connection, and the peer would lose what it has not read yet.
  ~TcpConnection() override {
    Purge();
    closesocket(FSocket);
  }
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;

  // 0, or the system's error code.
  int Connect(const ADDRINFOW& address, milliseconds timeout) {
    u_long nonBlocking = 1;
    if (FSocket == INVALID_SOCKET || ioctlsocket(FSocket, FIONBIO, &nonBlocking) != 0) return WSAGetLastError();
    SetHandleInformation(reinterpret_cast<HANDLE>(FSocket), HANDLE_FLAG_INHERIT, 0);
    if (connect(FSocket, address.ai_addr, static_cast<int>(address.ai_addrlen)) == 0) return 0;
    if (const int error = WSAGetLastError(); error != WSAEWOULDBLOCK) return error;
    if (!WaitUntil(Ready::toSend, timeout)) return WSAETIMEDOUT;
    int error = 0;
    int size = sizeof error;
    const bool known = getsockopt(FSocket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) == 0;
    return known ? error : WSAGetLastError();
  }

  size_t SendSome(BytesView data, milliseconds timeout) override {
    if (!WaitUntil(Ready::toSend, timeout)) return 0;
    const int sent = send(FSocket, data.data(), static_cast<int>(std::min(data.size(), kLargestSend)), 0);
    return sent < 0 && WSAGetLastError() == WSAEWOULDBLOCK ? 0 : Checked(sent);
  }

  Bytes Receive(size_t maxBytes, milliseconds timeout) override {
    if (!WaitUntil(Ready::toReceive, timeout)) throw EStreamTimeout();
    Bytes data(std::min<size_t>(maxBytes, INT_MAX), '\0');
    data.resize(Checked(recv(FSocket, data.data(), static_cast<int>(data.size()), 0)));
    return data;
  }

  size_t Available() override {
    u_long count = 0;
    return ioctlsocket(FSocket, FIONREAD, &count) == 0 ? count : 0;
  }

  void Purge() override {
    Bytes discarded(Available(), '\0');
    if (!discarded.empty()) recv(FSocket, discarded.data(), static_cast<int>(discarded.size()), 0);
  }

 private:
  enum class Ready { toSend, toReceive };

  static size_t Checked(int result) {
    if (result < 0) throw EStreamError(win32::ErrorText(WSAGetLastError()));
    return static_cast<size_t>(result);
  }

  // Not WSAPoll, which on most versions of Windows misses a refused connection.
  bool WaitUntil(Ready ready, milliseconds timeout) const {
    const auto limit = static_cast<long>(win32::Milliseconds(timeout));
    timeval time{limit / 1000, limit % 1000 * 1000};
    fd_set wanted{1, {FSocket}};
    fd_set failed = wanted;
    return Checked(ready == Ready::toSend ? select(0, nullptr, &wanted, &failed, &time)
                                          : select(0, &wanted, nullptr, nullptr, &time)) > 0;
  }

  SOCKET FSocket;
};

}  // namespace

std::unique_ptr<ByteStream> SystemConnectTcp(const std::string& host, const std::string& port, milliseconds timeout) {
  // Windows would take an empty name for this machine's own.
  if (host.empty()) throw EStreamError(win32::ErrorText(WSAHOST_NOT_FOUND));
  StartWinsock();
  const ADDRINFOW hints{.ai_socktype = SOCK_STREAM};
  ADDRINFOW* found = nullptr;
  int error = GetAddrInfoW(win32::Wide(host).c_str(), win32::Wide(port).c_str(), &hints, &found);
  const Handle<ADDRINFOW, FreeAddrInfoW> addresses(found);

  for (const ADDRINFOW* address = addresses.get(); address; address = address->ai_next) {
    auto candidate = std::make_unique<TcpConnection>(address->ai_family);
    error = candidate->Connect(*address, timeout);
    if (error == 0) return candidate;
  }
  throw EStreamError(win32::ErrorText(error));
}

}  // namespace orsel
