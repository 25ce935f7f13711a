// The command sets of the printers that speak ESC/POS, and the builders that other families share with them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "danfe/pos/command_set.h"

namespace orsel {

class TVuroEscPosEpson : public TVuroPosPrinterClass {
 public:
  explicit TVuroEscPosEpson(TVuroPosPrinter& printer);

  Bytes ComandoCodBarras(std::string_view tag, BytesView code) override;
  Bytes ComandoQrCode(BytesView code) override;
  Bytes ComandoPaginaCodigo(TVuroPosPaginaCodigo page) override;
  Bytes ComandoGaveta(int drawer) override;
  Bytes ComandoFonte(TVuroPosTipoFonte attribute, bool on) override;
  Bytes ComandoConfiguraModoPagina() override;
  void LerStatus(TVuroPosPrinterStatus& status) override;
  std::string LerInfo() override;
  Bytes ComandoImprimirImagemRasterStr(const Raster& image) override;
  Bytes ComandoLogo() override;
  Bytes ComandoGravarLogoRasterStr(const Raster& image) override;
  Bytes ComandoApagarLogo() override;

  // Raises unless the printer's two key codes can name a logo.
  virtual void CheckKeyCodes();

 protected:
  // ESC ! sets most attributes at once. Italic is its bit 6 on some printers and a command of its own on others.
  Bytes PrintModeCommand(TVuroPosTipoFonte attribute, bool on, bool italicIsBit);
  // The raster in bands of 24 dots (ESC *).
  Bytes ColumnImageCommand(const Raster& image);
  // The "Guilhotina" line; empty when the printer does not answer.
  std::string AskForCutter(BytesView request);

 private:
  bool UsesLegacyLogos() const;
  Bytes CheckedKeyCodes();
};

class TVuroEscDiebold : public TVuroEscPosEpson {
 public:
  explicit TVuroEscDiebold(TVuroPosPrinter& printer);

  Bytes ComandoCodBarras(std::string_view tag, BytesView code) override;
  Bytes ComandoQrCode(BytesView code) override;
  std::string LerInfo() override;
  Bytes ComandoLogo() override;
};

class TVuroEscCustomPos : public TVuroEscPosEpson {
 public:
  explicit TVuroEscCustomPos(TVuroPosPrinter& printer);

  Bytes ComandoQrCode(BytesView code) override;
  Bytes ComandoFonte(TVuroPosTipoFonte attribute, bool on) override;
  Bytes ComandoConfiguraModoPagina() override { return {}; }
  std::string LerInfo() override;
  Bytes ComandoImprimirImagemRasterStr(const Raster& image) override { return ColumnImageCommand(image); }
  Bytes ComandoGravarLogoRasterStr(const Raster& image) override;
  Bytes ComandoApagarLogo() override;
  void CheckKeyCodes() override;
};

// GS k with the bars' settings. A symbology that it lacks gives the code itself, which prints as text.
Bytes EscPosBarcodeCommand(std::string_view tag, BytesView code, const TVuroECFConfigBarras& bars);
// The same for printers that take Code 128 data without a code-set prefix.
Bytes EscPosCode128Command(std::string_view tag, BytesView code, const TVuroECFConfigBarras& bars);

// FS q, which can store logo 1 only.
Bytes LegacyLogoCommand(const Raster& image, uint8_t keyCode);
// FS p, at double width or height where the logo's factor exceeds 1.
Bytes PrintLegacyLogoCommand(int number, const TVuroConfigLogo& logo);

// The characters "0" to "9" stand for their values.
uint8_t KeyCodeValue(uint8_t keyCode);
// The number that the two key codes spell as characters.
int KeyCodesAsNumber(const TVuroConfigLogo& logo, int fallback);

}  // namespace orsel
