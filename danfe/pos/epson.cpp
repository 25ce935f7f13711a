/*
 * Builds ESC/POS commands for a base set and two sets derived from it, along with barcode and logo
 * builders that other sets can call too. The builders take their options from PosPrinter and
 * return bytes, while LerStatus and LerInfo query the device. In the base set, images and logos
 * take one of two routes, chosen by ConfigLogo.KeyCode2: older commands with the dots rearranged
 * in columns, or graphics functions that carry the raster as it stands. The derived constructors
 * start from the base table and change single entries of Cmd, and their overrides cover what a
 * table cannot express.
 */
#include "danfe/pos/epson.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "danfe/pos/command_bytes.h"
#include "danfe/pos/pos_printer.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace orsel {
namespace {

using enum TVuroPosTipoFonte;
using enum TVuroPosTipoStatus;

// DesligaExpandido and DesligaAlturaDupla are the same bytes, so either one switches off both
// sizes. ComandoFonte avoids this by sending a complete print mode byte for these attributes.
constexpr TVuroPosComandos kEpsonCommands = {
    .Zera = "1B 40"_hex,
    .EspacoEntreLinhas = "1B 33"_hex,
    .EspacoEntreLinhasPadrao = "1B 32"_hex,
    .LigaNegrito = "1B 45 01"_hex,
    .DesligaNegrito = "1B 45 00"_hex,
    .LigaExpandido = "1D 21 10"_hex,
    .DesligaExpandido = "1D 21 00"_hex,
    .LigaAlturaDupla = "1D 21 01"_hex,
    .DesligaAlturaDupla = "1D 21 00"_hex,
    .LigaSublinhado = "1B 2D 01"_hex,
    .DesligaSublinhado = "1B 2D 00"_hex,
    .LigaItalico = "1B 34"_hex,
    .DesligaItalico = "1B 35"_hex,
    .LigaCondensado = "0F"_hex,
    .DesligaCondensado = "12"_hex,
    .LigaInvertido = "1D 42 01"_hex,
    .DesligaInvertido = "1D 42 00"_hex,
    .FonteNormal = "1B 21 00"_hex,
    .FonteA = "1B 4D 00"_hex,
    .FonteB = "1B 4D 01"_hex,
    .AlinhadoEsquerda = "1B 61 00"_hex,
    .AlinhadoDireita = "1B 61 02"_hex,
    .AlinhadoCentro = "1B 61 01"_hex,
    .Beep = "1B 28 41 05 00 61 64 01 32 32"_hex,
    .CorteTotal = "1D 56 00"_hex,
    .CorteParcial = "1D 56 01"_hex,
    .PuloDeLinha = "0A"_hex,
    .LigaModoPagina = "1B 4C"_hex,
    .DesligaModoPagina = "1B 53"_hex,
    .ImprimePagina = "1B 0C"_hex,
};

// The attributes that share the one byte of "1B 21". PrintModeCommand skips ftItalico when the set
// handles italics by separate commands.
constexpr std::pair<TVuroPosTipoFonte, int> kPrintModeBits[] = {
    {ftCondensado, 0x01}, {ftNegrito, 0x08}, {ftAlturaDupla, 0x10},
    {ftExpandido, 0x20},  {ftItalico, 0x40}, {ftSublinhado, 0x80},
};

// stGavetaAberta is reported when its bit is clear, so 0x00 sets it and 0x04 alone sets nothing.
constexpr StatusRule kPrinterStatus[] = {
    {0x04, stGavetaAberta, false}, {0x08, stOffLine}, {0x20, stErro}, {0x40, stImprimindo}};
// Several causes can hold at once: 0x24 sets both stTampaAberta and stSemPapel.
constexpr StatusRule kOffLineCause[] = {
    {0x04, stTampaAberta}, {0x08, stImprimindo}, {0x20, stSemPapel}, {0x40, stErro}};
// Both bits of a mask must be set: 0x0C gives stPoucoPapel, 0x6C gives both members, and 0x04
// alone gives neither.
constexpr StatusRule kPaperSensor[] = {{0x0C, stPoucoPapel}, {0x60, stSemPapel}};

struct Symbology {
  std::string_view tag;
  char code;
  std::string_view codeSet;  // Code 128 only
};

// The plain Code 128 tag falls back on code set B.
constexpr Symbology kSymbologies[] = {
    {"<upca>", 'A'},          {"<upce>", 'B'},           {"<ean13>", 'C'},          {"<ean8>", 'D'},
    {"<code39>", 'E'},        {"<inter>", 'F'},          {"<codabar>", 'G'},        {"<code93>", 'H'},
    {"<code128>", 'I', "{B"}, {"<code128a>", 'I', "{A"}, {"<code128b>", 'I', "{B"}, {"<code128c>", 'I', "{C"},
    {"<msi>", 'R'},
};

// Returns null for a tag that is not in the table; the builders below then give the code back as
// plain text.
const Symbology* FindSymbology(std::string_view tag) {
  for (const Symbology& symbology : kSymbologies) {
    if (symbology.tag == tag) return &symbology;
  }
  return nullptr;
}

// Code set C takes two digits in a byte.
Bytes PackDigitPairs(BytesView code) {
  // Anything but digits is dropped, and an odd count gets a leading zero so that no digit is left
  // without a partner: "12345" becomes "012345" and then the bytes 1, 23 and 45.
  std::string digits = DigitsOnly(code);
  if (digits.size() % 2 != 0) digits.insert(0, 1, '0');
  Bytes packed;
  for (size_t i = 0; i < digits.size(); i += 2)
    packed += static_cast<char>((digits[i] - '0') * 10 + digits[i + 1] - '0');
  return packed;
}

// A width or height of 0 means the default, 2 or 50; other values are forced into the range. The
// data size has a single byte, so more than 255 bytes, any code set mark included, raises.
Bytes BarcodeCommand(const Symbology& symbology, BytesView data, const TVuroECFConfigBarras& bars) {
  return Command("1D 77"_hex, bars.LarguraLinha == 0 ? 2 : std::clamp(bars.LarguraLinha, 1, 4),  //
                 "1D 68"_hex, bars.Altura == 0 ? 50 : std::clamp(bars.Altura, 1, 255),           //
                 "1D 48"_hex, bars.MostrarCodigo ? 2 : 0,                                        //
                 "1D 6B"_hex, symbology.code, SizeField(data.size(), 1), data);
}

// The QR functions, "( k" after GS or ESC, each of which states its own length.
class QrFunctions {
 public:
  explicit QrFunctions(BytesView escape) : FEscape(escape) {}

