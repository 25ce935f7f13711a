// Whether the authority is running. The element names take a suffix, which is empty for the NF-e. See message.h for
// the conventions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/messages/message.h"

namespace orsel {

class TConsStatServ {
 public:
  TConsStatServ(std::string_view versao, std::string_view nameSpace, std::string_view tagGrupoMsg, bool gerarcUF)
      : FVersao(versao), FNameSpace(nameSpace), FtagGrupoMsg(tagGrupoMsg), FGerarcUF(gerarcUF) {}

  TGerador Gerador;
  TzdlTipoAmbiente tpAmb{};
  int32_t cUF = 0;

  bool GerarXML();
  std::string ObterNomeArquivo() const;

 private:
  std::string FVersao;
  std::string FNameSpace;
  std::string FtagGrupoMsg;
  bool FGerarcUF;
};

class TRetConsStatServ {
 public:
  explicit TRetConsStatServ(std::string_view tagGrupoMsg) : FtagGrupoMsg(tagGrupoMsg) {}

  TLeitor Leitor;
  std::string versao;
  TzdlTipoAmbiente tpAmb{};
  std::string verAplic;
  int32_t cStat = 0;
  std::string xMotivo;
  int32_t cUF = 0;
  DateTime dhRecbto;
  int32_t tMed = 0;
  DateTime dhRetorno;
  std::string xObs;

  bool LerXml();

 private:
  std::string FtagGrupoMsg;
};

}  // namespace orsel
