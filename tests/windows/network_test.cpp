// Runs in the folder and the Wine prefix that scripts/build-windows.sh has prepared, with its local authority.
#include <gtest/gtest.h>
#include <winsock2.h>

#include <functional>
#include <thread>

#include "platform/file_system.h"
#include "platform/http_client.h"
#include "platform/socket.h"

namespace orsel {
namespace {

using namespace std::chrono_literals;

// Answers each request that ends in "BODY" with the next of `answers`, and leaves the one after those to
// `afterAnswers`. A first answer of 407 is repeated until a request brings credentials.
class Peer {
 public:
  explicit Peer(
      std::vector<std::string> answers, std::function<void(SOCKET)> afterAnswers = [](SOCKET) {}) {
    WSADATA details;
    WSAStartup(MAKEWORD(2, 2), &details);
    FListener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof address;
    ::bind(FListener, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(FListener, reinterpret_cast<sockaddr*>(&address), &size);
    listen(FListener, 1);
    port = std::to_string(ntohs(address.sin_port));
    FThread = std::thread([=, this] {
      for (size_t next = 0; next < answers.size();) {
        const SOCKET client = AwaitRequest();
        if (client == INVALID_SOCKET) return;
        const bool challenging = answers[next].starts_with("HTTP/1.1 407");
        if (challenging && FRequest.find("Proxy-Authorization") != std::string::npos) ++next;
        send(client, answers[next].data(), static_cast<int>(answers[next].size()), 0);
        closesocket(client);
        if (!challenging || next > 0) ++next;
      }
      if ((FIgnored = AwaitRequest()) != INVALID_SOCKET) afterAnswers(FIgnored);
    });
  }
  ~Peer() {
    LastRequest();
    closesocket(FIgnored);
  }

  // Stops listening.
  const std::string& LastRequest() {
    closesocket(FListener.exchange(INVALID_SOCKET));
    if (FThread.joinable()) FThread.join();
    return FRequest;
  }
  std::string Url() const { return "http://127.0.0.1:" + port + "/ws?a=1"; }

  std::string port;

 private:
  SOCKET AwaitRequest() {
    const SOCKET client = accept(FListener, nullptr, nullptr);
    if (client != INVALID_SOCKET) FRequest.clear();
    for (char c; !FRequest.ends_with("BODY") && recv(client, &c, 1, 0) == 1;) FRequest += c;
    return client;
  }

  std::atomic<SOCKET> FListener;
  SOCKET FIgnored = INVALID_SOCKET;
  std::string FRequest;
  std::thread FThread;
};

std::string Answer(const std::string& statusAndHeaders, size_t length, const std::string& body) {
  return "HTTP/1.1 " + statusAndHeaders + "\r\nConnection: close\r\nContent-Length: " + std::to_string(length) +
         "\r\n\r\n" + body;
}

HttpResponse Post(const HttpRequest& request, const std::atomic<bool>& abort = false) {
  return HttpClient::System().Post(request, "BODY", abort);
}

TEST(WindowsSockets, ExchangeTimeOutAndFail) {
  Peer peer({"answer"});
  const auto stream = ConnectTcp("localhost", peer.port, 30s);
  EXPECT_THROW(stream->Receive(6, 50ms), EStreamTimeout);
  stream->Send("BODY", 30s);
  EXPECT_EQ(stream->Receive(6, 30s), "answer");
  EXPECT_EQ(stream->Receive(6, 30s), "");
  peer.LastRequest();
  EXPECT_THROW(ConnectTcp("127.0.0.1", peer.port, 30s), EStreamError);
}

TEST(WinHttp, ReturnsAnyAnswerAndFollowsNoRedirect) {
  const std::string body(50000, 'x');
  Peer peer({Answer("307 Moved\r\nLocation: /other", body.size(), body)});
  const HttpResponse response = Post({.url = peer.Url(), .headers = {"SOAPAction: \"a\""}, .portInHostHeader = false});
  EXPECT_EQ(response.status, 307);
  EXPECT_TRUE(response.body == body);
  for (const char* line : {"POST /ws?a=1 HTTP/1.1\r\n", "SOAPAction: \"a\"\r\n", "Host: 127.0.0.1\r\n"}) {
    EXPECT_NE(peer.LastRequest().find(line), std::string::npos) << peer.LastRequest();
  }
}

TEST(WinHttp, TellsItsFailuresApart) {
  Peer peer({Answer("200 OK", 100, "cut short")});
  EXPECT_EQ(Post({.url = "ftp://127.0.0.1/"}).failure, HttpFailure::badRequest);
  EXPECT_EQ(Post({.url = peer.Url(), .headers = {"A: b\r\nC: d"}}).failure, HttpFailure::badRequest);
  EXPECT_EQ(Post({.url = peer.Url()}).failure, HttpFailure::connectionLost);
  EXPECT_EQ(Post({.url = peer.Url(), .timeOut = 1s}).failure, HttpFailure::timeOut);
  peer.LastRequest();
  EXPECT_EQ(Post({.url = peer.Url()}).failure, HttpFailure::cannotConnect);
}

TEST(WinHttp, TellsThatItFailedWhileWriting) {
  const Peer peer({});  // which reads no further than "BODY"
  const HttpRequest request{.url = peer.Url(), .timeOut = 2s};
  EXPECT_EQ(HttpClient::System().Post(request, "BODY" + Bytes(32 << 20, 'x'), false).failedIn, HttpPhase::writingBody);
}

// A peer whose answer's body of `bytes` comes one byte every `interval`.
Peer PeerThatDrips(int bytes, std::chrono::milliseconds interval) {
  return Peer({}, [=](SOCKET client) {
    const std::string head = Answer("200 OK", bytes, "");
    send(client, head.data(), static_cast<int>(head.size()), 0);
    for (int sent = 0; sent < bytes && send(client, "x", 1, 0) == 1; ++sent) std::this_thread::sleep_for(interval);
  });
}

TEST(WinHttp, GivesUpOnAnAnswerThatDripsWhenAskedTo) {
  const Peer peer = PeerThatDrips(30, 100ms);
  EXPECT_EQ(Post({.url = peer.Url(), .timeOut = 1s, .timeOutPerPacket = false}).failure, HttpFailure::timeOut);
}

TEST(WinHttp, GivesUpOnAnAnswerThatOutlivesItsTimeOut) {
  // No silence is as long as the time-out, not even per packet, but the body would take 2.25 s.
  const Peer peer = PeerThatDrips(15, 150ms);
  EXPECT_EQ(Post({.url = peer.Url(), .timeOut = 1s, .timeOutPerPacket = true}).failure, HttpFailure::timeOut);
}

TEST(WinHttp, RefusesAnAnswerBeyondItsBound) {
  const std::string body(5000, 'x'), bounded(1000, 'x');
  Peer peer({Answer("200 OK", body.size(), body), "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body,
             Answer("200 OK", bounded.size(), bounded)});
  const HttpRequest request{.url = peer.Url(), .maxAnswerSize = bounded.size()};
  EXPECT_EQ(Post(request).failure, HttpFailure::answerTooLarge);  // by its length
  EXPECT_EQ(Post(request).failure, HttpFailure::answerTooLarge);  // as it comes
  EXPECT_TRUE(Post(request).body == bounded);
}

TEST(WinHttp, IsAbortedWhileItWaits) {
  std::atomic<bool> abort = false;
  const Peer peer({}, [&](SOCKET) { abort = true; });
  EXPECT_EQ(Post({.url = peer.Url()}, abort).failure, HttpFailure::aborted);
}

TEST(WinHttp, AnswersAProxysChallenge) {
  Peer proxy({Answer("407 Who\r\nProxy-Authenticate: Basic realm=\"r\"", 0, ""), Answer("200 OK", 2, "ok")});
  EXPECT_EQ(Post({.url = "http://sefaz.invalid/", .proxy = {"127.0.0.1:" + proxy.port, "Aladdin", "open sesame"}}).body,
            "ok");
  // RFC 7617's example.
  EXPECT_NE(proxy.LastRequest().find("Proxy-Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ=="), std::string::npos);
}

TEST(WinHttp, PresentsACertificateFromAFile) {
  const Bytes table = ReadFileBytes("VuroNFeServicos.ini");
  const size_t start = table.find("https://localhost");
  HttpRequest request{.url = table.substr(start, table.find_first_of("\r\n", start) - start)};
  EXPECT_EQ(Post(request).status, 0);
  request.clientCertificate =
      CertificateStore::System().ImportPfx(ReadFileBytes("pki/store/My/client.pfx"), "").certificate;
  const HttpResponse response = Post(request);
  EXPECT_NE(response.status, 0) << response.reason;
}

}  // namespace
}  // namespace orsel
