// The identification of an invoice and the documents it refers to. The conventions of the model are in nfe.h.
#pragma once

#include <string>

#include "document/codes/invoice_codes.h"
#include "document/codes/payment_codes.h"
#include "foundation/date_time.h"
#include "foundation/owning_list.h"

namespace orsel {

// A paper invoice.
struct TRefNF {
  int cUF = 0;
  std::string AAMM;
  std::string CNPJ;
  int modelo = 0;
  int serie = 0;
  int nNF = 0;
};

// A rural producer's invoice.
struct TRefNFP {
  int cUF = 0;
  std::string AAMM;
  std::string CNPJCPF;
  std::string IE;
  std::string modelo;
  int serie = 0;
  int nNF = 0;
};

// A fiscal printer's coupon.
struct TRefECF {
  TzdlECFModRef modelo = TzdlECFModRef::ECFModRefVazio;
  std::string nECF;
  std::string nCOO;
};

// One referenced document; its kind is whichever member is filled.
struct TNFrefCollectionItem {
  std::string refNFe;
  std::string refCTe;
  TRefNF RefNF;
  TRefECF RefECF;
  TRefNFP RefNFP;
};
using TNFrefCollection = OwningList<TNFrefCollectionItem>;

// The values of Ide.modelo.
inline constexpr int kModelNFe = 55;
inline constexpr int kModelNFCe = 65;

// Ide.cNF asks for a random numeric code with 0 or -1, so a code that really is zero is held as this value.
inline constexpr int kZeroNumericCode = -2;

struct TIde {
  int cUF = 0;
  int cNF = 0;  // the writer stores the code of the key it built
  std::string natOp;
  TzdlIndicadorPagamento indPag = TzdlIndicadorPagamento::ipVista;
  int modelo = 0;  // 55 NF-e, 65 NFC-e
  int serie = 0;
  int nNF = 0;
  DateTime dEmi;     // date and time
  DateTime dSaiEnt;  // date and time
  DateTime hSaiEnt;  // only before layout 3.00
  TzdlTipoNFe tpNF = TzdlTipoNFe::tnEntrada;
  TzdlDestinoOperacao idDest = TzdlDestinoOperacao::doInterna;
  int cMunFG = 0;
  TNFrefCollection NFref;
  TzdlTipoImpressao tpImp = TzdlTipoImpressao::tiSemGeracao;
  TzdlTipoEmissao tpEmis = TzdlTipoEmissao::teNormal;
  int cDV = 0;  // set by the writer
  TzdlTipoAmbiente tpAmb = TzdlTipoAmbiente::taProducao;
  TzdlFinalidadeNFe finNFe = TzdlFinalidadeNFe::fnNormal;
  TzdlConsumidorFinal indFinal = TzdlConsumidorFinal::cfNao;
  TzdlPresencaComprador indPres = TzdlPresencaComprador::pcNao;
  TzdlProcessoEmissao procEmi = TzdlProcessoEmissao::peAplicativoContribuinte;
  std::string verProc;
  DateTime dhCont;
  std::string xJust;
};

}  // namespace orsel
