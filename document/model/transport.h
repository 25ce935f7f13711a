// How the goods travel. The conventions of the model are in nfe.h.
#pragma once

#include <string>

#include "document/codes/invoice_codes.h"
#include "foundation/currency.h"
#include "foundation/owning_list.h"

namespace orsel {

// The carrier.
struct TTransporta {
  std::string CNPJCPF;
  std::string xNome;
  std::string IE;
  std::string xEnder;
  std::string xMun;
  std::string UF;
};

// ICMS withheld on the transport.
struct TretTransp {
  Currency vServ;
  Currency vBCRet;
  Currency pICMSRet;
  Currency vICMSRet;
  std::string CFOP;
  int cMunFG = 0;
};

// A vehicle or a trailer.
struct TveicTransp {
  std::string placa;
  std::string UF;
  std::string RNTC;
};
using TreboqueCollectionItem = TveicTransp;
using TreboqueCollection = OwningList<TreboqueCollectionItem>;

// A seal.
struct TLacresCollectionItem {
  std::string nLacre;
};
using TLacresCollection = OwningList<TLacresCollectionItem>;

struct TVolCollectionItem {
  int qVol = 0;
  std::string esp;
  std::string marca;
  std::string nVol;
  Currency pesoL;
  Currency pesoB;
  TLacresCollection Lacres;
};
using TVolCollection = OwningList<TVolCollectionItem>;

struct TTransp {
  TzdlModalidadeFrete modFrete = TzdlModalidadeFrete::mfContaEmitente;
  TTransporta Transporta;
  TretTransp retTransp;
  TveicTransp veicTransp;
  TVolCollection Vol;
  TreboqueCollection Reboque;
  std::string vagao;
  std::string balsa;
};

}  // namespace orsel
