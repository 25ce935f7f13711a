// The reader of every text about events: the answer to a batch (retEnvEvento), a single retEvento, a signed evento,
// and a processed event, which holds the last two. See message.h for the conventions.
#pragma once

#include <cstdint>
#include <string>

#include "document/messages/event.h"
#include "document/messages/message.h"
#include "document/model/signature.h"

namespace orsel {

struct TRetInfEventoCollectionItem {
  TRetInfEvento RetInfEvento;
};
using TRetInfEventoCollection = OwningList<TRetInfEventoCollectionItem>;

struct TRetEventoNFe {
  TLeitor Leitor;

  // Of the batch; for a single retEvento, those of its result.
  int32_t idLote = 0;
  std::string versao;
  TzdlTipoAmbiente tpAmb{};
  std::string verAplic;
  int32_t cOrgao = 0;
  int32_t cStat = 0;
  std::string xMotivo;
  TRetInfEventoCollection retEvento;

  // When the text holds an evento.
  TInfEvento InfEvento;
  TSignature signature;

  std::string XML;  // the processed event, for whoever keeps one here; reading leaves it alone

  bool LerXml();
};

}  // namespace orsel
