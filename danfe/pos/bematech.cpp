/*
 * Builds the byte commands of two related printer families and reads their status. The first
 * constructor fills Cmd with a table of fixed commands, which the base class uses for fonts,
 * spacing and line feeds, while the overrides add the commands that depend on the options held by
 * PosPrinter. The second class keeps that table and replaces the QR code, the drawer pulse and the
 * status request. LerStatus and LerInfo exchange data with the device; the Comando methods just
 * return bytes.
 */
#include "danfe/pos/bematech.h"

#include <algorithm>

#include "danfe/pos/command_bytes.h"
#include "danfe/pos/epson.h"
#include "danfe/pos/pos_printer.h"

namespace orsel {
namespace {

using enum TVuroPosTipoStatus;

// Entries left out, such as LigaInvertido and the page mode ones, stay empty views, so asking for
// them yields no bytes.
constexpr TVuroPosComandos kBematechCommands = {
    .Zera = "1B 40"_hex,
    .EspacoEntreLinhas = "1B 33"_hex,
    .EspacoEntreLinhasPadrao = "1B 32"_hex,
    .LigaNegrito = "1B 45"_hex,
    .DesligaNegrito = "1B 46"_hex,
    .LigaExpandido = "1B 57 01"_hex,
    .DesligaExpandido = "1B 57 00"_hex,
    .LigaAlturaDupla = "1B 64 01"_hex,
    .DesligaAlturaDupla = "1B 64 00"_hex,
    .LigaSublinhado = "1B 2D 01"_hex,
    .DesligaSublinhado = "1B 2D 00"_hex,
    .LigaItalico = "1B 34"_hex,
    .DesligaItalico = "1B 35"_hex,
    .LigaCondensado = "1B 0F"_hex,
    .DesligaCondensado = "1B 48"_hex,
    .FonteNormal = "1B 21 00 1B 48 1B 35"_hex,
    .FonteA = "1B 48"_hex,
    .FonteB = "1B 0F"_hex,
    .AlinhadoEsquerda = "1B 61 00"_hex,
    .AlinhadoDireita = "1B 61 02"_hex,
    .AlinhadoCentro = "1B 61 01"_hex,
    .Beep = "1B 28 41 04 00 01 02 01 00"_hex,
    .CorteTotal = "1B 77"_hex,
    .CorteParcial = "1B 6D"_hex,
    .PuloDeLinha = "0A"_hex,
};

// Shared by LerStatus, whose rules test the first two bytes of the answer, and LerInfo, which
// looks at the third.
constexpr BytesView kStatusRequest = "1D F8 31"_hex;
constexpr uint8_t kStatusSize = 5;

// The first three rules test byte 0 and the rest byte 1, so an answer needs at least two bytes to
// be accepted.
constexpr StatusRule kBematechStatus[] = {
    {0x04, stImprimindo},          {0x08, stOffLine},           {0x10, stImprimindo},
    {0x02, stPoucoPapel, true, 1}, {0x04, stSemPapel, true, 1}, {0x10, stGavetaAberta, false, 1},
    {0x20, stSemPapel, true, 1},   {0x40, stErro, true, 1},     {0x80, stTampaAberta, false, 1},
};

// Two of the bits count when clear: an answer of 0x09 sets nothing, while 0x00 sets both stOffLine
// and stTampaAberta.
constexpr StatusRule kElginStatus[] = {
    {0x01, stOffLine, false},     {0x02, stSemPapel},   {0x04, stGavetaAberta},
    {0x08, stTampaAberta, false}, {0x10, stPoucoPapel},
};

}  // namespace

// Bematech

TVuroEscBematech::TVuroEscBematech(TVuroPosPrinter& printer) : TVuroPosPrinterClass(printer) {
  ModeloStr = "EscBematech";
  Cmd = kBematechCommands;
  TagsNaoSuportadas = {"<msi>", "<code128c>", "<mp>"};
}

Bytes TVuroEscBematech::ComandoCodBarras(std::string_view tag, BytesView code) {
  return EscPosCode128Command(tag, code, PosPrinter.ConfigBarras);
}

Bytes TVuroEscBematech::ComandoQrCode(BytesView code) {
  const TVuroConfigQRCode& qr = PosPrinter.ConfigQRCode;
  // The size is two bytes, low one first, so 300 bytes of data give 2C 01; more than 65535 raises.
  return Command("1D 6B 51"_hex, qr.ErrorLevel(), 2 * qr.LarguraModulo(), "00 01"_hex, SizeField(code.size(), 2), code);
}

Bytes TVuroEscBematech::ComandoPaginaCodigo(TVuroPosPaginaCodigo page) {
  using enum TVuroPosPaginaCodigo;
  switch (page) {
    case pc437: return Command("1B 74"_hex, 3);
    case pc850: return Command("1B 74"_hex, 2);
    case pc860: return Command("1B 74"_hex, 4);
    case pcUTF8: return Command("1B 74"_hex, 8);
    // A page without a case sends nothing, which leaves the printer on the page it already uses.
    default: return {};
  }
}

uint8_t TVuroEscBematech::DrawerPulse() const {
  return std::max(PosPrinter.ConfigGaveta.TempoON, PosPrinter.ConfigGaveta.TempoOFF);
}

Bytes TVuroEscBematech::ComandoGaveta(int drawer) {
  return Command(drawer > 1 ? "1B 80"_hex : "1B 76"_hex, DrawerPulse());
}

Bytes TVuroEscBematech::ComandoInicializa() {
  return Command("1D F9 20 00"_hex, TVuroPosPrinterClass::ComandoInicializa());
}

void TVuroEscBematech::LerStatus(TVuroPosPrinterStatus& status) {
  ReadStatus(PosPrinter, {{kStatusRequest, kBematechStatus, kStatusSize}}, status);
}

std::string TVuroEscBematech::LerInfo() {
  std::string info = InfoLine("Modelo", PosPrinter.TxRx("1D F9 27 00"_hex, 10));
  info += InfoLine("Serial", PosPrinter.TxRx("1D F9 27 01"_hex, 0));
  info += InfoLine("Firmware", PosPrinter.TxRx("1D F9 27 03"_hex, 3));
  const Bytes status = PosPrinter.TxRx(kStatusRequest, kStatusSize);
  // The size test keeps a short answer from being read past its end; the line is then left out.
  // The bit works in reverse: set gives "0".
  if (status.size() >= 3) info += InfoLine("Guilhotina", IsBitSet(status[2], 2) ? "0" : "1");
  return info;
}

Bytes TVuroEscBematech::ComandoLogo() {
  const TVuroConfigLogo& logo = PosPrinter.ConfigLogo;
  // A lone digit character counts as its value, so '3' gives 3. Two key codes are read as decimal
  // text, '1' and '2' giving 12, with 1 as the fallback.
  return PrintLegacyLogoCommand(logo.KeyCode2 == 0 ? KeyCodeValue(logo.KeyCode1) : KeyCodesAsNumber(logo, 1), logo);
}

// Elgin

TVuroEscElgin::TVuroEscElgin(TVuroPosPrinter& printer) : TVuroEscBematech(printer) { ModeloStr = "EscElgin"; }

Bytes TVuroEscElgin::ComandoQrCode(BytesView code) {
  const TVuroConfigQRCode& qr = PosPrinter.ConfigQRCode;
  // The error level indexes the letters, 0 giving 'L' and 3 giving 'H'. No size is sent; a zero
  // byte follows the data instead.
  return Command("1D 6F 00"_hex, qr.LarguraModulo(), 0, qr.Tipo(),  //
                 "1D 6B 0B"_hex, "LMQH"[qr.ErrorLevel()], "A,", code, 0);
}

// The drawer number is ignored, so any drawer gets the same command.
Bytes TVuroEscElgin::ComandoGaveta(int) { return Command("1B 76 6E"_hex, DrawerPulse()); }

void TVuroEscElgin::LerStatus(TVuroPosPrinterStatus& status) {
  ReadStatus(PosPrinter, {{"05"_hex, kElginStatus}}, status);
}

}  // namespace orsel
