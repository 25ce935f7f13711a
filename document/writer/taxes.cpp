// The group imposto of an item, with IPI, import tax, ISSQN and the interstate share of ICMS.
#include <string>

#include "document/code_validity.h"
#include "document/writer/fields.h"
#include "document/writer/groups.h"
#include "foundation/numbers.h"

namespace orsel::writer {
namespace {

// IPITrib and IPINT both contain the CST with the same id and size, so WriteIPITrib and WriteIPI
// share this field.
constexpr Field kIpiCST{tcStr, "O09", "CST", 2, 2, kRequired, kDescCST};

// Tells whether the caller left IPI alone. A CST of ipi00 does not count as input by itself, so
// ipi00 with zero amounts is untouched, but the same data with cEnq filled is not. The producer's
// CNPJ and the seal fields are not considered.
bool IsUntouched(const TIPI& ipi) {
  return ipi.cEnq.empty() && ipi.CST == TzdlCstIpi::ipi00 && ipi.vBC == 0 && ipi.qUnid == 0 && ipi.vUnid == 0 &&
         ipi.pIPI == 0 && ipi.vIPI == 0;
}

// Writes the taxed form of IPI, which is calculated either per unit, from qUnid and vUnid, or as a
// rate on a base, from vBC and pIPI. The layout allows only one of the two pairs.
void WriteIPITrib(const Context& context, const TIPI& ipi) {
  TGerador& out = context.out;
  const bool byUnit = ipi.qUnid + ipi.vUnid > 0;
  // When both pairs are filled the alert is raised and writing goes on. The calculation per unit
  // wins: with qUnid 10, vUnid 0.50 and vBC 100, only qUnid and vUnid are written and vBC is left
  // out.
  if (byUnit && ipi.vBC + ipi.pIPI > 0) {
    out.wAlerta("O07", "IPITrib", "IPI Tributável",
                "As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e <vUnid>");
  }
  Group group(out, "IPITrib", "O07");
  out.wCampo(kIpiCST, CstIpiToStr(ipi.CST));
  if (byUnit) {
    out.wCampo({tcDe4, "O11", "qUnid", 1, 16, kRequired,
                "Quantidade total na unidade padrão para tributação (somente para os produtos tributados por unidade)"},
               ipi.qUnid);
    out.wCampo({tcDe4, "O12", "vUnid", 1, 15, kRequired, "Valor por Unidade Tributável"}, ipi.vUnid);
  } else {
    out.wCampo(Amount("O10", "vBC", kRequired, kDescVBC), ipi.vBC);
    context.WriteRate(Rate("O13", "pIPI", kRequired, "Alíquota do IPI"), ipi.pIPI);
  }
  out.wCampo(Amount("O14", "vIPI", kRequired, "Valor do Imposto sobre Produtos Industrializados"), ipi.vIPI);
}

void WriteIPI(const Context& context, TIPI& ipi) {
  // The comparison relies on the order of the enumeration: the taxed codes have to be declared up
  // to ipi99 and the untaxed ones after it. A code added in the wrong place would end up in the
  // wrong group.
  const bool isTaxed = ipi.CST <= TzdlCstIpi::ipi99;
  // IPI is written only in an NF-e and only if something was filled in. An untaxed CST
  // additionally needs the option GerarTagIPIparaNaoTributado.
  if (!context.IsNFe() || IsUntouched(ipi) || (!isTaxed && !context.opcoes.GerarTagIPIparaNaoTributado)) return;
  // This must come after IsUntouched, which takes a filled cEnq as a sign of input. The default is
  // stored in the caller's object, which is why ipi is not const.
  if (ipi.cEnq.empty()) ipi.cEnq = "999";

  TGerador& out = context.out;
  Group group(out, "IPI", "O01");
  if (context.Before(4.00)) {
    out.wCampo({tcStr, "O02", "clEnq", 1, 5, kOptional, "Classe de enquadramento do IPI para Cigarros e Bebidas"},
               ipi.clEnq);
  }
  out.wCampo(
      {tcStr, "O03", "CNPJProd", 14, 14, kOptional, "CNPJ do produtor da mercadoria, quando diferente do emitente"},
      ipi.CNPJProd);
  out.wCampo({tcStr, "O04", "cSelo", 1, 60, kOptional, "Código do selo"}, ipi.cSelo);
  out.wCampo({tcInt, "O05", "qSelo", 1, 12, kOptional, "Quantidade de selo de controle"}, ipi.qSelo);
  out.wCampo({tcStr, "O06", "cEnq", 3, 3, kRequired, "Código de Enquadramento Legal do IPI"}, ipi.cEnq);
  if (isTaxed) {
    WriteIPITrib(context, ipi);
  } else {
    Group untaxed(out, "IPINT", "O08");
    out.wCampo(kIpiCST, CstIpiToStr(ipi.CST));
  }
}

// Writes the import tax. The CFOP is passed in because it belongs to the product and not to the
// tax data.
void WriteII(TGerador& out, const TII& ii, std::string_view cfop) {
  // A CFOP that begins with 3 is an entry from abroad, and for it the group is written even with
  // zero amounts. With 3102 and no amounts II appears; with 1102 and no amounts it does not. A
  // dotted "3.102" works as well, since only the first character counts.
  const bool isImport = cfop.starts_with('3');
  if (!isImport && !AnyPositive(ii.vBc, ii.vDespAdu, ii.vII, ii.vIOF)) return;
  Group group(out, "II", "P01");
  out.wCampo(Amount("P02", "vBC", kRequired, kDescVBC), ii.vBc);
  out.wCampo(Amount("P03", "vDespAdu", kRequired, "Valor das despesas aduaneiras"), ii.vDespAdu);
  out.wCampo(Amount("P04", "vII", kRequired, "Valor do Imposto de Importação"), ii.vII);
  out.wCampo(Amount("P04", "vIOF", kRequired, "Valor do Imposto sobre operações Financeiras"), ii.vIOF);
}

// From 3.10 on, item 1401 of the national list is written "14.01".
void WriteCListServ(const Context& context, std::string_view text) {
  const bool isDotted = context.From(3.10);
  // The dotted form has exactly five characters, as in "14.01". The older form has three or four,
  // as in "701" or "1401".
  const Field field{
      tcStr, "U06", "cListServ", isDotted ? 5 : 3, isDotted ? 5 : 4, kRequired, "Lista Prestação de Serviços"};
  context.out.wCampo(field, text);
  // The check against the list is optional, and an empty code is left to the field's own handling
  // as required.
  if (!context.opcoes.ValidarListaServicos || text.empty()) return;

  // The list is looked up by plain number, so the dot has to go: "14.01" gives "14" and "01",
  // together "1401". Older layouts already supply the text without a dot. Text that is no number
  // becomes 0 in the lookup.
  const std::string item = isDotted ? std::string(LeftChars(text, 2)).append(MidChars(text, 4, 2)) : std::string(text);
  if (!IsValidServiceListCode(TextToIntOr(item, 0))) context.out.wAlerta(field, kAlertInvalid);
}

void WriteISSQN(const Context& context, const TISSQN& iss) {
  // A filled service code is enough to write the group, even when the amounts and the municipality
  // are all zero.
  if (!AnyPositive(iss.vBC, iss.vAliq, iss.vISSQN, iss.cMunFG) && iss.cListServ.empty()) return;
  TGerador& out = context.out;
  Group group(out, "ISSQN", "U01");
  out.wCampo(Amount("U02", "vBC", kRequired, "Valor da Base de Cálculo do ISSQN"), iss.vBC);
  context.WriteRate(Rate("U03", "vAliq", kRequired, "Alíquota"), iss.vAliq);
  out.wCampo(Amount("U04", "vISSQN", kRequired, "Valor do Imposto sobre Serviço de Qualquer Natureza"), iss.vISSQN);
  WriteMunicipalityCode(out, {tcInt, "U05", "cMunFG", 7, 7, kRequired, kDescMunFG}, iss.cMunFG);
  WriteCListServ(context, iss.cListServ);
  // cSitTrib belongs only to layouts from 2.00 up to, but not including, 3.00.
  if (context.From(2.00) && context.Before(3.00)) {
    out.wCampo({tcStr, "U07", "cSitTrib", 1, 1, kRequired, "Código de Tributação do ISSQN"},
               ISSQNcSitTribToStr(iss.cSitTrib));
  }
  // The deductions, the withheld ISS and the indicators below exist from 3.10 on, so older layouts
  // end here.
  if (context.Before(3.10)) return;
  out.wCampo(Amount("U07", "vDeducao", kOptional, "Valor da Dedução"), iss.vDeducao);
  out.wCampo(Amount("U08", "vOutro", kOptional, "Valor Outras Deduções"), iss.vOutro);
  out.wCampo(Amount("U09", "vDescIncond", kOptional, "Valor Desconto Incondicionado"), iss.vDescIncond);
  out.wCampo(Amount("U10", "vDescCond", kOptional, "Valor Desconto Condicionado"), iss.vDescCond);
  out.wCampo(Amount("U12", "vISSRet", kOptional, "Valor Retenção ISS"), iss.vISSRet);
  out.wCampo({tcStr, "U13", "indISS", 1, 1, kRequired, "Indicador da Exigibilidade do ISS"}, IndISSToStr(iss.indISS));
  out.wCampo({tcStr, "U14", "cServico", 1, 20, kOptional, "Código do Serviço"}, iss.cServico);
  out.wCampo({tcInt, "U15", "cMun", 1, 7, kOptional, "Código do Município"}, iss.cMun);
  out.wCampo({tcInt, "U16", "cPais", 1, 4, kOptional, "Código do País"}, iss.cPais);
  out.wCampo({tcStr, "U17", "nProcesso", 1, 30, kOptional, "Número do Processo"}, iss.nProcesso);
  out.wCampo({tcStr, "U18", "indIncentivo", 1, 1, kRequired, "Indicador de Incentivo Fiscal"},
             IndIncentivoToStr(iss.indIncentivo));
}

// Writes how the ICMS of an interstate sale to a final consumer is shared between the two states.
void WriteICMSUFDest(const Context& context, const TICMSUFDest& share) {
  constexpr std::string_view kDescBase = "Valor da BC do ICMS na UF do destinatário";
  // The sharing percentage switches the whole group. If it is zero, bases and amounts are not
  // written even when they are filled.
  if (share.pICMSInterPart <= 0) return;
  TGerador& out = context.out;
  Group group(out, "ICMSUFDest", "NA01");
  out.wCampo(Amount("NA03", "vBCUFDest", kRequired, kDescBase), share.vBCUFDest);
  if (context.From(4.00)) out.wCampo(Amount("NA04", "vBCFCPUFDest", kRequired, kDescBase), share.vBCFCPUFDest);
  context.WriteRate(Rate("NA05", "pFCPUFDest", kRequired, "Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza"),
                    share.pFCPUFDest);
  context.WriteRate(Rate("NA07", "pICMSUFDest", kRequired, "Alíquota interna da UF do destinatário"),
                    share.pICMSUFDest);
  // The interstate rate is written directly with two decimals, while the other rates of the group
  // go through context.WriteRate.
  out.wCampo({tcDe2, "NA09", "pICMSInter", 1, 5, kRequired, "Alíquota interestadual das UF envolvidas"},
             share.pICMSInter);
  context.WriteRate(Rate("NA11", "pICMSInterPart", kRequired, "Percentual provisório de partilha entre os Estados"),
                    share.pICMSInterPart);
  out.wCampo(Amount("NA13", "vFCPUFDest", kRequired, "Valor do ICMS realtivo ao Fundo de Combate à Pobreza"),
             share.vFCPUFDest);
  out.wCampo(Amount("NA15", "vICMSUFDest", kRequired, "Valor do ICMS de partilha para a UF do destinatário"),
             share.vICMSUFDest);
  out.wCampo(Amount("NA17", "vICMSUFRemet", kRequired, "Valor do ICMS de partilha para a UF do remetente"),
             share.vICMSUFRemet);
}

// cSitTrib left the layout at 3.00, so from there on the service list's code has to tell.
bool IsService(const Context& context, const TISSQN& iss) {
  // Before 3.00 a filled service list code alone does not make the item a service: at 2.00, with
  // cSitTrib empty, it still takes the ICMS branch in WriteImposto.
  return iss.cSitTrib != TzdlISSQNcSitTrib::ISSQNcSitTribVazio || (context.From(3.00) && !iss.cListServ.empty());
}

}  // namespace

// Writes the taxes of one item. A service gets ISSQN and other goods get ICMS and import tax,
// never both; contributions and the interstate share follow in either case.
void WriteImposto(const Context& context, TDetCollectionItem& item) {
  TGerador& out = context.out;
  TImposto& imposto = item.Imposto;
  Group group(out, "imposto", "M01");
  out.wCampo(Amount("M02", "vTotTrib", kOptional, "Valor Aproximado Total de Tributos"), imposto.vTotTrib);
  if (IsService(context, imposto.ISSQN)) {
    // IPI together with ISSQN is possible only from 3.00 on, and it then has to precede ISSQN.
    // WriteIPI still decides for itself whether there is anything to write.
    if (context.From(3.00)) WriteIPI(context, imposto.IPI);
    WriteISSQN(context, imposto.ISSQN);
  } else {
    WriteICMS(context, imposto.ICMS);
    WriteIPI(context, imposto.IPI);
    WriteII(out, imposto.II, item.Prod.CFOP);
  }
  WriteContributions(context, imposto);
  WriteICMSUFDest(context, imposto.ICMSUFDest);
}

// WriteDet calls this after WriteImposto has returned, so impostoDevol stands next to imposto and
// not inside it.
void WriteImpostoDevol(TGerador& out, const TDetCollectionItem& item) {
  // The percentage decides alone: with pDevol 0 the group is left out, even if vIPIDevol is
  // filled.
  if (item.pDevol <= 0) return;
  Group group(out, "impostoDevol", "U50");
  out.wCampo({tcDe2, "U51", "pDevol", 1, 5, kRequired, "Percentual da Mercadoria Devolvida"}, item.pDevol);
  Group ipi(out, "IPI", "U60");
  out.wCampo(Amount("U61", "vIPIDevol", kRequired, "Valor do IPI Devolvido"), item.vIPIDevol);
}

}  // namespace orsel::writer
