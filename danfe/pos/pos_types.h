// The enumerations and option groups of the POS printer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "foundation/enum_set.h"

namespace orsel {

class EPosPrinterException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TVuroPosPrinterModelo {
  ppTexto,
  ppEscPosEpson,
  ppEscBematech,
  ppEscDaruma,
  ppEscVox,
  ppEscDiebold,
  ppEscEpsonP2,
  ppCustomPos,
};

enum class TVuroPosPaginaCodigo { pcNone, pc437, pc850, pc852, pc860, pcUTF8, pc1252 };

enum class TVuroPosTipoFonte {
  ftNormal,
  ftCondensado,
  ftExpandido,
  ftNegrito,
  ftSublinhado,
  ftInvertido,
  ftItalico,
  ftFonteB,
  ftAlturaDupla,
};

enum class TVuroPosTipoStatus {
  stErro,
  stNaoSerial,
  stPoucoPapel,
  stSemPapel,
  stGavetaAberta,
  stImprimindo,
  stOffLine,
  stTampaAberta,
  stErroLeitura,
};

enum class TVuroPosTipoCorte { ctTotal, ctParcial };
enum class TVuroPosTipoAlinhamento { alEsquerda, alCentro, alDireita };
enum class TVuroPosDirecao { dirEsquerdaParaDireita, dirTopoParaBaixo, dirDireitaParaEsquerda, dirBaixoParaTopo };

using TVuroPosFonte = EnumSet<TVuroPosTipoFonte, uint16_t>;
using TVuroPosPrinterStatus = EnumSet<TVuroPosTipoStatus, uint16_t>;

struct TVuroECFConfigBarras {
  bool MostrarCodigo = false;  // the code in plain text under the bars
  int LarguraLinha = 0;        // 0 lets the command set choose
  int Altura = 0;              // in dots; 0 lets the command set choose
  int Margem = 0;
};

class TVuroConfigQRCode {
 public:
  // The QR model.
  int Tipo() const { return FTipo; }
  void SetTipo(int value) { FTipo = std::clamp(value, 1, 2); }
  // In dots.
  int LarguraModulo() const { return FLarguraModulo; }
  void SetLarguraModulo(int value) { FLarguraModulo = std::clamp(value, 1, 16); }
  // L, M, Q, H.
  int ErrorLevel() const { return FErrorLevel; }
  void SetErrorLevel(int value) { FErrorLevel = std::clamp(value, 0, 3); }

 private:
  int FTipo = 2;
  int FLarguraModulo = 4;
  int FErrorLevel = 0;
};

struct TVuroConfigLogo {
  uint8_t KeyCode1 = 32;
  uint8_t KeyCode2 = 32;  // 0 selects the older commands, which know a logo by one number
  uint8_t FatorX = 1;
  uint8_t FatorY = 1;
  bool IgnorarLogo = false;  // "</logo>" prints nothing
};

struct TVuroConfigGaveta {
  uint8_t TempoON = 50;  // the pulse, in the command set's units
  uint8_t TempoOFF = 200;
  bool SinalInvertido = false;  // the drawer's sensor reads the other way round
};

// The region that page mode prints into, in dots.
struct TVuroConfigModoPagina {
  int Largura = 0;
  int Altura = 0;
  int Esquerda = 0;
  int Topo = 0;
  TVuroPosDirecao Direcao = TVuroPosDirecao::dirEsquerdaParaDireita;
  uint8_t EspacoEntreLinhas = 0;
};

}  // namespace orsel
