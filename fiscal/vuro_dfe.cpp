/*
 * Carries the work common to the fiscal components: logging and raising errors, saving files,
 * mailing and finding service addresses. Failures while saving go through GerarException, where
 * the log handler may absorb them; a missing mail component or an empty lookup argument throws
 * directly. The lookups share one table, built on first use, and the schema file found for a
 * service has the last word on its version.
 */
#include "fiscal/vuro_dfe.h"

#include <fmt/format.h>

#include "fiscal/mail/mail.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"

namespace orsel {

// The factory receives a component still under construction: FConfiguracoes is its first member,
// so those declared after it do not exist yet. That order must stay, because the reference
// Configuracoes is bound to what FConfiguracoes points to.
TVuroDFe::TVuroDFe(ConfigurationFactory createConfiguracoes, std::string_view nameSpaceURI)
    : FConfiguracoes(createConfiguracoes(*this)), FNameSpaceURI(nameSpaceURI) {
  // In everything else a new configuration and a new dispatcher agree.
  SSL.NameSpaceURI = FNameSpaceURI;
  SSL.TimeOut = Configuracoes.WebServices.TimeOut();
  // The default is fixed now, and does not follow a later ResourceName.
  Configuracoes.Arquivos.IniServicos();
}

bool TVuroDFe::FazerLog(const std::string& msg) const {
  bool handled = false;
  if (!msg.empty() && OnGerarLog) OnGerarLog(msg, handled);
  return handled;
}

void TVuroDFe::GerarException(std::string_view msg, const std::exception* cause) const {
  const std::string text = cause ? fmt::format("{}\r\n{}", msg, cause->what()) : std::string(msg);
  // The prefix goes to the log only; the exception carries the bare text. Without a handler
  // FazerLog returns false, so the error is thrown.
  if (!FazerLog("ERRO: " + text)) throw EVuroDFeException(text);
}

bool TVuroDFe::Gravar(std::string_view nomeArquivo, std::string_view conteudoXML, std::string_view path) const {
  return GravarBytes(nomeArquivo, EnsureUtf8Xml(RemoveAllOccurrences("<-><->", conteudoXML)), path);
}

bool TVuroDFe::GravarBytes(std::string_view nomeArquivo, BytesView content, std::string_view path) const {
  try {
    const std::string_view name = FileNamePart(nomeArquivo);
    // Thrown inside the try on purpose of the common path: the handler below turns it into "Erro
    // ao salvar." followed by this text.
    if (name.empty()) throw EVuroDFeException("Nome de arquivo não informado");
    std::string folder(FolderPart(nomeArquivo));
    if (folder.empty()) folder = path;
    if (folder.empty()) folder = Configuracoes.Arquivos.PathSalvar();
    WriteBytesToFile(WithTrailingBackslash(folder).append(name), content, {.createFolders = true});
    return true;
  } catch (const std::exception& failure) {
    // Normally leaves by throwing; the false is reached only when the log handler took the error.
    GerarException("Erro ao salvar.", &failure);
    return false;
  }
}

void TVuroDFe::EnviarEmail(const EmailRequest& email) {
  if (!MAIL) throw EVuroDFeException(kNoMailComponent);
  TVuroMail& mail = *MAIL;
  // The mail component is reused from message to message, so it is emptied before the new
  // recipients and attachments are added.
  mail.Clear();
  mail.AddAddress(email.Para);
  mail.Subject = email.Assunto;
  mail.Body = email.Mensagem;
  // The lines are joined before the tags are stripped, so that a tag broken across two lines is
  // seen whole.
  mail.AltBody = SplitLines(StripTags(JoinLines(email.Mensagem)));
  if (email.StreamNFe)
    mail.AddAttachmentData(*email.StreamNFe, email.NomeArq, TMailAttachmentDisposition::adAttachment);
  for (const std::string& file : email.Anexos) mail.AddAttachment(file);
  for (const std::string& address : email.CC) mail.AddCC(address);
  for (const std::string& address : email.ReplyTo) mail.AddReplyTo(address);
  mail.Send();
}

const ServiceTable& TVuroDFe::Services() {
  if (!FServices) {
    TWebServicesConf& settings = Configuracoes.WebServices;
    // Params filled in beforehand are used as they are. Once the table is built, later changes to
    // Params or ResourceName have no effect on it.
    if (settings.Params.empty()) settings.LerParams();
    FServices.emplace(JoinLines(settings.Params), settings.ResourceName);
  }
  return *FServices;
}

VersionedValue TVuroDFe::LerServicoChaveDeParams(std::string_view nomeSessao, std::string_view nomeServico,
                                                 double versao) {
  return Services().Read(nomeSessao, nomeServico, versao);
}

ServiceAddress TVuroDFe::LerServicoDeParams(std::string_view modeloDFe, std::string_view uf, TzdlTipoAmbiente ambiente,
                                            std::string_view nomeServico, double versao) {
  if (modeloDFe.empty()) throw EVuroDFeException("ModeloDFe não pode ser vazio");
  if (uf.empty()) throw EVuroDFeException("UF não pode ser vazia");

  const char environment = ambiente == TzdlTipoAmbiente::taProducao ? 'P' : 'H';
  // The section name has the form "NFe_SP_P"; an environment other than production gives "H".
  ServiceAddress address = Services().Resolve(fmt::format("{}_{}_{}", modeloDFe, uf, environment), nomeServico, versao);
  const SchemaFile schema = FindSchemaFile(SchemaNameOfService(nomeServico), versao);
  // The schema's version wins, then the table's, then the requested one. For a request of 4.00
  // with a table entry at 3.10, the result is 4.00 if a 4.00 schema is found, and 3.10 if there is
  // none.
  if (schema.Versao > 0) address.Versao = schema.Versao;
  if (address.Versao <= 0) address.Versao = versao;
  return address;
}

double TVuroDFe::LerVersaoDeParams(std::string_view modeloDFe, std::string_view uf, TzdlTipoAmbiente ambiente,
                                   std::string_view nomeServico, double versaoBase) {
  // Runs the whole address lookup, so it fails in the same cases even though only the version is
  // wanted.
  return LerServicoDeParams(modeloDFe, uf, ambiente, nomeServico, versaoBase).Versao;
}

std::string TVuroDFe::LerURLDeParams(std::string_view modeloDFe, std::string_view uf, TzdlTipoAmbiente ambiente,
                                     std::string_view nomeServico, double versaoBase) {
  return LerServicoDeParams(modeloDFe, uf, ambiente, nomeServico, versaoBase).URL;
}

SchemaFile TVuroDFe::FindSchemaFile(std::string_view schemaName, double versao) {
  // Services without a schema arrive here with an empty name, and the schema folder is not
  // consulted for them.
  if (schemaName.empty()) return {};
  return FSchemas.Find(Configuracoes.Arquivos.PathSchemas(), schemaName, versao);
}

}  // namespace orsel
