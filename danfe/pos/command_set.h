// A command set turns the POS printer's operations into the bytes of one printer family. Building a command sends
// nothing; one that the family lacks is empty, and one that cannot be built raises EPosPrinterException.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "danfe/pos/pos_types.h"
#include "danfe/pos/raster.h"
#include "platform/bytes.h"

namespace orsel {

class TVuroPosPrinter;

// The commands without parameters: views of constant data.
struct TVuroPosComandos {
  BytesView Zera;
  BytesView EspacoEntreLinhas;  // the spacing byte follows
  BytesView EspacoEntreLinhasPadrao;
  BytesView LigaNegrito, DesligaNegrito;
  BytesView LigaExpandido, DesligaExpandido;
  BytesView LigaAlturaDupla, DesligaAlturaDupla;
  BytesView LigaSublinhado, DesligaSublinhado;
  BytesView LigaItalico, DesligaItalico;
  BytesView LigaCondensado, DesligaCondensado;
  BytesView LigaInvertido, DesligaInvertido;
  BytesView FonteNormal;  // all attributes off
  BytesView FonteA, FonteB;
  BytesView AlinhadoEsquerda, AlinhadoDireita, AlinhadoCentro;
  BytesView Beep;
  BytesView CorteTotal, CorteParcial;
  BytesView PuloDeLinha = "\r\n";
  BytesView LigaModoPagina, DesligaModoPagina, ImprimePagina;
};

// The width of a character relative to a normal one.
struct TVuroPosRazaoColunaFonte {
  double Condensada = 0.75;
  double Expandida = 2.0;
};

// The base of every command set, and itself the set of a printer that takes plain text only.
class TVuroPosPrinterClass {
 public:
  explicit TVuroPosPrinterClass(TVuroPosPrinter& printer) : PosPrinter(printer) {}
  virtual ~TVuroPosPrinterClass() = default;
  TVuroPosPrinterClass(const TVuroPosPrinterClass&) = delete;
  TVuroPosPrinterClass& operator=(const TVuroPosPrinterClass&) = delete;

  TVuroPosPrinter& PosPrinter;  // the owner, whose options shape the commands
  std::string ModeloStr = "Texto";
  TVuroPosComandos Cmd;
  TVuroPosRazaoColunaFonte RazaoColunaFonte;
  std::vector<std::string> TagsNaoSuportadas;  // advice for callers; such tags are translated all the same

  // A set takes a block over by returning anything but its content.
  virtual Bytes TraduzirTagBloco(std::string_view /*tag*/, BytesView content) { return Bytes(content); }
  virtual Bytes ComandoCodBarras(std::string_view /*tag*/, BytesView code) { return Bytes(code); }
  virtual Bytes ComandoQrCode(BytesView /*code*/) { return {}; }
  // 0 is the printer's default spacing.
  virtual Bytes ComandoEspacoEntreLinhas(uint8_t spacing);
  virtual Bytes ComandoPaginaCodigo(TVuroPosPaginaCodigo /*page*/) { return {}; }
  virtual Bytes ComandoGaveta(int /*drawer*/) { return {}; }
  virtual Bytes ComandoInicializa();
  virtual Bytes ComandoPuloLinhas(int lines);
  // Asked before the printer's FonteStatus changes.
  virtual Bytes ComandoFonte(TVuroPosTipoFonte attribute, bool on);
  virtual Bytes ComandoConfiguraModoPagina() { return {}; }

  // These three talk to the printer. Configurar runs at each activation. LerStatus reports a failure as stErroLeitura;
  // LerInfo, which gives "name=value" lines, raises it.
  virtual void Configurar() {}
  virtual void LerStatus(TVuroPosPrinterStatus& /*status*/) {}
  virtual std::string LerInfo() { return {}; }

  virtual Bytes ComandoImprimirImagemRasterStr(const Raster& /*image*/) { return {}; }
  // The logo is the one that the printer's ConfigLogo names.
  virtual Bytes ComandoLogo() { return {}; }
  virtual Bytes ComandoGravarLogoRasterStr(const Raster& /*image*/) { return {}; }
  virtual Bytes ComandoApagarLogo() { return {}; }

  // A file may be any picture, whose darker half prints; an empty name gives an empty raster.
  static Raster ArquivoImagemToRasterStr(std::string_view path);
  Bytes ComandoImprimirImagemArquivo(std::string_view path);
  Bytes ComandoGravarLogoArquivo(std::string_view path);
  // These take the content of a monochrome BMP file.
  Bytes ComandoImprimirImagemStream(BytesView bmp);
  Bytes ComandoGravarLogoStream(BytesView bmp);
};

}  // namespace orsel
