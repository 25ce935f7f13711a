/*
 * Runs the same HTTPS scenarios against every kind of HTTP provider, talking to a Python server
 * that echoes the request, or misbehaves according to the path. Each provider keeps its own header
 * quirks, error codes and wording, so expectations often branch on the parameter, and those
 * branches record the differences that callers depend on. The tests at the end replace the HTTP
 * client with a scripted one to reach failures and phases that a real server cannot produce on
 * demand.
 */
#include <fmt/format.h>

#include "foundation/compression.h"
#include "foundation/text.h"
#include "platform/http_client.h"
#include "tests/security/dispatcher_fixture.h"

namespace orsel {
namespace {

using namespace test;
using enum TSSLHttpLib;
using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// Owns the server process for as long as the object lives. The constructor waits for the first
// line printed, which is the port, so a test can connect at once.
class EchoServer {
 public:
  explicit EchoServer(const std::string& chain = PkiPath("server-chain.pem"))
      : FProcess({kPython, "-S", SourcePath("tests/security/echo_server.py"), chain, PkiPath("server.key"),
                  PkiPath("root.pem")}),
        FPort(FProcess.ReadLine()) {}

  const std::string& Port() const { return FPort; }
  // The next line that the server has printed.
  std::string ReadLine() { return FProcess.ReadLine(); }
  std::string Url(std::string_view path = "/") const { return fmt::format("https://127.0.0.1:{}{}", FPort, path); }

 private:
  BackgroundProcess FProcess;
  // Must stay below FProcess, because its initial value is read from that process.
  std::string FPort;
};

class Https : public DispatcherTest, public testing::WithParamInterface<TSSLHttpLib> {
 protected:
  Https() {
    ssl.SetSSLHttpLib(GetParam());
    ssl.TimeOut = 60000;
  }

  std::string Post(const std::string& url) { return ssl.Enviar("<a>Ação 中</a>", url, "urn:action"); }
  std::string Failure(const std::string& url) {
    return FailureOf([&] { return Post(url); });
  }
  // The start of the message for a failure of the transport.
  auto FailsWith(int internetCode, int socketCode) const {
    return StartsWith(fmt::format("Erro Interno: {}\r\n", GetParam() == httpOpenSSL ? socketCode : internetCode));
  }
  bool IsWindowsClient() const { return GetParam() == httpWinHttp || GetParam() == httpWinINet; }

