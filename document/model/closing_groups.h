// Additional information, export, purchase and sugar cane. The conventions of the model are in nfe.h.
#pragma once

#include <string>

#include "document/codes/invoice_codes.h"
#include "foundation/currency.h"
#include "foundation/owning_list.h"

namespace orsel {

// A note of the taxpayer (obsCont) or of the tax office (obsFisco).
struct Observation {
  std::string xCampo;
  std::string xTexto;
};
using TobsContCollectionItem = Observation;
using TobsContCollection = OwningList<Observation>;
using TobsFiscoCollectionItem = Observation;
using TobsFiscoCollection = OwningList<Observation>;

// A referenced legal or administrative process.
struct TprocRefCollectionItem {
  std::string nProc;
  TzdlIndicadorProcesso indProc = TzdlIndicadorProcesso::ipSEFAZ;
};
using TprocRefCollection = OwningList<TprocRefCollectionItem>;

struct TInfAdic {
  std::string infAdFisco;
  std::string infCpl;
  TobsContCollection obsCont;
  TobsFiscoCollection obsFisco;
  TprocRefCollection procRef;
};

struct TExporta {
  std::string UFembarq;
  std::string xLocEmbarq;
  std::string UFSaidaPais;
  std::string xLocExporta;
  std::string xLocDespacho;
};

struct TCompra {
  std::string xNEmp;
  std::string xPed;
  std::string xCont;
};

// A day's supply of sugar cane.
struct TForDiaCollectionItem {
  int dia = 0;
  Currency qtde;
};
using TForDiaCollection = OwningList<TForDiaCollectionItem>;

struct TDeducCollectionItem {
  std::string xDed;
  Currency vDed;
};
using TDeducCollection = OwningList<TDeducCollectionItem>;

struct TCana {
  std::string safra;
  std::string ref;
  TForDiaCollection fordia;
  double qTotMes = 0;
  double qTotAnt = 0;
  double qTotGer = 0;
  TDeducCollection deduc;
  Currency vFor;
  Currency vTotDed;
  Currency vLiqFor;
};

}  // namespace orsel
