// One NF-e or NFC-e in memory: a tree of plain structs that mirrors the groups of the national layout.
//
// The model holds values and checks nothing; the writer applies the layout's rules. Fields start zero, empty or at the
// first member of their enumeration unless they say otherwise, and a group left that way is absent. Copies are deep. A
// reference to a list's item stays valid while other items are appended.
#pragma once

#include <string>

#include "document/model/closing_groups.h"
#include "document/model/identification.h"
#include "document/model/parties.h"
#include "document/model/payment.h"
#include "document/model/proc_nfe.h"
#include "document/model/product.h"
#include "document/model/signature.h"
#include "document/model/taxes.h"
#include "document/model/totals.h"
#include "document/model/transport.h"
#include "platform/bytes.h"

namespace orsel {

class TInfNFe {
 public:
  std::string ID;  // "NFe" and the access key, once the writer has run

  // The layout version; 2.00 until a positive one is set.
  double Versao() const { return FVersao > 0 ? FVersao : 2.0; }
  void SetVersao(double versao) { FVersao = versao; }
  // The whole attribute: versao="4.00"
  std::string VersaoStr() const;

 private:
  double FVersao = 0;
};

struct TinfNFeSupl {
  std::string qrCode;
  std::string urlChave;
};

// One item.
struct TDetCollectionItem {
  TProd Prod;
  TImposto Imposto;
  Currency pDevol;  // with vIPIDevol, the group impostoDevol
  Currency vIPIDevol;
  std::string infAdProd;
};
using TDetCollection = OwningList<TDetCollectionItem>;

struct TNFe {
  TInfNFe infNFe;
  TIde Ide;
  TEmit Emit;
  TAvulsa Avulsa;
  TDest Dest;
  TRetirada Retirada;
  TEntrega Entrega;
  TDetCollection Det;
  TTotal Total;
  TTransp Transp;
  TCobr Cobr;
  TpagCollection pag;
  TInfAdic InfAdic;
  TExporta exporta;
  TCompra compra;
  TCana cana;
  TSignature signature;
  TProcNFe procNFe;
  TautXMLCollection autXML;
  TinfNFeSupl infNFeSupl;
  TinfRespTec infRespTec;

  // Reads an invoice's XML, in UTF-8 or else in ANSI, as TNFeR does.
  void SetXMLString(BytesView xml);
};

}  // namespace orsel
