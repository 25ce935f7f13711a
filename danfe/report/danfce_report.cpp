/*
 * Turns an invoice into drawn pages and sends them to one destination: an HTML file, a PDF file,
 * the preview or a printer. The Imprimir methods only choose a receipt kind and a filter;
 * RunReport does the work, with PreparePages for the drawing. Pages are laid out and rendered
 * before a file is written, so a layout error leaves the disk untouched.
 */
#include "danfe/report/danfce_report.h"

#include <utility>

#include "danfe/report/html.h"
#include "danfe/report/layout.h"
#include "danfe/report/pdf.h"
#include "danfe/report/receipts.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "platform/spooler.h"
#include "platform/viewer.h"

namespace orsel {

using enum ReceiptKind;
using enum TVuroNFeDANFCeFiltro;

void TVuroNFeDANFCeFortes::ImprimirDANFE(const TNFe* nfe) { RunReport(nfe, sale, fiNenhum); }
void TVuroNFeDANFCeFortes::ImprimirDANFEResumido(const TNFe* nfe) { RunReport(nfe, summary, fiNenhum); }
void TVuroNFeDANFCeFortes::ImprimirDANFECancelado(const TNFe* nfe) { RunReport(nfe, cancellation, fiNenhum); }
void TVuroNFeDANFCeFortes::ImprimirEVENTO(const TNFe* nfe) { ImprimirDANFECancelado(nfe); }
void TVuroNFeDANFCeFortes::ImprimirDANFEPDF(const TNFe* nfe) { RunReport(nfe, sale, fiPDF); }
void TVuroNFeDANFCeFortes::ImprimirDANFEResumidoPDF(const TNFe* nfe) { RunReport(nfe, summary, fiPDF); }
void TVuroNFeDANFCeFortes::ImprimirEVENTOPDF(const TNFe* nfe) { RunReport(nfe, cancellation, fiPDF); }

std::string TVuroNFeDANFCeFortes::DocumentInQrCode(const std::string& cnpjCpf) const { return DigitsOnly(cnpjCpf); }

void TVuroNFeDANFCeFortes::RunReport(const TNFe* nfe, ReceiptKind kind, TVuroNFeDANFCeFiltro filter) {
  const TNFe& invoice = PickNFe(nfe);
  const std::vector<Page> pages = PreparePages(invoice, kind);
  // The ".xml" ending is replaced in `save`: an ID with the digits 123 gives
  // "123-cancelado-nfe.xml" as the title of a cancellation and "123-cancelado-nfe.pdf" as its
  // file. A NomeDocumento is used alike for every kind, with no suffix.
  const std::string title =
      NomeDocumento.empty() ? DigitsOnly(invoice.infNFe.ID) + (kind == cancellation ? "-cancelado" : "") + "-nfe.xml"
                            : NomeDocumento;
  const auto save = [&](std::string_view extension, BytesView content) {
    std::string path = WithTrailingBackslash(PathPDF()) + WithExtension(title, extension);
    ReplaceFileContent(path, content);
    return path;
  };

  // Returns before the PDF is rendered, as HTML is made straight from the pages.
  if (filter == fiHTML) {
    save(".html", RenderHtml(pages, title));
    return;
  }
  const Bytes pdf = RenderPdf(pages, title);
  if (filter == fiPDF) {
    // Assigned only once the file is written, so a failed write keeps the earlier path. An
    // explicit PDF filter also takes precedence over MostraPreview.
    FArquivoPDF = save(".pdf", pdf);
  } else if (MostraPreview) {
    Current<DocumentViewer>().Show({.title = title, .pdf = pdf, .pages = pages});
  } else {
    // A blank printer name asks for the print dialog.
    Current<Spooler>().Print({.printer = Impressora,
                              .title = title,
                              .format = PrintFormat::pdf,
                              .copies = NumCopias(),
                              .data = pdf,
                              .pages = pages,
                              .showDialog = IsBlank(Impressora)});
  }
}

std::vector<Page> TVuroNFeDANFCeFortes::PreparePages(const TNFe& nfe, ReceiptKind kind) const {
  // On a roll the margins are millimetres.
  Report report(LarguraBobina,
                {.top = MargemSuperior, .bottom = MargemInferior, .left = MargemEsquerda, .right = MargemDireita});
  if (kind == cancellation) {
    ComposeCancellation(report, *this, nfe);
  } else {
    ComposeSale(report, *this, nfe, kind == sale);
  }
  // Pages() consumes the report, hence the move.
  return std::move(report).Pages();
}

}  // namespace orsel
