/*
 * Fills the invoice's parts from the totals to protNFe out of the document's text.
 * ReadClosingGroups selects each group and passes it to a function that copies the elements into
 * the model and goes on to nested groups and lists. They all share one GroupReader, whose current
 * group moves with every successful Enter, so a function reads its own elements before it enters a
 * deeper group. ReadGroup leaves the model untouched when a group is not found, and unknown codes
 * met by Read are collected in the reader.
 */
#include "document/reader/groups.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace orsel {
namespace {

void ReadICMSTot(GroupReader& in, TICMSTot& total) {
  in.Read("vBC", total.vBC);
  in.Read("vICMS", total.vICMS);
  in.Read("vICMSDeson", total.vICMSDeson);
  in.Read("vFCPUFDest", total.vFCPUFDest);
  in.Read("vICMSUFDest", total.vICMSUFDest);
  in.Read("vICMSUFRemet", total.vICMSUFRemet);
  in.Read("vFCP", total.vFCP);
  in.Read("vBCST", total.vBCST);
  in.Read("vST", total.vST);
  in.Read("vFCPST", total.vFCPST);
  in.Read("vFCPSTRet", total.vFCPSTRet);
  in.Read("vProd", total.vProd);
  in.Read("vFrete", total.vFrete);
  in.Read("vSeg", total.vSeg);
  in.Read("vDesc", total.vDesc);
  in.Read("vII", total.vII);
  in.Read("vIPI", total.vIPI);
  in.Read("vIPIDevol", total.vIPIDevol);
  in.Read("vPIS", total.vPIS);
  in.Read("vCOFINS", total.vCOFINS);
  in.Read("vOutro", total.vOutro);
  in.Read("vNF", total.vNF);
  in.Read("vTotTrib", total.vTotTrib);
}

void ReadISSQNtot(GroupReader& in, TISSQNtot& total) {
  in.Read("vServ", total.vServ);
  in.Read("vBC", total.vBC);
  in.Read("vISS", total.vISS);
  in.Read("vPIS", total.vPIS);
  in.Read("vCOFINS", total.vCOFINS);
  // In a version 2 document the rest keeps its former values; read from missing elements, it would
  // be overwritten, cRegTrib by whatever StrToRegTribISSQN gives for an empty code.
  if (in.Version < 3) return;
  in.ReadDate("dCompet", total.dCompet);
  in.Read("vDeducao", total.vDeducao);
  in.Read("vOutro", total.vOutro);
  in.Read("vDescIncond", total.vDescIncond);
  in.Read("vDescCond", total.vDescCond);
  in.Read("vISSRet", total.vISSRet);
  in.Read("cRegTrib", total.cRegTrib, StrToRegTribISSQN);
}

void ReadRetTrib(GroupReader& in, TretTrib& withheld) {
  in.Read("vRetPIS", withheld.vRetPIS);
  in.Read("vRetCOFINS", withheld.vRetCOFINS);
  in.Read("vRetCSLL", withheld.vRetCSLL);
  in.Read("vBCIRRF", withheld.vBCIRRF);
  in.Read("vIRRF", withheld.vIRRF);
  in.Read("vBCRetPrev", withheld.vBCRetPrev);
  in.Read("vRetPrev", withheld.vRetPrev);
}

void ReadTotal(GroupReader& in, TTotal& total) {
  in.ReadGroup(2, "ICMSTot", total.ICMSTot, ReadICMSTot);
  in.ReadGroup(2, "ISSQNtot", total.ISSQNtot, ReadISSQNtot);
  in.ReadGroup(2, "retTrib", total.retTrib, ReadRetTrib);
}

void ReadTransporta(GroupReader& in, TTransporta& carrier) {
  carrier.CNPJCPF = in.rCampoCNPJCPF();
  in.Read("xNome", carrier.xNome);
  in.Read("IE", carrier.IE);
  in.Read("xEnder", carrier.xEnder);
  in.Read("xMun", carrier.xMun);
  in.Read("UF", carrier.UF);
}

void ReadRetTransp(GroupReader& in, TretTransp& withheld) {
  in.Read("vServ", withheld.vServ);
  in.Read("vBCRet", withheld.vBCRet);
  in.Read("pICMSRet", withheld.pICMSRet);
  in.Read("vICMSRet", withheld.vICMSRet);
  in.ReadRaw("CFOP", withheld.CFOP);
  // TextToInt raises EConvertError for text that is not a number, where qVol goes through
  // rCampoInt.
  withheld.cMunFG = TextToInt(in.rCampoStr("cMunFG"));
}

// Serves the vehicle and the trailers alike, since TreboqueCollectionItem is another name for
// TveicTransp.
void ReadVehicle(GroupReader& in, TveicTransp& vehicle) {
  in.Read("placa", vehicle.placa);
  in.Read("UF", vehicle.UF);
  in.Read("RNTC", vehicle.RNTC);
}

void ReadLacre(GroupReader& in, TLacresCollectionItem& seal) { in.Read("nLacre", seal.nLacre); }

void ReadVol(GroupReader& in, TVolCollectionItem& vol) {
  in.Read("qVol", vol.qVol);
  in.Read("esp", vol.esp);
  in.Read("marca", vol.marca);
  in.Read("nVol", vol.nVol);
  in.Read("pesoL", vol.pesoL);
  in.Read("pesoB", vol.pesoB);
  // Level 3 keeps the search inside the current vol, so each volume gets only its own seals.
  in.ReadList(3, "lacres", vol.Lacres, ReadLacre);
}

void ReadTransp(GroupReader& in, TTransp& transp) {
  // These three come first: once retTransp or veicTransp has been entered, vagao would be looked
  // up inside it.
  in.Read("modFrete", transp.modFrete, StrToModalidadeFrete);
  in.Read("vagao", transp.vagao);
  in.Read("balsa", transp.balsa);
  in.ReadGroup(2, "transporta", transp.Transporta, ReadTransporta);
  in.ReadGroup(2, "retTransp", transp.retTransp, ReadRetTransp);
  in.ReadGroup(2, "veicTransp", transp.veicTransp, ReadVehicle);
  in.ReadList(2, "reboque", transp.Reboque, ReadVehicle);
  in.ReadList(2, "vol", transp.Vol, ReadVol);
}

void ReadFat(GroupReader& in, TFat& fat) {
  in.Read("nFat", fat.nFat);
  in.Read("vOrig", fat.vOrig);
  in.Read("vDesc", fat.vDesc);
  in.Read("vLiq", fat.vLiq);
}

void ReadDup(GroupReader& in, TDupCollectionItem& dup) {
  in.Read("nDup", dup.nDup);
  in.ReadDate("dVenc", dup.dVenc);
  in.Read("vDup", dup.vDup);
}

// fat and dup are accepted anywhere in the document, as detPag is.
void ReadCobr(GroupReader& in, TCobr& cobr) {
  // Level 1 searches from the document, but this function runs only when cobr was found, so a dup
  // without any cobr is not read.
  in.ReadGroup(1, "fat", cobr.Fat, ReadFat);
  in.ReadList(1, "dup", cobr.Dup, ReadDup);
}

void ReadPayment(GroupReader& in, TpagCollectionItem& payment) {
  in.Read("indPag", payment.indPag, StrToIndicadorPagamento);
  in.Read("tPag", payment.tPag, StrToFormaPagamento);
  in.Read("vPag", payment.vPag);
  // Set first, so that a payment without a card group, without tBand or with an unlisted brand
  // ends as bcOutros.
  payment.tBand = TzdlBandeiraCartao::bcOutros;
  if (!in.Enter(2, "card")) return;

  in.Read("tpIntegra", payment.tpIntegra, StrToTpIntegra);
  in.Read("CNPJ", payment.CNPJ);
  in.Read("cAut", payment.cAut);
  // "Outros" is true of any brand that the table lacks, so that is no unknown code.
  bool known = false;
  const TzdlBandeiraCartao brand = StrToBandeiraCartao(in.rCampoStr("tBand"), &known);
  if (known) payment.tBand = brand;
}

void ReadPayments(GroupReader& in, TpagCollection& pag) {
  if (in.Version < 3) return;
  if (in.Version >= 4 && in.Enter(1, "pag")) in.Read("vTroco", pag.vTroco);
  // Version 3.10 repeats pag for each payment, while from 4 on a single pag wraps the detPag
  // entries. Two payments are thus two pag elements in the one and two detPag elements in the
  // other. Below 3 the function has returned already and the list is not even cleared.
  in.ReadList(1, in.Version >= 4 ? "detPag" : "pag", pag, ReadPayment);
}

void ReadObservation(GroupReader& in, Observation& note) {
  // An attribute of the element itself, where xTexto is a child.
  note.xCampo = in.rAtributo("xCampo");
  in.Read("xTexto", note.xTexto);
}

void ReadProcRef(GroupReader& in, TprocRefCollectionItem& process) {
  in.Read("nProc", process.nProc);
  in.Read("indProc", process.indProc, StrToIndicadorProcesso);
}

void ReadInfAdic(GroupReader& in, TInfAdic& info) {
  in.Read("infAdFisco", info.infAdFisco);
  in.Read("infCpl", info.infCpl);
  in.ReadList(2, "obsCont", info.obsCont, ReadObservation);
  in.ReadList(2, "obsFisco", info.obsFisco, ReadObservation);
  in.ReadList(2, "procRef", info.procRef, ReadProcRef);
}

void ReadExporta(GroupReader& in, TExporta& exporta) {
  in.Read("UFEmbarq", exporta.UFembarq);
  in.Read("xLocEmbarq", exporta.xLocEmbarq);
  in.Read("UFSaidaPais", exporta.UFSaidaPais);
  in.Read("xLocExporta", exporta.xLocExporta);
  in.Read("xLocDespacho", exporta.xLocDespacho);
}

void ReadCompra(GroupReader& in, TCompra& compra) {
  in.Read("xNEmp", compra.xNEmp);
  in.Read("xPed", compra.xPed);
  in.Read("xCont", compra.xCont);
}

void ReadForDia(GroupReader& in, TForDiaCollectionItem& supply) {
  // The day is an attribute of forDia, and one that is not a number raises EConvertError.
  supply.dia = TextToInt(in.rAtributo("dia"));
  in.Read("qtde", supply.qtde);
}

void ReadDeduc(GroupReader& in, TDeducCollectionItem& deduction) {
  in.Read("xDed", deduction.xDed);
  in.Read("vDed", deduction.vDed);
}

void ReadCana(GroupReader& in, TCana& cana) {
  in.Read("safra", cana.safra);
  in.Read("ref", cana.ref);
  in.Read("qTotMes", cana.qTotMes);
  in.Read("qTotAnt", cana.qTotAnt);
  in.Read("qTotGer", cana.qTotGer);
  in.Read("vFor", cana.vFor);
  in.Read("vTotDed", cana.vTotDed);
  in.Read("vLiqFor", cana.vLiqFor);
  in.ReadList(2, "forDia", cana.fordia, ReadForDia);
  in.ReadList(2, "deduc", cana.deduc, ReadDeduc);
}

void ReadInfRespTec(GroupReader& in, TinfRespTec& contact) {
  in.Read("CNPJ", contact.CNPJ);
  in.Read("xContato", contact.xContato);
  in.Read("email", contact.email);
  in.Read("fone", contact.fone);
  in.Read("idCSRT", contact.idCSRT);
  in.Read("hashCSRT", contact.hashCSRT);
}

// The content of one CDATA section, or of adjoining ones: that is how a "]]>" inside the content is written.
std::string UnwrapCData(std::string_view text) {
  constexpr std::string_view kSeam = "]]><![CDATA[";
  constexpr std::string_view kEnd = "]]>";

  // Only the first opening mark is removed here; the later ones belong to the seams, which the
  // loop takes out.
  const std::string opened = ReplaceFirst(text, "<![CDATA[", "");
  std::string result;
  std::string_view rest = opened;
  // The content a]]>b is stored as two sections holding a]] and >b. The first pass adds a]] and
  // skips the seam, the second adds >b, finds no seam and ends the loop.
  for (bool adjoining = true; adjoining && Contains(rest, kEnd);) {
    const size_t end = rest.find(kEnd);
    adjoining = rest.substr(end).starts_with(kSeam);
    result += rest.substr(0, end);
    rest.remove_prefix(end + (adjoining ? kSeam : kEnd).size());
  }
  // Text after the last section, or text that had no section at all, is kept as it is.
  return result += rest;
}

void ReadInfNFeSupl(GroupReader& in, TinfNFeSupl& supplement) {
  supplement.qrCode = UnwrapCData(in.rCampoStr("qrCode"));
  in.Read("urlChave", supplement.urlChave);
}

}  // namespace

void ReadClosingGroups(GroupReader& in, TNFe& nfe) {
  in.ReadGroup(1, "total", nfe.Total, ReadTotal);
  in.ReadGroup(1, "transp", nfe.Transp, ReadTransp);
  in.ReadGroup(1, "cobr", nfe.Cobr, ReadCobr);
  ReadPayments(in, nfe.pag);
  in.ReadGroup(1, "infAdic", nfe.InfAdic, ReadInfAdic);
  in.ReadGroup(1, "exporta", nfe.exporta, ReadExporta);
  in.ReadGroup(1, "compra", nfe.compra, ReadCompra);
  in.ReadGroup(1, "cana", nfe.cana, ReadCana);
  in.ReadGroup(1, "infRespTec", nfe.infRespTec, ReadInfRespTec);

  // Signature is not entered as a group: ReadFrom searches the current one, which is still the
  // last group entered above. Going back to the whole text lets it find the values.
  in.SetGrupo(in.Arquivo());
  nfe.signature.ReadFrom(in);
  in.ReadGroup(1, "infNFeSupl", nfe.infNFeSupl, ReadInfNFeSupl);
  if (in.Enter(1, "protNFe")) nfe.procNFe.ReadFrom(in);
}

}  // namespace orsel
