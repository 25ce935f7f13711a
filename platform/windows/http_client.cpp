// HttpClient on WinHTTP, so that a key which cannot leave its token or container works for TLS too. Servers are
// verified by Windows, against its own root store. Requests are asynchronous because only those can be cancelled.
#include "platform/http_client.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/windows/client_identity.h"
// After <windows.h>.
#include <winhttp.h>

namespace orsel {
namespace {

using namespace std::chrono_literals;
using win32::Wide;
using InternetHandle = Handle<void, WinHttpCloseHandle>;
using GlobalText = Handle<wchar_t, GlobalFree>;

constexpr std::chrono::milliseconds kAbortCheckInterval = 20ms;
constexpr DWORD kTls13 = 0x2000;

// What WinHTTP's threads use. An aborted request ends in its own time, so this lives until its handle is gone.
struct Exchange {
  Bytes body;
  char block[16384];
  std::atomic<bool> writing = false;  // connected, and the request has begun to leave

  std::mutex mutex;
  std::condition_variable changed;
  std::optional<DWORD> outcome;  // of the step under way: 0 or an error code
  DWORD bytesRead = 0;
  DWORD tlsFaults = 0;
  std::shared_ptr<Exchange> heldByRequest;
};

void CALLBACK OnStatus(HINTERNET, DWORD_PTR context, DWORD status, void* details, DWORD size) {
  if (!context) return;
  Exchange& exchange = *reinterpret_cast<Exchange*>(context);
  std::shared_ptr<Exchange> lastUse;  // outlives the lock
  const std::lock_guard lock(exchange.mutex);
  switch (status) {
    case WINHTTP_CALLBACK_STATUS_SENDING_REQUEST: exchange.writing = true; break;
    case WINHTTP_CALLBACK_STATUS_READ_COMPLETE: exchange.bytesRead = size; [[fallthrough]];
    case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
    case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE: exchange.outcome = ERROR_SUCCESS; break;
    case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
      exchange.outcome = static_cast<const WINHTTP_ASYNC_RESULT*>(details)->dwError;
      break;
    case WINHTTP_CALLBACK_STATUS_SECURE_FAILURE: exchange.tlsFaults = *static_cast<const DWORD*>(details); break;
    case WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING: lastUse = std::move(exchange.heldByRequest); break;
  }
  exchange.changed.notify_one();
}

HttpFailure Classify(DWORD error, DWORD tlsFaults) {
  switch (error) {
    case ERROR_WINHTTP_OPERATION_CANCELLED: return HttpFailure::aborted;
    case ERROR_INVALID_PARAMETER:
    case ERROR_WINHTTP_INVALID_URL:
    case ERROR_WINHTTP_UNRECOGNIZED_SCHEME: return HttpFailure::badRequest;
    case WSAETIMEDOUT:
    case ERROR_WINHTTP_TIMEOUT: return HttpFailure::timeOut;
    case ERROR_WINHTTP_NAME_NOT_RESOLVED: return HttpFailure::unknownHost;
    case ERROR_WINHTTP_RESPONSE_DRAIN_OVERFLOW: return HttpFailure::answerTooLarge;
    case ERROR_WINHTTP_CANNOT_CONNECT: return HttpFailure::cannotConnect;
    case ERROR_WINHTTP_CLIENT_AUTH_CERT_NEEDED:
    case ERROR_WINHTTP_CLIENT_CERT_NO_PRIVATE_KEY:
    case ERROR_WINHTTP_CLIENT_CERT_NO_ACCESS_PRIVATE_KEY: return HttpFailure::badClientCertificate;
    case ERROR_WINHTTP_SECURE_INVALID_CA: return HttpFailure::untrustedRoot;
    case ERROR_WINHTTP_SECURE_CHANNEL_ERROR: return HttpFailure::tlsHandshake;
    case ERROR_WINHTTP_SECURE_FAILURE:
      if (tlsFaults & WINHTTP_CALLBACK_STATUS_FLAG_INVALID_CA) return HttpFailure::untrustedRoot;
      if (tlsFaults == WINHTTP_CALLBACK_STATUS_FLAG_SECURITY_CHANNEL_ERROR) return HttpFailure::tlsHandshake;
      [[fallthrough]];
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_REVOKED:
    case ERROR_WINHTTP_SECURE_CERT_WRONG_USAGE:
    case ERROR_WINHTTP_SECURE_INVALID_CERT: return HttpFailure::badServerCertificate;
    default: return HttpFailure::connectionLost;
  }
}

bool SetNumber(const InternetHandle& handle, DWORD option, DWORD value) {
  return WinHttpSetOption(handle.get(), option, &value, sizeof value);
}

// Windows 7 does not offer TLS 1.2 unless asked, and only the newest versions know the flag for TLS 1.3.
bool SetProtocols(const InternetHandle& session, TlsVersion version) {
  const auto allow = [&](DWORD protocols) { return SetNumber(session, WINHTTP_OPTION_SECURE_PROTOCOLS, protocols); };
  if (version == TlsVersion::tls10) return allow(WINHTTP_FLAG_SECURE_PROTOCOL_TLS1);
  if (version == TlsVersion::tls11) return allow(WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_1);
  return (version == TlsVersion::highest && allow(WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | kTls13)) ||
         allow(WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2);
}

InternetHandle OpenSession(const HttpRequest& request) {
  const auto open = [&](DWORD access, const wchar_t* proxy = nullptr, const wchar_t* bypass = nullptr) {
    return InternetHandle(WinHttpOpen(Wide(request.userAgent).c_str(), access, proxy, bypass, WINHTTP_FLAG_ASYNC));
  };
  if (!request.proxy.address.empty()) return open(WINHTTP_ACCESS_TYPE_NAMED_PROXY, Wide(request.proxy.address).c_str());
  if (!request.proxy.systemDefault) return open(WINHTTP_ACCESS_TYPE_NO_PROXY);

  WINHTTP_CURRENT_USER_IE_PROXY_CONFIG user{};
  WinHttpGetIEProxyConfigForCurrentUser(&user);
  const GlobalText proxy(user.lpszProxy), bypass(user.lpszProxyBypass), script(user.lpszAutoConfigUrl);
  return proxy ? open(WINHTTP_ACCESS_TYPE_NAMED_PROXY, proxy.get(), bypass.get())
               : open(WINHTTP_ACCESS_TYPE_DEFAULT_PROXY);
}

class Transfer {
 public:
  Transfer(const HttpRequest& request, BytesView body, const std::atomic<bool>& abort)
      : FRequest(request), FAbort(abort) {
    FExchange->body = body;
  }

