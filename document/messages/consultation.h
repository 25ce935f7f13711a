// The situation of one invoice: its protocol, its cancellation and its events. See message.h for the conventions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "document/messages/event_answer.h"
#include "document/messages/message.h"
#include "document/model/proc_nfe.h"

namespace orsel {

struct TConsSitNFe {
  TGerador Gerador;
  TzdlTipoAmbiente tpAmb{};
  std::string chNFe;
  std::string Versao;

  bool GerarXML();
  std::string ObterNomeArquivo() const;
};

// A cancellation from before there were events.
struct TRetCancNFe {
  std::string versao;  // not read
  TzdlTipoAmbiente tpAmb{};
  std::string verAplic;
  int32_t cStat = 0;
  std::string xMotivo;
  int32_t cUF = 0;
  std::string chNFE;
  DateTime dhRecbto;
  std::string nProt;
};

struct TRetEventoNFeCollectionItem {
  TRetEventoNFe RetEventoNFe;
};
using TRetEventoNFeCollection = OwningList<TRetEventoNFeCollectionItem>;

// retConsSitNFe. A synchronous authorisation's answer has the same content, and reads once it has this root's name.
struct TRetConsSitNFe {
  TLeitor Leitor;
  std::string versao;
  TzdlTipoAmbiente tpAmb{};
  std::string verAplic;
  std::string nRec;
  int32_t cStat = 0;
  std::string xMotivo;
  int32_t cUF = 0;
  DateTime dhRecbto;
  std::string chNfe;
  TProcNFe protNFe;        // its Versao is not read
  std::string XMLprotNFe;  // the whole protNFe element, as it stood in the answer
  TRetCancNFe retCancNFe;
  std::optional<TRetEventoNFeCollection> procEventoNFe;  // absent until a read succeeds; each one replaces it

  bool LerXml();
};

}  // namespace orsel
