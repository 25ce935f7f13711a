// The tax sections of an item.

#include <algorithm>
#include <initializer_list>

#include "fiscal/ini/groups.h"
#include "foundation/numbers.h"

namespace orsel::ini {
namespace {

// Several taxes share these names. ValorBase wins over vBC on reading; groups whose member is
// spelled vBc change only the written name.
constexpr IniNames kBaseKeys = {"vBC", "ValorBase"};
constexpr IniNames kQuantityKeys = {"qBCProd", "Quantidade"};

// Used when writing, to tell that a group holds nothing worth a section. A single amount other
// than 0, negative ones included, makes it false.
bool AllZero(std::initializer_list<Currency> amounts) {
  return std::all_of(amounts.begin(), amounts.end(), [](Currency amount) { return amount == 0; });
}

void MapIcms(const IniSection& s, TICMS& icms) {
  // Without either code the section counts as absent and the group keeps its values. Writing has
  // no such test, so each item gets its ICMS section.
  if (s.Reading() && !s.Has("CST") && !s.Has("CSOSN")) return;
  s.Code({"orig", "Origem"}, icms.orig, OrigemMercadoriaToStr, StrToOrigemMercadoria, "0");
  // Both codes are mapped whichever one opened the section: with CSOSN alone, CST becomes 00. The
  // results of Code are ignored here, so an unknown code does not keep the other keys from being
  // read, unlike in IPI, PIS and COFINS.
  s.Code("CST", icms.CST, CSTIcmsToDistinctCode, StrToCSTIcms, "00");
  s.Code("CSOSN", icms.CSOSN, CSOSNIcmsToStr, StrToCSOSNIcms);
  s.Code({"modBC", "Modalidade"}, icms.modBC, DeterminacaoBaseIcmsToStr, StrToDeterminacaoBaseIcms, "0");
  s.Field({"pRedBC", "PercentualReducao"}, icms.pRedBC);
  s.Field(kBaseKeys, icms.vBC);
  s.Field({"pICMS", "Aliquota"}, icms.pICMS);
  s.Field({"vICMS", "Valor"}, icms.vICMS);
  s.Field({"vBCFCP", "ValorBaseFCP"}, icms.vBCFCP);
  s.Field({"pFCP", "PercentualFCP"}, icms.pFCP);
  s.Field({"vFCP", "ValorFCP"}, icms.vFCP);
  s.Code({"modBCST", "ModalidadeST"}, icms.modBCST, DeterminacaoBaseIcmsSTToStr, StrToDeterminacaoBaseIcmsST, "0");
  s.Field({"pMVAST", "PercentualMargemST"}, icms.pMVAST);
  s.Field({"pRedBCST", "PercentualReducaoST"}, icms.pRedBCST);
  s.Field({"vBCST", "ValorBaseST"}, icms.vBCST);
  s.Field({"pICMSST", "AliquotaST"}, icms.pICMSST);
  s.Field({"vICMSST", "ValorST"}, icms.vICMSST);
  s.Field({"vBCFCPST", "ValorBaseFCPST"}, icms.vBCFCPST);
  s.Field({"pFCPST", "PercentualFCPST"}, icms.pFCPST);
  s.Field({"vFCPST", "ValorFCPST"}, icms.vFCPST);
  s.Field("UFST", icms.UFST);
  s.Field("pBCOp", icms.pBCOp);
  s.Field("vBCSTRet", icms.vBCSTRet);
  s.Field("pST", icms.pST);
  s.Field("vICMSSTRet", icms.vICMSSTRet);
  s.Field({"vBCFCPSTRet", "ValorBaseFCPSTRes"}, icms.vBCFCPSTRet);
  s.Field({"pFCPSTRet", "PercentualFCPSTRet"}, icms.pFCPSTRet);
  s.Field({"vFCPSTRet", "ValorFCPSTRet"}, icms.vFCPSTRet);
  s.Code("motDesICMS", icms.motDesICMS, MotivoDesoneracaoICMSToStr, StrToMotivoDesoneracaoICMS);
  s.Field("pCredSN", icms.pCredSN);
  s.Field("vCredICMSSN", icms.vCredICMSSN);
  s.Field("vBCSTDest", icms.vBCSTDest);
  s.Field("vICMSSTDest", icms.vICMSSTDest);
  s.Field("vICMSDeson", icms.vICMSDeson);
  s.Field("vICMSOp", icms.vICMSOp);
  s.Field("pDif", icms.pDif);
  s.Field("vICMSDif", icms.vICMSDif);
  s.Field("pRedBCEfet", icms.pRedBCEfet);
  s.Field("vBCEfet", icms.vBCEfet);
  s.Field("pICMSEfet", icms.pICMSEfet);
  s.Field("vICMSEfet", icms.vICMSEfet);
  s.Field("vICMSSubstituto", icms.vICMSSubstituto);
}

void MapDestinationIcms(const IniSection& s, TICMSUFDest& icms) {
  // The base decides for the whole group. Its text is tested and not its amount, so vBCUFDest=0 is
  // read, while an absent key leaves the group alone. Writing puts out the group even when it is
  // all zeros.
  if (s.Reading() && !s.Has("vBCUFDest")) return;
  s.Field("vBCUFDest", icms.vBCUFDest);
  s.Field("vBCFCPUFDest", icms.vBCFCPUFDest);
  s.Field("pICMSUFDest", icms.pICMSUFDest);
  s.Field("pICMSInter", icms.pICMSInter);
  s.Field("pICMSInterPart", icms.pICMSInterPart);
  s.Field("vICMSUFDest", icms.vICMSUFDest);
  s.Field("vICMSUFRemet", icms.vICMSUFRemet);
  s.Field("pFCPUFDest", icms.pFCPUFDest);
  s.Field("vFCPUFDest", icms.vFCPUFDest);
}

// An IPI counts as untouched only if code, cEnq and the five amounts are all at these values. Code
// ipi00 with cEnq filled is therefore written, even with zero amounts.
bool IsUntouched(const TIPI& ipi) {
  return ipi.CST == TzdlCstIpi::ipi00 && ipi.cEnq.empty() &&
         AllZero({ipi.vBC, ipi.qUnid, ipi.vUnid, ipi.pIPI, ipi.vIPI});
}

void MapIpi(const IniSection& s, TIPI& ipi) {
  // The question differs by direction: reading asks whether the text has a code, writing whether
  // the model has anything to say.
  if (s.Reading() ? !s.Has("CST") : IsUntouched(ipi)) return;
  // An unknown code ends the group: CST then holds the member that the conversion chose, and the
  // other members keep their values. While writing, Code returns true, so this exit concerns
  // reading only.
  if (!s.Code("CST", ipi.CST, CstIpiToStr, StrToCstIpi)) return;
  s.Field({"cEnq", "CodigoEnquadramento"}, ipi.cEnq);
  s.Field({"clEnq", "ClasseEnquadramento"}, ipi.clEnq);
  s.Field({"CNPJProd", "CNPJProdutor"}, ipi.CNPJProd);
  s.Field({"cSelo", "CodigoSeloIPI"}, ipi.cSelo);
  s.Field({"qSelo", "QuantidadeSelos"}, ipi.qSelo);
  s.Field(kBaseKeys, ipi.vBC);
  s.Field({"qUnid", "Quantidade"}, ipi.qUnid);
  s.Field({"vUnid", "ValorUnidade"}, ipi.vUnid);
  s.Field({"pIPI", "Aliquota"}, ipi.pIPI);
  s.Field({"vIPI", "Valor"}, ipi.vIPI);
}

void MapImportTax(const IniSection& s, TII& ii) {
  // Reading needs only some text for the base, so ValorBase=0 still brings in the other three.
  // Writing drops the section only if all four amounts are 0.
  if (s.Reading() ? !s.Has(kBaseKeys) : AllZero({ii.vBc, ii.vDespAdu, ii.vII, ii.vIOF})) return;
  s.Field(kBaseKeys.WrittenAs("vBc"), ii.vBc);
  s.Field({"vDespAdu", "ValorDespAduaneiras"}, ii.vDespAdu);
  s.Field({"vII", "ValorII"}, ii.vII);
  s.Field({"vIOF", "ValorIOF"}, ii.vIOF);
}

// The keys that go with a PIS or COFINS situation. Reading takes them all.
struct ContributionKeys {
  // The base and the percentage.
  bool byRate;
  // The quantity and the amount per unit.
  bool byQuantity;
};

ContributionKeys KeysOfSituation(const IniSection& s, std::string_view cst) {
  // The codes are compared as text, which orders them correctly as long as they have two digits.
  // When writing, 01 and 02 take the rate, 03 the quantity, 49 and above both, and a code such as
  // 04 neither.
  const bool all = s.Reading() || cst >= "49";
  return {.byRate = all || cst == "01" || cst == "02", .byQuantity = all || cst == "03"};
}

void MapPis(const IniSection& s, TPIS& pis) {
  if (s.Reading() && !s.Has("CST")) return;
  // As with IPI, an unknown code stops the reading here, with CST already changed.
  if (!s.Code("CST", pis.CST, CstPisToStr, StrToCstPis)) return;
  const auto [byRate, byQuantity] = KeysOfSituation(s, CstPisToStr(pis.CST));
  if (byRate) s.Field(kBaseKeys, pis.vBC);
  if (byRate) s.Field({"pPIS", "Aliquota"}, pis.pPIS);
  if (byQuantity) s.Field(kQuantityKeys, pis.qBCProd);
  if (byQuantity) s.Field({"vAliqProd", "ValorAliquota"}, pis.vAliqProd);
  // The value goes with either way of calculating. For code 04 neither applies, so the written
  // section holds CST alone.
  if (byRate || byQuantity) s.Field({"vPIS", "Valor"}, pis.vPIS);
}

// Follows the same steps as MapPis, including the choice of keys by code; a change to one usually
// concerns the other.
void MapCofins(const IniSection& s, TCOFINS& cofins) {
  if (s.Reading() && !s.Has("CST")) return;
  if (!s.Code("CST", cofins.CST, CstCofinsToStr, StrToCstCofins)) return;
  const auto [byRate, byQuantity] = KeysOfSituation(s, CstCofinsToStr(cofins.CST));
  if (byRate) s.Field(kBaseKeys, cofins.vBC);
  if (byRate) s.Field({"pCOFINS", "Aliquota"}, cofins.pCOFINS);
  if (byQuantity) s.Field(kQuantityKeys, cofins.qBCProd);
  if (byQuantity) s.Field({"vAliqProd", "ValorAliquota"}, cofins.vAliqProd);
  if (byRate || byQuantity) s.Field({"vCOFINS", "Valor"}, cofins.vCOFINS);
}

// Base and quantity are judged as one text, which spells the end mark when both keys are absent.
bool HoldsSubstitution(const IniSection& s) {
  // The fallbacks F and IM join to FIM only if both keys are absent. With ValorBase=100 and no
  // Quantidade the text is 100IM, which counts as filled.
  std::string text = std::string(s.Text("ValorBase", "F")).append(s.Text("Quantidade", "IM"));
  // The short names are consulted only if the long pair gave the end mark, and the same trick
  // applies to them. Absent keys throughout leave FIM, so the group is skipped.
  if (text == kIniEndMark) text.assign(s.Text("vBC", "F")).append(s.Text("qBCProd", "IM"));
  return !text.empty() && text != kIniEndMark;
}

void MapPisSubstitution(const IniSection& s, TPISST& st) {
  // A section that does not hold a substitution leaves the group untouched. On writing, any one of
  // the five amounts is enough to put it out.
  if (s.Reading() ? !HoldsSubstitution(s) : AllZero({st.vBc, st.pPis, st.qBCProd, st.vAliqProd, st.vPIS})) return;
  s.Field(kBaseKeys.WrittenAs("vBc"), st.vBc);
  s.Field({"pPis", "AliquotaPerc"}, st.pPis);
  s.Field(kQuantityKeys, st.qBCProd);
  s.Field({"vAliqProd", "AliquotaValor"}, st.vAliqProd);
  s.Field({"vPIS", "ValorPISST"}, st.vPIS);
}

void MapCofinsSubstitution(const IniSection& s, TCOFINSST& st) {
  // The same test as for PIS serves here, since both groups use the same names for base and
  // quantity.
  if (s.Reading() ? !HoldsSubstitution(s) : AllZero({st.vBC, st.pCOFINS, st.qBCProd, st.vAliqProd, st.vCOFINS})) return;
  s.Field(kBaseKeys, st.vBC);
  s.Field({"pCOFINS", "AliquotaPerc"}, st.pCOFINS);
  s.Field(kQuantityKeys, st.qBCProd);
  s.Field({"vAliqProd", "AliquotaValor"}, st.vAliqProd);
  s.Field({"vCOFINS", "ValorCOFINSST"}, st.vCOFINS);
}

// A base of 0 means no service, so that a template filled with zeros can keep the section.
void MapServiceTax(const IniSection& s, TISSQN& iss) {
  // Unlike the other groups, this one judges the amount itself. Text that is no number counts as
  // 0, so both ValorBase=0 and ValorBase=abc skip the section, before the strict integer below
  // could raise an error.
  if (s.Reading() ? TextToFloatOr(s.Text(kBaseKeys), 0) <= 0 : iss.vBC <= 0) return;
  s.Field(kBaseKeys, iss.vBC);
  s.Field({"vAliq", "Aliquota"}, iss.vAliq);
  s.Field({"vISSQN", "ValorISSQN"}, iss.vISSQN);
  // Raises for unreadable text instead of falling back to 0. The members mapped above have already
  // been assigned by then.
  s.StrictInteger({"cMunFG", "MunicipioFatoGerador"}, iss.cMunFG);
  s.Field({"cListServ", "CodigoServico"}, iss.cListServ);
  s.Code("cSitTrib", iss.cSitTrib, ISSQNcSitTribToStr, StrToISSQNcSitTrib);
  s.Field({"vDeducao", "ValorDeducao"}, iss.vDeducao);
  s.Field({"vOutro", "ValorOutro"}, iss.vOutro);
  s.Field({"vDescIncond", "ValorDescontoIncondicional"}, iss.vDescIncond);
  s.Field({"vDescCond", "vDescontoCondicional"}, iss.vDescCond);
  s.Field({"vISSRet", "ValorISSRetido"}, iss.vISSRet);
  s.Code("indISS", iss.indISS, IndISSToStr, StrToIndISS);
  s.Field("cServico", iss.cServico);
  s.Field("cMun", iss.cMun);
  // An absent cPais means Brazil, not 0.
  s.Field("cPais", iss.cPais, kBrazilCountryCode);
  s.Field("nProcesso", iss.nProcesso);
  s.Code("indIncentivo", iss.indIncentivo, IndIncentivoToStr, StrToIndIncentivo);
}

}  // namespace

// Each section is opened with the numbers of the item, so item 002 finds its taxes in [PISST002]
// or [ISSQN002]. The groups decide for themselves whether they are present, and an item may carry
// any mix of them. The vTotTrib of the same object is not mapped here but with the product's keys.
void MapItemTaxes(const IniSection& item, TImposto& imposto) {
  MapIcms(item.Open("ICMS"), imposto.ICMS);
  MapDestinationIcms(item.Open("ICMSUFDEST"), imposto.ICMSUFDest);
  MapIpi(item.Open("IPI"), imposto.IPI);
  MapImportTax(item.Open("II"), imposto.II);
  MapPis(item.Open("PIS"), imposto.PIS);
  MapPisSubstitution(item.Open("PISST"), imposto.PISST);
  MapCofins(item.Open("COFINS"), imposto.COFINS);
  MapCofinsSubstitution(item.Open("COFINSST"), imposto.COFINSST);
  MapServiceTax(item.Open("ISSQN"), imposto.ISSQN);
}

}  // namespace orsel::ini
