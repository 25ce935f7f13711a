#include "danfe/pos/epson_p2.h"

#include "danfe/pos/command_bytes.h"
#include "foundation/pos_tags.h"

namespace orsel {
namespace {

// The normal font is the condensed one.
constexpr TVuroPosComandos kEpsonP2Commands = {
    .Zera = "1B 40 0F"_hex,
    .EspacoEntreLinhas = "1B 30"_hex,
    .EspacoEntreLinhasPadrao = "1B 32"_hex,
    .LigaNegrito = "1B 47"_hex,
    .DesligaNegrito = "1B 48"_hex,
    .LigaExpandido = "1B 57 31"_hex,
    .DesligaExpandido = "1B 57 30"_hex,
    .LigaSublinhado = "1B 2D 01"_hex,
    .DesligaSublinhado = "1B 2D 00"_hex,
    .LigaItalico = "1B 34"_hex,
    .DesligaItalico = "1B 35"_hex,
    .LigaCondensado = "0F"_hex,
    .DesligaCondensado = "12"_hex,
    .FonteNormal = "0F"_hex,
    .FonteA = "12"_hex,
    .FonteB = "0F"_hex,
    .PuloDeLinha = "0A"_hex,
};

}  // namespace

TVuroEscEpsonP2::TVuroEscEpsonP2(TVuroPosPrinter& printer) : TVuroPosPrinterClass(printer) {
  ModeloStr = "EscEpsonP2";
  Cmd = kEpsonP2Commands;
  for (const PosTag& tag : PosBarcodeTags) TagsNaoSuportadas.emplace_back(tag.name);
  TagsNaoSuportadas.insert(TagsNaoSuportadas.end(),
                           {"<ad>", "<ae>", "<ce>", "<in>", "</in>", "</corte_parcial>", "</corte_total>",
                            "<logo_imprimir>", "</abre_gaveta>", "<abre_gaveta>", "</beep>", "<mp>"});
}

}  // namespace orsel
