// The totals of an invoice, which the caller sums. The conventions of the model are in nfe.h.
#pragma once

#include "document/codes/tax_codes.h"
#include "foundation/currency.h"
#include "foundation/date_time.h"

namespace orsel {

// Plain storage: changing an item leaves these amounts as they were until the caller sums again.
struct TICMSTot {
  Currency vBC;
  Currency vICMS;
  Currency vICMSDeson;
  Currency vFCPUFDest;
  Currency vICMSUFDest;
  Currency vICMSUFRemet;
  Currency vFCP;
  Currency vBCST;
  Currency vST;
  Currency vFCPST;
  Currency vFCPSTRet;
  Currency vProd;
  Currency vFrete;
  Currency vSeg;
  Currency vDesc;
  Currency vII;
  Currency vIPI;
  Currency vIPIDevol;
  Currency vPIS;
  Currency vCOFINS;
  Currency vOutro;
  Currency vNF;
  Currency vTotTrib;
};

struct TISSQNtot {
  Currency vServ;
  Currency vBC;
  Currency vISS;
  // Kept apart from the vPIS and vCOFINS of TICMSTot, which a change here does not touch.
  Currency vPIS;
  Currency vCOFINS;
  DateTime dCompet;
  Currency vDeducao;
  Currency vOutro;
  Currency vDescIncond;
  Currency vDescCond;
  Currency vISSRet;
  // ReadISSQNtot skips this field below version 3, so an invoice read from such a document into a
  // new model shows this default although the text never gave it.
  TzdlRegTribISSQN cRegTrib = TzdlRegTribISSQN::RTISSMicroempresaMunicipal;
};

// Withheld taxes.
struct TretTrib {
  Currency vRetPIS;
  Currency vRetCOFINS;
  Currency vRetCSLL;
  Currency vBCIRRF;
  Currency vIRRF;
  Currency vBCRetPrev;
  Currency vRetPrev;
};

struct TTotal {
  TICMSTot ICMSTot;
  TISSQNtot ISSQNtot;
  TretTrib retTrib;
};

}  // namespace orsel
