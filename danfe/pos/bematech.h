// The command sets of Bematech printers and of the Elgin ones that follow them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "danfe/pos/command_set.h"

namespace orsel {

class TVuroEscBematech : public TVuroPosPrinterClass {
 public:
  explicit TVuroEscBematech(TVuroPosPrinter& printer);

  Bytes ComandoCodBarras(std::string_view tag, BytesView code) override;
  Bytes ComandoQrCode(BytesView code) override;
  Bytes ComandoPaginaCodigo(TVuroPosPaginaCodigo page) override;
  Bytes ComandoGaveta(int drawer) override;
  Bytes ComandoInicializa() override;
  void LerStatus(TVuroPosPrinterStatus& status) override;
  std::string LerInfo() override;
  Bytes ComandoLogo() override;

 protected:
  // These printers take one time for the pulse: the longer of the two.
  uint8_t DrawerPulse() const;
};

class TVuroEscElgin : public TVuroEscBematech {
 public:
  explicit TVuroEscElgin(TVuroPosPrinter& printer);

  Bytes ComandoQrCode(BytesView code) override;
  Bytes ComandoGaveta(int drawer) override;
  void LerStatus(TVuroPosPrinterStatus& status) override;
};

}  // namespace orsel
