/*
 * Fills the leading groups of an invoice model, from ide to autXML, out of the XML that a
 * GroupReader holds. ReadHeaderGroups enters each top group at level 1, and that group's reader
 * copies its elements into the model and goes on to nested groups at level 2 or 3. The reader is
 * shared state: entering a group decides where later reads look, so a group's own elements are
 * read before its nested groups. Version must be set before the call, because ReadIde and ReadDest
 * branch on it. The items come afterwards, since their taxes need Ide.tpNF.
 */
#include "document/reader/groups.h"

namespace orsel {
namespace {

void ReadRefNF(GroupReader& in, TRefNF& ref) {
  in.Read("cUF", ref.cUF);
  in.ReadRaw("AAMM", ref.AAMM);
  in.ReadRaw("CNPJ", ref.CNPJ);
  in.Read("mod", ref.modelo);
  in.Read("serie", ref.serie);
  in.Read("nNF", ref.nNF);
}

void ReadRefNFP(GroupReader& in, TRefNFP& ref) {
  in.Read("cUF", ref.cUF);
  in.ReadRaw("AAMM", ref.AAMM);
  ref.CNPJCPF = in.rCampoCNPJCPF();
  in.ReadRaw("IE", ref.IE);
  // The model number goes through an integer and back to text, which drops leading zeros: "04" is
  // stored as "4".
  ref.modelo = std::to_string(in.rCampoInt("mod"));
  in.Read("serie", ref.serie);
  in.Read("nNF", ref.nNF);
}

void ReadRefECF(GroupReader& in, TRefECF& ref) {
  in.Read("mod", ref.modelo, StrToECFModRef);
  in.Read("nECF", ref.nECF);
  in.Read("nCOO", ref.nCOO);
}

void ReadNFref(GroupReader& in, TNFrefCollectionItem& ref) {
  in.ReadRaw("refNFe", ref.refNFe);
  in.ReadRaw("refCTe", ref.refCTe);
  // Level 3 follows from the nesting: ide is level 1 and the NFref list level 2. A kind of
  // reference that the entry lacks leaves its member untouched.
  in.ReadGroup(3, "refNF", ref.RefNF, ReadRefNF);
  in.ReadGroup(3, "refNFP", ref.RefNFP, ReadRefNFP);
  in.ReadGroup(3, "refECF", ref.RefECF, ReadRefECF);
}

void ReadIde(GroupReader& in, TIde& ide) {
  in.Read("cUF", ide.cUF);
  in.Read("cNF", ide.cNF);
  // A code read as 0 is stored as kZeroNumericCode, so compare with that constant, not with 0, to
  // recognise the case later.
  if (ide.cNF == 0) ide.cNF = kZeroNumericCode;
  in.Read("natOp", ide.natOp);
  in.Read("indPag", ide.indPag, StrToIndicadorPagamento);
  in.Read("mod", ide.modelo);
  in.Read("serie", ide.serie);
  in.Read("nNF", ide.nNF);
  // From layout 3 on, issue and exit each have one element for date and time. Before it the exit
  // time is an element of its own, and hSaiEnt is assigned only in that branch.
  if (in.Version >= 3) {
    in.ReadDateTime("dhEmi", ide.dEmi);
    in.ReadDateTime("dhSaiEnt", ide.dSaiEnt);
    in.Read("idDest", ide.idDest, StrToDestinoOperacao);
    in.Read("indFinal", ide.indFinal, StrToConsumidorFinal);
    in.Read("indPres", ide.indPres, StrToPresencaComprador);
  } else {
    in.ReadDate("dEmi", ide.dEmi);
    in.ReadDate("dSaiEnt", ide.dSaiEnt);
    ide.hSaiEnt = in.rCampoHor("hSaiEnt");
  }
  in.Read("tpNF", ide.tpNF, StrToTipoNFe);
  in.Read("cMunFG", ide.cMunFG);
  in.Read("tpImp", ide.tpImp, StrToTipoImpressao);
  in.Read("tpEmis", ide.tpEmis, StrToTipoEmissao);
  in.Read("cDV", ide.cDV);
  in.Read("tpAmb", ide.tpAmb, StrToTipoAmbiente);
  in.Read("finNFe", ide.finNFe, StrToFinalidadeNFe);
  in.Read("procEmi", ide.procEmi, StrToProcessoEmissao);
  in.Read("verProc", ide.verProc);
  in.ReadDateTime("dhCont", ide.dhCont);
  in.Read("xJust", ide.xJust);
  in.ReadList(2, "NFref", ide.NFref, ReadNFref);
}

void ReadAddress(GroupReader& in, Address& address) {
  in.Read("xLgr", address.xLgr);
  in.Read("nro", address.nro);
  in.Read("xCpl", address.xCpl);
  in.Read("xBairro", address.xBairro);
  in.Read("cMun", address.cMun);
  in.Read("xMun", address.xMun);
  in.Read("UF", address.UF);
  in.Read("CEP", address.CEP);
  in.Read("cPais", address.cPais);
  in.Read("xPais", address.xPais);
  in.Read("fone", address.fone);
}

// The issuer's and the recipient's address are in Brazil unless they say otherwise.
void ReadPartyAddress(GroupReader& in, Address& address) {
  ReadAddress(in, address);
  // The code is defaulted first because the name depends on it. With neither cPais nor xPais, both
  // get Brazil's values; with another country's code and no name, the name stays empty.
  if (address.cPais == 0) address.cPais = kBrazilCountryCode;
  if (address.cPais == kBrazilCountryCode && address.xPais.empty()) address.xPais = kBrazilCountryName;
}

void ReadEmit(GroupReader& in, TEmit& emit) {
  emit.CNPJCPF = in.rCampoCNPJCPF();
  in.Read("xNome", emit.xNome);
  in.Read("xFant", emit.xFant);
  in.Read("IE", emit.IE);
  in.Read("IEST", emit.IEST);
  in.Read("IM", emit.IM);
  in.Read("CNAE", emit.CNAE);
  in.Read("CRT", emit.CRT, StrToCRT);
  in.ReadGroup(2, "enderEmit", emit.EnderEmit, ReadPartyAddress);
}

void ReadAvulsa(GroupReader& in, TAvulsa& avulsa) {
  in.Read("CNPJ", avulsa.CNPJ);
  in.Read("xOrgao", avulsa.xOrgao);
  in.Read("matr", avulsa.matr);
  in.Read("xAgente", avulsa.xAgente);
  in.Read("fone", avulsa.fone);
  in.Read("UF", avulsa.UF);
  in.Read("nDAR", avulsa.nDAR);
  in.ReadDate("dEmi", avulsa.dEmi);
  in.Read("vDAR", avulsa.vDAR);
  in.Read("repEmi", avulsa.repEmi);
  in.ReadDate("dPag", avulsa.dPag);
}

void ReadDest(GroupReader& in, TDest& dest) {
  dest.CNPJCPF = in.rCampoCNPJCPF();
  in.Read("xNome", dest.xNome);
  in.Read("IE", dest.IE);
  in.Read("ISUF", dest.ISUF);
  in.Read("email", dest.Email);
  // For older layouts nothing assigns these three members, so they keep what the model already
  // held.
  if (in.Version >= 3) {
    in.Read("idEstrangeiro", dest.idEstrangeiro);
    in.Read("indIEDest", dest.indIEDest, StrToIndIEDest);
    in.Read("IM", dest.IM);
  }
  in.ReadGroup(2, "enderDest", dest.EnderDest, ReadPartyAddress);
}

void ReadPlace(GroupReader& in, Place& place) {
  place.CNPJCPF = in.rCampoCNPJCPF();
  in.Read("xNome", place.xNome);
  // The address elements stand directly in the group, so the place itself is passed as the
  // Address. No country is filled in here, unlike in ReadPartyAddress.
  ReadAddress(in, place);
  in.Read("email", place.Email);
  in.Read("IE", place.IE);
}

void ReadAutXML(GroupReader& in, TautXMLCollectionItem& party) { party.CNPJCPF = in.rCampoCNPJCPF(); }

}  // namespace

void ReadHeaderGroups(GroupReader& in, TNFe& nfe) {
  in.ReadGroup(1, "ide", nfe.Ide, ReadIde);
  in.ReadGroup(1, "emit", nfe.Emit, ReadEmit);
  in.ReadGroup(1, "avulsa", nfe.Avulsa, ReadAvulsa);
  // ReadGroup would do nothing for an absent dest, but indIEDest needs a value even then. The rest
  // of nfe.Dest is left alone.
  if (in.Enter(1, "dest")) {
    ReadDest(in, nfe.Dest);
  } else {
    nfe.Dest.indIEDest = TzdlindIEDest::inNaoContribuinte;
  }
  in.ReadGroup(1, "retirada", nfe.Retirada, ReadPlace);
  in.ReadGroup(1, "entrega", nfe.Entrega, ReadPlace);
  in.ReadList(1, "autXML", nfe.autXML, ReadAutXML);
}

}  // namespace orsel
