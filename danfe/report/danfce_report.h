// The NFC-e DANFE as a drawn page of the roll's width: a PDF file, a preview, a job for a system printer, or HTML.
//
// A null invoice means the first one of the linked component. Every failure raises, and then no file has changed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "danfe/danfce.h"
#include "platform/page.h"

namespace orsel {

// Where a report goes; without a filter, to the preview or the printer.
enum class TVuroNFeDANFCeFiltro { fiNenhum, fiPDF, fiHTML };

enum class ReceiptKind {
  sale,
  summary,  // a sale without its item lines
  cancellation,
};

// A name of a fixed-pitch font draws as Courier in a PDF, and any other as Helvetica.
struct ReportFont {
  std::string Name;
  int32_t Size = 7;  // points
  bool Bold = false;
  bool Italic = false;
};

class TVuroNFeDANFCeFortes : public TVuroNFeDANFCEClass {
 public:
  std::string_view ClassName() const override { return "TVuroNFeDANFCeFortes"; }

  // To the preview when MostraPreview is set, else to the printer.
  void ImprimirDANFE(const TNFe* nfe) override;
  void ImprimirDANFEResumido(const TNFe* nfe) override;
  void ImprimirDANFECancelado(const TNFe* nfe) override;  // leaves Cancelada as it is
  void ImprimirEVENTO(const TNFe* nfe) override;          // the cancellation receipt, whatever the event

  // To a file in PathPDF, which must exist. It is named after NomeDocumento, or else "<key>-nfe.pdf" and
  // "<key>-cancelado-nfe.pdf"; ArquivoPDF tells.
  void ImprimirDANFEPDF(const TNFe* nfe) override;
  void ImprimirDANFEResumidoPDF(const TNFe* nfe) override;
  void ImprimirEVENTOPDF(const TNFe* nfe) override;

  // What all of the above call. An HTML file is named like the PDF, with ".html", and leaves ArquivoPDF alone.
  void RunReport(const TNFe* nfe, ReceiptKind kind, TVuroNFeDANFCeFiltro filter);
  // What every output draws: one page, unless the receipt is longer than a PDF page can be.
  std::vector<Page> PreparePages(const TNFe& nfe, ReceiptKind kind) const;

  // In pixels at 96 per inch.
  int32_t TamanhoLogoHeight = 50;
  int32_t TamanhoLogoWidth = 77;
  ReportFont FonteLinhaItem{.Name = "Lucida Console", .Size = 7};

 protected:
  std::string DocumentInQrCode(const std::string& cnpjCpf) const override;
};

}  // namespace orsel
