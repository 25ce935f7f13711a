#include "security/providers/http_providers.h"

#include <fmt/format.h>
#include <openssl/crypto.h>

#include <optional>
#include <utility>

#include "foundation/encoding.h"
#include "foundation/text.h"
#include "security/providers/store_crypt.h"

namespace orsel {
namespace {

constexpr char kWinHttpAgent[] = "WinHTTP Vuro/1.0";
constexpr char kSoapClientAgent[] = "SOAP Vuro/1.0";

struct FailureCodes {
  HttpFailure failure;
  int internet;  // as Windows' HTTP clients number it
  int socket;    // as its socket layer does
};

constexpr FailureCodes kFailureCodes[] = {
    {HttpFailure::aborted, 12017, 10053},
    {HttpFailure::badRequest, 12005, 10022},
    {HttpFailure::timeOut, 12002, 10060},
    {HttpFailure::unknownHost, 12007, 11001},
    {HttpFailure::cannotConnect, 12029, 10061},
    {HttpFailure::connectionLost, 12030, 10054},
    {HttpFailure::untrustedRoot, 12045, 10091},
    {HttpFailure::badServerCertificate, 12175, 10091},
    {HttpFailure::badClientCertificate, 12186, 10091},
    {HttpFailure::tlsHandshake, 12157, 10091},
};

constexpr std::pair<int, std::string_view> kDescriptions[] = {
    {12002, "TimeOut de Requisição"},
    {12007, "O nome do servidor não pode ser resolvido"},
    {12029, "Conexão com o Servidor falhou"},
    {12030, "A conexão com o servidor foi redefinida ou encerrada, ou um protocolo SSL incompatível foi encontrado"},
    {12031, "A conexão com o servidor foi redefinida"},
    {12045, "Certificado raiz não é confiável pelo provedor de confiança"},
    {12057, "Revogação do Certificado não pode ser verificada porque o servidor de revogação está offline"},
    {12157, "Erro relacionado ao Canal Seguro"},
    {12175, "Um ou mais erros foram encontrados no certificado Secure Sockets Layer (SSL) enviado pelo servidor"},
    {12185,
     "O contexto para o certificado de cliente SSL não tem uma chave privada associada a ele. O certificado de cliente "
     "pode ter sido importado para o computador sem a chave privada"},
    {12186, "Falha ao obter a Chave Privada do Certificado para comunicação segura"},
};

FailureCodes CodesOf(HttpFailure failure) {
  for (const FailureCodes& codes : kFailureCodes) {
    if (codes.failure == failure) return codes;
  }
  return {failure, 0, 0};
}

bool IsAccepted(int status) { return status >= 200 && status <= 202; }

// Nothing for the protocols that no client speaks any more.
std::optional<TlsVersion> TlsVersionOf(TSSLType type) {
  switch (type) {
    case TSSLType::LT_all: return TlsVersion::highest;
    case TSSLType::LT_TLSv1: return TlsVersion::tls10;
    case TSSLType::LT_TLSv1_1: return TlsVersion::tls11;
    case TSSLType::LT_TLSv1_2: return TlsVersion::tls12;
    default: return std::nullopt;
  }
}

std::string_view ObsoleteProtocolName(TSSLType type) {
  return type == TSSLType::LT_SSLv2 ? "LT_SSLv2" : type == TSSLType::LT_SSLv3 ? "LT_SSLv3" : "LT_SSHv2";
}

std::string_view WinHttpStep(HttpPhase phase) {
  switch (phase) {
    case HttpPhase::awaitingAnswer: return "Falha Recebendo Dados. Erro:";
    case HttpPhase::readingAnswer: return "Falha Lendo dados. Erro:";
    case HttpPhase::sending: break;
  }
  return "Falha no Envio da Requisição.\r\n";
}

std::string FailureText(int internalCode, int status, std::string_view url, std::string_view description) {
  return fmt::format("Erro Interno: {}\r\nErro HTTP: {}\r\nURL: {}\r\n{}", internalCode, status, url, description);
}

}  // namespace

std::string FormatErrorMessage(int code) {
  for (const auto& [known, description] : kDescriptions) {
    if (known == code) return fmt::format("Erro: {} - {}", code, description);
  }
  return fmt::format("Erro: {}", code);
}

void SoapHttpProvider::BeginRequest(std::string_view url, std::string_view soapAction, std::string_view contentType) {
  FRequest = {.url = std::string(url), .userAgent = kSoapClientAgent};
  FRequest.headers.push_back(fmt::format("Content-Type: {}", contentType));
  if (!soapAction.empty()) FRequest.headers.push_back(fmt::format("SOAPAction: \"{}\"", soapAction));
  FRequest.timeOut = std::chrono::milliseconds(std::max(FSSL.TimeOut, 0));

  HttpProxy& proxy = FRequest.proxy;
  proxy.systemDefault = true;
  proxy.address = FSSL.ProxyHost;
  if (!proxy.address.empty() && !FSSL.ProxyPort.empty() && FSSL.ProxyPort != "0") proxy.address += ':' + FSSL.ProxyPort;
  if (!Trim(FSSL.ProxyUser).empty()) {
    proxy.user = FSSL.ProxyUser;
    proxy.password = FSSL.ProxyPass;
  }
}

std::string SoapHttpProvider::Executar(std::string_view conteudoXml) {
  const HttpResponse response = Current<HttpClient>().Post(FRequest, conteudoXml, AbortFlag());
  const std::string fault = Judge(response);
  if (response.failure != HttpFailure::none || !fault.empty() || !IsAccepted(response.status)) {
    throw EVuroDFeException(FailureText(InternalErrorCode, HTTPResultCode, FRequest.url, fault));
  }
  return Utf8BytesToNative(response.body);
}

std::string SoapHttpProvider::Judge(const HttpResponse& response) {
  HTTPResultCode = response.status;
  InternalErrorCode = CodesOf(response.failure).internet;
  if (response.failure == HttpFailure::none) return {};
  return fmt::format("{} ({})", FormatErrorMessage(InternalErrorCode), response.reason);
}

void TDFeHttpWinHttp::ConfigurarHTTP(std::string_view url, std::string_view soapAction, std::string_view mimeType) {
  BeginRequest(url, soapAction, fmt::format("{}; charset=utf-8", mimeType));
  FRequest.headers.emplace_back("Accept-Charset: utf-8");
  if (FSSL.UseCertificateHTTP) FRequest.clientCertificate = FSSL.CertContextWinApi();
  if (FWinINet) return;

  FRequest.userAgent = kWinHttpAgent;
  const auto tls = TlsVersionOf(FSSL.SSLType == TSSLType::LT_SSHv2 ? TSSLType::LT_all : FSSL.SSLType);
  if (!tls && StartsWithNoCase(url, "https:")) {
    InternalErrorCode = CodesOf(HttpFailure::tlsHandshake).internet;
    throw EVuroDFeException(
        FailureText(InternalErrorCode, 0, url,
                    "Falha ajustando WINHTTP_OPTION_SECURE_PROTOCOLS. Erro:" + FormatErrorMessage(InternalErrorCode)));
  }
  FRequest.tls = tls.value_or(TlsVersion::highest);
}

std::string TDFeHttpWinHttp::Judge(const HttpResponse& response) {
  SoapHttpProvider::Judge(response);
  if (response.failure == HttpFailure::aborted) return "Conexão foi abortada";
  if (response.failure == HttpFailure::none && !(FWinINet && response.body.empty())) return {};
  return fmt::format("{}{}", FWinINet ? "Erro: Requisição não enviada.\r\n" : WinHttpStep(response.failedIn),
                     FormatErrorMessage(InternalErrorCode));
}

void TDFeHttpIndy::ConfigurarHTTP(std::string_view url, std::string_view soapAction, std::string_view mimeType) {
  BeginRequest(url, soapAction, mimeType);
  if (FSSL.UseCertificateHTTP) FRequest.clientCertificate = FSSL.CertContextWinApi();
}

std::string TDFeHttpIndy::Judge(const HttpResponse& response) {
  const std::string fault = SoapHttpProvider::Judge(response);
  HTTPResultCode = 0;
  return fault.empty() && !IsAccepted(response.status) ? fmt::format("HTTP {}", response.status) : fault;
}

void TDFeHttpOpenSSL::ConfigurarHTTP(std::string_view url, std::string_view soapAction, std::string_view mimeType) {
  BeginRequest(url, soapAction, mimeType);
  if (FSSL.UseCertificateHTTP) {
    const Bytes pfx = FSSL.SSLCryptClass().CertPFXData();
    if (!pfx.empty()) FRequest.clientCertificate = PFXDataToCertContextWinApi(pfx, FSSL.Senha());
  }
  const auto tls = TlsVersionOf(FSSL.SSLType);
  if (!tls) {
    throw EVuroDFeException(
        fmt::format("{}, não suporta {}", OpenSSL_version(OPENSSL_VERSION), ObsoleteProtocolName(FSSL.SSLType)));
  }
  FRequest.tls = *tls;
  FRequest.userAgent = "Synapse OpenSSL Vuro/1.0";
  FRequest.portInHostHeader = false;
  FRequest.proxy.systemDefault = false;
}

std::string TDFeHttpOpenSSL::Judge(const HttpResponse& response) {
  HTTPResultCode = response.status;
  InternalErrorCode = CodesOf(response.failure).socket;
  return response.reason;
}

}  // namespace orsel
