// A batch of events (envEvento), and the XML and INI forms that events are loaded from. See message.h for the
// conventions.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "document/messages/event.h"
#include "document/messages/message.h"
#include "document/model/signature.h"

namespace orsel {

class EventoException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TInfEventoCollectionItem {
  TInfEvento InfEvento;
  TSignature signature;  // written when its URI is set
  TRetInfEvento RetInfEvento;
};
using TInfEventoCollection = OwningList<TInfEventoCollectionItem>;

struct TEventoNFe {
  TGerador Gerador;
  int32_t idLote = 0;
  TInfEventoCollection Evento;
  std::string Versao;  // also the verEvento of each event

  // Stores each event's id. Every evento element declares the namespace, so that it can be cut out and signed.
  bool GerarXML();
  // Raises EventoException for a type that has no file name, and EListError when the name needs a first event.
  std::string ObterNomeArquivo(TzdlTpEvento tpEvento) const;

  // Appends a signed or processed event; appends nothing when the result is false. LerXML raises EFileError.
  bool LerXML(std::string_view caminhoArquivo);
  bool LerXMLFromString(std::string_view xml);
  // Replaces the batch by the sections EVENTO001, EVENTO002 ... of an INI text or file. With `CCe` every event is a
  // correction letter. A malformed date raises EConvertError.
  bool LerFromIni(std::string_view iniString, bool CCe);
};

}  // namespace orsel
