/*
 * Draws a text as a small RGB picture through libqrencode, leaving any enlargement to whoever
 * places it.
 */
#include "danfe/report/qr_code.h"

#include <qrencode.h>

#include "danfe/report/layout.h"
#include "platform/handle.h"

namespace orsel {

Picture DrawQRCode(std::string_view text) {
  constexpr int kSmallestVersionThatFits = 0;
  const Handle<QRcode, QRcode_free> code(
      QRcode_encodeData(static_cast<int>(text.size()), UnsignedData(text), kSmallestVersionThatFits, QR_ECLEVEL_L));
  if (!code) throw EReportError("Erro ao preparar o relatório. O texto não cabe em um QR Code");

  // The two extra pixels are the border: a code 21 modules wide gives a side of 23 and 23 * 23 * 3
  // = 1587 bytes, all white at first.
  const int side = code->width + 2;
  Picture picture{side, side, Bytes(static_cast<size_t>(side) * side * 3, '\xFF')};
  for (int row = 0; row < code->width; ++row) {
    for (int column = 0; column < code->width; ++column) {
      const bool dark = (code->data[row * code->width + column] & 1) != 0;
      // The + 1 on row and column skips the border.
      if (dark) picture.rgb.replace(static_cast<size_t>((row + 1) * side + column + 1) * 3, 3, 3, '\0');
    }
  }
  return picture;
}

}  // namespace orsel