  template <class... Arguments>
  QrFunctions& Add(char function, const Arguments&... arguments) {
    // The size counts the leading '1' and the function as well as the arguments: Add('C', 4) with
    // GS gives 1D 28 6B 03 00 31 43 04.
    const Bytes body = Command('1', function, arguments...);
    FCommand += Command(FEscape, "28 6B"_hex, SizeField(body.size(), 2), body);
    return *this;
  }

  // Stores the data and prints the symbol.
  Bytes Print(char mode, BytesView data) { return Add('P', mode, data).Add('Q', mode).FCommand; }

 private:
  // A view, so its bytes must outlive the object; the callers here pass _hex constants.
  BytesView FEscape;
  Bytes FCommand;
};

// GS 8 L, the graphics functions that carry a raster.
Bytes GraphicsCommand(BytesView function) { return Command("1D 38 4C"_hex, SizeField(function.size(), 4), function); }

// Both sizes are in dots, low byte first: a width of 576 gives 40 02.
Bytes SizeFields(const Raster& image) { return SizeField(image.width, 2) + SizeField(image.height, 2); }

// Both ends of the range are allowed. A code of 0 raises, so this check suits just the route that
// needs two key codes.
void CheckKeyCodeRange(uint8_t value, std::string_view name) {
  if (value < 32 || value > 126) throw EPosPrinterException(fmt::format("{} deve estar entre 32 a 126", name));
}

}  // namespace

// Shared builders

Bytes EscPosBarcodeCommand(std::string_view tag, BytesView code, const TVuroECFConfigBarras& bars) {
  const Symbology* symbology = FindSymbology(tag);
  if (!symbology) return Bytes(code);
  // Packing drops a mark that came with the data, and the next step puts it back: "{C1234" becomes
  // the bytes 12 and 34 and then gets "{C" in front, four bytes in all.
  Bytes data = tag == "<code128c>" ? PackDigitPairs(code) : Bytes(code);
  // Data that starts with '{' brings its own code set. For symbologies other than Code 128 the
  // inserted mark is empty and changes nothing.
  if (!data.starts_with('{')) data.insert(0, symbology->codeSet);
  return BarcodeCommand(*symbology, data, bars);
}

