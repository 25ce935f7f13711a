// The sends of one dispatcher: one at a time, on the caller's thread or on a worker that can be given up.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "security/provider.h"

namespace orsel {

struct SoapPost {
  std::string_view conteudoXml;
  std::string_view url;
  std::string_view soapAction;
  std::string_view mimeType;
};

// One send on a thread of its own. The provider is configured before the thread starts, so the dispatcher's settings
// may change while it runs. Destroying it waits for the thread.
class TDFeSendThread {
 public:
  TDFeSendThread(std::unique_ptr<TDFeSSLHttpClass> provider, std::mutex& sendLock, const SoapPost& post);
  ~TDFeSendThread();
  TDFeSendThread(const TDFeSendThread&) = delete;
  TDFeSendThread& operator=(const TDFeSendThread&) = delete;

  // A request that is still waiting for the lock is never sent.
  void Abort();
  bool Done() const { return FDone; }

  // Only once Done.
  const std::string& Response() const { return FResponse; }
  const std::string& ExceptMessage() const { return FExceptMessage; }
  const TDFeSSLHttpClass& Http() const { return *FProvider; }

 private:
  void Execute(std::mutex& sendLock, const std::string& conteudoXml);

  std::unique_ptr<TDFeSSLHttpClass> FProvider;
  std::string FResponse;
  std::string FExceptMessage;
  std::atomic<bool> FAborted = false;
  std::atomic<bool> FDone = false;
  std::thread FThread;
};

class SendQueue {
 public:
  std::string Send(TDFeSSLHttpClass& provider, const SoapPost& post);
  // Runs `workerProvider` on a worker, and copies its result codes to `provider` when it ends within `limit`.
  std::string SendTimed(TDFeSSLHttpClass& provider, std::unique_ptr<TDFeSSLHttpClass> workerProvider,
                        const SoapPost& post, std::chrono::seconds limit);

 private:
  std::mutex FSendLock;
  // Given up, but possibly still running; they end before the lock does.
  std::vector<std::unique_ptr<TDFeSendThread>> FAbandoned;
};

}  // namespace orsel
