#include "security/providers/soap_transport.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "foundation/compression.h"
#include "foundation/text.h"

namespace orsel {
namespace {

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
    {HttpFailure::answerTooLarge, 12184, 10040},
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
    {12184, kAnswerTooLarge},
    {12185,
     "O contexto para o certificado de cliente SSL não tem uma chave privada associada a ele. O certificado de cliente "
     "pode ter sido importado para o computador sem a chave privada"},
    {12186, "Falha ao obter a Chave Privada do Certificado para comunicação segura"},
};

static_assert(kMaxUnpackedSize == size_t{64} << 20, "kAnswerTooLarge names the bound");

FailureCodes CodesOf(HttpFailure failure) {
  for (const FailureCodes& codes : kFailureCodes) {
    if (codes.failure == failure) return codes;
  }
  return {failure, 0, 0};
}

}  // namespace

HttpRequest SoapRequest(std::string_view url, std::string_view soapAction, std::string_view contentType, int timeOut) {
  HttpRequest request{.url = std::string(url), .userAgent = "SOAP Vuro/1.0"};
  request.headers.push_back(fmt::format("Content-Type: {}", contentType));
  if (!soapAction.empty()) request.headers.push_back(fmt::format("SOAPAction: \"{}\"", soapAction));
  request.timeOut = std::chrono::milliseconds(std::max(timeOut, 0));
  request.maxAnswerSize = kMaxUnpackedSize;
  return request;
}

HttpProxy ProxyOf(const std::string& host, const std::string& port, const std::string& user,
                  const std::string& password) {
  HttpProxy proxy{.address = host, .systemDefault = true};
  if (!host.empty() && !port.empty() && port != "0") proxy.address += ':' + port;
  if (!Trim(user).empty()) {
    proxy.user = user;
    proxy.password = password;
  }
  return proxy;
}

std::optional<TlsVersion> TlsVersionOf(TSSLType type) {
  switch (type) {
    case TSSLType::LT_all: return TlsVersion::highest;
    case TSSLType::LT_TLSv1: return TlsVersion::tls10;
    case TSSLType::LT_TLSv1_1: return TlsVersion::tls11;
    case TSSLType::LT_TLSv1_2: return TlsVersion::tls12;
    default: return std::nullopt;
  }
}

int InternetErrorCode(HttpFailure failure) { return CodesOf(failure).internet; }
int SocketErrorCode(HttpFailure failure) { return CodesOf(failure).socket; }

std::string FormatErrorMessage(int code) {
  for (const auto& [known, description] : kDescriptions) {
    if (known == code) return fmt::format("Erro: {} - {}", code, description);
  }
  return fmt::format("Erro: {}", code);
}

}  // namespace orsel