Bytes EscPosCode128Command(std::string_view tag, BytesView code, const TVuroECFConfigBarras& bars) {
  const Symbology* symbology = FindSymbology(tag);
  if (!symbology) return Bytes(code);
  // This form of the command carries no code set mark, so one in the data is cut off. The limit
  // matters for a lone "{", since removing more than the view holds is undefined. Digits are not
  // packed in pairs here.
  if (!symbology->codeSet.empty() && code.starts_with('{')) code.remove_prefix(std::min<size_t>(code.size(), 2));
  return BarcodeCommand(*symbology, code, bars);
}

Bytes LegacyLogoCommand(const Raster& image, uint8_t keyCode) {
  if (keyCode != 1) {
    throw EPosPrinterException("VuroPosPrinter gravando Logo em modo Legado (FS q), somente aceita a posição \"1\"");
  }
  // Both sizes count in units of 8 dots, and exactly that much data must follow.
  const size_t across = BytesForDots(image.width);
  const int down = BytesForDots(image.height);
  const Bytes header = Command("1C 71 01"_hex, SizeField(across, 2), SizeField(down, 2));
  // With the full height as the slice height, the whole picture fits in the first slice.
  std::vector<Bytes> slices = RasterToColumnSlices(image.dots, image.width, down);
  // Keeps the first slice, or creates an empty one when the picture gave none, so that the access
  // below is valid.
  slices.resize(1);
  // Fills up with zero bytes, which are blank dots, to match the sizes in the header: 2 units
  // across and 3 down take 2 * 8 * 3 = 48 bytes.
  slices[0].resize(across * 8 * down);
  return header + slices[0];
}

Bytes PrintLegacyLogoCommand(int number, const TVuroConfigLogo& logo) {
  // The factors add up to one mode from 0 to 3. A factor above 2 has the same effect as 2, as
  // these commands can just double.
  return Command("1C 70"_hex, number, (logo.FatorX > 1 ? 1 : 0) + (logo.FatorY > 1 ? 2 : 0));
}

// Lets a position be given as a character or as a number: '1' and 1 both yield 1, while 'A' stays
// 65.
uint8_t KeyCodeValue(uint8_t keyCode) { return IsDecimalDigit(static_cast<char>(keyCode)) ? keyCode - '0' : keyCode; }

// A KeyCode2 of 0 is left out of the text. '1' and '2' read as 12, and codes that form no number
// give the fallback.
int KeyCodesAsNumber(const TVuroConfigLogo& logo, int fallback) {
  return TextToIntOr(logo.KeyCode2 == 0 ? Command(logo.KeyCode1) : Command(logo.KeyCode1, logo.KeyCode2), fallback);
}

// Epson

TVuroEscPosEpson::TVuroEscPosEpson(TVuroPosPrinter& printer) : TVuroPosPrinterClass(printer) {
  ModeloStr = "EscPosEpson";
  Cmd = kEpsonCommands;
  TagsNaoSuportadas = {"<msi>"};
}

Bytes TVuroEscPosEpson::ComandoCodBarras(std::string_view tag, BytesView code) {
  return EscPosBarcodeCommand(tag, code, PosPrinter.ConfigBarras);
}

Bytes TVuroEscPosEpson::ComandoQrCode(BytesView code) {
  const TVuroConfigQRCode& qr = PosPrinter.ConfigQRCode;
  // The settings go first, because Print stores the data and prints the symbol at once. Type and
  // error level travel as digit characters, a type of 2 as '2', but the module width as a plain
  // byte.
  return QrFunctions("1D"_hex)
      .Add('A', '0' + qr.Tipo(), 0)
      .Add('C', qr.LarguraModulo())
      .Add('E', '0' + qr.ErrorLevel())
      .Print('0', code);
}

Bytes TVuroEscPosEpson::ComandoPaginaCodigo(TVuroPosPaginaCodigo page) {
  using enum TVuroPosPaginaCodigo;
  switch (page) {
    case pc437: return Command("1B 74"_hex, 0);
    case pc850: return Command("1B 74"_hex, 2);
    case pc852: return Command("1B 74"_hex, 18);
    case pc860: return Command("1B 74"_hex, 3);
    case pc1252: return Command("1B 74"_hex, 16);
    // pcUTF8, for one, has no number here, so the printer keeps its current page.
    default: return {};
  }
}

Bytes TVuroEscPosEpson::ComandoGaveta(int drawer) {
  // Drawer numbers above 1 select the second output; all others, 0 included, select the first.
  return Command("1B 70"_hex, drawer > 1 ? 1 : 0, PosPrinter.ConfigGaveta.TempoON, PosPrinter.ConfigGaveta.TempoOFF);
}

