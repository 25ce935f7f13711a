// The bill, its instalments and the payments.

#include "fiscal/ini/groups.h"

namespace orsel::ini {
namespace {

constexpr IniNames kInstalmentNumberKeys = {"nDup", "Numero"};
constexpr IniNames kInstalmentAmountKeys = {"vDup", "Valor"};

void MapBill(const IniSection& s, TFat& fat) {
  s.Field({"nFat", "Numero"}, fat.nFat);
  s.Field({"vOrig", "ValorOriginal"}, fat.vOrig);
  s.Field({"vDesc", "ValorDesconto"}, fat.vDesc);
  s.Field({"vLiq", "ValorLiquido"}, fat.vLiq);
}

// Below layout 4.00 an instalment needs no number.
bool HoldsInstalment(const IniSection& s) {
  return s.Text(kInstalmentNumberKeys).empty() ? s.Amount(kInstalmentAmountKeys) > 0 : s.Has(kInstalmentNumberKeys);
}

void MapInstalment(const IniSection& s, TDupCollectionItem& dup) {
  s.Field(kInstalmentNumberKeys, dup.nDup);
  s.Date({"dVenc", "DataVencimento"}, dup.dVenc);
  s.Field(kInstalmentAmountKeys, dup.vDup);
}

}  // namespace

void MapBilling(const IniSection& root, TCobr& cobr) {
  MapBill(root.Open({"Fatura", "fat"}), cobr.Fat);
  root.List({"Duplicata", "dup"}, cobr.Dup, HoldsInstalment, MapInstalment);
}

void MapPayments(const IniSection& root, TpagCollection& payments) {
  root.List("pag", payments, WhileHas("tPag"), [&payments](const IniSection& s, TpagCollectionItem& pag) {
    s.Code("tPag", pag.tPag, FormaPagamentoToStr, StrToFormaPagamento);
    s.Field("vPag", pag.vPag);
    s.Code("indPag", pag.indPag, IndicadorPagamentoToStr, StrToIndicadorPagamento, "0");
    s.Code("tpIntegra", pag.tpIntegra, TpIntegraToStr, StrToTpIntegra);
    s.Field("CNPJ", pag.CNPJ);
    s.Code("tBand", pag.tBand, BandeiraCartaoToStr, StrToBandeiraCartao, "99");
    s.Field("cAut", pag.cAut);
    // The invoice has one change: any payment may give it, and the last one is written with it.
    if (s.Reading() || s.Number() == payments.Count()) s.Field("vTroco", payments.vTroco, payments.vTroco);
  });
}

}  // namespace orsel::ini
