// What the components of all fiscal documents share: configuration, dispatcher, address lookup, schema files, saving
// and the log. A component is used by one thread at a time, and its events run on that thread.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "document/dfe_exception.h"
#include "fiscal/configuration.h"
#include "fiscal/email_request.h"
#include "fiscal/schema_catalog.h"
#include "fiscal/service_table.h"
#include "fiscal/version_text.h"
#include "foundation/component.h"
#include "security/dfe_ssl.h"

namespace orsel {

class TVuroIntegrador;
class TVuroMail;

// Takes the place of the transport. An internal error code other than 0 fails the request.
using TVuroDFeOnTransmit = std::function<void(
    const std::string& dados, const std::string& url, const std::string& soapAction, const std::string& mimeType,
    std::string& resposta, int32_t& httpResultCode, int32_t& internalErrorCode)>;
// Decides about a failed transmission: send again, carry on without an answer, or (with neither set) fail.
using TVuroDFeOnTransmitError =
    std::function<void(int32_t httpError, int32_t internalError, const std::string& url,
                       const std::string& dadosEnviados, const std::string& soapAction, bool& retentar, bool& tratado)>;

class TVuroDFe : public TVuroComponent {
  std::unique_ptr<TConfiguracoes> FConfiguracoes;

 public:
  // The document kind in the address table, and the namespace of its layout.
  virtual std::string GetNomeModeloDFe() const = 0;
  const std::string& GetNameSpaceURI() const { return FNameSpaceURI; }

  // Hands a line that is not empty to OnGerarLog. True when the handler marked it handled.
  bool FazerLog(const std::string& msg) const;
  // Logs "ERRO: " + the message (+ CR LF + the cause's) and raises EVuroDFeException. It RETURNS when the log handler
  // marked the line handled: the caller must then stop by itself.
  void GerarException(std::string_view msg, const std::exception* cause = nullptr) const;

  // Writes the XML behind a UTF-8 declaration, atomically, creating folders as needed. The folder is the one in
  // `nomeArquivo`, or else `path`, or else PathSalvar. A failure goes to GerarException, and gives false when handled.
  bool Gravar(std::string_view nomeArquivo, std::string_view conteudoXML, std::string_view path = {}) const;
  // The same for content that is no XML, written as it is.
  bool GravarBytes(std::string_view nomeArquivo, BytesView content, std::string_view path = {}) const;

  // Sends through MAIL, as that is set up; raises EVuroDFeException when there is none.
  virtual void EnviarEmail(const EmailRequest& email);

  // Lookups in the address table, which is loaded at the first of them and then kept. They raise EVuroDFeException.

  // The address of a service of the document kind ("NFe") in a state or shared authority, at the highest version up to
  // `versao`. The version in the result is that of the service's schema file, when it has one.
  ServiceAddress LerServicoDeParams(std::string_view modeloDFe, std::string_view uf, TzdlTipoAmbiente ambiente,
                                    std::string_view nomeServico, double versao);
  double LerVersaoDeParams(std::string_view modeloDFe, std::string_view uf, TzdlTipoAmbiente ambiente,
                           std::string_view nomeServico, double versaoBase);
  std::string LerURLDeParams(std::string_view modeloDFe, std::string_view uf, TzdlTipoAmbiente ambiente,
                             std::string_view nomeServico, double versaoBase);
  // One key of one section; see ServiceTable::Read.
  VersionedValue LerServicoChaveDeParams(std::string_view nomeSessao, std::string_view nomeServico, double versao);

  TConfiguracoes& Configuracoes = *FConfiguracoes;
  TDFeSSL SSL;
  ComponentLink<TVuroMail> MAIL;
  ComponentLink<TVuroIntegrador> Integrador;

  TVuroDFeOnTransmit OnTransmit;
  TVuroDFeOnTransmitError OnTransmitError;
  std::function<void(TVuroDFe& sender)> OnStatusChange;
  TVuroGravarLog OnGerarLog;

 protected:
  using ConfigurationFactory = std::unique_ptr<TConfiguracoes> (*)(TVuroDFe& owner);

  TVuroDFe(ConfigurationFactory createConfiguracoes, std::string_view nameSpaceURI);

  // Empty for a service that has no schema.
  virtual std::string SchemaNameOfService(std::string_view nomeServico) const = 0;
  // In PathSchemas; see SchemaCatalog::Find. An empty name finds nothing and never raises.
  SchemaFile FindSchemaFile(std::string_view schemaName, double versao);

 private:
  const ServiceTable& Services();

  std::string FNameSpaceURI;
  std::optional<ServiceTable> FServices;
  SchemaCatalog FSchemas;
};

}  // namespace orsel
