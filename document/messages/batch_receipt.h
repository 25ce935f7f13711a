// The answer to an authorisation batch, and the query for its result. See message.h for the conventions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/messages/message.h"

namespace orsel {

struct TInfREC {
  std::string nRec;
  DateTime dhRecbto;
  int32_t tMed = 0;
};

// retEnviNFe. The protocol of a synchronous answer is not read here: see TRetConsSitNFe.
struct TretEnvNFe {
  TLeitor Leitor;
  std::string versao;
  TzdlTipoAmbiente tpAmb{};
  std::string verAplic;
  int32_t cStat = 0;
  std::string xMotivo;
  int32_t cUF = 0;
  TInfREC infRec;

  bool LerXml();
};

// consReci and a suffix that names the document family: "NFe".
class TConsReciDFe {
 public:
  TConsReciDFe(std::string_view versao, std::string_view nameSpace, std::string_view tagGrupoMsg)
      : FVersao(versao), FNameSpace(nameSpace), FtagGrupoMsg(tagGrupoMsg) {}

  TGerador Gerador;
  TzdlTipoAmbiente tpAmb{};
  std::string nRec;

  bool GerarXML();
  std::string ObterNomeArquivo() const;

 private:
  std::string FVersao;
  std::string FNameSpace;
  std::string FtagGrupoMsg;
};

struct TProtDFeCollectionItem {
  std::string Id;
  TzdlTipoAmbiente tpAmb{};
  std::string verAplic;
  std::string chDFe;
  DateTime dhRecbto;
  std::string nProt;
  std::string digVal;
  int32_t cStat = 0;
  std::string xMotivo;
  std::string XMLprotDFe;  // the whole protocol element, as it stood in the answer
};
using TProtDFeCollection = OwningList<TProtDFeCollectionItem>;

// retConsReci and the same suffix.
class TRetConsReciDFe {
 public:
  explicit TRetConsReciDFe(std::string_view tagGrupoMsg) : FtagGrupoMsg(tagGrupoMsg) {}

  TLeitor Leitor;
  std::string versao;
  TzdlTipoAmbiente tpAmb{};
  std::string verAplic;
  std::string nRec;
  int32_t cStat = 0;
  std::string xMotivo;
  int32_t cUF = 0;
  int32_t cMsg = 0;
  std::string xMsg;
  TProtDFeCollection ProtDFe;  // read only for a processed batch (104)

  bool LerXML();

 private:
  void ReadProtocols();

  std::string FtagGrupoMsg;
};

}  // namespace orsel
