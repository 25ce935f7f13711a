// The issuer, the tax office, the recipient, the places and who may download the XML.

#include "document/states.h"
#include "fiscal/ini/groups.h"
#include "foundation/text.h"

namespace orsel::ini {
namespace {

constexpr IniNames kDocumentKeys = {"CNPJCPF", "CPF", "CNPJ"};

void MapEndOfAddress(const IniSection& s, Address& address) {
  s.Field("UF", address.UF);
  s.Field("CEP", address.CEP);
  s.Field({"cPais", "PaisCod"}, address.cPais, kBrazilCountryCode);
  s.Field({"xPais", "Pais"}, address.xPais, kBrazilCountryName);
  s.Field("Fone", address.fone);
}

void MapAddress(const IniSection& s, Address& address) {
  s.Field({"xLgr", "Logradouro"}, address.xLgr);
  s.FieldIfGiven({"nro", "Numero"}, address.nro);
  s.FieldIfGiven({"xCpl", "Complemento"}, address.xCpl);
  s.Field({"xBairro", "Bairro"}, address.xBairro);
  s.Field({"cMun", "CidadeCod"}, address.cMun);
  s.Field({"xMun", "Cidade"}, address.xMun);
  MapEndOfAddress(s, address);
}

void MapIssuer(const IniSection& s, TEmit& emit, TIde& ide) {
  s.Field({"CNPJCPF", "CNPJ"}, emit.CNPJCPF);
  s.Field({"xNome", "Razao"}, emit.xNome);
  s.Field({"xFant", "Fantasia"}, emit.xFant);
  s.Field("IE", emit.IE);
  s.Field("IEST", emit.IEST);
  s.Field("IM", emit.IM);
  s.Field("CNAE", emit.CNAE);
  s.Code("CRT", emit.CRT, CRTToStr, StrToCRT, "3");
  MapAddress(s, emit.EnderEmit);
  s.Field("cUF", ide.cUF, UFSiglaToCode(emit.EnderEmit.UF));
  s.Field({"cMunFG", "CidadeCod"}, ide.cMunFG, emit.EnderEmit.cMun);
}

void MapTaxOffice(const IniSection& s, TAvulsa& avulsa) {
  if (s.Reading() ? !s.HasAnyText("CNPJ") : avulsa.CNPJ.empty()) return;
  s.Field("CNPJ", avulsa.CNPJ);
  s.Field("xOrgao", avulsa.xOrgao);
  s.Field("matr", avulsa.matr);
  s.Field("xAgente", avulsa.xAgente);
  s.Field("fone", avulsa.fone);
  s.Field("UF", avulsa.UF);
  s.Field("nDAR", avulsa.nDAR);
  s.Date("dEmi", avulsa.dEmi);
  s.Field("vDAR", avulsa.vDAR);
  s.Field("repEmi", avulsa.repEmi);
  s.Date("dPag", avulsa.dPag);
}

void MapRecipient(const IniSection& s, TDest& dest) {
  if (s.Reading() || !dest.idEstrangeiro.empty()) s.Field("idEstrangeiro", dest.idEstrangeiro);
  s.Field(IniNames("CPF", "CNPJCPF", "CNPJ").WrittenAs("CNPJCPF"), dest.CNPJCPF);
  s.Field({"xNome", "NomeRazao"}, dest.xNome);
  s.Code("indIEDest", dest.indIEDest, IndIEDestToStr, StrToIndIEDest, "1");
  s.Field("IE", dest.IE);
  s.Field("ISUF", dest.ISUF);
  s.Field("IM", dest.IM);
  s.Field("Email", dest.Email);
  MapAddress(s, dest.EnderDest);
}

void MapPlace(const IniSection& s, Place& place) {
  if (s.Reading() ? s.Text(kDocumentKeys).empty() : place.CNPJCPF.empty()) return;
  s.Field(kDocumentKeys, place.CNPJCPF);
  s.Field("xNome", place.xNome);
  s.Field("xLgr", place.xLgr);
  s.Field("nro", place.nro);
  s.Field("xCpl", place.xCpl);
  s.Field("xBairro", place.xBairro);
  s.Field("cMun", place.cMun);
  s.Field("xMun", place.xMun);
  MapEndOfAddress(s, place);
  s.Field("Email", place.Email);
  s.Field("IE", place.IE);
}

bool HoldsDownloader(const IniSection& s) { return !DigitsOnly(s.Text(kDocumentKeys)).empty(); }

void MapDownloader(const IniSection& s, TautXMLCollectionItem& party) {
  s.Field(kDocumentKeys, party.CNPJCPF);
  if (s.Reading()) party.CNPJCPF = DigitsOnly(party.CNPJCPF);
}

}  // namespace

void MapParties(const IniSection& root, TNFe& nfe) {
  MapIssuer(root.Open({"Emitente", "emit"}), nfe.Emit, nfe.Ide);
  MapTaxOffice(root.Open("Avulsa"), nfe.Avulsa);
  MapRecipient(root.Open({"Destinatario", "dest"}), nfe.Dest);
  MapPlace(root.Open("Retirada"), nfe.Retirada);
  MapPlace(root.Open("Entrega"), nfe.Entrega);
  root.List("autXML", nfe.autXML, HoldsDownloader, MapDownloader,
            [](const TautXMLCollectionItem& party) { return DigitsOnly(party.CNPJCPF).empty(); });
}

}  // namespace orsel::ini
