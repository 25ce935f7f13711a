/*
 * Prepares the component for a host and gives access to its parameters and last error. Inicializar
 * finds the working folder, makes sure that the shared component exists, applies the settings of
 * the caller and the fixed ones for requests, folders and providers, and then starts an invoice.
 * The other exports work on that same shared state, so a host begins with Inicializar and passes
 * further parameters, such as the certificate password, afterwards.
 */
#include <fmt/format.h>

#include <filesystem>

#include "api/boundary.h"
#include "foundation/files.h"
#include "platform/message_box.h"

using namespace orsel;
using namespace orsel::api;

namespace {

// Taken before anything is set, so that a call from a folder that is gone changes nothing.
std::string BaseFolder() {
  std::string base;
  try {
    base = WorkingFolder();
  } catch (const std::filesystem::filesystem_error&) {
    // where a removed folder has no name any more
  }
  // Two checks, because a removed folder may have lost its name or may still report one.
  if (base.empty()) throw EVuroNFeException("Pasta de trabalho não encontrada.");
  if (!FolderExists(base)) throw EVuroNFeException(fmt::format("Pasta de trabalho não encontrada: {}", base));
  return base;
}

void ConfigureRequests(TWebServicesConf& services) {
  services.SetTimeOut(15000);
  services.AguardarConsultaRet = 0;
  services.AjustaAguardaConsultaRet = true;
  services.SetIntervaloTentativas(1000);
  services.SetTentativas(5);
}

void ConfigureFolders(TArquivosConfNFe& files, const std::string& base) {
  // Nothing is put between the two parts, so the base has to end in a separator already.
  const auto folder = [&](const char* path) { return base + NativePath(path); };
  files.Salvar = true;
  files.PathNFe = folder("NFe/Autorizados/");
  files.PathInu = folder("NFe/Inutilizados/");
  files.PathEvento = folder("NFe/Eventos/");
  files.SetPathSalvar(folder("NFe/Docs/"));
  files.SetPathSchemas(folder("Schemas/NFe/"));
  files.SepararPorCNPJ = true;
  files.SetSepararPorMes(true);
  files.SepararPorModelo = true;
}

void ConfigureProviders(TVuroNFe& component) {
  TGeralConf& general = component.Configuracoes.Geral;
  general.SetSSLCryptLib(TSSLCryptLib::cryWinCrypt);
  general.SetSSLHttpLib(TSSLHttpLib::httpOrsel);
  general.SetSSLXmlSignLib(TSSLXmlSignLib::xsOrsel);
  component.SSL.SSLType = TSSLType::LT_TLSv1_2;
}

}  // namespace

// Can be called again, for example before each invoice: the component is kept if it exists, the
// settings are applied anew and another invoice is started. The two unnamed parameters are
// ignored.
OrselBool ORSEL_CALL Inicializar(const char* numeroSerie, const char* uf, const char*, int32_t ambiente,
                                 const char* idCSC, const char* csc, int32_t) {
  return OrLastError([&] {
    const std::string base = BaseFolder();
    State().lastLogLine.clear();
    TVuroNFe& component = State().EnsureComponent();
    TConfiguracoesNFe& settings = component.Configuracoes;
    settings.Certificados.SetNumeroSerie(Text(numeroSerie));
    settings.WebServices.SetUF(Text(uf));
    settings.WebServices.Ambiente = StrToTipoAmbiente(std::to_string(ambiente));
    settings.Geral.VersaoDF = TzdlVersaoDF::ve400;
    settings.Geral.FormaEmissao = TzdlTipoEmissao::teNormal;
    settings.Geral.SetIdCSC(Text(idCSC));
    settings.Geral.SetCSC(Text(csc));
    settings.Geral.VersaoQRCode = TzdlVersaoQrCode::veqr200;
    ConfigureRequests(settings.WebServices);
    ConfigureFolders(settings.Arquivos, base);
    ConfigureProviders(component);
    // Comes last, so the invoice starts with all settings in place, and a failure above starts
    // none.
    State().StartInvoice();
  });
}

// Answers OK for the password, null for ValidarDigest and a message for an unknown name. The
// return type is spelled out because a branch returning nullptr would not match the others.
OrselText ORSEL_CALL InformarParametro(const char* nome, const char* valor) {
  return OrEmptyText([&]() -> OrselText {
    if (Text(nome) == "SenhaCertificado") {
      State().Component().Configuracoes.Certificados.SetSenha(Text(valor));
      return WideResult("OK");
    }
    if (Text(nome) == "ValidarDigest") {
      // Only the text 1 turns the check on; any other turns it off.
      State().Component().Configuracoes.Geral.ValidarDigest = Text(valor) == "1";
      return nullptr;
    }
    return WideResult("Parâmetro não encontrado, talvez seja necessário atualizar a biblioteca Orsel.NFe");
  });
}

OrselText ORSEL_CALL GetUltimoErro() {
  return OrMessage([] { return State().lastError; });
}

OrselBool ORSEL_CALL TesteString(int32_t numero) {
  return OrLastError([&] { Current<MessageBoxService>().Show(std::to_string(numero)); });
}
