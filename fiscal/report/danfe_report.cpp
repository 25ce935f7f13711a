/*
 * Gives concrete DANFE reports their common base: a link to the component, printing entry points
 * that raise until a subclass overrides them, and functions that turn invoice fields into
 * printable text. The text functions change nothing; those that are not static also follow the
 * public options of the report. Line breaks within a text are CR LF. The link to the component is
 * kept consistent from both ends by SetVuroNFe, which the destructor uses as well.
 */
#include "fiscal/report/danfe_report.h"

#include <fmt/format.h>

#include <utility>

#include "document/code_validity.h"
#include "fiscal/vuro_nfe.h"
#include "foundation/masks.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace orsel {
namespace {

bool HasItem(const TNFe& nfe, int item) { return item >= 0 && item < nfe.Det.Count(); }

// The entries joined by ";", and "; " after the last.
template <class Entry, class Describe>
std::string JoinEntries(const OwningList<Entry>& entries, Describe describe) {
  // Entries "a: 1" and "b: 2" give "a: 1;b: 2; ", while an empty list gives an empty text without
  // the closing blank.
  std::string text;
  for (const Entry& entry : entries) text += describe(entry) + ';';
  return text.empty() ? text : text + ' ';
}

std::string DescribeObservation(const Observation& note) { return note.xCampo + ": " + note.xTexto; }

}  // namespace

// Clears the component's pointer to this report, which would otherwise dangle.
TVuroDFeDANFeReport::~TVuroDFeDANFeReport() { SetVuroNFe(nullptr); }

void TVuroDFeDANFeReport::SetVuroNFe(TVuroNFe* component) {
  if (component == FVuroNFe) return;
  // The field changes before either component is called, so a call back from SetDANFE with the
  // same pointer ends at the test above.
  TVuroNFe* previous = std::exchange(FVuroNFe, component);
  // The previous component may already have been given another report, and that link must stay.
  if (previous && previous->DANFE() == this) previous->SetDANFE(nullptr);
  if (component) component->SetDANFE(this);
}

// PathPDF calls this when UsaSeparadorPathPDF is set. The first invoice alone decides the folder,
// through its model, issuer and issue date; without a component or an invoice the folder comes
// back unchanged.
std::string TVuroDFeDANFeReport::RefinePathPDF(const std::string& folder) const {
  if (!FVuroNFe || FVuroNFe->NotasFiscais.empty()) return folder;
  const TNFe& nfe = FVuroNFe->NotasFiscais[0].NFe;
  TArquivosConfNFe& files = FVuroNFe->Configuracoes.Arquivos;
  const std::string literal = files.AdicionarLiteral ? files.ModelFolderName(nfe.Ide.modelo) : std::string();
  return files.GetPath(folder, literal, nfe.Emit.CNPJCPF, files.FolderDate(nfe.Ide.dEmi), literal);
}

// Printing

void TVuroDFeDANFeReport::RaiseNotImplemented(std::string_view operation) const {
  throw EVuroNFeException(fmt::format("{} não implementado em: {}", operation, ClassName()));
}

void TVuroDFeDANFeReport::ImprimirDANFE(const TNFe*) { RaiseNotImplemented("ImprimirDANFE"); }

void TVuroDFeDANFeReport::ImprimirDANFECancelado(const TNFe* nfe) {
  // Set before the call so that the printing code can see it. The call is virtual, so a report
  // that overrides only ImprimirDANFE prints cancelled invoices too.
  Cancelada = true;
  ImprimirDANFE(nfe);
}

void TVuroDFeDANFeReport::ImprimirDANFEResumido(const TNFe*) { RaiseNotImplemented("ImprimirDANFEResumido"); }

void TVuroDFeDANFeReport::ImprimirDANFEPDF(const TNFe*) { RaiseNotImplemented("ImprimirDANFEPDF"); }

void TVuroDFeDANFeReport::ImprimirDANFEResumidoPDF(const TNFe*) { RaiseNotImplemented("ImprimirDANFEResumidoPDF"); }

void TVuroDFeDANFeReport::ImprimirEVENTO(const TNFe*) { RaiseNotImplemented("ImprimirEVENTO"); }

void TVuroDFeDANFeReport::ImprimirEVENTOPDF(const TNFe*) { RaiseNotImplemented("ImprimirEVENTOPDF"); }

void TVuroDFeDANFeReport::ImprimirINUTILIZACAO(const TNFe*) { RaiseNotImplemented("ImprimirINUTILIZACAO"); }

void TVuroDFeDANFeReport::ImprimirINUTILIZACAOPDF(const TNFe*) { RaiseNotImplemented("ImprimirINUTILIZACAOPDF"); }

// Texts of an item

std::string TVuroDFeDANFeReport::SeparadorDetalhamentos() const { return QuebraLinhaEmDetalhamentos ? kCrLf : " - "; }

// The GTIN is used only when the option is on and the trimmed text is neither empty nor the marker
// for "no GTIN"; otherwise the product's own code is used.
std::string TVuroDFeDANFeReport::ManterCodigo(std::string_view cEAN, std::string_view cProd) const {
  const std::string_view gtin = Trim(cEAN);
  return std::string(ImprimeCodigoEan && !gtin.empty() && gtin != kNoGtin ? gtin : Trim(cProd));
}

