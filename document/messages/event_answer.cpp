/*
 * Fills a TRetEventoNFe from the text held by its own reader. LerXml looks first for a signed
 * evento with its signature and then for an answer, so a processed event fills both halves of the
 * object. The helpers read from the group that was entered last, which is why fields of an outer
 * group are read before an inner one is entered.
 */
#include "document/messages/event_answer.h"

#include "document/messages/message_parts.h"

namespace orsel {
namespace {

// Reads the fields of several event types without looking at the type. An empty xCondUso makes the
// setter store the official text, even for an event that is no correction letter.
void ReadDetails(TLeitor& leitor, TDetEvento& details) {
  details.xCorrecao = leitor.rCampoStr("xCorrecao");
  details.SetxCondUso(leitor.rCampoStr("xCondUso"));
  details.nProt = leitor.rCampoStr("nProt");
  details.xJust = leitor.rCampoStr("xJust");
  details.chNFeRef = leitor.rCampoStr("chNFeRef");
  details.cOrgaoAutor = leitor.rCampoInt("cOrgaoAutor");
  details.tpAutor = StrToTipoAutor(leitor.rCampoStr("tpAutor"));
  details.verAplic = leitor.rCampoStr("verAplic");
  details.dhEmi = leitor.rCampoDatHor("dhEmi");
  details.tpNF = StrToTipoNFe(leitor.rCampoStr("tpNF"));
  details.IE = leitor.rCampoStr("IE");
  // Inside dest for an NF-e, beside it for an NFC-e.
  details.vNF = leitor.rCampoCurrency("vNF");
  details.vICMS = leitor.rCampoCurrency("vICMS");
  details.vST = leitor.rCampoCurrency("vST");

  // This must stay last: once dest is entered, amounts standing beside it would no longer be
  // found.
  if (!leitor.Enter(4, "dest")) return;
  details.dest.UF = leitor.rCampoStr("UF");
  details.dest.CNPJCPF = leitor.rCampoCNPJCPF();
  details.dest.idEstrangeiro = leitor.rCampoStr("idEstrangeiro");
  details.dest.IE = leitor.rCampoStr("IE");
}

void ReadEvent(TLeitor& leitor, TInfEvento& event) {
  event.id = leitor.rAtributo("Id");
  event.SetcOrgao(leitor.rCampoInt("cOrgao"));
  event.tpAmb = StrToTipoAmbiente(leitor.rCampoStr("tpAmb"));
  // The details can hold the recipient's CNPJ or CPF too, so the author is looked up only in the
  // part before them.
  event.CNPJ = ReadEventAuthor(leitor);
  event.chNFe = leitor.rCampoStr("chNFe");
  event.dhEvento = leitor.rCampoDatHor("dhEvento");
  event.tpEvento = StrToTpEventoNFe(leitor.rCampoStr("tpEvento"));
  event.nSeqEvento = leitor.rCampoInt("nSeqEvento");
  event.versaoEvento = leitor.rCampoStr("verEvento");
  if (leitor.Enter(3, "detEvento")) ReadDetails(leitor, event.detEvento);
}

void ReadResult(TLeitor& leitor, TRetInfEvento& result) {
  result.XML = leitor.Grupo();
  result.Id = leitor.rAtributo("Id");
  ReadStatus(leitor, result);
  result.cOrgao = leitor.rCampoInt("cOrgao");
  result.chNFe = leitor.rCampoStr("chNFe");
  result.tpEvento = StrToTpEventoNFe(leitor.rCampoStr("tpEvento"));
  result.xEvento = leitor.rCampoStr("xEvento");
  result.nSeqEvento = leitor.rCampoInt("nSeqEvento");
  result.CNPJDest = leitor.rCampoStr("CNPJDest");
  if (result.CNPJDest.empty()) result.CNPJDest = leitor.rCampoStr("CPFDest");
  result.emailDest = leitor.rCampoStr("emailDest");
  result.cOrgaoAutor = leitor.rCampoInt("cOrgaoAutor");
  result.dhRegEvento = leitor.rCampoDatHor("dhRegEvento");
  result.nProt = leitor.rCampoStr("nProt");
  // Elements are numbered from 1, and the first number that is not found ends the loop.
  for (int n = 1; leitor.Enter(3, "chNFePend", n); ++n)
    result.chNFePend.New().ChavePend = leitor.rCampoStr("chNFePend");
}

}  // namespace

bool TRetEventoNFe::LerXml() {
  return ReadOrFalse([this] {
    const bool hasEvent = Leitor.Enter(1, "evento");
    if (Leitor.Enter(2, "infEvento")) ReadEvent(Leitor, InfEvento);
    if (Leitor.Enter(2, "Signature")) signature.ReadFrom(Leitor);

    // Without an answer the read still succeeds if an evento was found; a text with neither gives
    // false.
    if (!Leitor.Enter(1, "retEnvEvento") && !Leitor.Enter(1, "retEvento")) return hasEvent;
    versao = Leitor.rAtributo("versao");
    idLote = Leitor.rCampoInt("idLote");
    ReadStatus(Leitor, *this);
    cOrgao = Leitor.rCampoInt("cOrgao");
    for (int n = 1; Leitor.Enter(2, "infEvento", n); ++n) ReadResult(Leitor, retEvento.New().RetInfEvento);
    return true;
  });
}

}  // namespace orsel
