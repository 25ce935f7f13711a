// HttpClient on libcurl, which must be built with OpenSSL.
#include "platform/http_client.h"

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <array>
#include <exception>
#include <tuple>

#include "platform/pfx_certificate.h"
#include "platform/trusted_roots.h"

namespace orsel {
namespace {

using namespace std::chrono_literals;

constexpr long kDefaultProxyPort = 80;  // HTTP's, as on Windows; libcurl would try 1080
// The longest sleep between two looks at the abort flag and the clock.
constexpr int kAbortCheckMilliseconds = 20;

// Pins the connection to exactly one version. libcurl takes the lowest version in the low 16 bits
// and the highest above them: for TLS 1.2 that is 6 | 6 << 16 = 393222. Without a fixed version
// libcurl chooses the range.
long CurlTlsVersion(TlsVersion version) {
  const auto only = [](long lowest, long highest) { return lowest | highest; };
  switch (version) {
    case TlsVersion::tls10: return only(CURL_SSLVERSION_TLSv1_0, CURL_SSLVERSION_MAX_TLSv1_0);
    case TlsVersion::tls11: return only(CURL_SSLVERSION_TLSv1_1, CURL_SSLVERSION_MAX_TLSv1_1);
    case TlsVersion::tls12: return only(CURL_SSLVERSION_TLSv1_2, CURL_SSLVERSION_MAX_TLSv1_2);
    case TlsVersion::highest: break;
  }
  return CURL_SSLVERSION_DEFAULT;
}

std::string HostOf(const std::string& url) {
  const Handle<CURLU, curl_url_cleanup> parts(curl_url());
  char* host = nullptr;
  if (curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME) != CURLUE_OK ||
      curl_url_get(parts.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) {
    return {};
  }
  return Handle<char, curl_free>(host).get();
}

// One request from set-up to result, used once. libcurl holds pointers to this object, its error
// buffer and its header list, hence no copying. Run drives the transfer in the caller's thread, so
// the static callbacks also run there and need no locking.
class Transfer {
 public:
  // Keeps a reference to the request and a view of the body, so both must outlive the object. A
  // time-out of zero or less means the default.
  Transfer(const HttpRequest& request, BytesView body)
      : FRequest(request), FBody(body), FTimeOut(request.timeOut > 0ms ? request.timeOut : kDefaultHttpTimeOut) {
    if (!FEasy || !FMulti) throw std::bad_alloc();
  }
  // The easy handle must leave the multi handle before the members' destructors clean up either of
  // them.
  ~Transfer() { curl_multi_remove_handle(FMulti.get(), FEasy.get()); }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  // Starts no traffic if `abort` is already set. A request that fails returns a response with its
  // failure set.
  HttpResponse Run(const std::atomic<bool>& abort) {
    if (!Configure()) return Fail(HttpFailure::badRequest, "Invalid request");
    auto progress = Progress();
    auto lastProgress = std::chrono::steady_clock::now();
    // Counts from the start and is not extended by progress. With a time-out of 30 s and the last
    // movement at 10 s, the transfer ends at 30 s as "Operation timed out"; with no movement at
    // all it is "Connection timed out".
    const auto deadline = lastProgress + FTimeOut;  // however steadily the server drips
    while (!abort) {
      int running = 0;
      if (const CURLMcode code = curl_multi_perform(FMulti.get(), &running); code != CURLM_OK) {
        return Fail(HttpFailure::connectionLost, curl_multi_strerror(code));
      }
      // Tested before the clock, so an answer that completes just at the deadline is still
      // returned.
      if (running == 0) return Finish();

      const auto now = std::chrono::steady_clock::now();
      if (const auto current = Progress(); current != progress) {
        progress = current;
        lastProgress = now;
      } else if (now - lastProgress >= FTimeOut) {
        return Fail(HttpFailure::timeOut, "Connection timed out");
      }
      if (now >= deadline) return Fail(HttpFailure::timeOut, "Operation timed out");
      // Returns early when the connection has something to do, so the short interval does not slow
      // the transfer.
      curl_multi_poll(FMulti.get(), nullptr, 0, kAbortCheckMilliseconds, nullptr);
    }
    return Fail(HttpFailure::aborted, "Connection aborted");
  }

 private:
  // curl_easy_setopt is variadic and converts nothing, so a value must have exactly the type that
  // its option expects: hence 1L and the casts to curl_off_t. A failure is noted in FConfigured,
  // which Configure tests once at the end.
  template <class Value>
  void Set(CURLoption option, Value value) {
    FConfigured &= curl_easy_setopt(FEasy.get(), option, value) == CURLE_OK;
  }