  // Adds the test root to the trusted authorities. Without it the echo server would be refused.
  ScopedVariable roots{"ORSEL_NFE_CA_FILE", PkiPath("root.pem")};
};

INSTANTIATE_TEST_SUITE_P(EveryKind, Https, testing::Values(httpOrsel, httpWinHttp, httpWinINet, httpIndy, httpOpenSSL));

TEST_P(Https, PostsWithTheClientCertificateAndItsChain) {
  const EchoServer server;
  EXPECT_THAT(Post(server.Url()),
              AllOf(HasSubstr("TLS: TLSv1.3\nClient: 1A2B3C4D5E6F7081\n"), HasSubstr("SOAPAction: \"urn:action\"\n"),
                    HasSubstr(fmt::format("Content-Type: application/soap+xml; charset=utf-8{}\n",
                                          IsWindowsClient() ? "; charset=utf-8" : "")),
                    HasSubstr(GetParam() == httpOpenSSL ? "Host: 127.0.0.1\n" : "Host: 127.0.0.1:" + server.Port()),
                    EndsWith("\n<a>Ação 中</a>")));

  ssl.SSLType = TSSLType::LT_TLSv1_2;
  // These two ignore SSLType and negotiate the newest version. httpOrsel can ask only for TLS 1.2,
  // so the TLS 1.1 setting below has no effect on it.
  const bool honoursVersion = GetParam() != httpWinINet && GetParam() != httpIndy;
  EXPECT_THAT(Post(server.Url()), StartsWith(honoursVersion ? "TLS: TLSv1.2\nClient: 1A2B" : "TLS: TLSv1.3"));

  ssl.SSLType = TSSLType::LT_TLSv1_1;
  EXPECT_THAT(Post(server.Url()),
              StartsWith(honoursVersion && GetParam() != httpOrsel ? "TLS: TLSv1.1\nClient: 1A2B" : "TLS: TLSv1.3"));

  ssl.UseCertificateHTTP = false;
  const std::string large(3'000'000, 'x');
  // An empty action must produce no SOAPAction header, and status 202 counts as success. httpOrsel
  // ignores the content type given here.
  const std::string answer = ssl.Enviar(large, server.Url("/status/202"), "", "text/xml");
  ASSERT_TRUE(answer.ends_with(large));
  // The echo puts the headers before the body, so cutting off the body's length leaves just the
  // headers.
  EXPECT_THAT(answer.substr(0, answer.size() - large.size()),
              AllOf(HasSubstr("Client: none"), Not(HasSubstr("SOAPAction")),
                    HasSubstr(GetParam() == httpOrsel ? "application/soap+xml" : "text/xml")));
}

TEST_P(Https, RefusesAServerThatIsNotWhoItShouldBe) {
  const auto serverWith = [&](const CertificateOrder& order) {
    // The new certificate goes first and its issuer after it, the order in which TLS presents a
    // chain.
    return EchoServer(folder.Write("chain.pem", Certify(order) + ReadFileBytes(PkiPath("intermediate.pem"))));
  };
  // The control case: a certificate made the same way is accepted when nothing is wrong with it,
  // so each refusal below comes from the one property that was changed.
  EXPECT_THAT(Post(serverWith({"server.key", "/CN=x", "IP:127.0.0.1"}).Url()), StartsWith("TLS: "));
  EXPECT_THAT(Failure(serverWith({"server.key", "/CN=x", "DNS:example.com"}).Url()), FailsWith(12175, 10091));
  // A lifetime of minus one day gives a certificate that has already expired.
  EXPECT_THAT(Failure(serverWith({"server.key", "/CN=x", "IP:127.0.0.1", "1", "-1"}).Url()), FailsWith(12175, 10091));

  // The name and dates are right, but the signature uses MD5. Asking for the oldest TLS version
  // must not make that acceptable.
  const EchoServer forgeable = serverWith({"server.key", "/CN=x", "IP:127.0.0.1", "1", "30", "-md5"});
  ssl.SSLType = TSSLType::LT_TLSv1;
  EXPECT_THAT(Failure(forgeable.Url()), FailsWith(12175, 10091));
  const ScopedVariable systemRootsOnly("ORSEL_NFE_CA_FILE", "");
  // The WinINet codes tell an unknown authority, 12045, from other certificate faults, 12175. The
  // socket code is the same for both.
  EXPECT_THAT(Failure(EchoServer().Url()), FailsWith(12045, 10091));
}

TEST_P(Https, ReportsEveryFailureWithItsCodes) {
  const EchoServer server;
  // The redirect 307 is reported as a failure and not followed. httpIndy loses the status
  // altogether, while httpOrsel has it in the message but not in HTTPResultCode.
  for (const int status : {500, 307}) {
    const std::string url = server.Url(fmt::format("/status/{}", status));
    EXPECT_THAT(Failure(url), StartsWith(fmt::format("Erro Interno: 0\r\nErro HTTP: {}\r\nURL: {}\r\n",
                                                     GetParam() == httpIndy ? 0 : status, url)));
    EXPECT_EQ(ssl.HTTPResultCode(), GetParam() == httpIndy || GetParam() == httpOrsel ? 0 : status);
  }
  EXPECT_THAT(Failure(server.Url("/cut")), FailsWith(12030, 10054));
  // An empty answer is a success for every kind except httpWinINet.
  EXPECT_THAT(Failure(server.Url("/empty")), HasSubstr(GetParam() == httpWinINet ? "não enviada" : "(no failure)"));
  EXPECT_THAT(Failure(fmt::format("https://127.0.0.1:{}/", FreePort())), FailsWith(12029, 10061));
  EXPECT_THAT(Failure("file://" + PkiPath("client.key")), FailsWith(12005, 10022));
  // A line break in the action would let it add headers of its own, so the request is refused as
  // malformed.
  EXPECT_THAT(FailureOf([&] { return ssl.Enviar("a", server.Url(), "a\r\nX-Injected: 1"); }), FailsWith(12005, 10022));
  // The body is large enough for the server to hang up while it is still being sent, which is the
  // phase that httpWinHttp names.
  EXPECT_THAT(FailureOf([&] { return ssl.Enviar(std::string(20'000'000, 'x'), server.Url("/hangup"), ""); }),
              AllOf(FailsWith(12030, 10054), HasSubstr(GetParam() == httpWinHttp ? "Falha Enviando Dados." : "")));
  ssl.TimeOut = 200;
  EXPECT_THAT(Failure(server.Url("/silent")), FailsWith(12002, 10060));

  if (GetParam() != httpOpenSSL) return;
  EXPECT_THAT(Failure(server.Url("/drip")), FailsWith(12002, 10060));
  ssl.SSLType = TSSLType::LT_SSLv3;
  EXPECT_THAT(Failure(server.Url()), AllOf(StartsWith("OpenSSL 3"), EndsWith(", não suporta LT_SSLv3")));
}

TEST_P(Https, EndsARequestThatOutlivesItsTimeOut) {
  const EchoServer server;
  ssl.TimeOut = 1000;  // each silence is short, but the answer is sound only after 2.5 s
  for (const char* path : {"/slow/head", "/slow/body"}) {
    EXPECT_THAT(Failure(server.Url(path)), FailsWith(12002, 10060)) << path;
  }
}

TEST_P(Https, RefusesAHugeAnswerWithoutReadingTheRest) {
  EchoServer server;
  for (const char* path : {"/huge/length", "/huge/stream", "/huge/trailer"}) {
    EXPECT_THAT(Failure(server.Url(path)),
                AllOf(FailsWith(12184, 10040), HasSubstr("A resposta do servidor excede o limite de 64 MB")))
        << path;
    // Of the 256 MiB on offer, no more than the bound and what the sockets hold.
    const std::string sent = server.ReadLine();
    // The number after "sent " is the server's own count of bytes. Reading one line per path also
    // keeps the output in step with the loop.
    ASSERT_THAT(sent, StartsWith("sent "));
    EXPECT_LT(std::stoull(sent.substr(5)), 2 * kMaxUnpackedSize) << path;
  }
}

TEST_P(Https, GoesThroughAProxyWithAPassword) {
  const EchoServer server;
  const int port = FreePort();
  const BackgroundProcess proxy(
      {"tinyproxy", "-d", "-c",
       folder.Write("proxy.conf", fmt::format("Port {}\nListen 127.0.0.1\nBasicAuth user secret\n", port))});
  // The proxy starts in the background, so a request made before it listens would fail for the
  // wrong reason.
  WaitForPort(port);
  ssl.ProxyHost = "127.0.0.1";
  ssl.ProxyPort = std::to_string(port);
  ssl.ProxyUser = "user";
  ssl.ProxyPass = "secret";
  // Seeing the client certificate at the server shows that TLS runs through the proxy unbroken.
  // The proxy password must not travel on to the server.
  EXPECT_THAT(Post(server.Url()), AllOf(HasSubstr("Client: 1A2B"), Not(HasSubstr("Authorization"))));
  ssl.ProxyPass = "wrong";
  EXPECT_THAT(Failure(server.Url()), StartsWith("Erro Interno: "));
  // An empty host is enough to turn the proxy off, even though the port, the user and the wrong
  // password are still set.
  ssl.ProxyHost.clear();
  EXPECT_THAT(Post(server.Url()), HasSubstr("Client: 1A2B"));
}

TEST_P(Https, TheSendThreadBringsBackAnswerAndCodesOrIsAborted) {
  const EchoServer server;
  ssl.TimeOutPorThread = true;
  EXPECT_THAT(Post(server.Url()), HasSubstr("Client: 1A2B"));
  // The error raised in the thread reaches the caller with a prefix, and the status code is
  // carried over as well.
  EXPECT_THAT(Failure(server.Url("/status/500")), StartsWith("Erro na thread de envio: Erro Interno: 0"));
  EXPECT_EQ(ssl.HTTPResultCode(), GetParam() == httpIndy || GetParam() == httpOrsel ? 0 : 500);

  // Unless it is aborted, this request holds the lock for ever, and the next one hangs.
  ssl.TimeOut = INT_MAX;
  {
    // Sleeps for the real duration, so that the request gets going, and then moves the clock ten
    // days ahead. INT_MAX milliseconds are about 24.8 days, so the third sleep passes the limit.
    struct LateClock : FakeClock {
      LateClock() : FakeClock(DateTime::Now()) {}
      void Sleep(std::chrono::milliseconds duration) override {
        Clock::System().Sleep(duration);
        FakeClock::Sleep(std::chrono::days(10));
      }
    } clock;
    EXPECT_THAT(Failure(server.Url("/silent")), StartsWith("Timeout - "));
  }
  ssl.SSLType = TSSLType::LT_TLSv1_2;
  ssl.TimeOutPorThread = false;
  // An answer here shows that the aborted request has given up the lock.
  EXPECT_THAT(Post(server.Url()), HasSubstr("Client: 1A2B"));
}

// Takes the place of the HTTP client, keeps the last request for inspection and returns whatever
// response the test has prepared.
class ScriptedClient : public DispatcherTest, public HttpClient {
 protected:
  HttpResponse Post(const HttpRequest& request, BytesView, const std::atomic<bool>&) override {
    seen = request;
    return response;
  }