  HttpResponse Run() {
    // However steadily the server drips.
    FDeadline = Clock::now() + (FRequest.timeOut > 0ms ? FRequest.timeOut : kDefaultHttpTimeOut);
    try {
      Open();
      Send();
      if (FResponse.status == HTTP_STATUS_PROXY_AUTH_REQ && SetProxyCredentials()) Send();
      Read();
      return std::move(FResponse);
    } catch (const Failure& failure) {
      const std::lock_guard lock(FExchange->mutex);
      const HttpFailure kind = Classify(failure.code, FExchange->tlsFaults);
      // A proxy is written to before the TLS handshake, whose failures are not those of the body.
      const bool cutOff = FExchange->writing && (kind == HttpFailure::timeOut || kind == HttpFailure::connectionLost);
      return {.status = FResponse.status,
              .failure = kind,
              .failedIn = FPhase == HttpPhase::sending && cutOff ? HttpPhase::writingBody : FPhase,
              .reason = win32::ErrorText(failure.code, GetModuleHandleW(L"winhttp.dll"))};
    }
  }

 private:
  using Clock = std::chrono::steady_clock;

  struct Failure {
    DWORD code;
  };

  static void Check(bool succeeded) {
    if (!succeeded) throw Failure{GetLastError()};
  }
  static InternetHandle Checked(InternetHandle handle) {
    Check(handle != nullptr);
    return handle;
  }