Bytes TVuroEscPosEpson::ComandoFonte(TVuroPosTipoFonte attribute, bool on) {
  return PrintModeCommand(attribute, on, false);
}

// The mode byte replaces all its attributes together, so it has to be rebuilt from everything in
// force, not from the one change. FonteStatus still holds the state before the change, which is
// why a copy is updated first. With ftNegrito on and ftExpandido being switched on, the mode is
// 0x08 + 0x20 = 0x28.
Bytes TVuroEscPosEpson::PrintModeCommand(TVuroPosTipoFonte attribute, bool on, bool italicIsBit) {
  TVuroPosFonte font = PosPrinter.FonteStatus();
  font.Set(attribute, on);
  int mode = 0;
  bool isModeBit = false;
  for (const auto& [member, bit] : kPrintModeBits) {
    if (member == ftItalico && !italicIsBit) continue;
    if (font.Contains(member)) mode |= bit;
    if (member == attribute) isModeBit = true;
  }
  // Attributes outside the byte, such as ftInvertido and ftFonteB, use their own commands from
  // Cmd. So does ftItalico when it is not a bit.
  if (!isModeBit) return TVuroPosPrinterClass::ComandoFonte(attribute, on);

  Bytes command = Command("1B 21"_hex, mode);
  // The mode byte does not carry these two attributes, so they are stated again after it while
  // they are in force.
  if (font.Contains(ftInvertido)) command += Cmd.LigaInvertido;
  if (font.Contains(ftItalico) && !italicIsBit) command += Cmd.LigaItalico;
  return command;
}

Bytes TVuroEscPosEpson::ComandoConfiguraModoPagina() {
  // Indexed by the value of the enumeration, so a change in its order must be made here too.
  constexpr int kDirections[] = {0, 3, 2, 1};  // by TVuroPosDirecao
  const TVuroConfigModoPagina& region = PosPrinter.ConfigModoPagina;
  Bytes command = Command("1B 54"_hex, kDirections[static_cast<int>(region.Direcao)],
                          ComandoEspacoEntreLinhas(region.EspacoEntreLinhas), "1B 57"_hex);
  // The command takes the fields in exactly this order, two bytes each with the low one first: 512
  // goes out as 00 02.
  for (const int dots : {region.Esquerda, region.Topo, region.Largura, region.Altura}) {
    command += IntToLittleEndianBytes(dots, 2);
  }
  return command;
}

void TVuroEscPosEpson::LerStatus(TVuroPosPrinterStatus& status) {
  // A request without an answer is passed over and does not count as a reading error, so a printer
  // that knows just some of the three still reports what it can.
  ReadStatus(PosPrinter,
             {{.command = "10 04 01"_hex, .rules = kPrinterStatus, .mayStaySilent = true},
              {.command = "10 04 02"_hex, .rules = kOffLineCause, .mayStaySilent = true},
              {.command = "10 04 04"_hex, .rules = kPaperSensor, .mayStaySilent = true}},
             status);
}

std::string TVuroEscPosEpson::LerInfo() {
  constexpr std::pair<std::string_view, char> kItems[] = {
      {"Fabricante", 'B'}, {"Firmware", 'A'}, {"Modelo", 'C'}, {"Serial", 'D'}};
  std::string info;
  // Each answer ends with a zero byte, and AskForText removes its header byte.
  for (const auto& [name, item] : kItems) info += InfoLine(name, AskForText(PosPrinter, Command("1D 49"_hex, item), 0));
  return info + AskForCutter("1D 49 32"_hex);
}

std::string TVuroEscPosEpson::AskForCutter(BytesView request) {
  const Bytes answer = PosPrinter.TxRx(request);
  // A silent printer yields no line at all, which callers can tell apart from a "0".
  return answer.empty() ? "" : InfoLine("Guilhotina", IsBitSet(answer[0], 1) ? "1" : "0");
}

Bytes TVuroEscPosEpson::ComandoImprimirImagemRasterStr(const Raster& image) {
  if (UsesLegacyLogos()) return ColumnImageCommand(image);
  // This stores the raster in the printer and the command after it prints what was stored, so the
  // two must stay together and in this order.
  const Bytes store = GraphicsCommand(Command("30 70 30 01 01 31"_hex, SizeFields(image), image.dots));
  return Command(store, "1D 28 4C 02 00 30 32"_hex);
}

