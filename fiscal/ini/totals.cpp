// The totals and the withheld taxes.

#include "fiscal/ini/groups.h"

namespace orsel::ini {
namespace {

void MapGoodsTotals(const IniSection& s, TICMSTot& sum) {
  s.Field({"vBC", "BaseICMS"}, sum.vBC);
  s.Field({"vICMS", "ValorICMS"}, sum.vICMS);
  s.Field("vICMSDeson", sum.vICMSDeson);
  s.Field({"vFCP", "ValorFCP"}, sum.vFCP);
  s.Field("vICMSUFDest", sum.vICMSUFDest);
  s.Field("vICMSUFRemet", sum.vICMSUFRemet);
  s.Field("vFCPUFDest", sum.vFCPUFDest);
  s.Field({"vBCST", "BaseICMSSubstituicao"}, sum.vBCST);
  s.Field({"vST", "ValorICMSSubstituicao"}, sum.vST);
  s.Field({"vFCPST", "ValorFCPST"}, sum.vFCPST);
  s.Field({"vFCPSTRet", "ValorFCPSTRet"}, sum.vFCPSTRet);
  s.Field({"vProd", "ValorProduto"}, sum.vProd);
  s.Field({"vFrete", "ValorFrete"}, sum.vFrete);
  s.Field({"vSeg", "ValorSeguro"}, sum.vSeg);
  s.Field({"vDesc", "ValorDesconto"}, sum.vDesc);
  s.Field({"vII", "ValorII"}, sum.vII);
  s.Field({"vIPI", "ValorIPI"}, sum.vIPI);
  s.Field({"vIPIDevol", "ValorIPIDevol"}, sum.vIPIDevol);
  s.Field({"vPIS", "ValorPIS"}, sum.vPIS);
  s.Field({"vCOFINS", "ValorCOFINS"}, sum.vCOFINS);
  s.Field({"vOutro", "ValorOutrasDespesas"}, sum.vOutro);
  s.Field({"vNF", "ValorNota"}, sum.vNF);
  s.Field("vTotTrib", sum.vTotTrib);
}

// The descriptive names of these totals stand in the section of the goods.
void MapServiceTotals(const IniSection& s, const IniSection& goods, TISSQNtot& sum) {
  const auto field = [&](const char* key, const char* keyAmongGoods, Currency& value) {
    s.Field(key, value);
    value = goods.Amount(keyAmongGoods, value);
  };
  field("vServ", "ValorServicos", sum.vServ);
  field("vBC", "ValorBaseISS", sum.vBC);
  field("vISS", "ValorISSQN", sum.vISS);
  field("vPIS", "ValorPISISS", sum.vPIS);
  field("vCOFINS", "ValorCONFINSISS", sum.vCOFINS);
  s.Field("dCompet", sum.dCompet);
  s.Field("vDeducao", sum.vDeducao);
  s.Field("vOutro", sum.vOutro);
  s.Field("vDescIncond", sum.vDescIncond);
  s.Field("vDescCond", sum.vDescCond);
  s.Field("vISSRet", sum.vISSRet);
  s.Code("cRegTrib", sum.cRegTrib, RegTribISSQNToStr, StrToRegTribISSQN, "1");
}

void MapWithheldTaxes(const IniSection& s, TretTrib& withheld) {
  s.Field("vRetPIS", withheld.vRetPIS);
  s.Field("vRetCOFINS", withheld.vRetCOFINS);
  s.Field("vRetCSLL", withheld.vRetCSLL);
  s.Field("vBCIRRF", withheld.vBCIRRF);
  s.Field("vIRRF", withheld.vIRRF);
  s.Field("vBCRetPrev", withheld.vBCRetPrev);
  s.Field("vRetPrev", withheld.vRetPrev);
}

}  // namespace

void MapTotals(const IniSection& root, TTotal& total) {
  const IniSection goods = root.Open("Total");
  MapGoodsTotals(goods, total.ICMSTot);
  MapServiceTotals(root.Open("ISSQNtot"), goods, total.ISSQNtot);
  MapWithheldTaxes(root.Open("retTrib"), total.retTrib);
}

}  // namespace orsel::ini