  void CheckStillWanted() const {
    if (FAbort) throw Failure{ERROR_WINHTTP_OPERATION_CANCELLED};
    if (Clock::now() > FDeadline) throw Failure{ERROR_WINHTTP_TIMEOUT};
  }

  // Waits for the end of the step that has just been started.
  void Await(bool started) {
    Check(started);
    std::unique_lock lock(FExchange->mutex);
    while (!FExchange->changed.wait_for(lock, kAbortCheckInterval, [&] { return FExchange->outcome.has_value(); })) {
      CheckStillWanted();
    }
    if (const DWORD error = *std::exchange(FExchange->outcome, std::nullopt)) throw Failure{error};
  }

  void Open() {
    CheckStillWanted();
    const std::wstring url = Wide(FRequest.url);
    URL_COMPONENTS parts{.dwStructSize = sizeof parts, .dwHostNameLength = MAXDWORD, .dwUrlPathLength = MAXDWORD};
    Check(WinHttpCrackUrl(url.c_str(), 0, 0, &parts));
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    const std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);  // with the query, which was not asked for apart
    const bool secure = parts.nScheme == INTERNET_SCHEME_HTTPS;

    FSession = Checked(OpenSession(FRequest));
    if (secure) Check(SetProtocols(FSession, FRequest.tls));
    FConnection = Checked(InternetHandle(WinHttpConnect(FSession.get(), host.c_str(), parts.nPort, 0)));
    FHandle = Checked(InternetHandle(WinHttpOpenRequest(FConnection.get(), L"POST", path.c_str(), nullptr, nullptr,
                                                        nullptr, secure ? WINHTTP_FLAG_SECURE : 0)));
    Listen();
    Check(SetNumber(FHandle, WINHTTP_OPTION_DISABLE_FEATURE, WINHTTP_DISABLE_REDIRECTS | WINHTTP_DISABLE_COOKIES));
    if (const int limit = static_cast<int>(win32::Milliseconds(FRequest.timeOut))) {
      Check(WinHttpSetTimeouts(FHandle.get(), limit, limit, limit, limit));
      Check(SetNumber(FHandle, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, limit));
    }
    for (const std::string& header : FRequest.headers) AddHeader(Wide(header));
    if (!FRequest.portInHostHeader) AddHeader(L"Host: " + host);
    if (secure) SetClientCertificate();
  }

  DWORD_PTR Context() const { return reinterpret_cast<DWORD_PTR>(FExchange.get()); }

  void Listen() {
    DWORD_PTR context = Context();
    Check(WinHttpSetOption(FHandle.get(), WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof context));
    constexpr DWORD kEvents = WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_SEND_REQUEST |
                              WINHTTP_CALLBACK_FLAG_SECURE_FAILURE | WINHTTP_CALLBACK_FLAG_HANDLES;
    Check(WinHttpSetStatusCallback(FHandle.get(), OnStatus, kEvents, 0) != WINHTTP_INVALID_STATUS_CALLBACK);
    FExchange->heldByRequest = FExchange;
  }

  void AddHeader(const std::wstring& header) {
    // A line break would let a value start a header of its own.
    if (header.find_first_of(L"\r\n") != std::wstring::npos) throw Failure{ERROR_INVALID_PARAMETER};
    Check(WinHttpAddRequestHeaders(FHandle.get(), header.c_str(), static_cast<DWORD>(header.size()),
                                   WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE));
  }

  void SetClientCertificate() {
    if (!FRequest.clientCertificate) {
      // Said outright, or a server that merely invites a certificate would fail the request.
      WinHttpSetOption(FHandle.get(), WINHTTP_OPTION_CLIENT_CERT_CONTEXT, nullptr, 0);
      return;
    }
    auto* context = const_cast<CERT_CONTEXT*>(FIdentity.emplace(*FRequest.clientCertificate).Context());
    if (!context) throw Failure{ERROR_WINHTTP_CLIENT_CERT_NO_ACCESS_PRIVATE_KEY};
    Check(WinHttpSetOption(FHandle.get(), WINHTTP_OPTION_CLIENT_CERT_CONTEXT, context, sizeof *context));
  }

