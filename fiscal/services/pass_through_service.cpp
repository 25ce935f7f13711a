/*
 * Sends a ready-made message with the URL and SOAP action that the caller supplies, without
 * looking anything up in the address table. The service name is derived from the action, the
 * version from the message, and the result is the content of the SOAP body.
 */
#include "fiscal/services/pass_through_service.h"

#include <fmt/format.h>

#include "document/xml/leitor.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"

namespace orsel {
namespace {

// An action ending in "/wsdl/A/b" gives the part up to "/wsdl/A", while one ending in "/wsdl/A"
// has no slash after the marker and stays whole.
std::string_view NamespaceOfAction(std::string_view action) {
  constexpr std::string_view kWsdl = "/wsdl/";
  const size_t wsdl = action.find(kWsdl);
  const bool namesOperation = wsdl != action.npos && CountOccurrences(action.substr(wsdl + kWsdl.size()), "/") == 1;
  return namesOperation ? action.substr(0, action.rfind('/')) : action;
}

// Under whichever prefix the server gave it.
std::string_view SoapBody(std::string_view envelope) {
  for (size_t tag = envelope.find('<'); tag != envelope.npos; tag = envelope.find('<', tag + 1)) {
    const std::string_view rest = envelope.substr(tag + 1);
    // A closing tag yields an empty name here, because its slash ends the name at once.
    const std::string_view name = rest.substr(0, rest.find_first_of(" \t\r\n/<>"));
    if (name == "Body" || name.ends_with(":Body")) return ExtractElement(envelope.substr(tag), name, false, false);
  }
  return {};
}

}  // namespace

TNFeEnvioWebService::TNFeEnvioWebService(TVuroNFe& owner) : TNFeWebService(owner, "TNFeEnvioWebService") { Clear(); }

void TNFeEnvioWebService::Clear() {
  // The three public inputs are left alone, so they survive a Clear.
  TNFeWebService::Clear();
  FStatus = TStatusVuroNFe::stEnvioWebService;
  FVersao.clear();
}

void TNFeEnvioWebService::DefinirServicoEAction() {
  FSoapAction = SoapActionEnvio;
  FServico = NamespaceOfAction(SoapActionEnvio);
}

void TNFeEnvioWebService::DefinirDadosMsg() {
  TLeitor leitor;
  leitor.BorrowArquivo(XMLEnvio);
  FVersao = leitor.rAtributo("versao");
  FDadosMsg = XMLEnvio;
}

bool TNFeEnvioWebService::TratarResposta() {
  FRetWS = SoapBody(FRetornoWS);
  CheckEmptyResponse();
  return true;
}

std::string TNFeEnvioWebService::GerarVersaoDadosSoap() {
  // Reads what DefinirDadosMsg took from the message, so it must run after it.
  return fmt::format("<versaoDados>{}</versaoDados>", FVersao);
}

std::string TNFeEnvioWebService::ErrorText() const { return UnavailableText("WebService: " + FServico); }

}  // namespace orsel
