// The exports that print the current invoice's receipt. They answer in ANSI.
#include "api/argument_codes.h"
#include "api/boundary.h"
#include "danfe/report/danfce_report.h"
#include "foundation/finally.h"

using namespace orsel;
using namespace orsel::api;

namespace {

// "OK", or the message behind `prefix`.
template <class Action>
const char* OkOrMessage(Action action, const char* prefix = "") noexcept {
  return Attempt(
      [&] {
        action();
        return AnsiResult("OK");
      },
      [&](const std::string& message) { return AnsiResult(prefix + message); });
}

template <class Object>
Object& Ensure(std::unique_ptr<Object>& object) {
  if (!object) object = std::make_unique<Object>();
  return *object;
}

void Configure(TVuroPosPrinter& printer, const char* modelo, const char* porta, const char* velocidade,
               const char* paginaCodigo) {
  const TVuroPosPrinterModelo model = PosPrinterModelFromName(Text(modelo), printer.Modelo());
  if (model != printer.Modelo()) printer.SetModelo(model);
  // That command set refuses the default key codes of the logo, and a host has no way to set others.
  printer.ConfigLogo.IgnorarLogo = model == TVuroPosPrinterModelo::ppCustomPos;
  if (Text(porta) != printer.Porta()) printer.SetPorta(Text(porta));
  if (const int32_t baud = Integer(velocidade); baud != printer.Device.Baud()) printer.Device.SetBaud(baud);
  printer.PaginaDeCodigo = CodePageFromName(Text(paginaCodigo), printer.PaginaDeCodigo);
}

// The DANFE is the component's until it goes out of scope.
NotaFiscal& InvoiceThrough(TVuroDFeDANFeReport& danfe) {
  NotaFiscal& invoice = State().CurrentInvoice();
  State().Component().SetDANFE(&danfe);
  return invoice;
}

}  // namespace

const char* ORSEL_CALL ImprimirNFCeESCPOS(const char* modelo, const char* porta, const char* velocidade,
                                          const char* paginaCodigo) {
  const auto print = [&] {
    TVuroNFeDANFeESCPOS& danfe = Ensure(State().posDanfe);
    NotaFiscal& invoice = InvoiceThrough(danfe);
    TVuroPosPrinter& printer = Ensure(State().posPrinter);
    Configure(printer, modelo, porta, velocidade, paginaCodigo);
    danfe.PosPrinter = &printer;
    // A port left open could not be changed by the next call.
    TryFinally([&] { invoice.Imprimir(); }, [&] { printer.Desativar(); });
  };
  return OkOrMessage(print, "ER|");
}

const char* ORSEL_CALL SalvarDANFE(const char* pasta) {
  return OkOrMessage([&] {
    TVuroNFeDANFCeFortes danfe;
    danfe.SetPathPDF(Text(pasta));
    InvoiceThrough(danfe).ImprimirPDF();
  });
}

const char* ORSEL_CALL ImprimirDANFE(int32_t) {
  return OkOrMessage([] {
    TVuroNFeDANFCeFortes danfe;
    InvoiceThrough(danfe).Imprimir();
  });
}