std::string TVuroDFeDANFeReport::ManterXProd(const TNFe& nfe, int item) const {
  return HasItem(nfe, item) ? nfe.Det[item].Prod.xProd + ManterinfAdProd(nfe, item) : std::string();
}

std::string TVuroDFeDANFeReport::ManterinfAdProd(const TNFe& nfe, int item) const {
  if (ExibeInforAdicProduto != TinfAdcProd::infDescricao || !HasItem(nfe, item)) return {};
  const std::string_view details = Trim(nfe.Det[item].infAdProd);
  // Leaves before a separator is added, so blank details do not put a dangling one after the
  // product name.
  if (details.empty()) return {};
  const std::string separator = SeparadorDetalhamentos();
  // With line breaks off, "Lote 1;Cor azul" becomes " - Lote 1 - Cor azul". The leading separator
  // is there because ManterXProd appends this directly to the name.
  return separator + ReplaceAll(details, ";", separator);
}

std::string TVuroDFeDANFeReport::ManterUnidades(std::string_view uCom, std::string_view uTrib) {
  return Trim(uTrib).empty() ? std::string(Trim(uCom)) : fmt::format("{}\r\n{}", Trim(uCom), Trim(uTrib));
}

// FormatarQuantidade is called with its default, which forces decimals, so whole quantities get
// them too. A taxable quantity of zero or less adds no second line.
std::string TVuroDFeDANFeReport::ManterQuantidades(Currency qCom, Currency qTrib) const {
  return FormatarQuantidade(qCom) + (qTrib > 0 ? kCrLf + FormatarQuantidade(qTrib) : "");
}

std::string TVuroDFeDANFeReport::ManterValoresUnitarios(double vCom, double vTrib) const {
  return FormatarValorUnitario(vCom) + (vTrib > 0 ? kCrLf + FormatarValorUnitario(vTrib) : "");
}

// With a value of 100 and a discount of 10 this prints 90, or 100 when ImprimeTotalLiquido is off.
std::string TVuroDFeDANFeReport::ManterVprod(Currency vProd, Currency vDesc) const {
  return FormatFloatBrazil(ImprimeTotalLiquido ? vProd - vDesc : vProd);
}

std::string TVuroDFeDANFeReport::ManterCst(TzdlCRT crt, TzdlCSOSNIcms csosn, TzdlCSTIcms cst) {
  return std::string(crt == TzdlCRT::crtSimplesNacional ? CSOSNIcmsToStr(csosn) : CSTIcmsToStr(cst));
}

std::string TVuroDFeDANFeReport::ManterdvTotTrib(Currency vTotTrib) const {
  // When the option is off the result is a formatted zero, not an empty text.
  return FormatFloatBrazil(ExibeTotalTributosItem ? vTotTrib : Currency());
}

// Texts of the parties and of the additional information

std::string TVuroDFeDANFeReport::ManterNomeImpresso(std::string_view xNome, std::string_view xFant) const {
  return std::string(ImprimeNomeFantasia && !xFant.empty() ? xFant : xNome);
}

std::string TVuroDFeDANFeReport::TrataDocumento(std::string_view cnpjCpf) {
  if (cnpjCpf.empty()) return {};
  // The digits are counted without punctuation, so "12.345.678/0001-95" has 14 and is labelled as
  // a CNPJ.
  return (DigitsOnly(cnpjCpf).size() == 14 ? " CNPJ: " : " CPF: ") + MaskCnpjOrCpf(cnpjCpf);
}

std::string TVuroDFeDANFeReport::ManterInfAdFisco(const TNFe& nfe) {
  const std::string& text = nfe.InfAdic.infAdFisco;
  // The separator is for the complementary text that follows. With infCpl filled, "A" becomes "A;
  // " and "A;" stays as it is; with infCpl empty nothing is added.
  const bool needsSeparator = !text.empty() && !nfe.InfAdic.infCpl.empty() && !text.ends_with(';');
  return needsSeparator ? text + "; " : text;
}

std::string TVuroDFeDANFeReport::ManterInfCompl(const TNFe& nfe) { return nfe.InfAdic.infCpl; }

std::string TVuroDFeDANFeReport::ManterInfContr(const TNFe& nfe) {
  return JoinEntries(nfe.InfAdic.obsCont, DescribeObservation);
}

std::string TVuroDFeDANFeReport::ManterObsFisco(const TNFe& nfe) {
  return JoinEntries(nfe.InfAdic.obsFisco, DescribeObservation);
}

std::string TVuroDFeDANFeReport::ManterProcreferenciado(const TNFe& nfe) {
  return JoinEntries(nfe.InfAdic.procRef, [](const TprocRefCollectionItem& process) {
    return fmt::format("PROCESSO OU ATO CONCESSÓRIO Nº: {} - ORIGEM: {}", process.nProc,
                       IndicadorProcessoToDescription(process.indProc));
  });
}

}  // namespace orsel
