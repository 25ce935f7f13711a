/*
 * Reads the receipt that answers an authorisation batch, writes the query that asks for the
 * batch's result, and reads that result with its protocols. The nRec of the first answer is what
 * the caller puts into the query. Root and key names are built from the family suffix, so "NFe"
 * gives consReciNFe, retConsReciNFe and chNFe.
 */
#include "document/messages/batch_receipt.h"

#include "document/messages/message_parts.h"
#include "foundation/text.h"

namespace orsel {

bool TretEnvNFe::LerXml() {
  return ReadOrFalse([this] {
    if (!Leitor.Enter(1, "retEnviNFe")) return false;
    versao = Leitor.rAtributo("versao");
    ReadStatus(Leitor, *this);
    cUF = Leitor.rCampoInt("cUF");
    infRec.nRec = Leitor.rCampoStr("nRec");
    infRec.dhRecbto = Leitor.rCampoDatHor("dhRecbto");
    infRec.tMed = Leitor.rCampoInt("tMed");
    return true;
  });
}

bool TConsReciDFe::GerarXML() {
  // Starts afresh, so that a second call does not append to the first document.
  Gerador.ArquivoFormatoXML.clear();
  Group root(Gerador, VersionedTag("consReci" + FtagGrupoMsg, FVersao, FNameSpace));
  Gerador.wCampo(kTpAmb.WithID("BP03"), TipoAmbienteToStr(tpAmb));
  Gerador.wCampo({TzdlTipoCampo::tcEsp, "BP04", "nRec", 15, 15, kRequired, "Numero do recibo"}, nRec);
  return Gerador.ListaDeAlertas.empty();
}

std::string TConsReciDFe::ObterNomeArquivo() const { return DigitsOnly(nRec) + "-ped-rec.xml"; }

bool TRetConsReciDFe::LerXML() {
  return ReadOrFalse([this] {
    constexpr int kBatchProcessed = 104;
    if (!Leitor.Enter(1, "retConsReci" + FtagGrupoMsg)) return false;
    versao = Leitor.rAtributo("versao");
    ReadStatus(Leitor, *this);
    nRec = Leitor.rCampoStr("nRec");
    cUF = Leitor.rCampoInt("cUF");
    cMsg = Leitor.rCampoInt("cMsg");
    xMsg = Leitor.rCampoStr("xMsg");
    // Needs the cStat that ReadStatus has just filled. The root's fields are read first because
    // ReadProtocols moves the reader into other groups.
    if (cStat == kBatchProcessed) ReadProtocols();
    return true;
  });
}

void TRetConsReciDFe::ReadProtocols() {
  for (int n = 1; Leitor.Enter(1, "prot" + FtagGrupoMsg, n); ++n) {
    TProtDFeCollectionItem& protocol = ProtDFe.New();
    // Taken before infProt is entered, while the current group is still the whole protocol.
    protocol.XMLprotDFe = Leitor.Grupo();
    // The item stays in the list with only its XML when infProt is missing.
    if (!Leitor.Enter(2, "infProt")) continue;
    protocol.Id = Leitor.rAtributo("Id=");
    ReadStatus(Leitor, protocol);
    protocol.chDFe = Leitor.rCampoStr("ch" + FtagGrupoMsg);
    protocol.dhRecbto = Leitor.rCampoDatHor("dhRecbto");
    protocol.nProt = Leitor.rCampoStr("nProt");
    protocol.digVal = Leitor.rCampoStr("digVal");
  }
}

}  // namespace orsel
