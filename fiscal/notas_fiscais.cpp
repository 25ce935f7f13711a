/*
 * Loads, checks, prints and stores a component's invoices as one batch. Loading cuts the text into
 * documents by plain string search and leaves the parsing to each invoice's LerXML. Signing,
 * checking and saving hand the work to the invoices in turn, while printing goes to the DANFE once
 * for the whole list. Nothing is rolled back: what was done before a failure stays done.
 */
#include "fiscal/notas_fiscais.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "fiscal/report/danfe_report.h"
#include "fiscal/vuro_nfe.h"
#include "foundation/encoding.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "platform/code_page.h"

namespace orsel {
namespace {

constexpr std::string_view kInvoiceEnd = "</NFe>";

struct Wrapper {
  std::string_view start;
  std::string_view end;
};
constexpr Wrapper kWrappers[] = {{"<nfeProc", "</nfeProc>"}, {"<procNFe", "</procNFe>"}};

// As text.find(markup), but led by what follows the "<" or "</", which stands every few bytes of an invoice.
size_t FindMarkup(std::string_view text, std::string_view markup) {
  // For the closing tag of NFe, `lead` is 2 and the name is "NFe>", which the end of a protNFe
  // also contains; the test in the loop rejects that one. Searching from `lead` on keeps `hit -
  // lead` from wrapping below zero.
  const size_t lead = markup.find_first_not_of("</");
  const std::string_view name = markup.substr(lead);
  for (size_t hit = text.find(name, lead); hit != text.npos; hit = text.find(name, hit + 1)) {
    if (text.substr(hit - lead).starts_with(markup)) return hit - lead;
  }
  return text.npos;
}

// Takes the first invoice off `text`, with the wrapper that encloses it. Empty when there is none.
std::string_view CutDocument(std::string_view& text) {
  const size_t invoiceEnd = FindMarkup(text, kInvoiceEnd);
  if (invoiceEnd == text.npos) return {};
  const std::string_view head = text.substr(0, invoiceEnd);
  // npos is the largest value, so the minimum is the form that was found, or npos when neither
  // was.
  size_t start = std::min(FindMarkup(head, "<NFe "), FindMarkup(head, "<NFe>"));
  size_t end = invoiceEnd + kInvoiceEnd.size();

  // A wrapper must close before the next invoice does.
  const std::string_view tail = text.substr(end, FindMarkup(text.substr(end), kInvoiceEnd));
  for (const Wrapper& wrapper : kWrappers) {
    const size_t closing = FindMarkup(tail, wrapper.end);
    const size_t opening = closing == tail.npos ? head.npos : head.rfind(wrapper.start);
    if (opening == head.npos) continue;
    // With an nfeProc around an empty NFe, both without attributes, `start` goes from 9 to 0, and
    // `end` from 20 to 30: `closing` is 0 and the closing tag has 10 characters.
    start = opening;
    end += closing + wrapper.end.size();
    break;
  }

  // An opening tag written otherwise, say with a line break after NFe, is not found; everything
  // from the start of the text is then taken.
  if (start == head.npos) start = 0;
  const std::string_view document = text.substr(start, end - start);
  text.remove_prefix(end);
  return document;
}

// Some programs join an invoice to its protocol with their declarations still on.
std::string WithoutDeclarations(std::string_view xml) {
  std::string result;
  for (;;) {
    const size_t start = FindMarkup(xml, "<?xml ");
    const size_t end = xml.find("?>", start);
    if (end == xml.npos) return result.append(xml);
    result.append(xml.substr(0, start));
    xml.remove_prefix(end + 2);
  }
}

}  // namespace

// Both sides are reduced to digits, so a key may also be given with the letters of its Id.
NotaFiscal* TNotasFiscais::FindByKey(std::string_view key) {
  const std::string digits = DigitsOnly(key);
  const auto found = std::find_if(begin(), end(), [&](const NotaFiscal& invoice) { return invoice.NumID() == digits; });
  return found == end() ? nullptr : &*found;
}

void TNotasFiscais::GerarNFe() {
  for (NotaFiscal& invoice : *this) invoice.GerarXML();
}

void TNotasFiscais::Assinar() {
  for (NotaFiscal& invoice : *this) invoice.Assinar();
}

// Ends at the first invalid invoice, whose Validar raises, and leaves the later ones unchecked;
// the two checks below go on and collect.
void TNotasFiscais::Validar() {
  for (NotaFiscal& invoice : *this) invoice.Validar();
}

bool TNotasFiscais::VerificarAssinatura(std::string& erros) {
  erros = empty() ? "Nenhuma NFe carregada" : "";
  for (NotaFiscal& invoice : *this) {
    if (!invoice.VerificarAssinatura()) erros += invoice.ErroValidacao() + kCrLf;
  }
  return erros.empty();
}

bool TNotasFiscais::ValidarRegrasdeNegocios(std::string& erros) {
  erros.clear();
  for (NotaFiscal& invoice : *this) {
    if (!invoice.ValidarRegrasdeNegocios()) erros += invoice.ErroRegrasdeNegocios() + kCrLf;
  }
  return erros.empty();
}

void TNotasFiscais::Imprimir() { FComponent.RequireDANFE().ImprimirDANFE(nullptr); }

void TNotasFiscais::ImprimirCancelado() { FComponent.RequireDANFE().ImprimirDANFECancelado(nullptr); }

void TNotasFiscais::ImprimirResumido() { FComponent.RequireDANFE().ImprimirDANFEResumido(nullptr); }

void TNotasFiscais::ImprimirPDF() { FComponent.RequireDANFE().ImprimirDANFEPDF(nullptr); }

void TNotasFiscais::ImprimirResumidoPDF() { FComponent.RequireDANFE().ImprimirDANFEResumidoPDF(nullptr); }

bool TNotasFiscais::LoadFromString(std::string_view xml, bool gerarNFe) {
  for (std::string_view document = CutDocument(xml); !document.empty(); document = CutDocument(xml)) {
    // The invoice joins the list before it is read, so one whose reading raises stays there.
    NotaFiscal& invoice = Add();
    invoice.LerXML(WithoutDeclarations(document));
    if (gerarNFe) invoice.GerarXML();
  }
  return !empty();
}

bool TNotasFiscais::LoadFromStream(BytesView content, bool gerarNFe) {
  return LoadFromString(DecodeXmlFile(content), gerarNFe);
}

bool TNotasFiscais::LoadFromFile(std::string_view fileName, bool gerarNFe) {
  const int countBefore = Count();
  const bool loaded = LoadFromString(ReadXmlFile(fileName), gerarNFe);
  // Set after loading, so that a key changed by `gerarNFe` does not rename it. A file with two
  // invoices names neither, as saving one would overwrite the other.
  if (Count() == countBefore + 1) Last().NomeArq = fileName;
  return loaded;
}

bool TNotasFiscais::LoadFromIni(std::string_view iniString) { return Add().LerArqIni(iniString); }

std::string TNotasFiscais::GerarIni() const { return empty() ? std::string() : (*this)[0].GerarNFeIni(); }

bool TNotasFiscais::GravarXML(std::string_view fileName) {
  // Copies, since `fileName` may view the NomeArq of an invoice, which its GravarXML replaces
  // while later ones still need the folder.
  const std::string name(Count() == 1 ? FileNamePart(fileName) : std::string_view());
  const std::string folder(FolderPart(fileName));
  return std::all_of(begin(), end(), [&](NotaFiscal& invoice) { return invoice.GravarXML(name, folder); });
}

bool TNotasFiscais::GravarTXT(std::string_view fileName) {
  constexpr std::string_view kOwnHeader = "NOTA FISCAL|1\r\n";
  if (empty()) return false;

  std::vector<std::string> entries{fmt::format("NOTA FISCAL|{}", Count())};
  for (NotaFiscal& invoice : *this) {
    std::string txt = invoice.GerarTXT();
    // Each invoice's text opens with a header that counts only itself. It comes off here, so that
    // three invoices stand under a single "NOTA FISCAL|3".
    if (txt.starts_with(kOwnHeader)) txt.erase(0, kOwnHeader.size());
    if (!txt.empty()) entries.push_back(std::move(txt));
  }
  const std::string path =
      fileName.empty() ? FComponent.Configuracoes.Arquivos.PathSalvar() + "NFe.TXT" : std::string(fileName);
  WriteBytesToFile(path, ToAnsi(JoinLines(entries)), {.createFolders = true});
  return true;
}

}  // namespace orsel
