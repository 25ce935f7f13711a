// Between the providers' settings and codes and those of the system's HTTP client.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/http_client.h"
#include "security/provider_kinds.h"

namespace orsel {

// Of an answer beyond kMaxUnpackedSize, which no request takes in.
inline constexpr std::string_view kAnswerTooLarge = "A resposta do servidor excede o limite de 64 MB";

// Without an action there is no SOAPAction header. `timeOut` is in milliseconds; up to 0 it is the client's own.
HttpRequest SoapRequest(std::string_view url, std::string_view soapAction, std::string_view contentType, int timeOut);
// A port that is empty or "0" is none. Without a host the user's own setting applies.
HttpProxy ProxyOf(const std::string& host, const std::string& port, const std::string& user,
                  const std::string& password);
// Nothing for the protocols that no client speaks any more.
std::optional<TlsVersion> TlsVersionOf(TSSLType type);

// As Windows' HTTP clients and its socket layer number a failure; 0 for none.
int InternetErrorCode(HttpFailure failure);
int SocketErrorCode(HttpFailure failure);
// Of an InternetErrorCode: "Erro: 12029 - Conexão com o Servidor falhou"; the number alone when it has no description.
std::string FormatErrorMessage(int code);

}  // namespace orsel
