#pragma once

#include <string>
#include <string_view>

#include "danfe/pos/command_set.h"

namespace orsel {

// On a port that can be read, activation asks the printer for its model and columns, and sets the POS printer's
// ColunasFonteNormal and the condensed ratio by them.
class TVuroEscDaruma : public TVuroPosPrinterClass {
 public:
  explicit TVuroEscDaruma(TVuroPosPrinter& printer);

  Bytes ComandoCodBarras(std::string_view tag, BytesView code) override;
  // Long data raises the printer's LarguraModulo to 4, for good.
  Bytes ComandoQrCode(BytesView code) override;
  Bytes ComandoGaveta(int drawer) override;
  Bytes ComandoInicializa() override;
  void Configurar() override;
  void LerStatus(TVuroPosPrinterStatus& status) override;
  std::string LerInfo() override;
  Bytes ComandoLogo() override;

 private:
  bool FConfigurado = false;  // the setup command went out at activation
};

}  // namespace orsel
