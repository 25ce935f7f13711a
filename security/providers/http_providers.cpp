/*
 * Sends SOAP requests by two routes: a SoapRequest posted through the current HttpClient, or a
 * Windows request object owned by the provider. Configuration copies the dispatcher's settings,
 * and Executar posts, records both result codes and converts the body to native text. A failed
 * transfer or an unaccepted status raises an error that quotes the codes. The HttpClient providers
 * differ in their settings and in Judge, which sets the codes and words the fault.
 */
#include "security/providers/http_providers.h"

#include <fmt/format.h>
#include <openssl/crypto.h>

#include "foundation/encoding.h"
#include "security/providers/soap_transport.h"
#include "security/providers/store_crypt.h"

namespace orsel {
namespace {

// Statuses 200, 201 and 202 pass. Others raise, so the body of a SOAP fault sent with status 500
// doesn't reach the caller.
bool IsAccepted(int status) { return status >= 200 && status <= 202; }

// Meant only for the types that TlsVersionOf turns down; whatever isn't SSLv2 or SSLv3 is reported
// as LT_SSHv2.
std::string_view ObsoleteProtocolName(TSSLType type) {
  return type == TSSLType::LT_SSLv2 ? "LT_SSLv2" : type == TSSLType::LT_SSLv3 ? "LT_SSLv3" : "LT_SSHv2";
}

[[noreturn]] void RaiseFailure(const TDFeSSLHttpClass& provider, std::string_view url, std::string_view description) {
  throw EVuroDFeException(fmt::format("Erro Interno: {}\r\nErro HTTP: {}\r\nURL: {}\r\n{}", provider.InternalErrorCode,
                                      provider.HTTPResultCode, url, description));
}

}  // namespace

// Replaces the whole request, so nothing is left over from an earlier one. It must therefore come
// first in ConfigurarHTTP, before a certificate or TLS version is set.
void SoapHttpProvider::BeginRequest(std::string_view url, std::string_view soapAction, std::string_view contentType) {
  FRequest = SoapRequest(url, soapAction, contentType, FSSL.TimeOut);
  FRequest.proxy = ProxyOf(FSSL.ProxyHost, FSSL.ProxyPort, FSSL.ProxyUser, FSSL.ProxyPass);
}

std::string SoapHttpProvider::Executar(std::string_view conteudoXml) {
  const HttpResponse response = Current<HttpClient>().Post(FRequest, conteudoXml, AbortFlag());
  // Runs before the test below even on success, because it stores the codes that callers and
  // RaiseFailure read.
  const std::string fault = Judge(response);
  if (response.failure != HttpFailure::none || !IsAccepted(response.status)) RaiseFailure(*this, FRequest.url, fault);
  return Utf8BytesToNative(response.body);
}

std::string SoapHttpProvider::Judge(const HttpResponse& response) {
  HTTPResultCode = response.status;
  InternalErrorCode = InternetErrorCode(response.failure);
  // An unaccepted status alone gives no text here; Executar still raises, and the message shows
  // the status as its HTTP code.
  if (response.failure == HttpFailure::none) return {};
  return fmt::format("{} ({})", FormatErrorMessage(InternalErrorCode), response.reason);
}

TDFeHttpWinHttp::TDFeHttpWinHttp(TDFeSSL& dispatcher, TSSLHttpLib kind) : TDFeSSLHttpClass(dispatcher) {
  if (kind == TSSLHttpLib::httpWinINet) {
    FReqResp = std::make_unique<TVuroWinINetReqResp>();
  } else {
    FReqResp = std::make_unique<TVuroWinHTTPReqResp>();
  }
}

void TDFeHttpWinHttp::ConfigurarHTTP(std::string_view url, std::string_view soapAction, std::string_view mimeType) {
  TVuroWinReqResp& request = *FReqResp;
  // The request object is reused, so the null also drops the certificate of an earlier request.
  request.CertContext = FSSL.UseCertificateHTTP ? FSSL.CertContextWinApi() : nullptr;
  request.SSLType = FSSL.SSLType;
  request.ProxyHost = FSSL.ProxyHost;
  request.ProxyPort = FSSL.ProxyPort;
  request.ProxyUser = FSSL.ProxyUser;
  request.ProxyPass = FSSL.ProxyPass;
  request.TimeOut = FSSL.TimeOut;
  request.Url = url;
  request.SOAPAction = soapAction;
  request.MimeType = mimeType;
}

std::string TDFeHttpWinHttp::Executar(std::string_view conteudoXml) {
  Bytes answer;
  std::string fault;
  // The exception is held back until the codes have been copied from the request object; otherwise
  // the error would report the zeros set by Enviar.
  try {
    answer = FReqResp->Execute(conteudoXml, FAborted);
  } catch (const EVuroWinReqResp& error) {
    fault = error.what();
  }
  HTTPResultCode = FReqResp->HTTPResultCode;
  InternalErrorCode = FReqResp->InternalErrorCode;
  if (!fault.empty() || !IsAccepted(HTTPResultCode)) RaiseFailure(*this, FReqResp->Url, fault);
  return Utf8BytesToNative(answer);
}

void TDFeHttpIndy::ConfigurarHTTP(std::string_view url, std::string_view soapAction, std::string_view mimeType) {
  BeginRequest(url, soapAction, mimeType);
  // Without a port, that of HTTP, as the other kinds have it.
  if (!FSSL.ProxyHost.empty()) {
    FRequest.proxy.address = FSSL.ProxyHost + ':' + (FSSL.ProxyPort.empty() ? "80" : FSSL.ProxyPort);
  }
  if (FSSL.UseCertificateHTTP) FRequest.clientCertificate = FSSL.CertContextWinApi();
}

std::string TDFeHttpIndy::Judge(const HttpResponse& response) {
  const std::string fault = SoapHttpProvider::Judge(response);
  // This kind reports its status as text, not as a code. A 500 leaves HTTPResultCode at 0 and
  // gives "HTTP 500", which is why the test below reads response.status.
  HTTPResultCode = 0;
  if (response.failure == HttpFailure::badClientCertificate) {
    return fmt::format("Erro ao ajustar INTERNET_OPTION_CLIENT_CERT_CONTEXT: {}", InternalErrorCode);
  }
  return fault.empty() && !IsAccepted(response.status) ? fmt::format("HTTP {}", response.status) : fault;
}

void TDFeHttpOpenSSL::ConfigurarHTTP(std::string_view url, std::string_view soapAction, std::string_view mimeType) {
  BeginRequest(url, soapAction, mimeType);
  if (FSSL.UseCertificateHTTP) {
    const Bytes pfx = FSSL.SSLCryptClass().CertPFXData();
    // Without PFX data the request goes out with no client certificate.
    if (!pfx.empty()) FRequest.clientCertificate = PFXDataToCertContextWinApi(pfx, FSSL.Senha());
  }
  const auto tls = TlsVersionOf(FSSL.SSLType);
  // An obsolete protocol raises during configuration, before anything is posted.
  if (!tls) {
    throw EVuroDFeException(
        fmt::format("{}, não suporta {}", OpenSSL_version(OPENSSL_VERSION), ObsoleteProtocolName(FSSL.SSLType)));
  }
  // These settings override those made by BeginRequest, so they have to follow it.
  FRequest.tls = *tls;
  FRequest.userAgent = "Synapse OpenSSL Vuro/1.0";
  FRequest.portInHostHeader = false;
  FRequest.timeOutPerPacket = false;
  FRequest.proxy.systemDefault = false;
}

std::string TDFeHttpOpenSSL::Judge(const HttpResponse& response) {
  HTTPResultCode = response.status;
  // Replaces the base version entirely, so the internal code is a socket error here and not one
  // from InternetErrorCode.
  InternalErrorCode = SocketErrorCode(response.failure);
  return response.failure == HttpFailure::answerTooLarge ? std::string(kAnswerTooLarge) : response.reason;
}

}  // namespace orsel
