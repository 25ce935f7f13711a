// The providers that post through the system's HTTP client. They differ in headers, in where the client certificate
// comes from, and in how they word and number a failure; all verify the server's chain and host name. A
// failure, or a status outside 200-202, raises with both result codes and the URL.
#pragma once

#include <memory>

#include "platform/http_client.h"
#include "security/provider.h"
#include "security/providers/win_req_resp.h"

namespace orsel {

inline constexpr std::string_view kSoapMimeType = "application/soap+xml; charset=utf-8";

// What the providers without a request object share.
class SoapHttpProvider : public TDFeSSLHttpClass {
 public:
  using TDFeSSLHttpClass::TDFeSSLHttpClass;

  std::string Executar(std::string_view conteudoXml) override;

 protected:
  // Starts FRequest anew from the dispatcher's proxy and time-out.
  void BeginRequest(std::string_view url, std::string_view soapAction, std::string_view contentType);
  // Sets the result codes, and returns the description of what went wrong, if anything did.
  virtual std::string Judge(const HttpResponse& response);
  virtual const std::atomic<bool>& AbortFlag() const { return FAborted; }

  HttpRequest FRequest;
};

class TDFeHttpWinHttp : public TDFeSSLHttpClass {
 public:
  // `kind`, httpWinHttp or httpWinINet, chooses the request object.
  TDFeHttpWinHttp(TDFeSSL& dispatcher, TSSLHttpLib kind);
  std::string_view ClassName() const override { return "TDFeHttpWinHttp"; }

  void ConfigurarHTTP(std::string_view url, std::string_view soapAction, std::string_view mimeType) override;
  std::string Executar(std::string_view conteudoXml) override;

 private:
  std::unique_ptr<TVuroWinReqResp> FReqResp;
};

// Ignores SSLType, and reports no HTTP status.
class TDFeHttpIndy : public SoapHttpProvider {
 public:
  using SoapHttpProvider::SoapHttpProvider;
  std::string_view ClassName() const override { return "TDFeHttpIndy"; }

  void ConfigurarHTTP(std::string_view url, std::string_view soapAction, std::string_view mimeType) override;

 private:
  std::string Judge(const HttpResponse& response) override;
};

// Needs the certificate as PFX bytes. Its internal codes are those of the socket layer.
class TDFeHttpOpenSSL : public SoapHttpProvider {
 public:
  using SoapHttpProvider::SoapHttpProvider;
  std::string_view ClassName() const override { return "TDFeHttpOpenSSL"; }

  void ConfigurarHTTP(std::string_view url, std::string_view soapAction, std::string_view mimeType) override;

 private:
  std::string Judge(const HttpResponse& response) override;
};

}  // namespace orsel
