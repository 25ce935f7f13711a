// Listing, requesting and revoking the security codes (CSC) of an NFC-e issuer. The codes are secrets, which no alert
// quotes. See message.h for the conventions.
#pragma once

#include <cstdint>
#include <string>

#include "document/messages/message.h"

namespace orsel {

struct TAdmCSCNFCe {
  TGerador Gerador;
  std::string Versao;
  TzdlTipoAmbiente tpAmb{};
  TzdlIndOperacao indOP{};
  std::string raizCNPJ;  // the first eight digits

  // The code to revoke.
  int32_t idCsc = 0;
  std::string codigoCsc;

  bool GerarXML();
  std::string ObterNomeArquivo() const;
};

struct TRetdadosCscCollectionItem {
  int32_t idCsc = 0;
  std::string codigoCsc;
};
using TRetdadosCscCollection = OwningList<TRetdadosCscCollectionItem>;

struct TRetAdmCSCNFCe {
  TLeitor Leitor;
  std::string versao;
  TzdlTipoAmbiente tpAmb{};
  TzdlIndOperacao indOP{};
  int32_t cStat = 0;
  std::string xMotivo;
  TRetdadosCscCollection dadosCsc;  // one empty item when none came

  bool LerXml();
};

}  // namespace orsel
