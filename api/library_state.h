// What the library keeps between the host's calls. There is one, unguarded: hosts call from one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "danfe/escpos_danfe.h"
#include "fiscal/vuro_nfe.h"
#include "platform/bytes.h"

namespace orsel::api {

inline constexpr char kNoCurrentInvoice[] = "Nenhuma NF ativa.";

class LibraryState {
 public:
  // Creates the component at the first call.
  TVuroNFe& EnsureComponent();
  // These two raise when there is none.
  TVuroNFe& Component();
  NotaFiscal& CurrentInvoice();
  bool HasCurrentInvoice() const { return FCurrentInvoice != nullptr; }

  // Both empty the component's collection.
  void StartInvoice();
  void DiscardInvoices();

  // Made at the first print and kept, so that the printer remembers its settings.
  std::unique_ptr<TVuroPosPrinter> posPrinter;
  std::unique_ptr<TVuroNFeDANFeESCPOS> posDanfe;

  std::string lastError;
  std::string lastLogLine;
  std::vector<uint16_t> wideResult;
  Bytes ansiResult;

 private:
  std::unique_ptr<TVuroNFe> FComponent;
  NotaFiscal* FCurrentInvoice = nullptr;
};

// Lives until the library is unloaded, which on Windows is never (platform/windows/dll_entry.cpp).
LibraryState& State();

}  // namespace orsel::api