  // Value must be the type that libcurl documents for the item, as it writes through the pointer
  // unchecked. An item it cannot give reads as zero.
  template <class Value>
  Value Info(CURLINFO info) const {
    Value value{};
    curl_easy_getinfo(FEasy.get(), info, &value);
    return value;
  }

  void AddHeader(const std::string& header) {
    // A line break would let a value start a header of its own.
    const bool oneLine = header.find_first_of("\r\n") == std::string::npos;
    // Appending to a null list creates it; later calls return the same head, so FHeaders takes
    // ownership only once. On failure the list built so far stays with FHeaders.
    curl_slist* list = oneLine ? curl_slist_append(FHeaders.get(), header.c_str()) : nullptr;
    FConfigured &= list != nullptr;
    if (!FHeaders) FHeaders.reset(list);
  }

  bool Configure() {
    Set(CURLOPT_URL, FRequest.url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
    // Keeps libcurl from using signals for its time-outs, which would disturb a host with several
    // threads.
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_ERRORBUFFER, FErrorText.data());
    Set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(FTimeOut.count()));
    Set(CURLOPT_USERAGENT, FRequest.userAgent.c_str());
    // libcurl keeps the pointer and makes no copy, so the body must stay in place until the
    // transfer ends.
    Set(CURLOPT_POSTFIELDS, FBody.empty() ? "" : FBody.data());
    // An explicit size lets the body contain zero bytes, and makes an empty body a POST of length
    // 0.
    Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(FBody.size()));
    Set(CURLOPT_WRITEFUNCTION, &Receive);
    // Refuses a declared length at once; Receive counts what comes without one.
    if (FRequest.maxAnswerSize > 0) Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(FRequest.maxAnswerSize));
    Set(CURLOPT_WRITEDATA, this);
    Set(CURLOPT_HEADERFUNCTION, &ReceiveHeader);  // a chunked answer's trailers are kept, so they are counted too
    Set(CURLOPT_HEADERDATA, this);

    for (const std::string& header : FRequest.headers) AddHeader(header);
    if (!FRequest.portInHostHeader) AddHeader("Host: " + HostOf(FRequest.url));
    AddHeader("Accept:");  // without a value, these two are not sent
    // With a larger body libcurl would otherwise announce "Expect: 100-continue" and hold the body
    // back for a while, waiting for the server's consent.
    AddHeader("Expect:");
    // Follows the last AddHeader, because FHeaders is null until the first one has created the
    // list.
    Set(CURLOPT_HTTPHEADER, FHeaders.get());

    Set(CURLOPT_SSLVERSION, CurlTlsVersion(FRequest.tls));
    Set(CURLOPT_SSL_VERIFYPEER, 1L);
    Set(CURLOPT_SSL_VERIFYHOST, 2L);
    Set(CURLOPT_CAINFO, static_cast<const char*>(nullptr));  // PrepareTls brings the roots
    Set(CURLOPT_SSL_CTX_FUNCTION, &PrepareTls);
    Set(CURLOPT_SSL_CTX_DATA, this);

