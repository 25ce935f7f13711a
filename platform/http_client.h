// One HTTP POST through the system's client. The server's chain and host name are always verified (see
// trusted_roots.h; Windows goes by its own root store alone), no redirect is followed, and no connection outlives its
// request.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/certificate_store.h"
#include "platform/service.h"

namespace orsel {

enum class TlsVersion { highest, tls10, tls11, tls12 };

struct HttpProxy {
  std::string address;  // "host" or "host:port"; empty for none
  std::string user;
  std::string password;
  bool systemDefault = false;  // without an address, use the user's own proxy setting
};

struct HttpRequest {
  std::string url;
  std::string userAgent;
  std::vector<std::string> headers;  // "Name: value"
  bool portInHostHeader = true;      // when it is not the scheme's default
  CertificatePtr clientCertificate;  // from CertificateStore, or null
  TlsVersion tls = TlsVersion::highest;
  HttpProxy proxy;
  // For connecting, for each silence after that, and for the whole exchange. With 0 the client keeps its own limits
  // on each step, and the whole exchange has kDefaultHttpTimeOut.
  std::chrono::milliseconds timeOut{0};
  bool timeOutPerPacket = true;  // otherwise the answer's body is one silence, to come whole within the time-out
  size_t maxAnswerSize = 0;      // bytes of body beyond which the answer is refused unread; 0 for no bound
};

inline constexpr std::chrono::milliseconds kDefaultHttpTimeOut = std::chrono::seconds(60);

enum class HttpFailure {
  none,
  aborted,
  badRequest,
  timeOut,
  unknownHost,
  cannotConnect,
  connectionLost,
  untrustedRoot,
  badServerCertificate,
  badClientCertificate,
  tlsHandshake,
  answerTooLarge,
};

enum class HttpPhase { sending, writingBody, awaitingAnswer, readingAnswer };

struct HttpResponse {
  int status = 0;  // 0 when none came
  Bytes body;
  HttpFailure failure = HttpFailure::none;
  HttpPhase failedIn = HttpPhase::sending;
  std::string reason;  // the client's own words for the failure
};

class HttpClient {
 public:
  static HttpClient& System();
  virtual ~HttpClient() = default;

  // Any status is an answer. Another thread ends the request by setting `abort`; when it is set from the start,
  // nothing is sent.
  virtual HttpResponse Post(const HttpRequest& request, BytesView body, const std::atomic<bool>& abort) = 0;
};

}  // namespace orsel
