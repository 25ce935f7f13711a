#include "fiscal/mail/mail_threads.h"

#include <openssl/ssl.h>

#include <chrono>
#include <future>
#include <mutex>
#include <utility>
#include <vector>

#include "foundation/format_settings.h"
#include "platform/clock.h"
#include "platform/openssl.h"
#include "platform/random.h"

namespace orsel {
namespace {

class MailThreads {
 public:
  // Statics are destroyed in reverse order, so what a send needs is brought to life first.
  MailThreads() {
    OPENSSL_init_ssl(0, nullptr);
    CryptoContext();
    Clock::System();
    RandomSource::System();
    UserFormats();
  }
  ~MailThreads() { Join(); }

  void Start(std::function<void()> send) {
    const std::lock_guard lock(FListMutex);
    std::erase_if(FThreads, [](const std::future<void>& thread) {
      return thread.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    FThreads.push_back(std::async(std::launch::async, [this, send = std::move(send)]() mutable {
      const std::lock_guard turn(FTurn);
      std::exchange(send, nullptr)();  // frees the message when it is sent
    }));
  }

  // An event of one send may start another, hence the loop.
  void Join() {
    while (!TakeThreads().empty()) {
    }
  }

 private:
  std::vector<std::future<void>> TakeThreads() {
    const std::lock_guard lock(FListMutex);
    return std::exchange(FThreads, {});
  }

  std::mutex FTurn;
  std::mutex FListMutex;
  std::vector<std::future<void>> FThreads;  // destroying one joins its thread and drops its exception
};

MailThreads& Threads() {
  static MailThreads threads;
  return threads;
}

}  // namespace

void StartMailThread(std::function<void()> send) { Threads().Start(std::move(send)); }
void JoinMailThreads() { Threads().Join(); }

}  // namespace orsel
