// The group total. The sums are the caller's: none is computed here.
#include "document/writer/fields.h"
#include "document/writer/groups.h"

namespace orsel::writer {
namespace {

// Writes the totals of goods and ICMS. Unlike the two groups after it, this one has no test for
// empty data: a document whose amounts are all zero still gets it, with its required fields.
void WriteICMSTot(const Context& context, const TICMSTot& sum) {
  constexpr std::string_view kDescICMS = "Valor do ICMS";
  TGerador& out = context.out;
  // The 4.00 fields are tested one by one instead of in a single block, because each has its place
  // between older fields: vFCP goes before vBCST, the two ST amounts after vST, and vIPIDevol
  // after vIPI.
  const bool from400 = context.From(4.00);
  Group group(out, "ICMSTot", "W02");
  out.wCampo(Amount("W03", "vBC", kRequired, kDescVBC), sum.vBC);
  out.wCampo(Amount("W04", "vICMS", kRequired, kDescICMS), sum.vICMS);
  // From 3.10 on the exempted ICMS is required even when it is zero, while the three amounts of
  // the interstate share are optional. The block also applies to 4.00, which comes later.
  if (context.From(3.10)) {
    out.wCampo(Amount("W04a", "vICMSDeson", kRequired, "Valor do ICMS Desoneração"), sum.vICMSDeson);
    out.wCampo(Amount("W04c", "vFCPUFDest", kOptional, kDescICMS), sum.vFCPUFDest);
    out.wCampo(Amount("W04e", "vICMSUFDest", kOptional, kDescICMS), sum.vICMSUFDest);
    out.wCampo(Amount("W04g", "vICMSUFRemet", kOptional, kDescICMS), sum.vICMSUFRemet);
  }
  if (from400) out.wCampo(Amount("W04h", "vFCP", kRequired, kDescFCP), sum.vFCP);
  out.wCampo(Amount("W05", "vBCST", kRequired, "Valor da BC do ICMS ST"), sum.vBCST);
  out.wCampo(Amount("W06", "vST", kRequired, "Valor TOTAL Icms substituição Tributária"), sum.vST);
  if (from400) out.wCampo(Amount("W06a", "vFCPST", kRequired, kDescFCPST), sum.vFCPST);
  if (from400) out.wCampo(Amount("W06b", "vFCPSTRet", kRequired, kDescFCPST), sum.vFCPSTRet);
  out.wCampo(Amount("W07", "vProd", kRequired, "Valor Total Bruto dos Produtos ou Serviços"), sum.vProd);
  out.wCampo(Amount("W08", "vFrete", kRequired, "Valor Total do Frete"), sum.vFrete);
  out.wCampo(Amount("W09", "vSeg", kRequired, "Valor Total do Seguro"), sum.vSeg);
  out.wCampo(Amount("W10", "vDesc", kRequired, "Valor do desconto"), sum.vDesc);
  out.wCampo(Amount("W11", "vII", kRequired, "Valor do Imposto de Importação"), sum.vII);
  out.wCampo(Amount("W12", "vIPI", kRequired, "Valor do Imposto sobre Produtos Industrializados"), sum.vIPI);
  if (from400) out.wCampo(Amount("W12a", "vIPIDevol", kRequired, "Valor do IPI Devolvido"), sum.vIPIDevol);
  out.wCampo(Amount("W13", "vPIS", kRequired, "Valor do PIS"), sum.vPIS);
  out.wCampo(Amount("W14", "vCOFINS", kRequired, "Valor do COFINS"), sum.vCOFINS);
  out.wCampo(Amount("W15", "vOutro", kRequired, "Outras Despesas Acessórias"), sum.vOutro);
  out.wCampo(Amount("W16", "vNF", kRequired, "Valor Total do DF-e"), sum.vNF);
  // The approximate tax burden is informative and therefore optional, unlike vNF before it.
  out.wCampo(Amount("W16a", "vTotTrib", kOptional, "Valor Aproximado Total de Tributos"), sum.vTotTrib);
}

// Writes the totals of services, which only some documents have. The first five amounts are common
// to the layouts, and the rest was added with 3.10.
void WriteISSQNtot(const Context& context, const TISSQNtot& sum) {
  // One positive amount among these five opens the group. The deductions, discounts and withheld
  // ISS further down are not part of the test, so they cannot open it by themselves.
  if (!AnyPositive(sum.vServ, sum.vBC, sum.vISS, sum.vPIS, sum.vCOFINS)) return;
  TGerador& out = context.out;
  Group group(out, "ISSQNtot", "W17");
  out.wCampo(Amount("W18", "vServ", kOptional, kDescVServ), sum.vServ);
  out.wCampo(Amount("W19", "vBC", kOptional, kDescVBC), sum.vBC);
  out.wCampo(Amount("W20", "vISS", kOptional, "Valor do Imposto sobre Serviço"), sum.vISS);
  out.wCampo(Amount("W21", "vPIS", kOptional, "Valor do PIS"), sum.vPIS);
  out.wCampo(Amount("W22", "vCOFINS", kOptional, "Valor do COFINS"), sum.vCOFINS);
  // Layouts before 3.10 end with vCOFINS. The group is already open at this point and its lifetime
  // ends with the function, so returning here is enough.
  if (context.Before(3.10)) return;
  // This date is the only required field of the group, so the caller has to supply it from 3.10 on
  // whenever there are service totals.
  out.wCampo(Date("W22a", "dCompet", kRequired, "Data da Prestação do Serviço"), sum.dCompet);
  out.wCampo(Amount("W22b", "vDeducao", kOptional, "Valor da Dedução"), sum.vDeducao);
  out.wCampo(Amount("W22c", "vOutro", kOptional, "Valor Outras Deduções"), sum.vOutro);
  out.wCampo(Amount("W22d", "vDescIncond", kOptional, "Valor Desconto Incondicionado"), sum.vDescIncond);
  out.wCampo(Amount("W22e", "vDescCond", kOptional, "Valor Desconto Condicionado"), sum.vDescCond);
  out.wCampo(Amount("W22f", "vISSRet", kOptional, "Valor Retenção ISS"), sum.vISSRet);
  // RTISSNenhum stands for no special regime. The element is then left out instead of being
  // written with a code for none.
  if (sum.cRegTrib != TzdlRegTribISSQN::RTISSNenhum) {
    out.wCampo({tcStr, "W22g", "cRegTrib", 1, 1, kOptional, "Código do Regime Especial de Tributação"},
               RegTribISSQNToStr(sum.cRegTrib));
  }
}

// Writes the federal taxes and the social security withheld at source, with their bases where the
// layout has one.
void WriteRetTrib(TGerador& out, const TretTrib& sum) {
  // The test covers the same seven amounts that are written below. As all of them are optional,
  // opening the group without it could leave retTrib with no content. A new amount has to be added
  // in both places.
  if (!AnyPositive(sum.vRetPIS, sum.vRetCOFINS, sum.vRetCSLL, sum.vBCIRRF, sum.vIRRF, sum.vBCRetPrev, sum.vRetPrev)) {
    return;
  }
  Group group(out, "retTrib", "W23");
  out.wCampo(Amount("W24", "vRetPIS", kOptional, "Valor Retido do PIS"), sum.vRetPIS);
  out.wCampo(Amount("W25", "vRetCOFINS", kOptional, "Valor Retido do COFINS"), sum.vRetCOFINS);
  out.wCampo(Amount("W26", "vRetCSLL", kOptional, "Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO"),
             sum.vRetCSLL);
  out.wCampo(Amount("W27", "vBCIRRF", kOptional, "Base de Cálculo do IRRF"), sum.vBCIRRF);
  out.wCampo(Amount("W28", "vIRRF", kOptional, "Valor do Imposto de Renda Retido na Fonte"), sum.vIRRF);
  out.wCampo(Amount("W29", "vBCRetPrev", kOptional, "Base de Cálculo da Retenção da Previdência Social"),
             sum.vBCRetPrev);
  out.wCampo(Amount("W30", "vRetPrev", kOptional, "Valor da Retenção da Previdência Social"), sum.vRetPrev);
}

}  // namespace

// Writes the three blocks of totals in the order of the layout. Since WriteICMSTot writes its
// group without a condition, total is never empty; the other two decide from their own amounts
// whether they appear.
void WriteTotal(const Context& context, const TTotal& total) {
  Group group(context.out, "total", "W01");
  WriteICMSTot(context, total.ICMSTot);
  WriteISSQNtot(context, total.ISSQNtot);
  WriteRetTrib(context.out, total.retTrib);
}

}  // namespace orsel::writer
