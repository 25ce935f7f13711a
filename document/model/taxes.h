// An item's taxes. The conventions of the model are in nfe.h.
#pragma once

#include <string>

#include "document/codes/icms_codes.h"
#include "document/codes/tax_codes.h"
#include "foundation/currency.h"

namespace orsel {

// Every ICMS situation in one group; CST or CSOSN decides which fields are written.
struct TICMS {
  TzdlOrigemMercadoria orig = TzdlOrigemMercadoria::oeNacional;
  // A new group holds cst00 beside an empty CSOSN, so filling in a CSOSN does not by itself remove
  // the CST.
  TzdlCSTIcms CST = TzdlCSTIcms::cst00;
  TzdlCSOSNIcms CSOSN = TzdlCSOSNIcms::csosnVazio;
  TzdlDeterminacaoBaseIcms modBC = TzdlDeterminacaoBaseIcms::dbiMargemValorAgregado;
  Currency pRedBC;
  Currency vBC;
  Currency pICMS;
  // Nothing here multiplies: with vBC 1000.00 and pICMS 18, the caller has to supply 180.00.
  Currency vICMS;
  TzdlDeterminacaoBaseIcmsST modBCST = TzdlDeterminacaoBaseIcmsST::dbisPrecoTabelado;
  Currency pMVAST;
  Currency pRedBCST;
  Currency vBCST;
  Currency pICMSST;
  Currency vICMSST;
  std::string UFST;
  Currency pBCOp;
  Currency vBCSTRet;
  Currency vICMSSTRet;
  // It reads mdiTaxi from the start, so this field alone does not show that any tax was waived.
  TzdlMotivoDesoneracaoICMS motDesICMS = TzdlMotivoDesoneracaoICMS::mdiTaxi;
  Currency pCredSN;
  Currency vCredICMSSN;
  Currency vBCSTDest;
  Currency vICMSSTDest;
  Currency vICMSDeson;
  Currency vICMSOp;
  Currency pDif;
  Currency vICMSDif;
  // Three sets of base, rate and amount follow, for the plain, ST and STRet cases; they are
  // independent, so one can be filled without the others.
  Currency vBCFCP;
  Currency pFCP;
  Currency vFCP;
  Currency vBCFCPST;
  Currency pFCPST;
  Currency vFCPST;
  Currency vBCFCPSTRet;
  Currency pFCPSTRet;
  Currency vFCPSTRet;
  Currency pST;
  Currency pRedBCEfet;
  Currency vBCEfet;
  Currency pICMSEfet;
  Currency vICMSEfet;
  Currency vICMSSubstituto;
};

// Holds both ways of charging: a base and a percentage in vBC and pIPI, or a quantity and a unit
// amount in qUnid and vUnid, where 10 units at 0.50 give 5.00. The struct does not prevent both
// from being filled.
struct TIPI {
  std::string clEnq;
  std::string CNPJProd;
  std::string cSelo;
  int qSelo = 0;
  std::string cEnq;
  TzdlCstIpi CST = TzdlCstIpi::ipi00;
  Currency vBC;
  Currency qUnid;
  Currency vUnid;
  Currency pIPI;
  Currency vIPI;
};

// Import tax.
struct TII {
  Currency vBc;
  Currency vDespAdu;
  Currency vII;
  Currency vIOF;
};

struct TPIS {
  TzdlCstPis CST = TzdlCstPis::pis01;
  Currency vBC;
  Currency pPIS;
  Currency vPIS;
  Currency qBCProd;
  Currency vAliqProd;
};

// vBc and pPis are spelled unlike vBC and pPIS in TPIS, so code generic over both structs can't
// rely on the names.
struct TPISST {
  Currency vBc;
  Currency pPis;
  Currency qBCProd;
  Currency vAliqProd;
  Currency vPIS;
};

struct TCOFINS {
  TzdlCstCofins CST = TzdlCstCofins::cof01;
  Currency vBC;
  Currency pCOFINS;
  Currency vCOFINS;
  Currency vBCProd;
  Currency vAliqProd;
  Currency qBCProd;
};

struct TCOFINSST {
  Currency vBC;
  Currency pCOFINS;
  Currency qBCProd;
  Currency vAliqProd;
  Currency vCOFINS;
};

// Service tax.
struct TISSQN {
  Currency vBC;
  Currency vAliq;
  Currency vISSQN;
  int cMunFG = 0;
  std::string cListServ;
  TzdlISSQNcSitTrib cSitTrib = TzdlISSQNcSitTrib::ISSQNcSitTribVazio;
  Currency vDeducao;
  Currency vOutro;
  Currency vDescIncond;
  Currency vDescCond;
  TzdlindISSRet indISSRet = TzdlindISSRet::iirSim;
  Currency vISSRet;
  TzdlindISS indISS = TzdlindISS::iiExigivel;
  std::string cServico;
  int cMun = 0;
  int cPais = 0;
  std::string nProcesso;
  TzdlindIncentivo indIncentivo = TzdlindIncentivo::iiSim;
};

// ICMS of an interstate sale to a final consumer.
struct TICMSUFDest {
  Currency vBCUFDest;
  Currency vBCFCPUFDest;
  Currency pFCPUFDest;
  Currency pICMSUFDest;
  Currency pICMSInter;
  Currency pICMSInterPart;
  Currency vFCPUFDest;
  Currency vICMSUFDest;
  Currency vICMSUFRemet;
};

// All groups are present by value for every item, and no flag says which apply; PIS and PISST,
// like COFINS and COFINSST, are filled separately.
struct TImposto {
  Currency vTotTrib;
  TICMS ICMS;
  TIPI IPI;
  TII II;
  TPIS PIS;
  TPISST PISST;
  TCOFINS COFINS;
  TCOFINSST COFINSST;
  TISSQN ISSQN;
  TICMSUFDest ICMSUFDest;
};

}  // namespace orsel
