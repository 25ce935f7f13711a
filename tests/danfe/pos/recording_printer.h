#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "danfe/pos/pos_printer.h"
#include "foundation/binary.h"
#include "foundation/text.h"
#include "tests/support/environment.h"

namespace orsel::test {

// "1B 40" as bytes, and back.
inline Bytes FromHex(std::string_view hex) { return HexTextToBytes(ReplaceAll(hex, " ", "")); }
inline std::string ToHex(BytesView data) {
  std::string hex;
  for (size_t i = 0; i < data.size(); ++i) hex += (i ? " " : "") + BytesToHexText(data.substr(i, 1));
  return hex;
}

// A BMP file of 10 x 2 pixels, one bit each, whose header understates the size of the image. Black is 0:
//   top     #........#
//   bottom  .########.
inline Bytes MonochromeBmp() {
  return FromHex(
      "42 4D 46000000 00000000 3E000000"
      "28000000 0A000000 02000000 0100 0100 00000000 01000000 00000000 00000000 02000000 00000000"
      "00000000 FFFFFF00"
      "80 40 00 00  7F 80 00 00");
}

// An active printer that keeps what it sends.
class RecordingPrinter : public TVuroPosPrinter {
 public:
  explicit RecordingPrinter(TVuroPosPrinterModelo model = TVuroPosPrinterModelo::ppEscPosEpson) {
    SetModelo(model);
    SetPorta("/dev/null");
    OnEnviarStringDevice = [this](const Bytes& data, bool& handled) {
      FSent += data;
      handled = true;
    };
    Ativar();
  }

  // What was sent since the last time of asking.
  Bytes Sent() { return std::exchange(FSent, {}); }

  // The bytes of the markup alone, without the initialisation.
  Bytes Translate(std::string_view markup) {
    Inicializar();
    Sent();
    Imprimir(markup);
    return Sent();
  }

 private:
  Bytes FSent;
};

}  // namespace orsel::test
