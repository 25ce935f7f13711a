// An item's product and its optional sub-groups. The conventions of the model are in nfe.h.
#pragma once

#include <string>

#include "document/codes/product_codes.h"
#include "foundation/currency.h"
#include "foundation/date_time.h"
#include "foundation/owning_list.h"

namespace orsel {

// An addition to an import declaration.
struct TAdiCollectionItem {
  int nAdicao = 0;
  int nSeqAdi = 0;
  std::string cFabricante;
  Currency vDescDI;
  std::string nDraw;
};
using TAdiCollection = OwningList<TAdiCollectionItem>;

// An import declaration.
struct TDICollectionItem {
  std::string nDi;
  DateTime dDi;
  std::string xLocDesemb;
  std::string UFDesemb;
  DateTime dDesemb;
  // A new entry already holds tvMaritima, so it looks the same as one for which that was chosen.
  TzdlTipoViaTransp tpViaTransp = TzdlTipoViaTransp::tvMaritima;
  Currency vAFRMM;
  TzdlTipoIntermedio tpIntermedio = TzdlTipoIntermedio::tiContaPropria;
  std::string CNPJ;
  std::string UFTerceiro;
  std::string cExportador;
  // Nested in the declaration, so two declarations of one item keep their additions apart.
  TAdiCollection adi;
};
using TDICollection = OwningList<TDICollectionItem>;

// The struct around one string gives the list's entries a named field, which a reading function
// can fill as it does for larger entries.
struct TNVECollectionItem {
  std::string NVE;
};
using TNVECollection = OwningList<TNVECollectionItem>;

struct TdetExportCollectionItem {
  std::string nDraw;
  std::string nRE;
  std::string chNFe;
  Currency qExport;
};
using TdetExportCollection = OwningList<TdetExportCollectionItem>;

// A tracked batch.
struct TRastroCollectionItem {
  std::string nLote;
  Currency qLote;
  DateTime dFab;
  DateTime dVal;
  std::string cAgreg;
};
using TRastroCollection = OwningList<TRastroCollectionItem>;

// A new vehicle.
struct TveicProd {
  TzdlTipoOperacao tpOP = TzdlTipoOperacao::toVendaConcessionaria;
  std::string chassi;
  std::string cCor;
  std::string xCor;
  // Text, like the weights below: "080" and "80" stay different, and a calculation has to convert
  // them first.
  std::string pot;
  std::string Cilin;
  std::string pesoL;
  std::string pesoB;
  std::string nSerie;
  // Kept as text, so that a code missing from the fuel table survives and CombDescricao can return
  // it as it came.
  std::string tpComb;
  std::string nMotor;
  std::string CMT;
  std::string dist;
  int anoMod = 0;
  int anoFab = 0;
  std::string tpPint;
  int tpVeic = 0;
  int espVeic = 0;
  std::string VIN;
  TzdlCondicaoVeiculo condVeic = TzdlCondicaoVeiculo::cvAcabado;
  std::string cMod;
  std::string cCorDENATRAN;
  int lota = 0;
  int tpRest = 0;

  // The fuel as printed, "02 - GASOLINA"; tpComb itself when it is no known code.
  std::string CombDescricao() const;
};

// A medicine.
struct TmedCollectionItem {
  std::string cProdANVISA;
  std::string xMotivoIsencao;
  std::string nLote;
  Currency qLote;
  DateTime dFab;
  DateTime dVal;
  Currency vPMC;
};
using TmedCollection = OwningList<TmedCollectionItem>;

// A weapon.
struct TarmaCollectionItem {
  TzdlTipoArma tpArma = TzdlTipoArma::taUsoPermitido;
  std::string nSerie;
  std::string nCano;
  std::string descr;
};
using TarmaCollection = OwningList<TarmaCollectionItem>;

struct TCIDE {
  Currency qBCProd;
  Currency vAliqProd;
  Currency vCIDE;
};

struct TICMSComb {
  Currency vBCICMS;
  Currency vICMS;
  Currency vBCICMSST;
  Currency vICMSST;
};

struct TICMSInter {
  Currency vBCICMSSTDest;
  Currency vICMSSTDest;
};

struct TICMSCons {
  Currency vBCICMSSTCons;
  Currency vICMSSTCons;
  std::string UFcons;
};

// A fuel pump's reading.
struct Tencerrante {
  int nBico = 0;
  int nBomba = 0;
  int nTanque = 0;
  Currency vEncIni;
  Currency vEncFin;
};

// Fuel.
struct TComb {
  int cProdANP = 0;
  Currency pMixGN;
  std::string descANP;
  Currency pGLP;
  Currency pGNn;
  Currency pGNi;
  Currency vPart;
  std::string CODIF;
  Currency qTemp;
  // Separate from ICMSCons.UFcons; setting one leaves the other as it was.
  std::string UFcons;
  TCIDE CIDE;
  TICMSComb ICMS;
  TICMSInter ICMSInter;
  TICMSCons ICMSCons;
  Tencerrante encerrante;
};

// veicProd and comb are members by value, so they exist for every product and only their contents
// tell whether they apply; med, arma, DI and the other lists say it by being empty.
struct TProd {
  std::string cProd;
  int nItem = 0;
  std::string cEAN;
  std::string xProd;
  std::string NCM;
  std::string EXTIPI;
  std::string CFOP;
  std::string uCom;
  Currency qCom;
  double vUnCom = 0;  // unit prices have up to ten decimals
  // Stored, not derived: changing qCom or vUnCom leaves it as it was, so the caller has to keep
  // the three in agreement.
  Currency vProd;
  std::string cEANTrib;
  std::string uTrib;
  Currency qTrib;
  // Binary floating point like vUnCom: 0.1 has no exact form, so comparing prices for equality can
  // fail after arithmetic.
  double vUnTrib = 0;
  Currency vFrete;
  Currency vSeg;
  Currency vDesc;
  Currency vOutro;
  // Only a marker: the caller sums the totals in TTotal, so changing it here does not adjust them.
  TzdlIndicadorTotal IndTot = TzdlIndicadorTotal::itSomaTotalNFe;
  TDICollection DI;
  std::string xPed;
  std::string nItemPed;
  TdetExportCollection detExport;
  TRastroCollection rastro;
  TveicProd veicProd;
  TmedCollection med;
  TarmaCollection arma;
  TComb comb;
  std::string nRECOPI;
  std::string nFCI;
  TNVECollection NVE;
  std::string CEST;
  TzdlIndEscala indEscala = TzdlIndEscala::ieNenhum;
  std::string CNPJFab;
  std::string cBenef;
};

}  // namespace orsel
