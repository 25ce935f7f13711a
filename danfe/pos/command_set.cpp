/*
 * Builds spacing, font and line feed commands from the entries of Cmd, so a derived set can change
 * the bytes by filling that table and needs an override just where the structure differs. The
 * picture methods turn a file or a monochrome BMP into a Raster and pass it to the virtual raster
 * methods, which choose the bytes. ArquivoImagemToRasterStr is the one step that reads from disk.
 */
#include "danfe/pos/command_set.h"

#include <fmt/format.h>

#include "danfe/pos/command_bytes.h"
#include "danfe/pos/pos_printer.h"
#include "foundation/files.h"
#include "foundation/text.h"

namespace orsel {

Bytes TVuroPosPrinterClass::ComandoEspacoEntreLinhas(uint8_t spacing) {
  if (spacing == 0) return Bytes(Cmd.EspacoEntreLinhasPadrao);
  // Without the command entry the spacing byte must not go out alone, since the printer would take
  // it as data or as another command.
  return Cmd.EspacoEntreLinhas.empty() ? Bytes() : Command(Cmd.EspacoEntreLinhas, spacing);
}

Bytes TVuroPosPrinterClass::ComandoInicializa() {
  return ComandoEspacoEntreLinhas(PosPrinter.EspacoEntreLinhas) + ComandoPaginaCodigo(PosPrinter.PaginaDeCodigo);
}

// A count of zero or less gives an empty command.
Bytes TVuroPosPrinterClass::ComandoPuloLinhas(int lines) {
  Bytes command;
  for (int line = 0; line < lines; ++line) command.append(" ").append(Cmd.PuloDeLinha);
  return command;
}

Bytes TVuroPosPrinterClass::ComandoFonte(TVuroPosTipoFonte attribute, bool on) {
  using enum TVuroPosTipoFonte;
  switch (attribute) {
    case ftCondensado: return Bytes(on ? Cmd.LigaCondensado : Cmd.DesligaCondensado);
    case ftExpandido: return Bytes(on ? Cmd.LigaExpandido : Cmd.DesligaExpandido);
    case ftNegrito: return Bytes(on ? Cmd.LigaNegrito : Cmd.DesligaNegrito);
    case ftSublinhado: return Bytes(on ? Cmd.LigaSublinhado : Cmd.DesligaSublinhado);
    case ftInvertido: return Bytes(on ? Cmd.LigaInvertido : Cmd.DesligaInvertido);
    case ftItalico: return Bytes(on ? Cmd.LigaItalico : Cmd.DesligaItalico);
    case ftFonteB: return Bytes(on ? Cmd.FonteB : Cmd.FonteA);
    case ftAlturaDupla: return Bytes(on ? Cmd.LigaAlturaDupla : Cmd.DesligaAlturaDupla);
    // ftNormal has no on and off pair, so it yields no bytes here.
    case ftNormal: break;
  }
  return {};
}

Raster TVuroPosPrinterClass::ArquivoImagemToRasterStr(std::string_view path) {
  if (Trim(path).empty()) return {};
  if (!FileExists(path)) throw EPosPrinterException(fmt::format("Arquivo: {} não encontrado", path));
  const Bytes file = ReadFileBytes(path);
  // A monochrome BMP keeps its dots as they are. Other pictures pass through DecodePicture, which
  // puts transparent parts on white before the threshold of 127 is applied.
  return IsMonochromeBmp(file) ? MonochromeBmpToRaster(file, true) : BitmapToRaster(DecodePicture(file), true, 127);
}

Bytes TVuroPosPrinterClass::ComandoImprimirImagemArquivo(std::string_view path) {
  return ComandoImprimirImagemRasterStr(ArquivoImagemToRasterStr(path));
}

Bytes TVuroPosPrinterClass::ComandoGravarLogoArquivo(std::string_view path) {
  return ComandoGravarLogoRasterStr(ArquivoImagemToRasterStr(path));
}

Bytes TVuroPosPrinterClass::ComandoImprimirImagemStream(BytesView bmp) {
  return ComandoImprimirImagemRasterStr(MonochromeBmpToRaster(bmp, true));
}

Bytes TVuroPosPrinterClass::ComandoGravarLogoStream(BytesView bmp) {
  return ComandoGravarLogoRasterStr(MonochromeBmpToRaster(bmp, true));
}

}  // namespace orsel
