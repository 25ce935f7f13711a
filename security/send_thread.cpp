/*
 * Sends SOAP posts one at a time, on the caller's thread or on a worker that the caller polls.
 * Both ways take the same lock around the request. A worker fills in its response or error first
 * and sets FDone last, which is what makes them readable from the caller's thread. A worker that
 * passes its limit is aborted and parked in FAbandoned, because destroying it would block the
 * caller until its thread ends.
 */
#include "security/send_thread.h"

#include <exception>
#include <utility>

#include "platform/clock.h"

namespace orsel {
namespace {

constexpr std::chrono::milliseconds kPollInterval(50);
constexpr char kTimeOutMessage[] = "Timeout - Não foi possível obter a resposta do servidor";

}  // namespace

TDFeSendThread::TDFeSendThread(std::unique_ptr<TDFeSSLHttpClass> provider, std::mutex& sendLock, const SoapPost& post)
    : FProvider(std::move(provider)) {
  if (post.conteudoXml.empty() || post.url.empty()) throw EVuroDFeException("TDFeSendThread, parâmetros inválidos");
  try {
    FProvider->ConfigurarHTTP(post.url, post.soapAction, post.mimeType);
  } catch (const std::exception& error) {
    // A failed configuration does not raise here; it leaves a finished worker with a message,
    // which SendTimed reports like a failed send.
    FExceptMessage = error.what();
    FDone = true;
    return;
  }
  // The text is copied because the views in the post may be gone when an abandoned worker gets the
  // lock.
  FThread = std::thread([this, &sendLock, xml = std::string(post.conteudoXml)] { Execute(sendLock, xml); });
}

TDFeSendThread::~TDFeSendThread() {
  Abort();
  if (FThread.joinable()) FThread.join();
}

void TDFeSendThread::Abort() {
  // The flag stops a worker that is still waiting for the lock; Abortar is for a request already
  // running.
  FAborted = true;
  FProvider->Abortar();
}

void TDFeSendThread::Execute(std::mutex& sendLock, const std::string& conteudoXml) {
  try {
    const std::lock_guard lock(sendLock);
    if (!FAborted) FResponse = FProvider->Executar(conteudoXml);
  } catch (const std::exception& error) {
    FExceptMessage = error.what();
  }
  FDone = true;
}

std::string SendQueue::Send(TDFeSSLHttpClass& provider, const SoapPost& post) {
  const std::lock_guard lock(FSendLock);
  return provider.Enviar(post.conteudoXml, post.url, post.soapAction, post.mimeType);
}

std::string SendQueue::SendTimed(TDFeSSLHttpClass& provider, std::unique_ptr<TDFeSSLHttpClass> workerProvider,
                                 const SoapPost& post, std::chrono::seconds limit) {
  std::erase_if(FAbandoned, [](const auto& worker) { return worker->Done(); });
  provider.HTTPResultCode = provider.InternalErrorCode = 0;

  Clock& clock = Current<Clock>();
  // The limit also covers the time the worker waits for the lock behind other sends.
  const auto deadline = clock.Monotonic() + limit;
  auto worker = std::make_unique<TDFeSendThread>(std::move(workerProvider), FSendLock, post);
  while (!worker->Done()) {
    clock.Sleep(kPollInterval);
    if (clock.Monotonic() > deadline) break;
  }
  // Asked again, because the worker may have finished during the last sleep.
  if (!worker->Done()) {
    worker->Abort();
    FAbandoned.push_back(std::move(worker));
    throw EVuroDFeException(kTimeOutMessage);
  }

  // Copied before the checks below, so the codes are there even when one of them raises.
  provider.HTTPResultCode = worker->Http().HTTPResultCode;
  provider.InternalErrorCode = worker->Http().InternalErrorCode;
  if (!worker->ExceptMessage().empty()) throw EVuroDFeException("Erro na thread de envio: " + worker->ExceptMessage());
  if (worker->Response().empty()) throw EVuroDFeException(kTimeOutMessage);
  return worker->Response();
}

}  // namespace orsel
