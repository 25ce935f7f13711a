// The rules on one item.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "document/code_validity.h"
#include "fiscal/rules/rule_groups.h"
#include "foundation/any_of.h"
#include "foundation/text.h"

namespace orsel::rules {
namespace {

using enum TzdlCSTIcms;

// Compared with the digits of the item's CFOP, so "5.102" and "5102" both match.
constexpr std::string_view kConsumerCfops[] = {"5101", "5102", "5103", "5104", "5115", "5401",
                                               "5403", "5405", "5653", "5656", "5667", "5933"};

// Whether the tax is more than a cent away from base times rate, the difference rounded to nine decimals.
bool DiffersFromProduct(const TICMS& icms) {
  // A double is too coarse for a cent on a large base, and the exact product may not fit into 64 bits. So doubles rule
  // out the large differences, and a small one comes out exactly from arithmetic that wraps.
  if (std::abs(icms.vICMS.ToDouble() - icms.vBC.ToDouble() * icms.pICMS.ToDouble() / 100) > 1000) return true;
  // Unsigned products wrap by definition, whereas signed overflow would be undefined. The real
  // difference is at most about 1000, or 10^13 in the unit used here, which fits into 64 bits; so
  // the wrapped subtraction still yields it exactly.
  const auto units = [](Currency value) { return static_cast<uint64_t>(value.Units()); };
  const auto tenBillionths = static_cast<int64_t>(units(icms.vICMS) * 1'000'000 - units(icms.vBC) * units(icms.pICMS));
  // Currency counts ten-thousandths. A base of 100 at 18% gives 1'000'000 * 180'000 =
  // 180'000'000'000. A tax of 18,01 is 180'100 units, times 1'000'000 is 100'000'000 more; rounded
  // to nine decimals that is 10'000'000, exactly a cent, and passes. With 18,02 it is 20'000'000
  // and fails.
  return (std::abs(tenBillionths) + 5) / 10 > 10'000'000;
}

// CheckItem calls this for NFC-e only. Most rules reject a group that this model may not carry,
// and since the model has no flag for a group's presence, a filled field stands for it.
void CheckConsumerItem(Pass& pass, const TProd& prod, const TImposto& imposto) {
  pass.RejectItemIf(prod, std::ranges::count(kConsumerCfops, DigitsOnly(prod.CFOP)) == 0,
                    "725-Rejeição: NFC-e com CFOP inválido");
  pass.RejectItemIf(prod, prod.IndTot == TzdlIndicadorTotal::itNaoSomaTotalNFe,
                    "774-Rejeição: NFC-e com indicador de item não participante do total");
  pass.RejectItemIf(prod, !prod.veicProd.chassi.empty(), "736-Rejeição: NFC-e com grupo de Veículos novos");
  pass.RejectItemIf(prod, !prod.med.empty(), "737-Rejeição: NFC-e com grupo de Medicamentos");
  pass.RejectItemIf(prod, !prod.arma.empty(), "738-Rejeição: NFC-e com grupo de Armamentos");
  pass.RejectItemIf(prod, !prod.nRECOPI.empty(), "348-Rejeição: NFC-e com grupo RECOPI");
  pass.RejectItemIf(prod, imposto.ICMS.CST == cst50, "766-Rejeição: NFC-e com CST 50-Suspensão");
  pass.RejectItemIf(prod, imposto.ICMS.CST == cst51, "740-Rejeição: NFC-e com CST 51-Diferimento");
  pass.RejectItemIf(prod, IsOneOf(imposto.ICMS.CST, cstPart10, cstPart90),
                    "741-Rejeição: NFC-e com Partilha de ICMS entre UF");

  const TIPI& ipi = imposto.IPI;
  const TII& ii = imposto.II;
  const TPISST& pis = imposto.PISST;
  const TCOFINSST& cofins = imposto.COFINSST;
  // Any value other than zero counts as an IPI group, a negative one included; the groups below
  // look for positive values.
  pass.RejectItemIf(
      prod, !ipi.cEnq.empty() || ipi.vBC != 0 || ipi.qUnid != 0 || ipi.vUnid != 0 || ipi.pIPI != 0 || ipi.vIPI != 0,
      "742-Rejeição: NFC-e com grupo do IPI");
  // An import item is rejected even when all its import tax values are zero.
  pass.RejectItemIf(prod, AnyPositive(ii.vBc, ii.vDespAdu, ii.vII, ii.vIOF) || IsImport(prod),
                    "743-Rejeição: NFC-e com grupo do II");
  pass.RejectItemIf(prod, AnyPositive(pis.vBc, pis.pPis, pis.qBCProd, pis.vAliqProd, pis.vPIS),
                    "746-Rejeição: NFC-e com grupo do PIS-ST");
  pass.RejectItemIf(prod, AnyPositive(cofins.vBC, cofins.pCOFINS, cofins.qBCProd, cofins.vAliqProd, cofins.vCOFINS),
                    "749-Rejeição: NFC-e com grupo da COFINS-ST");
}

void CheckTaxes(Pass& pass, const TProd& prod, const TImposto& imposto) {
  const TNFe& nfe = pass.nfe;
  const TICMS& icms = imposto.ICMS;
  const TISSQN& iss = imposto.ISSQN;
  // The product is checked only for these four codes and on normal invoices; an adjustment or a
  // return may carry a tax that does not follow from its base and rate.
  pass.RejectItemIf(prod,
                    IsOneOf(icms.CST, cst00, cst10, cst20, cst70) && nfe.Ide.finNFe == TzdlFinalidadeNFe::fnNormal &&
                        DiffersFromProduct(icms),
                    "528-Rejeição: Valor do ICMS difere do produto BC e Alíquota");
  pass.RejectItemIf(prod, icms.motDesICMS == TzdlMotivoDesoneracaoICMS::mdiSuframa && nfe.Dest.ISUF.empty(),
                    "625-Rejeição: Inscrição SUFRAMA deve ser informada na venda com isenção para ZFM");
  // A single filled service field is enough to require the issuer's municipal registration.
  pass.RejectItemIf(
      prod, nfe.Emit.IM.empty() && (AnyPositive(iss.vBC, iss.vAliq, iss.vISSQN, iss.cMunFG) || !iss.cListServ.empty()),
      "530-Rejeição: Operação com tributação de ISSQN sem informar a Inscrição Municipal");
  // Zero means that no municipality was given, which is not an error here.
  pass.RejectItemIf(prod, iss.cMunFG > 0 && !IsValidMunicipalityCode(iss.cMunFG),
                    "287-Rejeição: Código Município do FG - ISSQN: dígito inválido");
}

void CheckGtins(Pass& pass, const TProd& prod) {
  // With blanks around it, "SEM GTIN" is both: a number to be checked, and no number.
  const auto isGiven = [](std::string_view gtin) { return AnyFilled(gtin) && gtin != kNoGtin; };
  const auto isMissing = [](std::string_view gtin) { return IsOneOf(Trim(gtin), "", kNoGtin); };
  // The two halves mirror each other, so that a GTIN on one unit demands one on the other. A real
  // cEAN with "SEM GTIN" in cEANTrib gives 885, the reverse gives 886, and "SEM GTIN" in both
  // gives nothing. One wrong number can fail the check of its digits and that of its prefix, with
  // a message for each.
  if (isGiven(prod.cEAN)) {
    pass.RejectItemIf(prod, !IsValidGTIN(prod.cEAN), "611-Rejeição: GTIN (cEAN) inválido");
    pass.RejectItemIf(prod, !IsValidGTINPrefix(prod.cEAN), "882-Rejeição: GTIN (cEAN) com prefixo inválido");
    pass.RejectItemIf(prod, isMissing(prod.cEANTrib),
                      "885-Rejeição: GTIN informado, mas não informado o GTIN da unidade tributável");
  }
  if (isGiven(prod.cEANTrib)) {
    pass.RejectItemIf(prod, !IsValidGTIN(prod.cEANTrib),
                      "612-Rejeição: GTIN da unidade tributável (cEANTrib) inválido");
    pass.RejectItemIf(prod, !IsValidGTINPrefix(prod.cEANTrib),
                      "884-Rejeição: GTIN da unidade tributável (cEANTrib) com prefixo inválido");
    pass.RejectItemIf(prod, isMissing(prod.cEAN),
                      "886-Rejeição: GTIN da unidade tributável informado, mas não informado o GTIN");
  }
  // "SEM GTIN" satisfies this rule; only a field left blank fails it.
  pass.RejectItemIf(prod, !AnyFilled(prod.cEAN), "889-Rejeição: Obrigatória a informação do GTIN para o produto");
}

void CheckProductDetails(Pass& pass, const TProd& prod) {
  const TComb& comb = prod.comb;
  // Decides three rules below: the gas must be measured in KG and its percentages must add up,
  // while other products may not have such percentages.
  const bool isGas = comb.cProdANP == kLiquefiedGas;
  pass.RejectItemIf(
      prod, prod.indEscala == TzdlIndEscala::ieNaoRelevante && prod.CNPJFab.empty(),
      "879-Rejeição: Informado item Produzido em Escala NÃO Relevante e não informado CNPJ do Fabricante");
  pass.RejectItemIf(prod, !prod.CNPJFab.empty() && !IsValidCNPJ(prod.CNPJFab),
                    "489-Rejeição: CNPJFab informado inválido (DV ou zeros)");
  pass.RejectItemIf(prod, isGas && !EqualsNoCase(prod.uTrib, "KG"),
                    "854-Rejeição: Unidade Tributável (tag:uTrib) incompatível com produto informado");
  for (const TRastroCollectionItem& batch : prod.rastro) {
    pass.RejectItemIf(prod, batch.dFab > pass.nfe.Ide.dEmi,
                      "877-Rejeição: Data de fabricação maior que a data de processamento");
    pass.RejectItemIf(prod, batch.dFab > batch.dVal,
                      "870-Rejeição: Data de validade incompatível com data de fabricação");
  }
  for (const TmedCollectionItem& medicine : prod.med) {
    // The test is inside the loop, so without a batch each medicine that has an ANVISA code adds
    // its own message.
    pass.RejectItemIf(prod, !medicine.cProdANVISA.empty() && prod.rastro.empty(),
                      "873-Rejeição: Operação com medicamentos e não informado os campos de rastreabilidade");
  }
  pass.RejectItemIf(
      prod, !isGas && AnyPositive(comb.pGLP, comb.pGNn, comb.pGNi),
      "461-Rejeição: Informado campos de percentual de GLP e/ou GLGNn e/ou GLGNi para produto diferente de GLP");
  // 60 + 30 + 10 passes. Gas with all three percentages left at zero fails, since their sum is 0.
  pass.RejectItemIf(prod, isGas && comb.pGLP + comb.pGNn + comb.pGNi != 100,
                    "855-Rejeição: Somatório percentuais de GLP derivado do petróleo, GLGNn e GLGNi diferente de 100");
}

}  // namespace

void CheckItem(Pass& pass, const TDetCollectionItem& item) {
  const TProd& prod = item.Prod;
  const std::string_view ncm = Trim(prod.NCM);
  // Service items have an NCM of their own that is shorter and is let through. Otherwise "2203"
  // fails, and so does a blank field, whose trimmed length is 0.
  pass.RejectItemIf(prod, ncm != kServiceNcm && NativeLength(ncm) < 8,
                    "777-Rejeição: Obrigatória a informação do NCM completo");
  if (pass.IsNFCe()) CheckConsumerItem(pass, prod, item.Imposto);
  // Stands here and not with the other gas rules in CheckProductDetails because its message comes
  // before those on taxes, and the order is fixed.
  pass.RejectItemIf(prod,
                    pass.IsNFe() && pass.FromLayout4() && prod.comb.cProdANP == kLiquefiedGas && prod.comb.vPart <= 0,
                    "856-Rejeição: Campo valor de partida não preenchido para produto GLP");
  CheckTaxes(pass, prod, item.Imposto);
  // The rules on GTINs and product details apply from layout 4 on; items in earlier layouts are
  // done at this point.
  if (!pass.FromLayout4()) return;

  CheckGtins(pass, prod);
  CheckProductDetails(pass, prod);
}

}  // namespace orsel::rules
