/*
 * Builds the commands of one printer family and adapts them to the connected model. Configurar
 * reads the lines of LerInfo as an INI section, takes the columns and the model from them, sends
 * the setup command and then sets FConfigurado. ComandoInicializa looks at that flag and puts the
 * setup command before its own bytes when it has not gone out yet. On a port that cannot be read,
 * the columns and the condensed ratio stay as they were.
 */
#include "danfe/pos/daruma.h"

#include <algorithm>
#include <utility>

#include "danfe/pos/command_bytes.h"
#include "danfe/pos/pos_printer.h"
#include "foundation/ini_file.h"

namespace orsel {
namespace {

using enum TVuroPosTipoStatus;

constexpr TVuroPosComandos kDarumaCommands = {
    .Zera = "1B 40"_hex,
    .EspacoEntreLinhas = "1B 33"_hex,
    .EspacoEntreLinhasPadrao = "1B 32"_hex,
    .LigaNegrito = "1B 45"_hex,
    .DesligaNegrito = "1B 46"_hex,
    .LigaExpandido = "1B 57 01"_hex,
    .DesligaExpandido = "1B 57 00"_hex,
    .LigaAlturaDupla = "1B 77 01"_hex,
    .DesligaAlturaDupla = "1B 77 00"_hex,
    .LigaSublinhado = "1B 2D 01"_hex,
    .DesligaSublinhado = "1B 2D 00"_hex,
    .LigaItalico = "1B 34 01"_hex,
    .DesligaItalico = "1B 34 00"_hex,
    .LigaCondensado = "1B 0F"_hex,
    .DesligaCondensado = "12"_hex,
    .FonteNormal = "1B 21 00 12"_hex,
    .FonteA = "14"_hex,
    .FonteB = "1B 0F"_hex,
    .AlinhadoEsquerda = "1B 6A 00"_hex,
    .AlinhadoDireita = "1B 6A 02"_hex,
    .AlinhadoCentro = "1B 6A 01"_hex,
    .Beep = "07"_hex,
    .CorteTotal = "1B 6D"_hex,
    .CorteParcial = "1B 6D"_hex,
    .PuloDeLinha = "0A"_hex,
};

// The four Code 128 tags share one number, so the choice of code set does not reach the printer.
// Tags must match exactly, brackets included.
constexpr std::pair<std::string_view, int> kSymbologies[] = {
    {"<ean13>", 1},    {"<ean8>", 2},     {"<std>", 3},      {"<inter>", 4},   {"<code128>", 5},
    {"<code128a>", 5}, {"<code128b>", 5}, {"<code128c>", 5}, {"<code39>", 6},  {"<code93>", 7},
    {"<upca>", 8},     {"<codabar>", 9},  {"<msi>", 10},     {"<code11>", 11},
};

// stOffLine is set by a clear bit: an answer of 0x00 reports it, and 0x10 alone reports nothing.
constexpr StatusRule kFirstStatus[] = {
    {0x01, stImprimindo}, {0x08, stErro}, {0x10, stOffLine, false}, {0x20, stSemPapel}, {0x80, stTampaAberta}};
constexpr StatusRule kSecondStatus[] = {{0x01, stPoucoPapel},         {0x02, stSemPapel}, {0x08, stOffLine},
                                        {0x10, stTampaAberta, false}, {0x40, stErro},     {0x80, stGavetaAberta}};

// Models above this number have a narrower condensed font.
constexpr int kLastOlderModel = 20000;
// On 48 normal columns this leaves room for 57 condensed characters, against 64 at the default
// ratio of 0.75.
constexpr double kOlderCondensedRatio = 0.8421;

// Forty characters follow the two command bytes, and the option must be the 31st of them.
Bytes SetupCommand(char option) { return Command("1B C6"_hex, Bytes(30, 'X'), option, Bytes(9, 'X')); }

}  // namespace

TVuroEscDaruma::TVuroEscDaruma(TVuroPosPrinter& printer) : TVuroPosPrinterClass(printer) {
  ModeloStr = "EscDaruma";
  Cmd = kDarumaCommands;
  RazaoColunaFonte.Condensada = kOlderCondensedRatio;
  TagsNaoSuportadas = {"<code128c>", "<mp>"};
}

Bytes TVuroEscDaruma::ComandoCodBarras(std::string_view tag, BytesView code) {
  const TVuroECFConfigBarras& bars = PosPrinter.ConfigBarras;
  for (const auto& [name, symbology] : kSymbologies) {
    if (name != tag) continue;
    // Unset options of 0 are raised to the lower limits, 2 and 50. A zero byte closes the data, as
    // no size is sent.
    return Command("1B 62"_hex, symbology, std::clamp(bars.LarguraLinha, 2, 5), std::clamp(bars.Altura, 50, 200),
                   bars.MostrarCodigo ? 1 : 0, code, 0);
  }
  return Bytes(code);
}

Bytes TVuroEscDaruma::ComandoQrCode(BytesView code) {
  TVuroConfigQRCode& qr = PosPrinter.ConfigQRCode;
  char level = "\0MQH"[qr.ErrorLevel()];
  // With 300 bytes, width 3 and level 0, the command goes out with width 4, level 'M' and a size
  // of 302. Levels already above 0 are kept.
  if (code.size() > 256) {
    qr.SetLarguraModulo(std::max(qr.LarguraModulo(), 4));
    if (level == 0) level = 'M';
  }
  // The size also counts the width and level bytes, hence the 2. This clamp affects the command
  // alone, not the stored option.
  return Command("1B 81"_hex, SizeField(code.size() + 2, 2), std::clamp(qr.LarguraModulo(), 3, 7), level, code);
}

Bytes TVuroEscDaruma::ComandoGaveta(int) { return Bytes("1B 70"_hex); }

Bytes TVuroEscDaruma::ComandoLogo() { return Bytes("16 08 16 09"_hex); }

Bytes TVuroEscDaruma::ComandoInicializa() {
  // Until Configurar has done its work, the setup goes out here with the option used for older
  // models.
  return (FConfigurado ? Bytes() : SetupCommand('1')) + TVuroPosPrinterClass::ComandoInicializa();
}

void TVuroEscDaruma::Configurar() {
  // Cleared first, so that an unreadable port or an exception below leaves the setup to
  // ComandoInicializa.
  FConfigurado = false;
  if (!PosPrinter.CanRead()) return;

  const IniFile info("[Info]\r\n" + LerInfo());
  PosPrinter.ColunasFonteNormal = info.ReadInteger("Info", "Colunas", PosPrinter.ColunasFonteNormal);
  // A missing model reads as 0 and therefore counts as older, as does 20000 itself.
  const bool isOlder = info.ReadInteger("Info", "Modelo", 0) <= kLastOlderModel;
  RazaoColunaFonte.Condensada = isOlder ? kOlderCondensedRatio : TVuroPosRazaoColunaFonte().Condensada;
  PosPrinter.Device.EnviaString(SetupCommand(isOlder ? '1' : '0'));
  FConfigurado = true;
}

void TVuroEscDaruma::LerStatus(TVuroPosPrinterStatus& status) {
  ReadStatus(PosPrinter, {{"05"_hex, kFirstStatus}, {"1D 05"_hex, kSecondStatus}}, status);
}

std::string TVuroEscDaruma::LerInfo() {
  std::string info = InfoLine("Fabricante", "Daruma");
  info += InfoLine("Firmware", AskForText(PosPrinter, "1B C7"_hex, '\r'));
  info += InfoLine("Modelo", AskForText(PosPrinter, "1B C3"_hex, '\r'));

  const Bytes settings = AskForText(PosPrinter, "1B E5"_hex, '\r');
  // Limiting the index to the size keeps substr from throwing on a short answer; the setting is
  // then empty.
  const auto setting = [&](size_t index) { return BytesView(settings).substr(std::min(index, settings.size()), 1); };
  // An empty or unknown setting ends up as 48 columns.
  const BytesView columns = setting(10);
  return info + InfoLine("Guilhotina", setting(7)) +
         InfoLine("Colunas", columns == "1" ? "52" : (columns == "2" ? "34" : "48")) + InfoLine("CodPage", setting(38));
}

}  // namespace orsel