  HttpResponse response;
  HttpRequest seen;
  Override<HttpClient> client{*this};
};

TEST_F(ScriptedClient, EachKindWordsTheStepThatFailed) {
  using enum HttpFailure;
  using enum HttpPhase;
  // The same time-out is worded by phase for httpWinHttp, while httpWinINet reports a request that
  // was not sent even when reading had begun.
  const struct {
    TSSLHttpLib kind;
    HttpFailure failure;
    HttpPhase phase;
    std::string ending;
  } cases[] = {
      {httpWinHttp, cannotConnect, sending,
       "Falha no Envio da Requisição.\r\nErro: 12029 - Conexão com o Servidor falhou"},
      {httpWinHttp, timeOut, awaitingAnswer, "Falha Recebendo Dados. Erro:Erro: 12002 - TimeOut de Requisição"},
      {httpWinHttp, timeOut, readingAnswer, "Falha Lendo dados. Erro:Erro: 12002 - TimeOut de Requisição"},
      {httpWinHttp, badRequest, sending, "Falha ao conectar no Host. Erro:Erro: 12005"},
      {httpWinHttp, aborted, sending, "Conexão foi abortada"},
      {httpWinINet, timeOut, readingAnswer, "Erro: Requisição não enviada.\r\nErro: 12002 - TimeOut de Requisição"},
      {httpWinINet, badClientCertificate, sending, "Erro: Problema ao inserir o certificado"},
      {httpIndy, badClientCertificate, sending, "Erro ao ajustar INTERNET_OPTION_CLIENT_CERT_CONTEXT: 12186"}};
  for (const auto& given : cases) {
    ssl.SetSSLHttpLib(given.kind);
    // Status 200 and a partial body are present on purpose: a failure must outweigh both.
    response = {.status = 200, .body = "partial", .failure = given.failure, .failedIn = given.phase};
    EXPECT_THAT(FailureOf([&] { return ssl.Enviar("a", "url", ""); }), EndsWith("URL: url\r\n" + given.ending));
  }
}

TEST_F(ScriptedClient, IndyGivesAProxyWithoutPortTheOneOfHttp) {
  ssl.SetSSLHttpLib(httpIndy);
  ssl.ProxyHost = "proxy.test";
  response = {.status = 200, .body = "ok"};
  // The default is 80 even though the address requested uses https.
  const std::pair<std::string, std::string> cases[] = {{"", "proxy.test:80"}, {"3128", "proxy.test:3128"}};
  for (const auto& [port, address] : cases) {
    ssl.ProxyPort = port;
    EXPECT_EQ(ssl.Enviar("a", "https://authority.test/", ""), "ok");
    EXPECT_EQ(seen.proxy.address, address);
  }
}

}  // namespace
}  // namespace orsel
