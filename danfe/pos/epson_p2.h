#pragma once

#include "danfe/pos/command_set.h"

namespace orsel {

// Dot-matrix printers that speak ESC/P2: fonts and line spacing only.
class TVuroEscEpsonP2 : public TVuroPosPrinterClass {
 public:
  explicit TVuroEscEpsonP2(TVuroPosPrinter& printer);
};

}  // namespace orsel
