/*
 * Writes the query for one invoice's situation and reads the answer. The answer's status decides
 * what else is looked for: a protocol, an old-style cancellation or both, while events are read
 * whatever the status. The root's own fields come first, since entering a group moves the reader.
 */
#include "document/messages/consultation.h"

#include "document/messages/message_parts.h"
#include "foundation/text.h"

namespace orsel {
namespace {

// All three statuses mean a cancelled invoice; 151 and 155 are for one made after the deadline.
bool IsCancelled(int32_t cStat) { return cStat == 101 || cStat == 151 || cStat == 155; }

// A cancelled invoice was authorised once, so it has a protocol too: 101 leads to both protNFe and
// infCanc, 100 to protNFe alone.
bool ComesWithProtocol(int32_t cStat) {
  const bool authorised = cStat == 100 || cStat == 150;
  const bool denied = cStat == 110 || (cStat >= 301 && cStat <= 303);
  const bool batchProcessed = cStat == 104;  // the answer to a synchronous authorisation
  return authorised || denied || batchProcessed || IsCancelled(cStat);
}

void ReadCancellation(const TLeitor& leitor, TRetCancNFe& cancellation) {
  ReadStatus(leitor, cancellation);
  cancellation.cUF = leitor.rCampoInt("cUF");
  cancellation.chNFE = leitor.rCampoStr("chNFe");
  cancellation.dhRecbto = leitor.rCampoDatHor("dhRecbto");
  cancellation.nProt = leitor.rCampoStr("nProt");
}

void ReadEvents(TLeitor& leitor, TRetEventoNFeCollection& events) {
  for (int n = 1; leitor.Enter(1, "procEventoNFe", n); ++n) {
    TRetEventoNFe& event = events.New().RetEventoNFe;
    event.XML = leitor.Grupo();
    // Each event is parsed by its own reader from its own text, so the reader of the answer keeps
    // its place for the next one.
    event.Leitor.SetArquivo(event.XML);
    event.LerXml();  // a malformed event keeps what it read, and does not hide the invoice's situation
  }
}

}  // namespace

bool TConsSitNFe::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  Group root(Gerador, VersionedTag("consSitNFe", Versao));
  Gerador.wCampo(kTpAmb.WithID("EP03"), TipoAmbienteToStr(tpAmb));
  WriteServiceName(Gerador, "EP04", "CONSULTAR");
  Gerador.wCampo({TzdlTipoCampo::tcEsp, "EP05", "chNFe", 44, 44, kRequired, "Chave da NFe"}, chNFe);
  return Gerador.ListaDeAlertas.empty();
}

std::string TConsSitNFe::ObterNomeArquivo() const { return DigitsOnly(chNFe) + "-ped-sit.xml"; }

bool TRetConsSitNFe::LerXml() {
  return ReadOrFalse([this] {
    if (!Leitor.Enter(1, "retConsSitNFe")) return false;
    versao = Leitor.rAtributo("versao");
    ReadStatus(Leitor, *this);
    nRec = Leitor.rCampoStr("nRec");
    cUF = Leitor.rCampoInt("cUF");
    dhRecbto = Leitor.rCampoDatHor("dhRecbto");
    chNfe = Leitor.rCampoStr("chNFe");

    if (ComesWithProtocol(cStat) && Leitor.Enter(1, "protNFe")) {
      XMLprotNFe = Leitor.Grupo();
      if (Leitor.Enter(2, "infProt")) protNFe.ReadFrom(Leitor);
    }
    // Clears the status of an earlier read, so that a nonzero cStat means a cancellation found in
    // this answer. The other fields are not reset.
    retCancNFe.cStat = 0;
    if (IsCancelled(cStat) && Leitor.Enter(1, "infCanc")) ReadCancellation(Leitor, retCancNFe);
    // After a read without events the list is present but empty.
    ReadEvents(Leitor, procEventoNFe.emplace());
    return true;
  });
}

}  // namespace orsel
