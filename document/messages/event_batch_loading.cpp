// Filling a batch from stored XML or from the INI form.

#include <fmt/format.h>

#include <utility>

#include "document/messages/event_answer.h"
#include "document/messages/event_batch.h"
#include "foundation/date_text.h"
#include "foundation/files.h"
#include "foundation/ini_file.h"

namespace orsel {
namespace {

// The recipient comes from the common section DEST, not from the event's own, so the EPEC events
// of one INI text share it.
void ReadEpecDetails(const IniFile& ini, std::string_view section, TDetEvento& details) {
  // An amount that cannot be parsed becomes 0 and raises nothing.
  const auto amount = [&](std::string_view key) {
    return Currency::TryParse(ini.ReadString(section, key)).value_or(0);
  };
  details.tpAutor = StrToTipoAutor(ini.ReadString(section, "tpAutor", "1"));
  details.dhEmi = TextToDateTimeAnySeparator(ini.ReadString(section, "dhEmi"));
  details.tpNF = StrToTipoNFe(ini.ReadString(section, "tpNF", "1"));
  details.IE = ini.ReadString(section, "IE");
  details.dest.UF = ini.ReadString("DEST", "DestUF");
  details.dest.CNPJCPF = ini.ReadString("DEST", "DestCNPJCPF");
  details.dest.IE = ini.ReadString("DEST", "DestIE");
  details.vNF = amount("vNF");
  details.vICMS = amount("vICMS");
  details.vST = amount("vST");
}

// Without an xCondUso text the setter stores the official one, here too whatever the event type.
void ReadOtherDetails(const IniFile& ini, std::string_view section, TDetEvento& details) {
  details.xCorrecao = ini.ReadString(section, "xCorrecao");
  details.SetxCondUso(ini.ReadString(section, "xCondUso"));
  details.nProt = ini.ReadString(section, "nProt");
  details.xJust = ini.ReadString(section, "xJust");
  details.chNFeRef = ini.ReadString(section, "chNFeRef");
}

// With asCCe the section's own tpEvento is ignored. A missing cOrgao is stored as 0 and so reads
// as the key's state.
TInfEvento ReadEvent(const IniFile& ini, std::string_view section, bool asCCe) {
  TInfEvento event;
  event.chNFe = ini.ReadString(section, "chNFe");
  event.SetcOrgao(ini.ReadInteger(section, "cOrgao", 0));
  event.CNPJ = ini.ReadString(section, "CNPJ");
  event.dhEvento = TextToDateTimeAnySeparator(ini.ReadString(section, "dhEvento"));
  event.tpEvento = asCCe ? TzdlTpEvento::teCCe : StrToTpEventoNFe(ini.ReadString(section, "tpEvento"));
  event.nSeqEvento = ini.ReadInteger(section, "nSeqEvento", 1);
  event.versaoEvento = ini.ReadString(section, "versaoEvento", "1.00");

  event.detEvento.cOrgaoAutor = ini.ReadInteger(section, "cOrgaoAutor", 0);
  event.detEvento.verAplic = ini.ReadString(section, "verAplic", "1.0");
  // The type must be known by now, since it decides which details are read.
  if (event.tpEvento == TzdlTpEvento::teEPECNFe) {
    ReadEpecDetails(ini, section, event.detEvento);
  } else {
    ReadOtherDetails(ini, section, event.detEvento);
  }
  return event;
}

}  // namespace

bool TEventoNFe::LerXML(std::string_view caminhoArquivo) { return LerXMLFromString(ReadXmlFile(caminhoArquivo)); }

// Reading goes into a temporary object, so a text that is refused leaves the batch as it was.
bool TEventoNFe::LerXMLFromString(std::string_view xml) {
  TRetEventoNFe stored;
  stored.Leitor.BorrowArquivo(xml);
  if (!stored.LerXml()) return false;

  TInfEventoCollectionItem& item = Evento.New();
  item.InfEvento = stored.InfEvento;
  // The setters fix the defaults: the key's state, and the official conditions of use.
  item.InfEvento.SetcOrgao(stored.InfEvento.cOrgao());
  item.InfEvento.detEvento.SetxCondUso(stored.InfEvento.detEvento.xCondUso());
  item.signature.Assign(stored.signature);
  // A signed event that was never answered has no result. Otherwise the first result alone is
  // kept, without its list of pending keys.
  if (!stored.retEvento.empty()) {
    item.RetInfEvento = std::move(stored.retEvento[0].RetInfEvento);
    item.RetInfEvento.chNFePend.Clear();
  }
  return true;
}

// The old events are dropped before anything is read, so an exception midway leaves the batch with
// the events loaded up to then.
bool TEventoNFe::LerFromIni(std::string_view iniString, bool CCe) {
  Evento.Clear();
  IniFile ini;
  LoadIniFromFileOrText(iniString, ini);
  // The section EVENTO takes precedence over CCE; with neither, the number is 0.
  idLote = ini.ReadInteger("EVENTO", "idLote", ini.ReadInteger("CCE", "idLote", 0));
  for (int n = 1;; ++n) {
    const std::string section = fmt::format("EVENTO{:03}", n);
    const std::string key = ini.ReadString(section, "chNFe");
    // The first section without a key ends the batch: with EVENTO001 and EVENTO003 but no
    // EVENTO002, one event is loaded. A text with no events at all also gives true.
    if (key.empty() || key == "FIM") return true;
    Evento.New(TInfEventoCollectionItem{.InfEvento = ReadEvent(ini, section, CCe)});
  }
}

}  // namespace orsel
