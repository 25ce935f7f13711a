/*
 * Reads the prod group of one item: first its plain elements, then the repeated and the single
 * groups nested in it. ReadProduct enters prod at level 1, the nested groups are at level 2, and
 * their own inner groups at level 3. Because entering a group redirects the shared reader, the
 * plain elements come before the nested groups throughout. The caller has already chosen the
 * item's XML, numbered the item and set the reader's Version, on which some elements depend.
 */
#include "document/reader/groups.h"
#include "foundation/numbers.h"

namespace orsel {
namespace {

// NVE has no child elements: the entry's own text is the value, so the name read here is the same
// as the list's.
void ReadNVE(GroupReader& in, TNVECollectionItem& nve) { in.Read("NVE", nve.NVE); }

void ReadAdi(GroupReader& in, TAdiCollectionItem& adi) {
  in.Read("nAdicao", adi.nAdicao);
  // The element is nSeqAdic although the member is nSeqAdi. The quoted names are the XML's, which
  // is case-sensitive, so keep them when a member's spelling differs, as with tpOp and cilin
  // below.
  in.Read("nSeqAdic", adi.nSeqAdi);
  in.Read("cFabricante", adi.cFabricante);
  in.Read("vDescDI", adi.vDescDI);
  in.Read("nDraw", adi.nDraw);
}

void ReadDI(GroupReader& in, TDICollectionItem& di) {
  in.Read("nDI", di.nDi);
  in.ReadDate("dDI", di.dDi);
  in.Read("xLocDesemb", di.xLocDesemb);
  in.Read("UFDesemb", di.UFDesemb);
  in.ReadDate("dDesemb", di.dDesemb);
  in.ReadNumeric("tpViaTransp", di.tpViaTransp, StrToTipoViaTransp);
  in.Read("vAFRMM", di.vAFRMM);
  in.ReadNumeric("tpIntermedio", di.tpIntermedio, StrToTipoIntermedio);
  // Read with the helper that also serves the CNPJCPF members, not by a plain lookup of one
  // element name, in spite of the member's name.
  di.CNPJ = in.rCampoCNPJCPF();
  in.Read("UFTerceiro", di.UFTerceiro);
  in.Read("cExportador", di.cExportador);
  // Stays last, because each adi is entered at level 3 and the reads above need the DI entry
  // itself.
  in.ReadList(3, "adi", di.adi, ReadAdi);
}

void ReadDetExport(GroupReader& in, TdetExportCollectionItem& detail) {
  in.Read("nDraw", detail.nDraw);
  // nDraw belongs to the outer entry and is read before this. Without exportInd the other three
  // members keep the values they had.
  if (!in.Enter(3, "exportInd")) return;
  in.Read("nRE", detail.nRE);
  in.Read("chNFe", detail.chNFe);
  in.Read("qExport", detail.qExport);
}

void ReadRastro(GroupReader& in, TRastroCollectionItem& batch) {
  in.Read("nLote", batch.nLote);
  in.Read("qLote", batch.qLote);
  in.ReadDate("dFab", batch.dFab);
  in.ReadDate("dVal", batch.dVal);
  in.Read("cAgreg", batch.cAgreg);
}

void ReadVeicProd(GroupReader& in, TveicProd& vehicle) {
  // Only tpOp and condVeic are translated into enumerations and can be noted as unknown codes. The
  // other coded elements, such as tpComb and tpVeic, are stored as read.
  in.Read("tpOp", vehicle.tpOP, StrToTipoOperacao);
  in.Read("chassi", vehicle.chassi);
  in.Read("cCor", vehicle.cCor);
  in.Read("xCor", vehicle.xCor);
  in.Read("pot", vehicle.pot);
  in.Read("cilin", vehicle.Cilin);
  in.Read("pesoL", vehicle.pesoL);
  in.Read("pesoB", vehicle.pesoB);
  in.Read("nSerie", vehicle.nSerie);
  in.Read("tpComb", vehicle.tpComb);
  in.Read("nMotor", vehicle.nMotor);
  in.Read("CMT", vehicle.CMT);
  in.Read("dist", vehicle.dist);
  in.Read("anoMod", vehicle.anoMod);
  in.Read("anoFab", vehicle.anoFab);
  in.Read("tpPint", vehicle.tpPint);
  in.Read("tpVeic", vehicle.tpVeic);
  in.Read("espVeic", vehicle.espVeic);
  in.Read("VIN", vehicle.VIN);
  in.Read("condVeic", vehicle.condVeic, StrToCondicaoVeiculo);
  in.Read("cMod", vehicle.cMod);
  in.Read("cCorDENATRAN", vehicle.cCorDENATRAN);
  in.Read("lota", vehicle.lota);
  in.Read("tpRest", vehicle.tpRest);
}

void ReadMed(GroupReader& in, TmedCollectionItem& med) {
  in.Read("cProdANVISA", med.cProdANVISA);
  in.Read("xMotivoIsencao", med.xMotivoIsencao);
  in.Read("nLote", med.nLote);
  in.Read("qLote", med.qLote);
  in.ReadDate("dFab", med.dFab);
  in.ReadDate("dVal", med.dVal);
  in.Read("vPMC", med.vPMC);
}

void ReadArma(GroupReader& in, TarmaCollectionItem& arma) {
  in.Read("tpArma", arma.tpArma, StrToTipoArma);
  in.Read("nSerie", arma.nSerie);
  in.Read("nCano", arma.nCano);
  in.Read("descr", arma.descr);
}

void ReadComb(GroupReader& in, TComb& comb) {
  in.Read("cProdANP", comb.cProdANP);
  in.Read("pMixGN", comb.pMixGN);
  in.Read("descANP", comb.descANP);
  in.Read("pGLP", comb.pGLP);
  in.Read("pGNn", comb.pGNn);
  in.Read("pGNi", comb.pGNi);
  in.Read("vPart", comb.vPart);
  in.ReadRaw("CODIF", comb.CODIF);
  in.Read("qTemp", comb.qTemp);
  in.Read("UFCons", comb.UFcons);
  // A starting value for the consumption group, replaced below if ICMSCons is present. So without
  // that group both members name the same state.
  comb.ICMSCons.UFcons = comb.UFcons;

  // Each of these inner groups is entered at level 3, which starts again from comb, so their order
  // is free. The elements of comb itself had to be read before the first of them.
  if (in.Enter(3, "CIDE")) {
    in.Read("qBCProd", comb.CIDE.qBCProd);
    in.Read("vAliqProd", comb.CIDE.vAliqProd);
    in.Read("vCIDE", comb.CIDE.vCIDE);
  }
  if (in.Enter(3, "encerrante")) {
    in.Read("nBico", comb.encerrante.nBico);
    in.Read("nBomba", comb.encerrante.nBomba);
    in.Read("nTanque", comb.encerrante.nTanque);
    in.Read("vEncIni", comb.encerrante.vEncIni);
    in.Read("vEncFin", comb.encerrante.vEncFin);
  }
  if (in.Enter(3, "ICMSComb")) {
    in.Read("vBCICMS", comb.ICMS.vBCICMS);
    in.Read("vICMS", comb.ICMS.vICMS);
    in.Read("vBCICMSST", comb.ICMS.vBCICMSST);
    in.Read("vICMSST", comb.ICMS.vICMSST);
  }
  if (in.Enter(3, "ICMSInter")) {
    in.Read("vBCICMSSTDest", comb.ICMSInter.vBCICMSSTDest);
    in.Read("vICMSSTDest", comb.ICMSInter.vICMSSTDest);
  }
  if (in.Enter(3, "ICMSCons")) {
    in.Read("vBCICMSSTCons", comb.ICMSCons.vBCICMSSTCons);
    in.Read("vICMSSTCons", comb.ICMSCons.vICMSSTCons);
    // Overwrites the copy made above. If ICMSCons is there without this element, the member ends
    // up empty and not with comb's state.
    in.Read("UFCons", comb.ICMSCons.UFcons);
  }
}

// Read as a decimal number, so that "1.0" is "1". Without the element the item does not count in the total.
TzdlIndicadorTotal ReadIndTot(GroupReader& in) {
  // An empty optional equals neither 1 nor 0. Text that is no number therefore fails the first
  // test and passes the second, just as "2" does.
  const std::optional<double> value = TryTextToFloat(in.rCampoEsp("indTot"));
  if (value == 1) return TzdlIndicadorTotal::itSomaTotalNFe;
  // "0" is a known code and is not noted. Whatever is noted here still yields the same result as
  // "0", so the unknown code shows only in the reader's list.
  if (value != 0) in.NoteUnknownCode("indTot");
  return TzdlIndicadorTotal::itNaoSomaTotalNFe;
}

}  // namespace

void ReadProduct(GroupReader& in, TProd& prod) {
  in.Enter(1, "prod");  // without it every element reads as empty
  in.Read("cProd", prod.cProd);
  in.Read("cEAN", prod.cEAN);
  in.Read("xProd", prod.xProd);
  in.Read("NCM", prod.NCM);
  in.Read("CEST", prod.CEST);
  // For layouts before 4 these three members are not assigned at all, so they keep what the model
  // held.
  if (in.Version >= 4) {
    in.Read("indEscala", prod.indEscala, StrToIndEscala);
    in.Read("CNPJFab", prod.CNPJFab);
    in.Read("cBenef", prod.cBenef);
  }
  in.Read("EXTIPI", prod.EXTIPI);
  in.ReadRaw("CFOP", prod.CFOP);
  in.Read("uCom", prod.uCom);
  in.Read("qCom", prod.qCom);
  in.Read("vUnCom", prod.vUnCom);
  in.Read("vProd", prod.vProd);
  in.Read("cEANTrib", prod.cEANTrib);
  in.Read("uTrib", prod.uTrib);
  in.Read("qTrib", prod.qTrib);
  in.Read("vUnTrib", prod.vUnTrib);
  in.Read("vFrete", prod.vFrete);
  in.Read("vSeg", prod.vSeg);
  in.Read("vDesc", prod.vDesc);
  in.Read("vOutro", prod.vOutro);
  prod.IndTot = ReadIndTot(in);
  in.Read("xPed", prod.xPed);
  in.Read("nItemPed", prod.nItemPed);
  in.Read("nRECOPI", prod.nRECOPI);
  in.Read("nFCI", prod.nFCI);

  // From here on the reader leaves prod for its nested groups, so a new plain element must be
  // added above this point. Batches and medicines share names such as nLote and dVal, and are kept
  // apart because each entry is read within its own group.
  in.ReadList(2, "NVE", prod.NVE, ReadNVE);
  in.ReadList(2, "DI", prod.DI, ReadDI);
  in.ReadList(2, "detExport", prod.detExport, ReadDetExport);
  in.ReadList(2, "rastro", prod.rastro, ReadRastro);
  in.ReadGroup(2, "veicProd", prod.veicProd, ReadVeicProd);
  in.ReadList(2, "med", prod.med, ReadMed);
  in.ReadList(2, "arma", prod.arma, ReadArma);
  in.ReadGroup(2, "comb", prod.comb, ReadComb);
}

}  // namespace orsel