Bytes TVuroEscPosEpson::ColumnImageCommand(const Raster& image) {
  constexpr int kSliceBytes = 3;
  // The line spacing is set to the 24 dots of a slice, so that consecutive slices join without
  // white gaps.
  Bytes command = ComandoEspacoEntreLinhas(kSliceBytes * 8);
  for (const Bytes& slice : RasterToColumnSlices(image.dots, image.width, kSliceBytes)) {
    // The size counts columns, not bytes: a slice of 1152 bytes has 384 columns and gives 80 01.
    command += Command("1B 2A 21"_hex, SizeField(slice.size() / kSliceBytes, 2), slice, "0A"_hex);
  }
  // Puts the configured spacing back, or the text after the image would be set at 24 dots.
  return command + ComandoEspacoEntreLinhas(PosPrinter.EspacoEntreLinhas);
}

Bytes TVuroEscPosEpson::ComandoLogo() {
  const TVuroConfigLogo& logo = PosPrinter.ConfigLogo;
  if (UsesLegacyLogos()) return PrintLegacyLogoCommand(KeyCodeValue(logo.KeyCode1), logo);
  // The length 06 00 covers 30 45, the two key codes and the two factors; it must change with the
  // arguments.
  return Command("1D 28 4C 06 00 30 45"_hex, CheckedKeyCodes(), logo.FatorX, logo.FatorY);
}

Bytes TVuroEscPosEpson::ComandoGravarLogoRasterStr(const Raster& image) {
  // LegacyLogoCommand raises unless the key code comes to position 1.
  if (UsesLegacyLogos()) return LegacyLogoCommand(image, KeyCodeValue(PosPrinter.ConfigLogo.KeyCode1));
  return GraphicsCommand(Command("30 43 30"_hex, CheckedKeyCodes(), 1, SizeFields(image), '1', image.dots));
}

Bytes TVuroEscPosEpson::ComandoApagarLogo() {
  // The older commands cannot erase; a blank logo takes the place.
  if (UsesLegacyLogos()) return ComandoGravarLogoRasterStr({Bytes(1, '\0'), 1, 1});
  // The length 04 00 covers 30 42 and the two key codes.
  return Command("1D 28 4C 04 00 30 42"_hex, CheckedKeyCodes());
}

void TVuroEscPosEpson::CheckKeyCodes() {
  CheckKeyCodeRange(PosPrinter.ConfigLogo.KeyCode1, "KeyCode1");
  CheckKeyCodeRange(PosPrinter.ConfigLogo.KeyCode2, "KeyCode2");
}

// The choice applies to ordinary images as well, although it hangs on a logo option.
bool TVuroEscPosEpson::UsesLegacyLogos() const { return PosPrinter.ConfigLogo.KeyCode2 == 0; }

// Checks before building, so that a bad pair raises and no partial command is returned.
Bytes TVuroEscPosEpson::CheckedKeyCodes() {
  CheckKeyCodes();
  return Command(PosPrinter.ConfigLogo.KeyCode1, PosPrinter.ConfigLogo.KeyCode2);
}

// Diebold

TVuroEscDiebold::TVuroEscDiebold(TVuroPosPrinter& printer) : TVuroEscPosEpson(printer) {
  ModeloStr = "EscDiebold";
  // The same bytes as FonteNormal, so sending this entry directly clears the other print mode
  // attributes too.
  Cmd.DesligaExpandido = "1B 21 00"_hex;
  TagsNaoSuportadas.emplace_back("<code128c>");
}

Bytes TVuroEscDiebold::ComandoCodBarras(std::string_view tag, BytesView code) {
  return EscPosCode128Command(tag, code, PosPrinter.ConfigBarras);
}

Bytes TVuroEscDiebold::ComandoQrCode(BytesView code) {
  // These functions start with ESC instead of GS. The alignment is part of the symbol's settings,
  // and centre and right both give '1'.
  return QrFunctions("1B"_hex)
      .Add('B', PosPrinter.Alinhamento() == TVuroPosTipoAlinhamento::alEsquerda ? '0' : '1')
      .Add('C', PosPrinter.ConfigQRCode.LarguraModulo())
      .Add('E', '0' + PosPrinter.ConfigQRCode.ErrorLevel())
      .Print('0', code);
}

// Fixed text; the device is not asked.
std::string TVuroEscDiebold::LerInfo() { return InfoLine("Fabricante", "Diebold"); }

