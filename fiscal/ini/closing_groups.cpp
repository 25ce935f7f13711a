// Additional information, export, purchase, sugar cane, the technical contact and the protocol.

#include "fiscal/ini/groups.h"
#include "foundation/date_text.h"

namespace orsel::ini {
namespace {

constexpr IniNames kNoteNameKeys = {"xCampo", "Campo"};

void MapNote(const IniSection& s, Observation& note) {
  s.Field(kNoteNameKeys, note.xCampo);
  s.Field({"xTexto", "Texto"}, note.xTexto);
}

void MapProcess(const IniSection& s, TprocRefCollectionItem& process) {
  s.Field("nProc", process.nProc);
  s.Code("indProc", process.indProc, IndicadorProcessoToStr, StrToIndicadorProcesso, "0");
}

void MapAdditionalInformation(const IniSection& s, TInfAdic& info) {
  s.Field({"infAdFisco", "Fisco"}, info.infAdFisco);
  s.Field({"infCpl", "Complemento"}, info.infCpl);
  s.List(IniNames("obsCont", "InfAdic").WrittenAs("InfAdic"), info.obsCont, WhileHas(kNoteNameKeys), MapNote);
  s.List("ObsFisco", info.obsFisco, WhileHas(kNoteNameKeys), MapNote);
  s.List("procRef", info.procRef, WhileHas("nProc"), MapProcess);
}

void MapExport(const IniSection& s, TExporta& exporta) {
  if (s.Reading() && !s.Has("UFembarq") && !s.Has("UFSaidaPais")) return;
  if (!s.Reading() && exporta.UFembarq.empty() && exporta.UFSaidaPais.empty()) return;
  s.Field("UFembarq", exporta.UFembarq);
  s.Field("xLocEmbarq", exporta.xLocEmbarq);
  s.Field("UFSaidaPais", exporta.UFSaidaPais);
  s.Field("xLocExporta", exporta.xLocExporta);
  s.Field("xLocDespacho", exporta.xLocDespacho);
}

void MapPurchase(const IniSection& s, TCompra& compra) {
  if (s.Reading() && !s.HasAnyText({"xNEmp", "xPed", "xCont"})) return;
  if (!s.Reading() && compra.xNEmp.empty() && compra.xPed.empty() && compra.xCont.empty()) return;
  s.Field("xNEmp", compra.xNEmp);
  s.Field("xPed", compra.xPed);
  s.Field("xCont", compra.xCont);
}

void MapDailySupply(const IniSection& s, TForDiaCollectionItem& supply) {
  s.StrictInteger("dia", supply.dia);
  s.Field("qtde", supply.qtde);
}

void MapDeduction(const IniSection& s, TDeducCollectionItem& deduction) {
  s.Field("xDed", deduction.xDed);
  s.Field("vDed", deduction.vDed);
}

void MapSugarCane(const IniSection& s, TCana& cana) {
  s.Field("safra", cana.safra);
  s.Field("ref", cana.ref);
  s.Field("qTotMes", cana.qTotMes);
  s.Field("qTotAnt", cana.qTotAnt);
  s.Field("qTotGer", cana.qTotGer);
  s.Field("vFor", cana.vFor);
  s.Field("vTotDed", cana.vTotDed);
  s.Field("vLiqFor", cana.vLiqFor);
  s.List("forDia", cana.fordia, WhileHas("dia"), MapDailySupply);
  s.List("deduc", cana.deduc, WhileHas("xDed"), MapDeduction);
}

void MapTechnicalContact(const IniSection& s, TinfRespTec& contact) {
  if (s.Reading() ? !s.Exists() : contact.CNPJ.empty()) return;
  s.Field("CNPJ", contact.CNPJ);
  s.Field("xContato", contact.xContato);
  s.Field("email", contact.email);
  s.Field("fone", contact.fone);
}

// Never read: the invoice that comes back is generated anew, and no protocol vouches for it.
void WriteProtocol(const IniSection& s, const TProcNFe& protocol) {
  s.Write("tpAmb", TipoAmbienteToStr(protocol.tpAmb));
  s.Write("verAplic", protocol.verAplic);
  s.Write("chNFe", protocol.chNFe);
  s.Write("dhRecbto", DateTimeToText(protocol.dhRecbto));
  s.Write("nProt", protocol.nProt);
  s.Write("digVal", protocol.digVal);
  s.Write("cStat", std::to_string(protocol.cStat));
  s.Write("xMotivo", protocol.xMotivo);
}

}  // namespace

void MapClosingGroups(const IniSection& root, TNFe& nfe) {
  MapAdditionalInformation(root.Open({"DadosAdicionais", "infAdic"}), nfe.InfAdic);
  MapExport(root.Open("Exporta"), nfe.exporta);
  MapPurchase(root.Open("Compra"), nfe.compra);
  MapSugarCane(root.Open("cana"), nfe.cana);
  MapTechnicalContact(root.Open("infRespTec"), nfe.infRespTec);
  WriteProtocol(root.Open("procNFe"), nfe.procNFe);
}

}  // namespace orsel::ini
