/*
 * Posts one SOAP message through the current HttpClient and gives back the body of the answer, or
 * raises EVuroWinReqResp. Each of the two working Execute overrides gets its request from Request
 * and hands it to Post, which stores both result codes and raises for an abort. Execute then picks
 * the message for any other failure. Fail appends the text of InternalErrorCode, so that code must
 * be set before Fail is called.
 */
#include "security/providers/win_req_resp.h"

#include <fmt/format.h>

#include <utility>

#include "foundation/text.h"
#include "platform/code_page.h"
#include "security/providers/soap_transport.h"

namespace orsel {
namespace {

// The two kinds of failure are tested before the phase, because their message does not depend on
// where the request stopped.
std::string_view WinHttpStep(const HttpResponse& failed) {
  if (failed.failure == HttpFailure::badRequest) return "Falha ao conectar no Host. Erro:";
  if (failed.failure == HttpFailure::badClientCertificate) {
    return "Falha ajustando WINHTTP_OPTION_CLIENT_CERT_CONTEXT. Erro:";
  }
  switch (failed.failedIn) {
    case HttpPhase::writingBody: return "Falha Enviando Dados. Erro:";
    case HttpPhase::awaitingAnswer: return "Falha Recebendo Dados. Erro:";
    case HttpPhase::readingAnswer: return "Falha Lendo dados. Erro:";
    case HttpPhase::sending: break;
  }
  return "Falha no Envio da Requisição.\r\n";
}

}  // namespace

Bytes TVuroWinReqResp::Execute(BytesView, const std::atomic<bool>&) {
  throw EVuroWinReqResp("Metodo \"Execute\" não implementado em TVuroWinReqResp");
}

HttpRequest TVuroWinReqResp::Request() const {
  HttpRequest request = SoapRequest(Url, SOAPAction, fmt::format("{}; charset={}", MimeType, Charsets), TimeOut);
  // The position needs at least one header from SoapRequest; in an empty list it would lie past
  // the end.
  request.headers.insert(request.headers.begin() + 1, "Accept-Charset: " + Charsets);  // after Content-Type
  request.proxy = ProxyOf(ProxyHost, ProxyPort, ProxyUser, ProxyPass);
  request.clientCertificate = CertContext;
  return request;
}

HttpResponse TVuroWinReqResp::Post(const HttpRequest& request, BytesView data, const std::atomic<bool>& abort) {
  // The converted text is a temporary that lives until this statement ends, so its view must not
  // be kept for later use.
  HttpResponse response =
      Current<HttpClient>().Post(request, EncodeDataToUTF8 ? BytesView(FromAnsi(data)) : data, abort);
  // Both codes are stored before the abort is raised, so a caller that catches it can still read
  // them.
  HTTPResultCode = response.status;
  InternalErrorCode = InternetErrorCode(response.failure);
  if (response.failure == HttpFailure::aborted) throw EVuroWinReqResp("Conexão foi abortada");
  return response;
}

void TVuroWinReqResp::Fail(std::string_view step) const {
  throw EVuroWinReqResp(fmt::format("{}{}", step, FormatErrorMessage(InternalErrorCode)));
}

Bytes TVuroWinHTTPReqResp::Execute(BytesView data, const std::atomic<bool>& abort) {
  const auto tls = TlsVersionOf(SSLType == TSSLType::LT_SSHv2 ? TSSLType::LT_all : SSLType);
  if (!tls && StartsWithNoCase(Url, "https:")) {
    // No request was made, so the codes are set by hand; otherwise Fail would print the error of
    // an earlier request.
    HTTPResultCode = 0;
    InternalErrorCode = InternetErrorCode(HttpFailure::tlsHandshake);
    Fail("Falha ajustando WINHTTP_OPTION_SECURE_PROTOCOLS. Erro:");
  }
  HttpRequest request = Request();
  request.userAgent = "WinHTTP Vuro/1.0";
  request.tls = tls.value_or(TlsVersion::highest);

  HttpResponse response = Post(request, data, abort);
  if (response.failure != HttpFailure::none) Fail(WinHttpStep(response));
  return std::move(response.body);
}

Bytes TVuroWinINetReqResp::Execute(BytesView data, const std::atomic<bool>& abort) {
  HttpResponse response = Post(Request(), data, abort);
  if (response.failure == HttpFailure::badRequest) throw EVuroWinReqResp("Erro: Internet Connect or Host");
  if (response.failure == HttpFailure::badClientCertificate) {
    throw EVuroWinReqResp("Erro: Problema ao inserir o certificado");
  }
  if (response.failure != HttpFailure::none || response.body.empty()) Fail("Erro: Requisição não enviada.\r\n");
  return std::move(response.body);
}

}  // namespace orsel