Bytes TVuroEscDiebold::ComandoLogo() {
  // Key codes that form no number select logo 0, and numbers above 9 are cut to 9, so '1' and '2'
  // give 9.
  return Command("1D 30 39"_hex, std::min(KeyCodesAsNumber(PosPrinter.ConfigLogo, 0), 9));
}

// Custom

TVuroEscCustomPos::TVuroEscCustomPos(TVuroPosPrinter& printer) : TVuroEscPosEpson(printer) {
  ModeloStr = "EscCustomPos";
  Cmd.CorteTotal = "1B 69"_hex;
  Cmd.CorteParcial = "1B 6D"_hex;
  // Emptied entries send nothing, in place of the inherited bytes. Condensed and italic text still
  // work through ComandoFonte, which sends them as bits of the mode byte.
  Cmd.Beep = Cmd.ImprimePagina = Cmd.LigaModoPagina = Cmd.DesligaModoPagina = {};
  Cmd.LigaItalico = Cmd.DesligaItalico = Cmd.LigaCondensado = Cmd.DesligaCondensado = {};
  TagsNaoSuportadas.insert(TagsNaoSuportadas.end(),
                           {"</beep>", "<mp>", "</mp>", "</mp_imprimir>", "<mp_direcao>", "<mp_esquerda>", "<mp_topo>",
                            "<mp_largura>", "<mp_altura>", "<mp_espaco>", "</mp_configurar>"});
}

Bytes TVuroEscCustomPos::ComandoQrCode(BytesView code) {
  const TVuroConfigQRCode& qr = PosPrinter.ConfigQRCode;
  // Unlike in the base set, type and error level go as plain numbers, not digit characters, and
  // the module width is at least 2.
  return QrFunctions("1D"_hex)
      .Add('A', qr.Tipo() == 2 ? 0 : 1)
      .Add('B', std::max(qr.LarguraModulo(), 2))
      .Add('E', qr.ErrorLevel())
      .Print('1', code);
}

Bytes TVuroEscCustomPos::ComandoFonte(TVuroPosTipoFonte attribute, bool on) {
  // Italics are part of the mode byte here: with nothing else on, switching them on sends mode
  // 0x40.
  return PrintModeCommand(attribute, on, true);
}

std::string TVuroEscCustomPos::LerInfo() {
  constexpr std::pair<BytesView, std::string_view> kModels[] = {{"02 0A"_hex, "K3"},
                                                                {"02 29"_hex, "Q3X"},
                                                                {"02 4F"_hex, "Q3X ETH"},
                                                                {"BC"_hex, "KUBE II"},
                                                                {"A6"_hex, "KUBE II ETH"}};

  std::string info = InfoLine("Fabricante", "CUSTOM") + InfoLine("Firmware", PosPrinter.TxRx("1D 49 03"_hex, 4));

  // The first answer gives the family, which has its own request for the model.
  const Bytes family = PosPrinter.TxRx("1D 49 01"_hex);
  Bytes answer = family;
  // Both tests look at the first answer, so one further request at most is made. Other families
  // keep the first answer.
  if (family == "8E"_hex || family == "FF"_hex) answer = PosPrinter.TxRx("1D 49 FF"_hex, 2);
  if (family == "_" || family == "e") answer = PosPrinter.TxRx("1D 49 05"_hex);
  // A model that is not in the table is shown by its raw answer, with control characters made
  // visible.
  std::string model = ShowControlChars(answer);
  for (const auto& [id, name] : kModels) {
    // An id counts only when it came from the second request; the same byte as a first answer
    // names a family, not a model.
    if (answer == id && answer != family) model = name;
  }
  info += InfoLine("Modelo", model);
  return info + AskForCutter("1D 49 02"_hex);
}

// Raises, so that the caller learns of it and the inherited logo commands are not sent to this
// printer.
Bytes TVuroEscCustomPos::ComandoGravarLogoRasterStr(const Raster&) {
  throw EPosPrinterException("Comando GravarLogoRasterStr ainda não suportado na CustomPos");
}

Bytes TVuroEscCustomPos::ComandoApagarLogo() {
  throw EPosPrinterException("Comando ApagarLogo ainda não suportado na CustomPos");
}

// Accepts the single pair 1 and 0, where the base set wants both codes from 32 to 126.
void TVuroEscCustomPos::CheckKeyCodes() {
  if (PosPrinter.ConfigLogo.KeyCode1 != 1 || PosPrinter.ConfigLogo.KeyCode2 != 0) {
    throw EPosPrinterException("KeyCode1 deve ser 1 e KeyCode2 deve ser 0");
  }
}

}  // namespace orsel