  // In the scheme that the proxy has asked for first. False when there are none, or when it is no proxy that asks.
  bool SetProxyCredentials() {
    const HttpProxy& proxy = FRequest.proxy;
    DWORD offered = 0, first = 0, target = 0;
    return !proxy.user.empty() && WinHttpQueryAuthSchemes(FHandle.get(), &offered, &first, &target) &&
           target == WINHTTP_AUTH_TARGET_PROXY &&
           WinHttpSetCredentials(FHandle.get(), target, first, Wide(proxy.user).c_str(), Wide(proxy.password).c_str(),
                                 nullptr);
  }

  // The body goes with the headers, so that WinHTTP can repeat it by itself during a proxy's login.
  void Send() {
    CheckStillWanted();
    FPhase = HttpPhase::sending;
    FExchange->writing = false;
    const auto size = static_cast<DWORD>(FExchange->body.size());
    Await(WinHttpSendRequest(FHandle.get(), nullptr, 0, FExchange->body.data(), size, size, Context()));
    FPhase = HttpPhase::awaitingAnswer;
    Await(WinHttpReceiveResponse(FHandle.get(), nullptr));
    FResponse.status = static_cast<int>(HeaderNumber(WINHTTP_QUERY_STATUS_CODE));
  }

  // The deadline of the whole exchange bounds the body too, whether the time-out is per packet or not.
  void Read() {
    FPhase = HttpPhase::readingAnswer;
    const size_t bound = FRequest.maxAnswerSize;
    const auto beyondBound = [&](size_t more) {
      return bound > 0 && more > bound - std::min(FResponse.body.size(), bound);
    };
    // A declared length is refused at once; one that is not declared is counted.
    if (beyondBound(HeaderNumber(WINHTTP_QUERY_CONTENT_LENGTH))) throw Failure{ERROR_WINHTTP_RESPONSE_DRAIN_OVERFLOW};
    do {
      CheckStillWanted();
      Await(WinHttpReadData(FHandle.get(), FExchange->block, sizeof FExchange->block, nullptr));
      if (beyondBound(FExchange->bytesRead)) throw Failure{ERROR_WINHTTP_RESPONSE_DRAIN_OVERFLOW};
      FResponse.body.append(FExchange->block, FExchange->bytesRead);
    } while (FExchange->bytesRead > 0);
    // WinHTTP reports a connection that closes early as the end of the body.
    if (FResponse.body.size() < HeaderNumber(WINHTTP_QUERY_CONTENT_LENGTH)) {
      throw Failure{ERROR_WINHTTP_CONNECTION_ERROR};
    }
  }

  // 0 when the answer has no such header.
  DWORD HeaderNumber(DWORD header) const {
    DWORD number = 0;
    DWORD size = sizeof number;
    WinHttpQueryHeaders(FHandle.get(), header | WINHTTP_QUERY_FLAG_NUMBER, nullptr, &number, &size, nullptr);
    return number;
  }

  const HttpRequest& FRequest;
  const std::atomic<bool>& FAbort;
  HttpResponse FResponse;
  HttpPhase FPhase = HttpPhase::sending;
  Clock::time_point FDeadline = Clock::time_point::max();
  std::shared_ptr<Exchange> FExchange = std::make_shared<Exchange>();
  std::optional<win32::ClientIdentity> FIdentity;
  InternetHandle FSession;
  InternetHandle FConnection;
  InternetHandle FHandle;
};

class WinHttpClient : public HttpClient {
 public:
  HttpResponse Post(const HttpRequest& request, BytesView body, const std::atomic<bool>& abort) override {
    return Transfer(request, body, abort).Run();
  }
};

}  // namespace

HttpClient& HttpClient::System() {
  static WinHttpClient client;
  return client;
}

}  // namespace orsel
