// Billing and payments. The conventions of the model are in nfe.h.
#pragma once

#include <string>

#include "document/codes/payment_codes.h"
#include "foundation/currency.h"
#include "foundation/date_time.h"
#include "foundation/owning_list.h"

namespace orsel {

struct TFat {
  std::string nFat;
  Currency vOrig;
  Currency vDesc;
  Currency vLiq;
};

// An instalment.
struct TDupCollectionItem {
  std::string nDup;
  DateTime dVenc;
  Currency vDup;
};
using TDupCollection = OwningList<TDupCollectionItem>;

struct TCobr {
  TFat Fat;
  TDupCollection Dup;
};

struct TpagCollectionItem {
  TzdlFormaPagamento tPag = TzdlFormaPagamento::fpDinheiro;
  Currency vPag;
  TtpIntegra tpIntegra = TtpIntegra::tiNaoInformado;
  std::string CNPJ;
  TzdlBandeiraCartao tBand = TzdlBandeiraCartao::bcVisa;
  std::string cAut;
  TzdlIndicadorPagamento indPag = TzdlIndicadorPagamento::ipNenhum;
};

struct TpagCollection : OwningList<TpagCollectionItem> {
  Currency vTroco;  // the change; Clear leaves it
};

}  // namespace orsel
