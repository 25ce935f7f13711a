// The totals against the items, and the payments against the total.
#include <algorithm>

#include "fiscal/rules/rule_groups.h"

namespace orsel::rules {
namespace {

using enum TzdlFinalidadeNFe;

// The totals as the items give them, vNF included.
TICMSTot SumItems(const TNFe& nfe) {
  // The result has the same type as the declared totals, so CheckTotals can compare the two field
  // by field.
  TICMSTot sum;
  // Service items normally stay out of vProd, so their ISSQN base is gathered apart and enters vNF
  // only.
  Currency services;
  bool directBilling = false;
  for (const TDetCollectionItem& item : nfe.Det) {
    const TProd& prod = item.Prod;
    const TImposto& imposto = item.Imposto;
    // This test stands before the IndTot filter, so an item that does not count in the totals can
    // still mark the whole invoice as direct billing.
    if (prod.veicProd.tpOP == TzdlTipoOperacao::toFaturamentoDireto) directBilling = true;
    // A skipped item adds nothing to the sums, neither its price nor its taxes.
    if (prod.IndTot != TzdlIndicadorTotal::itSomaTotalNFe) continue;

    // A service item is left out of vProd except on an adjustment. Goods of 100.00 and a service
    // of 50.00 with an equal ISSQN.vBC give vProd 100.00 and vNF 150.00.
    if (prod.NCM != kServiceNcm || nfe.Ide.finNFe == fnAjuste) sum.vProd += prod.vProd;
    sum.vFrete += prod.vFrete;
    sum.vSeg += prod.vSeg;
    sum.vDesc += prod.vDesc;
    sum.vOutro += prod.vOutro;
    sum.vTotTrib += imposto.vTotTrib;
    sum.vBC += imposto.ICMS.vBC;
    sum.vICMS += imposto.ICMS.vICMS;
    sum.vICMSDeson += imposto.ICMS.vICMSDeson;
    sum.vBCST += imposto.ICMS.vBCST;
    sum.vST += imposto.ICMS.vICMSST;
    sum.vFCP += imposto.ICMS.vFCP;
    sum.vFCPST += imposto.ICMS.vFCPST;
    sum.vFCPSTRet += imposto.ICMS.vFCPSTRet;
    sum.vII += imposto.II.vII;
    sum.vIPI += imposto.IPI.vIPI;
    sum.vPIS += imposto.PIS.vPIS;
    sum.vCOFINS += imposto.COFINS.vCOFINS;
    sum.vIPIDevol += item.vIPIDevol;
    services += imposto.ISSQN.vBC;
  }
  // Goods of 100.00, freight 10.00, discount 5.00 and relieved ICMS 8.00 give 97.00. PIS, COFINS
  // and the ICMS itself are summed for comparison and do not enter vNF.
  sum.vNF = sum.vProd + sum.vFrete + sum.vSeg + sum.vOutro + sum.vII + sum.vIPI + services - sum.vDesc - sum.vICMSDeson;
  // With a vST of 12.00 the 97.00 becomes 109.00, and CheckTotals then accepts 109.00 or 117.00.
  // One direct-billing item keeps these three amounts out of vNF for the whole invoice.
  if (!directBilling) sum.vNF += sum.vST + sum.vFCPST + sum.vIPIDevol;
  return sum;
}

bool IsNoPayment(const TpagCollectionItem& payment) { return payment.tPag == TzdlFormaPagamento::fpSemPagamento; }

}  // namespace

void CheckTotals(Pass& pass) {
  const TNFe& nfe = pass.nfe;
  const TICMSTot& total = nfe.Total.ICMSTot;
  const TICMSTot sum = SumItems(nfe);
  pass.RejectIf(total.vBC != sum.vBC, "531-Rejeição: Total da BC ICMS difere do somatório dos itens");
  pass.RejectIf(total.vICMS != sum.vICMS, "532-Rejeição: Total do ICMS difere do somatório dos itens");
  pass.RejectIf(total.vICMSDeson != sum.vICMSDeson,
                "795-Rejeição: Total do ICMS desonerado difere do somatório dos itens");
  pass.RejectIf(total.vBCST != sum.vBCST, "533-Rejeição: Total da BC ICMS-ST difere do somatório dos itens");
  pass.RejectIf(total.vST != sum.vST, "534-Rejeição: Total do ICMS-ST difere do somatório dos itens");
  pass.RejectIf(total.vProd != sum.vProd, "564-Rejeição: Total do Produto / Serviço difere do somatório dos itens");
  pass.RejectIf(total.vFrete != sum.vFrete, "535-Rejeição: Total do Frete difere do somatório dos itens");
  pass.RejectIf(total.vSeg != sum.vSeg, "536-Rejeição: Total do Seguro difere do somatório dos itens");
  pass.RejectIf(total.vDesc != sum.vDesc, "537-Rejeição: Total do Desconto difere do somatório dos itens");
  pass.RejectIf(total.vII != sum.vII, "601-Rejeição: Total do II difere do somatório dos itens");
  pass.RejectIf(total.vIPI != sum.vIPI, "538-Rejeição: Total do IPI difere do somatório dos itens");
  pass.RejectIf(total.vPIS != sum.vPIS, "602-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS");
  pass.RejectIf(total.vCOFINS != sum.vCOFINS,
                "603-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ICMS");
  pass.RejectIf(total.vOutro != sum.vOutro, "604-Rejeição: Total do vOutro difere do somatório dos itens");
  pass.RejectIf(total.vFCP != sum.vFCP, "861-Rejeição: Total do FCP difere do somatório dos itens");
  // For model 65 these three totals are not compared, yet vFCPST and vIPIDevol still enter the
  // expected vNF.
  if (pass.IsNFe()) {
    pass.RejectIf(total.vFCPST != sum.vFCPST, "862-Rejeição: Total do FCP ST difere do somatório dos itens");
    pass.RejectIf(
        total.vFCPSTRet != sum.vFCPSTRet,
        "859-Rejeição: Total do FCP retido anteriormente por Substituição Tributária difere do somatório dos itens");
    pass.RejectIf(total.vIPIDevol != sum.vIPIDevol,
                  "863-Rejeição: Total do IPI devolvido difere do somatório dos itens");
  }
  // One item whose CFOP begins with 3 switches off the vNF rule for the whole invoice; the other
  // totals are still compared. The projection hands IsImport the Prod of an item.
  const bool imports = std::ranges::any_of(nfe.Det, IsImport, &TDetCollectionItem::Prod);
  // The relieved ICMS may be deducted or not.
  pass.RejectIf(!imports && total.vNF != sum.vNF && total.vNF != sum.vNF + sum.vICMSDeson,
                "610-Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF.");
  pass.RejectIf(total.vTotTrib != sum.vTotTrib,
                "685-Rejeição: Total do Valor Aproximado dos Tributos difere do somatório dos itens");
}

// Layout and purpose choose the rules. Before layout 4 only model 65 is checked, and its payments
// must equal vNF. From layout 4 on, an adjustment meets no rule here.
void CheckPayments(Pass& pass) {
  const TpagCollection& payments = pass.nfe.pag;
  const TzdlFinalidadeNFe purpose = pass.nfe.Ide.finNFe;
  const Currency total = pass.nfe.Total.ICMSTot.vNF;
  Currency paid;
  for (const TpagCollectionItem& payment : payments) paid += payment.vPag;

  if (!pass.FromLayout4()) {
    pass.RejectIf(pass.IsNFCe() && paid != total,
                  "767-Rejeição: NFC-e com somatório dos pagamentos diferente do total da Nota Fiscal");
  } else if (purpose == fnNormal || purpose == fnComplementar) {
    pass.RejectIf(pass.IsNFCe() && std::ranges::any_of(payments, IsNoPayment),
                  "899-Rejeição: Informado incorretamente o campo meio de pagamento");
    // Only model 65 must be paid in full: a model 55 invoice of 80.00 with payments of 50.00 and
    // no change passes.
    pass.RejectIf(pass.IsNFCe() && total > paid, "865-Rejeição: Total dos pagamentos menor que o total da nota");
    // The change rules hold for both models. With a total of 80.00 and payments of 100.00, a
    // vTroco of 20.00 passes, 0 meets the 866 condition and 15.00 the 869 condition.
    pass.RejectIf(
        payments.vTroco == 0 && total < paid,
        "866-Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da nota");
    pass.RejectIf(payments.vTroco > 0 && total != paid - payments.vTroco, "869-Rejeição: Valor do troco incorreto");
  } else if (purpose == fnDevolucao) {
    // Payments are tested one by one, so two wrong ones call RejectIf twice. An empty list passes
    // the loop.
    for (const TpagCollectionItem& payment : payments) {
      pass.RejectIf(!IsNoPayment(payment),
                    "871-Rejeição: O campo Meio de Pagamento deve ser preenchido com a opção Sem Pagamento");
    }
  }
}

}  // namespace orsel::rules
