/*
 * Carries the steps that the NF-e services share around one run of a request. A derived class
 * states its status, layout and file suffixes through Describe in its Clear. Before the request
 * PrepareService saves the transport settings and announces the status, and FinishService puts
 * both back. The address lookups go through UseAddress, which sets version, URL, service name and
 * SOAP action together, so that they come from the same entry. ExtractAnswer then turns the raw
 * reply into XML for the message readers.
 */
#include "fiscal/services/nfe_web_service.h"

#include <fmt/format.h>

#include <iterator>

#include "fiscal/integrator/integrador.h"
#include "fiscal/vuro_nfe.h"
#include "foundation/date_text.h"
#include "foundation/encoding.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"

namespace orsel {

// Both members are references into the owner, so the component must outlive the service, and a
// change to its configuration is seen at once.
TNFeWebService::TNFeWebService(TVuroNFe& owner, std::string_view className)
    : TDFeWebService(owner, className), FVuroNFe(owner), FConfiguracoes(owner.Configuracoes) {}

void TNFeWebService::Clear() {
  TDFeWebService::Clear();
  FStatus = TStatusVuroNFe::stIdle;
  // This flag belongs to the component, not to the service, so clearing one service also changes
  // what the others send with.
  FVuroNFe.SSL.UseCertificateHTTP = true;
}

void TNFeWebService::Describe(TStatusVuroNFe status, TLayOut layout, std::string_view arqEnv,
                              std::string_view arqResp) {
  FStatus = status;
  FLayout = layout;
  FArqEnv = arqEnv;
  FArqResp = arqResp;
}

void TNFeWebService::PrepareService() {
  TDFeWebService::PrepareService();
  // Saved before anything is altered, because FinishService writes these values back
  // unconditionally. Without this step it would write an empty header element.
  FSavedSSLType = FVuroNFe.SSL.SSLType;
  FSavedHeaderElement = FHeaderElement;
  // Layout 4.00 requests carry no header element. The saved copy brings it back for a later run
  // under 3.10.
  if (IsLayout400()) FHeaderElement.clear();
  FVuroNFe.SetStatus(FStatus);
}

void TNFeWebService::FinishService() {
  RestoreTransportSettings();
  FVuroNFe.SetStatus(TStatusVuroNFe::stIdle);
}

void TNFeWebService::RestoreTransportSettings() {
  FVuroNFe.SSL.SSLType = FSavedSSLType;
  FHeaderElement = FSavedHeaderElement;
}

TzdlVersaoDF TNFeWebService::RequestVersion() const { return FConfiguracoes.Geral.VersaoDF; }

std::string TNFeWebService::GerarVersaoDadosSoap() {
  // UseAddress normally fills the version. The second lookup serves only a run in which it is
  // still empty.
  if (FVersaoServico.empty()) FVersaoServico = FVuroNFe.LerVersaoDeParams(FLayout);
  return fmt::format("<versaoDados>{}</versaoDados>", FVersaoServico);
}

// Address and operation. A lookup that fails must not leave the address of the last run, so that is emptied first.

void TNFeWebService::DefinirURL() {
  UseAddress({});
  UseAddress(FVuroNFe.LerServicoDeParams(FLayout));
}

void TNFeWebService::LookUpAddress(TzdlModeloDF modelo, std::string_view uf, TzdlTipoAmbiente ambiente) {
  UseAddress({});
  UseAddress(FVuroNFe.LerServicoDeParams(ModeloDFToDocPrefix(modelo), uf, ambiente, LayOutToServiceName(FLayout),
                                         VersaoDFToFloat(RequestVersion())));
}

// The version is kept as text, since it goes into both the SOAP header and the request message.
void TNFeWebService::UseAddress(ServiceAddress address) {
  FVersaoServico = VersionToText(address.Versao);
  FURL = std::move(address.URL);
  FServico = std::move(address.Servico);
  FSoapAction = std::move(address.SoapAction);
}

void TNFeWebService::SetOperation(std::string_view wsdl, std::string_view operation) {
  FServico = WsdlPrefix().append(wsdl);
  // With "NfeStatusServico" and "NfeStatusServicoNF" the action is the prefix followed by
  // "NfeStatusServico/NfeStatusServicoNF".
  FSoapAction = operation.empty() ? FServico : fmt::format("{}/{}", FServico, operation);
}

void TNFeWebService::DefaultOperation(std::string_view wsdl, std::string_view operation) {
  // The name comes first, because the action is built from it. A table entry with a name but no
  // action therefore gets an action under its own name.
  if (FServico.empty()) FServico = WsdlPrefix().append(wsdl);
  if (FSoapAction.empty()) FSoapAction = fmt::format("{}/{}", FServico, operation);
}

bool TNFeWebService::UsesBahiaNames(TzdlModeloDF modelo) const {
  // All four conditions must hold, so an emission type other than the normal one gets the ordinary
  // names even in Bahia.
  return RequestVersion() == TzdlVersaoDF::ve310 && FConfiguracoes.WebServices.UF() == "BA" &&
         modelo == TzdlModeloDF::moNFe && FConfiguracoes.Geral.FormaEmissao == TzdlTipoEmissao::teNormal;
}

// The integrator

bool TNFeWebService::MayUseIntegrator() const { return FConfiguracoes.Geral.ModeloDF != TzdlModeloDF::moNFe; }

void TNFeWebService::SetIntegratorParams(TVuroIntegrador& integrador) {
  TDFeWebService::SetIntegratorParams(integrador);
  integrador.NomeComponente = UpperCase(FVuroNFe.GetNomeModeloDFe());
}

void TNFeWebService::SetIntegratorCommand(TVuroIntegrador& integrador, std::string_view method) {
  // The qualified call is needed: derived overrides of SetIntegratorParams call this method, and a
  // virtual call would come back to them without end.
  TNFeWebService::SetIntegratorParams(integrador);
  integrador.SetParametro("versaoDados", VersaoDFToStr(FConfiguracoes.Geral.VersaoDF));
  SetIntegratorMethod(integrador, method);
}

void TNFeWebService::SetIntegratorMethod(TVuroIntegrador& integrador, std::string_view method) const {
  integrador.SetNomeMetodo(method, FConfiguracoes.WebServices.Ambiente == TzdlTipoAmbiente::taHomologacao);
}

void TNFeWebService::SetIntegratorInvoice(TVuroIntegrador& integrador) const {
  // Without an invoice the parameters stay as the caller left them.
  if (FVuroNFe.NotasFiscais.empty()) return;
  const NotaFiscal& invoice = FVuroNFe.NotasFiscais[0];
  // The same parameter name as in SetIntegratorCommand, but with the version of the invoice
  // instead of the configured one.
  integrador.SetParametro("versaoDados", VersionToText(invoice.NFe.infNFe.Versao()));
  integrador.SetParametro("NumeroNFCe", invoice.NumID());
  integrador.SetParametro("DataHoraNFCeGerado", DateTimeToCompactText(invoice.NFe.Ide.dEmi));
  integrador.SetParametro("ValorNFCe", FormatFixed(invoice.NFe.Total.ICMSTot.vNF, 2));
}

// The answer

std::string TNFeWebService::ExtractAnswer(std::initializer_list<std::string_view> resultElements) {
  FRetWS = ExtractFirstElement(resultElements, FRetornoWS);
  CheckEmptyResponse();
  // The conversions work on a copy, so FRetWS keeps the element as it was extracted.
  std::string answer = Utf8BytesToNative(FRetWS);
  // A server may return the whole message as the escaped text of the result element.
  if (answer.starts_with("&lt;")) answer = DecodeXmlEntities(answer);
  // The declaration is dropped last, because in an escaped answer it can be recognised only after
  // the entities are decoded.
  return DropXmlDeclaration(DecodeAccentEntities(answer));
}

// The pairs are views, often of temporaries such as std::to_string results. These live until the
// call is complete, so the text must be built here and the views not kept.
std::string TNFeWebService::LogLines(std::initializer_list<std::pair<std::string_view, std::string_view>> lines) {
  std::string text;
  for (const auto& [label, value] : lines) fmt::format_to(std::back_inserter(text), "{}: {} \r\n", label, value);
  return text;
}

std::string TNFeWebService::LogHead(std::string_view versao, TzdlTipoAmbiente tpAmb, std::string_view verAplic) {
  return LogLines({{"Versão Layout", versao}, {"Ambiente", TipoAmbienteToStr(tpAmb)}, {"Versão Aplicativo", verAplic}});
}

std::string TNFeWebService::LogVerdict(int32_t cStat, std::string_view xMotivo) {
  return LogLines({{"Status Código", std::to_string(cStat)}, {"Status Descrição", xMotivo}});
}

std::string TNFeWebService::TimeOrEmpty(DateTime value) { return value.IsEmpty() ? "" : FormatDateTimeBrazil(value); }

std::string TNFeWebService::UnavailableText(std::string_view heading) {
  return fmt::format("{}\r\n- Inativo ou Inoperante tente novamente.", heading);
}

void TNFeVerdictService::Clear() {
  TNFeWebService::Clear();
  Fversao.clear();
  FverAplic.clear();
  FcStat = 0;
  FxMotivo.clear();
  // The request is built from these two. TakeVerdict may replace them with the values of the
  // answer, and Clear brings the configured ones back.
  FTpAmb = FConfiguracoes.WebServices.Ambiente;
  FcUF = FConfiguracoes.WebServices.UFCodigo();
}

}  // namespace orsel
