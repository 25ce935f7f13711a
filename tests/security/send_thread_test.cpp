/*
 * Checks that SendTimed gives up a request at its deadline, and that one given up while it still
 * waits in the queue is never sent. ScriptedHttp answers from a lambda, so a test decides what
 * comes back and when, and Failure returns the text of the exception that ends the call.
 */
#include "security/send_thread.h"

#include <future>
#include <optional>

#include "tests/security/dispatcher_fixture.h"

namespace orsel {
namespace {

using namespace test;
using namespace std::chrono_literals;

// Like the separate library, it cannot be interrupted.
class ScriptedHttp : public TDFeSSLHttpClass {
 public:
  ScriptedHttp(TDFeSSL& ssl, std::function<std::string()> send) : TDFeSSLHttpClass(ssl), FSend(std::move(send)) {}

  void ConfigurarHTTP(std::string_view, std::string_view, std::string_view) override {}
  std::string Executar(std::string_view) override { return FSend(); }

 private:
  std::function<std::string()> FSend;
};

class SendThread : public DispatcherTest {
 protected:
  std::string Failure(std::function<std::string()> send, std::chrono::seconds limit, std::string_view url = "url") {
    return FailureOf([&] {
      return queue->SendTimed(ssl.SSLHttpClass(), std::make_unique<ScriptedHttp>(ssl, send), {"xml", url}, limit);
    });
  }

  static constexpr char kTimeOut[] = "Timeout - Não foi possível obter a resposta do servidor";
  std::optional<SendQueue> queue{std::in_place};
};

TEST_F(SendThread, ARequestGivenUpWhileWaitingIsNeverSent) {
  std::promise<void> entered;
  std::promise<void> released;
  // The deadline comes only when the first request is under way.
  struct GatedClock : FakeClock {
    explicit GatedClock(std::future<void> gate) : FakeClock(DateTime::Now()), gate(std::move(gate)) {}
    void Sleep(std::chrono::milliseconds duration) override {
      gate.wait();
      FakeClock::Sleep(duration);
    }
    std::future<void> gate;
  } clock(entered.get_future());

  // Can run only once: a promise accepts one set_value and hands out one future.
  const auto stuck = [&] {
    entered.set_value();
    released.get_future().wait();
    return "late";
  };
  EXPECT_EQ(Failure(stuck, 2s), kTimeOut);
  EXPECT_EQ(clock.Slept(), 2050ms);

  bool sent = false;
  // The first request still occupies the queue, so this one reaches its limit of 0s before its
  // turn comes.
  EXPECT_EQ(Failure([&] { return sent = true, "answer"; }, 0s), kTimeOut);
  released.set_value();
  // The lambdas refer to locals of this test, while queue belongs to the fixture and would outlive
  // them. It is destroyed here, after the first request has been let go and before sent is read.
  queue.reset();
  EXPECT_FALSE(sent);
}

TEST_F(SendThread, AnEmptyAnswerCountsAsATimeOut) {
  EXPECT_EQ(Failure([] { return ""; }, 1h), kTimeOut);
  EXPECT_EQ(Failure([] { return "answer"; }, 1h, ""), "TDFeSendThread, parâmetros inválidos");
}

}  // namespace
}  // namespace orsel
