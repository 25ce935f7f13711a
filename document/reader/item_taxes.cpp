/*
 * Reads the taxes of one invoice item into the model. ReadItemTaxes enters imposto at level 1 and
 * hands each tax found at level 2 to its own reader, then does the same for impostoDevol, whose
 * values go to the item itself. Each Enter moves the shared reader to another group, so elements
 * of an outer group must be read before an inner one is entered. The direction of the invoice
 * comes in as a parameter because the IPI default depends on it, which means that ide has to be
 * read before any item.
 */
#include "document/reader/groups.h"

namespace orsel {
namespace {

// The shared and the passed-on situations have the codes of plain ones; only the inner group's name tells them apart.
TzdlCSTIcms DerivedSituation(GroupReader& in, TzdlCSTIcms cst) {
  using enum TzdlCSTIcms;
  // For example, cst41 becomes cstRep41 when the tax stands in an ICMSST group and stays cst41
  // otherwise. For the four codes listed, the call also moves the reader to level 3, whereas the
  // other codes return without entering anything.
  switch (cst) {
    case cst10: return in.Enter(3, "ICMSPart") ? cstPart10 : cst;
    case cst90: return in.Enter(3, "ICMSPart") ? cstPart90 : cst;
    case cst41: return in.Enter(3, "ICMSST") ? cstRep41 : cst;
    case cst60: return in.Enter(3, "ICMSST") ? cstRep60 : cst;
    default: return cst;
  }
}

// Whichever inner group there is, its elements are found from the outer one. The same goes for PIS and COFINS.
void ReadICMS(GroupReader& in, TICMS& icms) {
  // One flat list serves every ICMS variant: the elements that the present variant lacks simply
  // read as empty, so a new element needs one more line here and no branch.
  in.Read("orig", icms.orig, StrToOrigemMercadoria);
  in.Read("CST", icms.CST, StrToCSTIcms);
  in.ReadNumeric("CSOSN", icms.CSOSN, StrToCSOSNIcms);
  in.Read("modBC", icms.modBC, StrToDeterminacaoBaseIcms);
  in.Read("pRedBC", icms.pRedBC);
  in.Read("vBC", icms.vBC);
  in.Read("pICMS", icms.pICMS);
  in.Read("vICMSOp", icms.vICMSOp);
  in.Read("pDif", icms.pDif);
  in.Read("vICMSDif", icms.vICMSDif);
  in.Read("vICMS", icms.vICMS);
  in.Read("vBCFCP", icms.vBCFCP);
  in.Read("pFCP", icms.pFCP);
  in.Read("vFCP", icms.vFCP);
  in.Read("modBCST", icms.modBCST, StrToDeterminacaoBaseIcmsST);
  in.Read("pMVAST", icms.pMVAST);
  in.Read("pRedBCST", icms.pRedBCST);
  in.Read("vBCST", icms.vBCST);
  in.Read("pICMSST", icms.pICMSST);
  in.Read("vICMSST", icms.vICMSST);
  in.Read("vBCFCPST", icms.vBCFCPST);
  in.Read("pFCPST", icms.pFCPST);
  in.Read("vFCPST", icms.vFCPST);
  in.Read("UFST", icms.UFST);
  in.Read("pBCOp", icms.pBCOp);
  in.Read("vBCSTRet", icms.vBCSTRet);
  in.Read("vICMSSTRet", icms.vICMSSTRet);
  in.Read("vICMSDeson", icms.vICMSDeson);
  in.Read("vBCFCPSTRet", icms.vBCFCPSTRet);
  in.Read("pFCPSTRet", icms.pFCPSTRet);
  in.Read("vFCPSTRet", icms.vFCPSTRet);
  in.Read("pST", icms.pST);
  in.Read("motDesICMS", icms.motDesICMS, StrToMotivoDesoneracaoICMS);
  in.Read("pCredSN", icms.pCredSN);
  in.Read("vCredICMSSN", icms.vCredICMSSN);
  in.Read("vBCSTDest", icms.vBCSTDest);
  in.Read("vICMSSTDest", icms.vICMSSTDest);
  in.Read("pRedBCEfet", icms.pRedBCEfet);
  in.Read("vBCEfet", icms.vBCEfet);
  in.Read("pICMSEfet", icms.pICMSEfet);
  in.Read("vICMSEfet", icms.vICMSEfet);
  in.Read("vICMSSubstituto", icms.vICMSSubstituto);
  // This has to stay last. It needs the CST read above, and its Enter may move the reader into the
  // inner group, or to nothing when that group is absent, so that a later read would miss the
  // outer one.
  icms.CST = DerivedSituation(in, icms.CST);
}

void ReadICMSUFDest(GroupReader& in, TICMSUFDest& icms) {
  in.Read("vBCUFDest", icms.vBCUFDest);
  in.Read("vBCFCPUFDest", icms.vBCFCPUFDest);
  in.Read("pFCPUFDest", icms.pFCPUFDest);
  in.Read("pICMSUFDest", icms.pICMSUFDest);
  in.Read("pICMSInter", icms.pICMSInter);
  in.Read("pICMSInterPart", icms.pICMSInterPart);
  in.Read("vFCPUFDest", icms.vFCPUFDest);
  in.Read("vICMSUFDest", icms.vICMSUFDest);
  in.Read("vICMSUFRemet", icms.vICMSUFRemet);
}

// The elements outside the inner groups are read first, because IPITrib and IPINT are entered at
// level 2, the level that IPI itself holds, and so take its place in the reader.
void ReadIPI(GroupReader& in, TIPI& ipi, TzdlTipoNFe direction) {
  in.Read("clEnq", ipi.clEnq);
  in.Read("CNPJProd", ipi.CNPJProd);
  in.Read("cSelo", ipi.cSelo);
  in.Read("qSelo", ipi.qSelo);
  in.Read("cEnq", ipi.cEnq);
  // A group that names no situation is taken as not taxed.
  ipi.CST = direction == TzdlTipoNFe::tnEntrada ? TzdlCstIpi::ipi03 : TzdlCstIpi::ipi53;
  // The default situation must already be set at this point, or it would overwrite the code read
  // here. Without this group the amounts keep their previous values.
  if (in.Enter(2, "IPITrib")) {
    in.Read("CST", ipi.CST, StrToCstIpi);
    in.Read("vBC", ipi.vBC);
    in.Read("qUnid", ipi.qUnid);
    in.Read("vUnid", ipi.vUnid);
    in.Read("pIPI", ipi.pIPI);
    in.Read("vIPI", ipi.vIPI);
  }
  // Entered after IPITrib, so its code would win if both groups were present. Only the situation
  // is read from it, since an untaxed item has no amounts.
  if (in.Enter(2, "IPINT")) in.Read("CST", ipi.CST, StrToCstIpi);
}

void ReadII(GroupReader& in, TII& ii) {
  in.Read("vBC", ii.vBc);
  in.Read("vDespAdu", ii.vDespAdu);
  in.Read("vII", ii.vII);
  in.Read("vIOF", ii.vIOF);
}

void ReadPIS(GroupReader& in, TPIS& pis) {
  in.Read("CST", pis.CST, StrToCstPis);
  in.Read("vBC", pis.vBC);
  in.Read("pPIS", pis.pPIS);
  in.Read("vPIS", pis.vPIS);
  in.Read("qBCProd", pis.qBCProd);
  in.Read("vAliqProd", pis.vAliqProd);
}

// Unlike ReadPIS, this reads no situation code, as TPISST is filled with the base, the rates and
// the value alone. ReadCOFINSST differs from ReadCOFINS in the same way.
void ReadPISST(GroupReader& in, TPISST& pis) {
  in.Read("vBC", pis.vBc);
  in.Read("pPIS", pis.pPis);
  in.Read("qBCProd", pis.qBCProd);
  in.Read("vAliqProd", pis.vAliqProd);
  in.Read("vPIS", pis.vPIS);
}

void ReadCOFINS(GroupReader& in, TCOFINS& cofins) {
  in.Read("CST", cofins.CST, StrToCstCofins);
  in.Read("vBC", cofins.vBC);
  in.Read("pCOFINS", cofins.pCOFINS);
  in.Read("qBCProd", cofins.qBCProd);
  in.Read("vAliqProd", cofins.vAliqProd);
  in.Read("vCOFINS", cofins.vCOFINS);
}

void ReadCOFINSST(GroupReader& in, TCOFINSST& cofins) {
  in.Read("vBC", cofins.vBC);
  in.Read("pCOFINS", cofins.pCOFINS);
  in.Read("qBCProd", cofins.qBCProd);
  in.Read("vAliqProd", cofins.vAliqProd);
  in.Read("vCOFINS", cofins.vCOFINS);
}

void ReadISSQN(GroupReader& in, TISSQN& iss) {
  in.Read("vBC", iss.vBC);
  in.Read("vAliq", iss.vAliq);
  in.Read("vISSQN", iss.vISSQN);
  in.Read("cMunFG", iss.cMunFG);
  in.Read("cListServ", iss.cListServ);
  in.Read("cSitTrib", iss.cSitTrib, StrToISSQNcSitTrib);
  in.Read("vDeducao", iss.vDeducao);
  in.Read("vOutro", iss.vOutro);
  in.Read("vDescIncond", iss.vDescIncond);
  in.Read("vDescCond", iss.vDescCond);
  in.Read("vISSRet", iss.vISSRet);
  in.Read("indISS", iss.indISS, StrToIndISS);
  in.Read("cServico", iss.cServico);
  in.Read("cMun", iss.cMun);
  in.Read("cPais", iss.cPais);
  in.Read("nProcesso", iss.nProcesso);
  in.Read("indIncentivo", iss.indIncentivo, StrToIndIncentivo);
}

}  // namespace

void ReadItemTaxes(GroupReader& in, TDetCollectionItem& item, TzdlTipoNFe direction) {
  if (in.Enter(1, "imposto")) {
    TImposto& taxes = item.Imposto;
    in.Read("vTotTrib", taxes.vTotTrib);
    in.ReadGroup(2, "ICMS", taxes.ICMS, ReadICMS);
    in.ReadGroup(2, "ICMSUFDest", taxes.ICMSUFDest, ReadICMSUFDest);
    // ReadGroup passes a reader just the group and its target, so IPI is entered by hand to hand
    // over the direction as well.
    if (in.Enter(2, "IPI")) ReadIPI(in, taxes.IPI, direction);
    in.ReadGroup(2, "II", taxes.II, ReadII);
    in.ReadGroup(2, "PIS", taxes.PIS, ReadPIS);
    in.ReadGroup(2, "PISST", taxes.PISST, ReadPISST);
    in.ReadGroup(2, "COFINS", taxes.COFINS, ReadCOFINS);
    in.ReadGroup(2, "COFINSST", taxes.COFINSST, ReadCOFINSST);
    in.ReadGroup(2, "ISSQN", taxes.ISSQN, ReadISSQN);
  }
  // A sibling of imposto, entered at the same level 1, so from here on reads no longer see the
  // taxes above.
  if (in.Enter(1, "impostoDevol")) {
    in.Read("pDevol", item.pDevol);
    // This IPI is looked up inside impostoDevol and is not the one read into taxes.IPI. pDevol
    // belongs to the outer group and is therefore read before this Enter. If the group is absent,
    // vIPIDevol stays as it was.
    if (in.Enter(2, "IPI")) in.Read("vIPIDevol", item.vIPIDevol);
  }
}

}  // namespace orsel
