// TVuroPosPrinter: the tag vocabulary and what each tag becomes.
#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <optional>

#include "danfe/pos/pos_printer.h"
#include "foundation/binary.h"
#include "foundation/numbers.h"
#include "foundation/pos_tags.h"
#include "foundation/text.h"
#include "platform/code_page.h"

namespace orsel {
namespace {

using enum TVuroPosTipoAlinhamento;
using enum TVuroPosTipoFonte;

// The tags beyond the foundation's groups

constexpr PosTag kStyleTags[] = {
    {"</fa>", "Liga Fonte Tipo A (normal)"},        {"</fb>", "Liga Fonte Tipo B (condensada)"},
    {"<in>", "Liga Fonte Invertida (Fundo Preto)"}, {"</in>", "Desliga Fonte Invertida"},
    {"</ae>", "Liga Alinhamento a Esquerda"},       {"</ce>", "Liga Alinhamento ao Centro"},
    {"</ad>", "Liga Alinhamento a Direita"},
};

// In TranslateBlockTag only abre_gaveta, qrcode and bmp turn into bytes; the others here are
// options that ApplyOptionTag stores for later commands.
constexpr PosTag kDeviceBlocks[] = {
    {"<abre_gaveta>", "Abertura de Gaveta Específica (1 ou 2)"},
    {"<barra_mostrar>", "Configura se deve exibir conteudo abaixo do Cod.Barras: 0-NAO; 1-SIM"},
    {"<barra_largura>", "Configura a Largura das Barras do Cod.Barras: 0 a 5. (0=default)"},
    {"<barra_altura>", "Configura a Altura do Cod.Barras: 0 a 255. (0=default)"},
    {"<qrcode>", "Imprime QRCode de acordo com \"ConfigQRCode\""},  // listed a second time, beside its options
    {"<qrcode_tipo>", "Configura o Tipo de QRCode: 1,2"},
    {"<qrcode_largura>", "Configura a Largura do QRCode: 1 a 16"},
    {"<qrcode_error>", "Configura o Error Level do QRCode: 0 a 3"},
    {"<bmp>",
     "Imprime Imagem BMP monocromática. Conteúdo pode ser: Path da Imagem, Stream em Base64 ou AscII Art (0 e 1)"},
};

constexpr PosTag kPageModeTags[] = {
    {"<mp>", "Liga Modo de Impressão em Página (em memória)"},
    {"</mp>", "Desliga Modo de Impressão Página (em memória)"},
    {"</mp_imprimir>", "Comanda a Impressão da Página na memória"},
};

// These only store values in ConfigModoPagina. The printer learns of them when mp_configurar is
// translated, so that tag has to come after them.
constexpr PosTag kRegionBlocks[] = {
    {"<mp_direcao>", "Direção Texto no Modo Página: 0-Esquerda/Direta, 1-Topo/Baixo, 2-Direita/Esquerda, 3-Baixo/Topo"},
    {"<mp_esquerda>", "Posição Inicial Horizontal Modo Página (Esquerda)"},
    {"<mp_topo>", "Posição Inicial Vertical Modo Página (Topo)"},
    {"<mp_largura>", "Largura da Região no Modo Página"},
    {"<mp_altura>", "Altura da Região no Modo Página"},
    {"<mp_espaco>", "Espaço entre Linhas na Região no Modo Página"},
};

constexpr PosTag kRegionTags[] = {
    {"</mp_configurar>", "Envia a configuração de Coordenadas da Região e direção do Modo Página"},
};

constexpr PosTag kLogoBlocks[] = {
    {"<logo_imprimir>", "Configura a Impressão ou não do Logo Tipo: 0-NÃO, 1-SIM (default = 1)"},
    {"<logo_kc1>", "Configura a posição KC1 do Logo a ser impresso. Ex: 0=48"},
    {"<logo_kc2>", "Configura a posição KC2 do Logo a ser impresso. Ex: 1=49"},
    {"<logo_fatorx>", "Configura o aumento Horizonal do Logo, de 1 a 4"},
    {"<logo_fatory>", "Configura o aumento Vertical do Logo, de 1 a 4"},
};

// TranslateBlockTag has no case for this tag and would hand its content back unchanged.
constexpr PosTag kEscapeBlocks[] = {{"<ignorar_tags>", "Ignora todas as Tags contidas no Bloco"}};

struct TagGroup {
  std::span<const PosTag> tags;
  bool areBlocks;
};

// RegisterTags adds the groups in this order. A new table of tags has no effect until it is
// entered here, with the flag that tells blocks from single tags.
constexpr TagGroup kTagGroups[] = {
    {PosFontTags, false},  {kStyleTags, false},    {PosLineTags, false},  {PosCommandTags, false},
    {PosAlignTags, true},  {PosBarcodeTags, true}, {kDeviceBlocks, true}, {kPageModeTags, false},
    {kRegionBlocks, true}, {kRegionTags, false},   {kLogoBlocks, true},   {kEscapeBlocks, true},
};

// What they mean

struct FontSwitch {
  std::string_view on;
  std::string_view off;
  TVuroPosTipoFonte attribute;
};

// Font B has no closing tag of its own: fb switches the attribute on and fa, which selects font A,
// switches it off.
constexpr FontSwitch kFontSwitches[] = {
    {"<e>", "</e>", ftExpandido},   {"<a>", "</a>", ftAlturaDupla}, {"<n>", "</n>", ftNegrito},
    {"<s>", "</s>", ftSublinhado},  {"<c>", "</c>", ftCondensado},  {"<i>", "</i>", ftItalico},
    {"<in>", "</in>", ftInvertido}, {"</fb>", "</fa>", ftFonteB},
};

struct AlignmentSwitch {
  std::string_view tag;
  TVuroPosTipoAlinhamento alignment;
  // A pointer to member, so that the table can be constant while the bytes come from whichever
  // command set is in use when the tag is translated.
  BytesView TVuroPosComandos::*command;
};

constexpr AlignmentSwitch kAlignmentSwitches[] = {
    {"</ae>", alEsquerda, &TVuroPosComandos::AlinhadoEsquerda},
    {"</ce>", alCentro, &TVuroPosComandos::AlinhadoCentro},
    {"</ad>", alDireita, &TVuroPosComandos::AlinhadoDireita},
};

struct IntegerOption {
  std::string_view tag;
  void (*store)(TVuroPosPrinter& printer, int value);
};

// The QR setters clamp, so a qrcode_largura of 40 is stored as 16. The fields masked with 0xFF
// wrap instead: 300 becomes 44 and -1 becomes 255. The remaining values are stored as given.
constexpr IntegerOption kIntegerOptions[] = {
    {"<qrcode_tipo>", [](auto& printer, int value) { printer.ConfigQRCode.SetTipo(value); }},
    {"<qrcode_largura>", [](auto& printer, int value) { printer.ConfigQRCode.SetLarguraModulo(value); }},
    {"<qrcode_error>", [](auto& printer, int value) { printer.ConfigQRCode.SetErrorLevel(value); }},
    {"<mp_esquerda>", [](auto& printer, int value) { printer.ConfigModoPagina.Esquerda = value; }},
    {"<mp_topo>", [](auto& printer, int value) { printer.ConfigModoPagina.Topo = value; }},
    {"<mp_altura>", [](auto& printer, int value) { printer.ConfigModoPagina.Altura = value; }},
    {"<mp_largura>", [](auto& printer, int value) { printer.ConfigModoPagina.Largura = value; }},
    {"<mp_espaco>", [](auto& printer, int value) { printer.ConfigModoPagina.EspacoEntreLinhas = value & 0xFF; }},
    {"<barra_largura>", [](auto& printer, int value) { printer.ConfigBarras.LarguraLinha = value; }},
    {"<barra_altura>", [](auto& printer, int value) { printer.ConfigBarras.Altura = value; }},
    {"<logo_kc1>", [](auto& printer, int value) { printer.ConfigLogo.KeyCode1 = value & 0xFF; }},
    {"<logo_kc2>", [](auto& printer, int value) { printer.ConfigLogo.KeyCode2 = value & 0xFF; }},
    {"<logo_fatorx>", [](auto& printer, int value) { printer.ConfigLogo.FatorX = value & 0xFF; }},
    {"<logo_fatory>", [](auto& printer, int value) { printer.ConfigLogo.FatorY = value & 0xFF; }},
};

// Any number but 0, or the word itself.
bool BooleanOr(std::string_view text, bool fallback) {
  if (const std::optional<double> number = TryTextToFloat(text)) return *number != 0;
  // Text that is neither number, "true" nor "false" yields the fallback. Callers pass the present
  // setting, so such text changes nothing.
  return EqualsNoCase(text, "true") || (fallback && !EqualsNoCase(text, "false"));
}

bool IsBarcodeTag(std::string_view tag) {
  return std::any_of(std::begin(PosBarcodeTags), std::end(PosBarcodeTags),
                     [&](const PosTag& barcode) { return barcode.name == tag; });
}

// What the symbology can encode of the content. The fixed lengths leave the check digit to the printer.
Bytes BarcodeData(std::string_view tag, BytesView content) {
  // Taken from the whole content first, so separators typed between the digits do no harm.
  const std::string digits = DigitsOnly(content);
  if (tag == "<upca>") return FillLeft(digits, 11, '0');
  if (tag == "<ean13>") return FillLeft(digits, 12, '0');
  // For example, 1234 becomes 0001234.
  if (tag == "<ean8>") return FillLeft(digits, 7, '0');
  // Interleaved 2 of 5 encodes digits in pairs, so an odd count gets a leading zero: 123 becomes
  // 0123.
  if (tag == "<inter>") return digits.size() % 2 == 0 ? digits : '0' + digits;
  if (tag == "<code39>") return CharsInSetOnly(content, " $%*+-./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  if (tag == "<codabar>") return CharsInSetOnly(content, "$+-./0123456789:ABCDabcd");
  Bytes data(content);
  // Code 93 can express ASCII only, so higher bytes are dropped.
  if (tag == "<code93>") std::erase_if(data, [](unsigned char byte) { return byte > 127; });
  // Symbologies not named in this function get the digits alone.
  return tag == "<code93>" || tag == "<code128>" || tag == "<code128a>" || tag == "<code128b>" ? data : digits;
}

}  // namespace

void TVuroPosPrinter::RegisterTags() {
  for (const TagGroup& group : kTagGroups) FTagProcessor.AddTags(group.tags, group.areBlocks);

  // Both handlers capture this printer and read FCommands at each call, so they need no new
  // registration when the model changes.
  FTagProcessor.OnTraduzirTag = [this](std::string_view tag, Bytes& translation) {
    translation = TranslateTag(tag);
    // Asked first, so that the text is not formatted when nobody logs. The translation is raw
    // bytes, hence the request to show control characters.
    if (IsLogging()) GravarLog(fmt::format("TraduzirTag({}) -> {}", tag, translation), true);
  };
  FTagProcessor.OnTraduzirTagBloco = [this](std::string_view tag, BytesView content, Bytes& translation) {
    translation = FCommands->TraduzirTagBloco(tag, content);
    // A command set declines a tag by returning the content unchanged, and then the general
    // translation applies. A set that has its own form of a tag therefore takes precedence, but it
    // cannot claim a tag with a result equal to the content.
    if (translation == content) translation = TranslateBlockTag(tag, content);
    if (IsLogging()) GravarLog(fmt::format("TraduzirTagBloco({}, {}) -> {}", tag, content, translation), true);
  };
}

// Returns the bytes for a single tag and records in FState what they switch on. The state thus
// changes during translation, before the bytes are sent, and later tags of the same text already
// build on it.
Bytes TVuroPosPrinter::TranslateTag(std::string_view tag) {
  TVuroPosPrinterClass& set = *FCommands;
  for (const FontSwitch& font : kFontSwitches) {
    if (tag != font.on && tag != font.off) continue;
    // Built before FState.font changes, so during this call FonteStatus still gives the fonts from
    // before the tag.
    Bytes command = set.ComandoFonte(font.attribute, tag == font.on);
    FState.font.Set(font.attribute, tag == font.on);
    return command;
  }
  for (const AlignmentSwitch& alignment : kAlignmentSwitches) {
    if (tag != alignment.tag) continue;
    FState.alignment = alignment.alignment;
    // The member access binds tighter than the pointer-to-member operator, so this reads the field
    // of set.Cmd that alignment.command points to.
    return Bytes(set.Cmd.*alignment.command);
  }

  if (tag == "</fn>") {
    ClearFontAttributes();
    return Bytes(set.Cmd.FonteNormal);
  }
  if (tag == "</zera>" || tag == "</reset>") {
    ClearFontAttributes();
    // Both tags send the same reset, but only zera appends the initialisation. After reset the
    // flag stays false, which makes the next bytes sent carry it in front.
    FState.initialised = tag == "</zera>";
    return Bytes(set.Cmd.Zera).append(FState.initialised ? set.ComandoInicializa() : "");
  }
  if (tag == "<mp>" || tag == "</mp>") {
    FState.pageMode = tag == "<mp>";
    // Closing page mode prints the page held in memory before leaving the mode. The mp_imprimir
    // tag below prints it and stays in page mode.
    return FState.pageMode ? Bytes(set.Cmd.LigaModoPagina)
                           : Bytes(set.Cmd.ImprimePagina).append(set.Cmd.DesligaModoPagina);
  }

  // Colunas depends on the current font, so the rule gets shorter or longer with the font tags
  // translated before it.
  if (tag == "</linha_simples>") return FillRight({}, Colunas(), '-');
  if (tag == "</linha_dupla>") return FillRight({}, Colunas(), '=');
  if (tag == "</pular_linhas>") return set.ComandoPuloLinhas(LinhasEntreCupons);
  if (tag == "</corte>") return CutCommand(TipoCorte);
  if (tag == "</corte_parcial>") return CutCommand(TVuroPosTipoCorte::ctParcial);
  if (tag == "</corte_total>") return CutCommand(TVuroPosTipoCorte::ctTotal);
  if (tag == "</abre_gaveta>") return set.ComandoGaveta(1);
  if (tag == "</beep>") return Bytes(set.Cmd.Beep);
  if (tag == "</logo>") return ConfigLogo.IgnorarLogo ? Bytes() : set.ComandoLogo();
  if (tag == "</lf>") return set.ComandoPuloLinhas(1);
  if (tag == "</cr>") return "\r";
  if (tag == "</mp_imprimir>") return Bytes(set.Cmd.ImprimePagina);
  if (tag == "</mp_configurar>") return set.ComandoConfiguraModoPagina();
  // A registered tag without a meaning here turns into nothing.
  return {};
}

Bytes TVuroPosPrinter::CutCommand(TVuroPosTipoCorte kind) {
  // The feed comes first because on receipt printers the cutter sits beyond the print head;
  // without it the last lines would stay below the cut.
  Bytes command = FCommands->ComandoPuloLinhas(LinhasEntreCupons);
  if (CortaPapel)
    command += kind == TVuroPosTipoCorte::ctParcial ? FCommands->Cmd.CorteParcial : FCommands->Cmd.CorteTotal;
  return command;
}

Bytes TVuroPosPrinter::TranslateBlockTag(std::string_view tag, BytesView content) {
  constexpr size_t kMaxBarcodeSize = 255;
  // Options go first and leave no bytes behind. They act on commands translated later, so a
  // barra_altura block must stand before its barcode.
  if (ApplyOptionTag(tag, content)) return {};
  if (tag == "<ae>" || tag == "<ad>" || tag == "<ce>") return AlignedBlock(tag, content);
  // Content that is not a number opens drawer 1.
  if (tag == "<abre_gaveta>") return FCommands->ComandoGaveta(TextToIntOr(content, 1));
  if (tag == "<qrcode>") return FCommands->ComandoQrCode(content);
  if (tag == "<bmp>") return BmpTagCommand(content);
  // The limit applies after filtering, so removed characters do not count: 300 characters with 60
  // letters among them still give an interleaved code all of its 240 digits.
  if (IsBarcodeTag(tag)) return FCommands->ComandoCodBarras(tag, BarcodeData(tag, content).substr(0, kMaxBarcodeSize));
  // Any other block gives back its content as it is.
  return Bytes(content);
}

// False for a tag that is no option.
bool TVuroPosPrinter::ApplyOptionTag(std::string_view tag, BytesView content) {
  for (const IntegerOption& option : kIntegerOptions) {
    if (tag != option.tag) continue;
    // Content that is no integer keeps the stored value. The tag still counts as handled, so the
    // bad text is not printed.
    if (const std::optional<int> value = TryTextToInt(content)) option.store(*this, *value);
    return true;
  }
  if (tag == "<mp_direcao>") {
    const int direction = TextToIntOr(content, 0);
    // Out-of-range numbers become 0, left to right, so the enumeration never holds an undeclared
    // value. Unlike the options above, unreadable text also resets the direction.
    ConfigModoPagina.Direcao = static_cast<TVuroPosDirecao>(direction >= 0 && direction <= 3 ? direction : 0);
  } else if (tag == "<barra_mostrar>") {
    ConfigBarras.MostrarCodigo = BooleanOr(content, ConfigBarras.MostrarCodigo);
  } else if (tag == "<logo_imprimir>") {
    // The tag says whether to print and the field whether to ignore, so the value is negated on
    // the way in and out. Content "0" reads as false and sets IgnorarLogo to true.
    ConfigLogo.IgnorarLogo = !BooleanOr(content, !ConfigLogo.IgnorarLogo);
  } else {
    return false;
  }
  return true;
}

// The bytes of commands inside the block count as columns too.
Bytes TVuroPosPrinter::AlignedBlock(std::string_view tag, BytesView content) const {
  // The padding goes on the side opposite to the alignment: left-aligned text is filled on the
  // right.
  const auto fill = tag == "<ae>" ? FillRight : (tag == "<ad>" ? FillLeft : FillCenter);
  if (FTextCodePage == kCodePageUtf8) return fill(content, Colunas(), ' ');
  // Latin-1 pairs each byte with one character in both directions. Decoding with it makes every
  // byte of a single-byte code page count as one column, and encoding returns the same bytes
  // whatever page they belong to.
  return EncodeText(fill(DecodeText(content, kCodePageLatin1), Colunas(), ' '), kCodePageLatin1);
}

Bytes TVuroPosPrinter::BmpTagCommand(BytesView content) {
  // Lets the content stand on lines of its own between the opening and closing tags.
  content = Trim(content);
  if (content.empty()) return {};
  // Tested before Base64, whose alphabet also contains 0 and 1. Only the first ten characters are
  // looked at.
  if (AllBinaryDigits(content.substr(0, 10))) {
    return FCommands->ComandoImprimirImagemRasterStr(AsciiArtToRaster(SplitLines(content)));
  }
  if (LooksLikeBase64(content)) return FCommands->ComandoImprimirImagemStream(DecodeBase64(content));
  // What is neither art nor Base64 is taken as a path, and is converted from the code page of the
  // text being translated.
  return FCommands->ComandoImprimirImagemArquivo(DecodeText(content, FTextCodePage));
}

// Changes no setting itself; the region takes effect when the returned markup is printed. The
// direction is not part of it and stays as last set.
std::string TVuroPosPrinter::ConfigurarRegiaoModoPagina(int left, int top, int height, int width) const {
  const auto option = [](std::string_view tag, int value) { return EncloseInTag(tag, std::to_string(value)); };
  // The tag that sends the region must come last, since the ones before it only store the values
  // it reads.
  return option("<mp_esquerda>", left) + option("<mp_topo>", top) + option("<mp_altura>", height) +
         option("<mp_largura>", width) + option("<mp_espaco>", EspacoEntreLinhas) + "</mp_configurar>";
}

int TVuroPosPrinter::CalcularAlturaQRCodeAlfaNumM(std::string_view data) {
  // The alphanumeric capacities of versions 1 to 15 at level M (ISO/IEC 18004). A text that fills one takes the next.
  constexpr int kCapacities[] = {20, 38, 61, 90, 122, 154, 178, 221, 262, 311, 366, 419, 483, 528, 600};
  // For both sides together.
  constexpr int kMarginModules = 10;
  constexpr int kDotsPerModule = 8;
  // 100 characters stop at capacity 122, index 4, which is version 5: 21 + 16 = 37 modules and (37
  // + 10) * 8 = 376 dots.
  const int* capacity = std::upper_bound(std::begin(kCapacities), std::end(kCapacities), NativeLength(data));
  if (capacity == std::end(kCapacities)) throw EPosPrinterException("QRCode muito grande");
  const int modules = 21 + 4 * static_cast<int>(capacity - kCapacities);
  return (modules + kMarginModules) * kDotsPerModule;
}

}  // namespace orsel
