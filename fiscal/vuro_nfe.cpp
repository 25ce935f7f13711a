/*
 * Covers the NF-e component's local work: the two-way link to the DANFE, printing and mailing, the
 * rules on status codes and schemas, the contingency key, and the choice of address. Lookups by
 * TLayOut collect model, state, environment and version from Configuracoes and pass them to the
 * base class. The base in turn calls back SchemaNameOfService to find the schema that belongs to a
 * service.
 */
#include "fiscal/vuro_nfe.h"

#include <utility>

#include "fiscal/report/danfe_report.h"
#include "foundation/check_digit.h"
#include "foundation/date_text.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"

namespace orsel {
namespace {

constexpr char kNoDanfe[] = "Componente DANFE não associado.";
constexpr int32_t kAmazonas = 13;

std::unique_ptr<TConfiguracoes> CreateConfiguracoes(TVuroDFe& owner) {
  // Must create a TConfiguracoesNFe: the component's own Configuracoes reference is a static_cast
  // to that type.
  return std::make_unique<TConfiguracoesNFe>(&owner);
}

// False when there is no DANFE and the log handler marked that handled.
bool PrintWithoutInvoice(const TVuroNFe& component, void (TVuroDFeDANFeReport::*print)(const TNFe*)) {
  if (!component.DANFE()) {
    component.GerarException(kNoDanfe);
    return false;
  }
  (component.DANFE()->*print)(nullptr);
  return true;
}

}  // namespace

TVuroNFe::TVuroNFe() : TVuroDFe(CreateConfiguracoes, kNFeNamespace) {}

// Unlinks the report, which would otherwise keep a pointer to a destroyed component.
TVuroNFe::~TVuroNFe() { SetDANFE(nullptr); }

void TVuroNFe::SetStatus(TStatusVuroNFe status) {
  // The new status is stored before the event, so the handler already sees it in Status(). Setting
  // the same status again raises nothing.
  if (std::exchange(FStatus, status) != status && OnStatusChange) OnStatusChange(*this);
}

// Printing and mailing

void TVuroNFe::SetDANFE(TVuroDFeDANFeReport* danfe) {
  if (danfe == FDANFE) return;
  // The pointer changes before either report is told. Should SetVuroNFe call back into SetDANFE,
  // the test above then ends the recursion.
  TVuroDFeDANFeReport* previous = std::exchange(FDANFE, danfe);
  // A report that has meanwhile been linked to another component keeps that link.
  if (previous && previous->VuroNFe() == this) previous->SetVuroNFe(nullptr);
  if (danfe) danfe->SetVuroNFe(this);
}

TVuroDFeDANFeReport& TVuroNFe::RequireDANFE() const {
  if (!FDANFE) throw EVuroNFeException(kNoDanfe);
  return *FDANFE;
}

void TVuroNFe::ImprimirEvento() { PrintWithoutInvoice(*this, &TVuroDFeDANFeReport::ImprimirEVENTO); }

void TVuroNFe::ImprimirEventoPDF() { PrintWithoutInvoice(*this, &TVuroDFeDANFeReport::ImprimirEVENTOPDF); }

void TVuroNFe::ImprimirInutilizacao() { PrintWithoutInvoice(*this, &TVuroDFeDANFeReport::ImprimirINUTILIZACAO); }

void TVuroNFe::ImprimirInutilizacaoPDF() { PrintWithoutInvoice(*this, &TVuroDFeDANFeReport::ImprimirINUTILIZACAOPDF); }

void TVuroNFe::EnviarEmail(const EmailRequest& email) {
  SetStatus(TStatusVuroNFe::stNFeEmail);
  try {
    TVuroDFe::EnviarEmail(email);
  } catch (...) {
    // Without this a failed message would leave the component in stNFeEmail.
    SetStatus(TStatusVuroNFe::stIdle);
    throw;
  }
  SetStatus(TStatusVuroNFe::stIdle);
}

void TVuroNFe::EnviarEmailEvento(EmailRequest email) {
  // The PDF has to be made first, since ArquivoPDF is read right after. The request is taken by
  // value, so the attachment does not show up in the caller's copy.
  if (!PrintWithoutInvoice(*this, &TVuroDFeDANFeReport::ImprimirEVENTOPDF)) return;
  email.Anexos.push_back(RequireDANFE().ArquivoPDF());
  EnviarEmail(email);
}

// Rules of the model

bool TVuroNFe::CstatConfirmada(int32_t cStat) {
  return cStat == 100 || cStat == 110 || cStat == 150 || (cStat >= 301 && cStat <= 303);
}

bool TVuroNFe::CstatCancelada(int32_t cStat) { return cStat == 101 || cStat == 151 || cStat == 155; }

bool TVuroNFe::EhAutorizacao(TzdlVersaoDF versao, TzdlModeloDF modelo, int32_t cUF) {
  // In layout 3.10 the one exception is the NFC-e of Amazonas. Older layouts give false and newer
  // ones true, which relies on the enumeration being in version order.
  if (versao == TzdlVersaoDF::ve310) return modelo != TzdlModeloDF::moNFCe || cUF != kAmazonas;
  return versao > TzdlVersaoDF::ve310;
}

TSchemaNFe TVuroNFe::IdentificaSchema(std::string_view xml) {
  using enum TSchemaNFe;
  // The names are searched without a closing bracket because attributes may follow them.
  if (Contains(xml, "<infNFe")) return schNfe;
  if (Contains(xml, "<infCanc")) return schcancNFe;
  if (Contains(xml, "<infInut")) return schInutNFe;
  // Text with none of the four groups is taken for an invoice too.
  if (!Contains(xml, "<infEvento")) return schNfe;

  const std::string_view type = Trim(TextBetween(xml, "<tpEvento>", "</tpEvento>"));
  if (type == "110111") return schEnvEventoCancNFe;
  if (type == "210200" || type == "210210" || type == "210220" || type == "210240") return schEnvConfRecebto;
  if (type == "110140") return schEnvEPEC;
  // Other event types end here, and so does an event without a type.
  return schEnvCCe;
}

// The body has 2 + 1 + 14 + 14 + 1 + 1 + 2 = 35 digits: state, form of emission, document, total,
// ICMS flag, ST flag and day. The check digit makes 36.
std::string TVuroNFe::GerarChaveContingencia(const TNFe& nfe) {
  using enum TzdlTipoEmissao;
  constexpr size_t kBodySize = 35;
  const TICMSTot& totals = nfe.Total.ICMSTot;
  const TzdlTipoEmissao tpEmis = nfe.Ide.tpEmis;
  const bool abroad = nfe.Dest.EnderDest.UF == "EX";
  // An outgoing invoice takes the state from the recipient's municipality, others from the
  // issuer's.
  const int cMun = nfe.Ide.tpNF == TzdlTipoNFe::tnSaida ? nfe.Dest.EnderDest.cMun : nfe.Emit.EnderEmit.cMun;
  const bool inContingency = tpEmis == teContingencia || tpEmis == teFSDA || tpEmis == teSVCAN || tpEmis == teSVCRS;
  // Ties go to the even cent: 0.125 becomes 0.12 and 0.135 becomes 0.14.
  const Decimal vNF = Decimal(totals.vNF).Rounded(2, Decimal::Rounding::halfToEven);

  // The first two digits of the municipality are its state: 3550308 gives "35". A recipient abroad
  // gets "99", and zeros for the document.
  std::string key = abroad ? "99" : std::to_string(cMun).substr(0, 2);
  key += inContingency ? TipoEmissaoToStr(tpEmis) : "0";
  key += ZeroFillLeft(abroad ? "" : nfe.Dest.CNPJCPF, 14);
  // The total is written in cents: 1234.50 becomes "00000000123450".
  key += ZeroFillLeft(DigitsOnly(FormatFixed(vNF, 2)), 14);
  key += totals.vICMS != 0 ? '1' : '2';
  key += totals.vST != 0 ? '1' : '2';
  key += FormatDateTime(nfe.Ide.dEmi, "dd");

  const std::string digits = DigitsOnly(key);
  // The check digit is computed only over a complete body. A municipality of 0, for instance,
  // gives one digit instead of two, and the key then ends in "0".
  return key + (digits.size() == kBodySize ? Modulo11Digit(digits) : "0");
}

// Addresses and schemas

std::string TVuroNFe::GetNomeModeloDFe() const {
  return std::string(ModeloDFToDocPrefix(Configuracoes.Geral.ModeloDF));
}

std::string TVuroNFe::SchemaNameOfService(std::string_view nomeServico) const {
  bool known = false;
  const TLayOut layout = ServiceNameToLayOut(nomeServico, &known);
  // An unknown service gives an empty name, which FindSchemaFile takes as having no schema.
  return known ? std::string(SchemaNFeToStr(LayOutToSchemaNFe(layout))) : std::string();
}

std::string TVuroNFe::ServingAuthority(std::string_view uf) const {
  const TzdlTipoEmissao form = Configuracoes.Geral.FormaEmissao;
  if (form == TzdlTipoEmissao::teSVCAN) return "SVC-AN";
  if (form == TzdlTipoEmissao::teSVCRS) return "SVC-RS";
  return std::string(uf);
}

ServiceAddress TVuroNFe::LerServicoDeParams(TLayOut layout) {
  const TWebServicesConf& settings = Configuracoes.WebServices;
  // With SVC-AN configured, the address comes from a section such as "NFe_SVC-AN_P", while
  // LerVersaoDeParams keeps to the state's, such as "NFe_SP_P".
  return LerServicoDeParams(GetNomeModeloDFe(), ServingAuthority(settings.UF()), settings.Ambiente,
                            LayOutToServiceName(layout), VersaoDFToFloat(Configuracoes.Geral.VersaoDF));
}

std::string TVuroNFe::LerVersaoDeParams(TLayOut layout) {
  const TWebServicesConf& settings = Configuracoes.WebServices;
  return VersionToText(LerVersaoDeParams(GetNomeModeloDFe(), settings.UF(), settings.Ambiente,
                                         LayOutToServiceName(layout), VersaoDFToFloat(Configuracoes.Geral.VersaoDF)));
}

std::string TVuroNFe::GerarNomeArqSchema(TLayOut layout, double versaoServico) {
  return FindSchemaFile(SchemaNameOfService(LayOutToServiceName(layout)), versaoServico).Path;
}

}  // namespace orsel