    ConfigureProxy(FRequest.proxy);
    return FConfigured && curl_multi_add_handle(FMulti.get(), FEasy.get()) == CURLM_OK;
  }

  // There are three cases. An address sends every host through that proxy, whatever the
  // environment exempts. No address without systemDefault sets an empty proxy, which also switches
  // off those in the environment. No address with systemDefault sets nothing, so libcurl consults
  // the environment itself.
  void ConfigureProxy(const HttpProxy& proxy) {
    if (!proxy.address.empty() || !proxy.systemDefault) {
      Set(CURLOPT_PROXY, proxy.address.c_str());
      Set(CURLOPT_NOPROXY, "");
    }
    // Applies only when the address names no port; "proxy:3128" keeps 3128.
    if (!proxy.address.empty()) Set(CURLOPT_PROXYPORT, kDefaultProxyPort);
    if (proxy.user.empty()) return;
    Set(CURLOPT_PROXYUSERNAME, proxy.user.c_str());
    Set(CURLOPT_PROXYPASSWORD, proxy.password.c_str());
  }

  // Returning less than `size` makes libcurl end the transfer with a write error. noexcept
  // matters, because an exception must not travel through libcurl's C code.
  static size_t Receive(char* data, size_t, size_t size, void* transfer) noexcept {
    auto& self = *static_cast<Transfer*>(transfer);
    Bytes& body = self.FResponse.body;
    const size_t bound = self.FRequest.maxAnswerSize;
    // Compares with the room that is left, so no sum can overflow. With a bound of 100 and 90
    // bytes stored, 10 more fit and 20 are refused. A bound of 0 means no limit.
    if (bound > 0 && size > bound - std::min(body.size(), bound)) {
      self.FTooLarge = true;
      return 0;
    }
    try {
      body.append(data, size);
      return size;
    } catch (const std::exception&) {
      return 0;
    }
  }

  static size_t ReceiveHeader(char*, size_t, size_t size, void* transfer) noexcept {
    auto& self = *static_cast<Transfer*>(transfer);
    const size_t bound = self.FRequest.maxAnswerSize;
    // Counted apart from the body, so headers and body may each reach the bound.
    self.FHeaderBytes += size;
    if (bound > 0 && self.FHeaderBytes > bound) {
      self.FTooLarge = true;
      return 0;
    }
    return size;
  }

  // libcurl calls this with the new SSL_CTX before the handshake. A result other than CURLE_OK
  // ends the connection attempt and reaches Classify as its code.
  static CURLcode PrepareTls(CURL*, void* sslContext, void* transfer) noexcept {
    auto& self = *static_cast<Transfer*>(transfer);
    auto& context = *static_cast<SSL_CTX*>(sslContext);
    try {
      UseTrustedRoots(context);
    } catch (const std::exception& error) {
      // Fail prefers this text to libcurl's, which would not say why the roots could not be
      // loaded.
      self.FResponse.reason = error.what();
      return CURLE_SSL_CACERT_BADFILE;
    }
    // Some authorities ask for the client certificate only after the request, by renegotiating.
    SSL_CTX_clear_options(&context, SSL_OP_NO_RENEGOTIATION);
    // The handshakes before TLS 1.2 sign with SHA-1, which OpenSSL allows at its lowest level only.
    const TlsVersion version = self.FRequest.tls;
    if (version == TlsVersion::tls10 || version == TlsVersion::tls11) {
      // The server's chain is still held to the usual level.
      X509_VERIFY_PARAM_set_auth_level(SSL_CTX_get0_param(&context), SSL_CTX_get_security_level(&context));
      // Has to follow the line above, which reads the level still in force; in the other order the
      // chain would be checked at level 0 as well.
      SSL_CTX_set_security_level(&context, 0);
    }
    if (!self.FRequest.clientCertificate) return CURLE_OK;
    // Only a PfxCertificate has its key at hand for OpenSSL. Any other kind ends as
    // badClientCertificate instead of connecting without a certificate.
    const auto* certificate = dynamic_cast<const PfxCertificate*>(self.FRequest.clientCertificate.get());
    return certificate && certificate->PresentIn(context) ? CURLE_OK : CURLE_SSL_CERTPROBLEM;
  }

  // Changes whenever the request moves on.
  std::tuple<bool, curl_off_t, long, size_t> Progress() const {
    // Body bytes count as movement only with timeOutPerPacket; otherwise that part stays 0 and the
    // rest ends with the last header.
    return {Info<long>(CURLINFO_REQUEST_SIZE) > 0, Info<curl_off_t>(CURLINFO_SIZE_UPLOAD_T),
            Info<long>(CURLINFO_HEADER_SIZE), FRequest.timeOutPerPacket ? FResponse.body.size() : 0};
  }

  HttpFailure Classify(CURLcode code) const {
    // Comes first, because libcurl reports an answer refused by a callback as a mere write error,
    // which would end up as connectionLost.
    if (FTooLarge) return HttpFailure::answerTooLarge;
    switch (code) {
      case CURLE_FILESIZE_EXCEEDED: return HttpFailure::answerTooLarge;
      case CURLE_URL_MALFORMAT:
      case CURLE_UNSUPPORTED_PROTOCOL: return HttpFailure::badRequest;
      case CURLE_OPERATION_TIMEDOUT: return HttpFailure::timeOut;
      case CURLE_COULDNT_RESOLVE_HOST:
      case CURLE_COULDNT_RESOLVE_PROXY: return HttpFailure::unknownHost;
      case CURLE_COULDNT_CONNECT: return HttpFailure::cannotConnect;
      case CURLE_SSL_CERTPROBLEM: return HttpFailure::badClientCertificate;
      case CURLE_SSL_CONNECT_ERROR: return HttpFailure::tlsHandshake;
      case CURLE_SSL_CACERT_BADFILE: return HttpFailure::untrustedRoot;
      case CURLE_PEER_FAILED_VERIFICATION:
        return LacksTrustedRoot() ? HttpFailure::untrustedRoot : HttpFailure::badServerCertificate;
      default: return HttpFailure::connectionLost;
    }
  }

  // Separates a chain that leads to no known root from other faults of the server's certificate,
  // such as a wrong name or a past expiry date.
  bool LacksTrustedRoot() const {
    const long result = Info<long>(CURLINFO_SSL_VERIFYRESULT);
    return result == X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT || result == X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY ||
           result == X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT || result == X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN;
  }

  // The server's, or that of a proxy which refused the tunnel.
  int Status() const {
    const long tunnel = Info<long>(CURLINFO_HTTP_CONNECTCODE);
    // A proxy that answers the tunnel request with 407 gives 407; after a tunnel opened with 200,
    // or without one, the server's own code counts.
    return static_cast<int>(tunnel >= 300 ? tunnel : Info<long>(CURLINFO_RESPONSE_CODE));
  }

  // Success means that an answer arrived whole. An HTTP status such as 500 is no failure here and
  // is left to the caller.
  HttpResponse Finish() {
    int queued = 0;
    const CURLMsg* done = curl_multi_info_read(FMulti.get(), &queued);
    // A transfer that stopped without leaving a result is treated as a broken connection.
    const CURLcode code = done ? done->data.result : CURLE_RECV_ERROR;
    if (code != CURLE_OK) return Fail(Classify(code), FErrorText[0] ? FErrorText.data() : curl_easy_strerror(code));
    FResponse.status = Status();
    return std::move(FResponse);
  }

  // Keeps the status but drops any part of the body already received. The phase shows how far the
  // request got, which matters when deciding whether to send it again.
  HttpResponse Fail(HttpFailure failure, const char* reason) {
    HttpResponse failed{.status = Status(), .failure = failure};
    failed.reason = FResponse.reason.empty() ? reason : FResponse.reason;
    // Tested from the latest phase back. For a body of 500 bytes, a status received means
    // readingAnswer, 500 bytes sent awaitingAnswer and 200 sent writingBody. With none sent,
    // failedIn keeps its default; an empty body also stays there until a status arrives, because
    // at least 1 byte is required.
    if (Info<long>(CURLINFO_RESPONSE_CODE) != 0) {
      failed.failedIn = HttpPhase::readingAnswer;
    } else if (Info<curl_off_t>(CURLINFO_SIZE_UPLOAD_T) >= std::max<curl_off_t>(std::ssize(FBody), 1)) {
      failed.failedIn = HttpPhase::awaitingAnswer;
    } else if (Info<curl_off_t>(CURLINFO_SIZE_UPLOAD_T) > 0) {
      failed.failedIn = HttpPhase::writingBody;
    }
    return failed;
  }

  const HttpRequest& FRequest;
  BytesView FBody;
  std::chrono::milliseconds FTimeOut;
  bool FConfigured = true;
  bool FTooLarge = false;  // Receive or ReceiveHeader refused the rest of the answer
  size_t FHeaderBytes = 0;
  HttpResponse FResponse;
  std::array<char, CURL_ERROR_SIZE> FErrorText{};
  // Declared before the libcurl handles, and so destroyed after them: the easy handle uses the
  // list and the error buffer without owning them.
  Handle<curl_slist, curl_slist_free_all> FHeaders;
  Handle<CURLM, curl_multi_cleanup> FMulti{curl_multi_init()};
  Handle<CURL, curl_easy_cleanup> FEasy{curl_easy_init()};
};

class CurlClient : public HttpClient {
 public:
  // Never undone: the host may be using libcurl too.
  CurlClient() { curl_global_init(CURL_GLOBAL_DEFAULT); }

  // The temporary Transfer lives until Run has returned, and each call makes its own handles, so
  // no connection is kept for the next request.
  HttpResponse Post(const HttpRequest& request, BytesView body, const std::atomic<bool>& abort) override {
    return Transfer(request, body).Run(abort);
  }
};

}  // namespace

HttpClient& HttpClient::System() {
  // Created on the first call, which is when libcurl's global set-up runs.
  static CurlClient client;
  return client;
}

}  // namespace orsel
