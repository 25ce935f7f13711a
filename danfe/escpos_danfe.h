// Prints the NFC-e DANFE, event receipts and free text on a thermal receipt printer, in the printer's own fonts.
//
// Whatever comes from an invoice, an event or the authority's answer is printed literally. The host's own text
// (Sistema, Site, the lines of ImprimirRelatorio) is markup. A null invoice stands for the first of the linked
// component. A missing printer, component, invoice or event raises; the printer's failures pass through, and leave
// nothing of the receipt behind for the next one. There is no PDF output.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "danfe/danfce.h"
#include "danfe/pos/pos_printer.h"
#include "foundation/component.h"

namespace orsel {

struct PosReportOptions {
  int Vias = 1;
  bool CortaPapel = true;
  bool Logo = true;
};

class TVuroNFeDANFeESCPOS : public TVuroNFeDANFCEClass {
 public:
  std::string_view ClassName() const override { return "TVuroNFeDANFeESCPOS"; }

  // These activate the printer, and leave it active.
  void ImprimirDANFE(const TNFe* nfe) override;
  void ImprimirDANFEResumido(const TNFe* nfe) override;  // without the items
  // Both print the receipt of the first event in the component's EventoNFe.
  void ImprimirDANFECancelado(const TNFe* nfe) override;
  void ImprimirEVENTO(const TNFe* nfe) override;

  // Does not activate the printer.
  void ImprimirRelatorio(std::span<const std::string> text, PosReportOptions options = {});

  ComponentLink<TVuroPosPrinter> PosPrinter;
};

}  // namespace orsel
