// The request objects of TDFeHttpWinHttp: one POST through the system's HTTP client, with the headers, steps and
// messages of WinHTTP or of WinINet. Any status is an answer; a failure raises EVuroWinReqResp.
#pragma once

#include <atomic>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/http_client.h"
#include "security/provider_kinds.h"

namespace orsel {

class EVuroWinReqResp : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TVuroWinReqResp {
 public:
  virtual ~TVuroWinReqResp() = default;

  CertificatePtr CertContext;
  bool EncodeDataToUTF8 = false;  // the data is ANSI text
  std::string SOAPAction;
  std::string MimeType = "application/soap+xml";
  std::string Charsets = "utf-8";
  std::string ProxyHost;
  std::string ProxyPort;
  std::string ProxyUser;
  std::string ProxyPass;
  TSSLType SSLType = TSSLType::LT_all;
  int TimeOut = 0;  // of each step and of the whole request, in milliseconds; up to 0 it is the client's own
  std::string Url;

  // Of the last request.
  int InternalErrorCode = 0;
  int HTTPResultCode = 0;

  // The answer's body. Another thread ends the request by setting `abort`.
  virtual Bytes Execute(BytesView data, const std::atomic<bool>& abort);

 protected:
  HttpRequest Request() const;
  // Sets both codes. Raises only for an abort.
  HttpResponse Post(const HttpRequest& request, BytesView data, const std::atomic<bool>& abort);
  // With the text of InternalErrorCode behind it.
  [[noreturn]] void Fail(std::string_view step) const;
};

class TVuroWinHTTPReqResp : public TVuroWinReqResp {
 public:
  Bytes Execute(BytesView data, const std::atomic<bool>& abort) override;
};

// Ignores SSLType, and takes an empty answer for a failure.
class TVuroWinINetReqResp : public TVuroWinReqResp {
 public:
  Bytes Execute(BytesView data, const std::atomic<bool>& abort) override;
};

}  // namespace orsel
