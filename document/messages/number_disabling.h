// Giving up a range of invoice numbers (inutilização). See message.h for the conventions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/messages/message.h"
#include "document/model/signature.h"

namespace orsel {

// retInutNFe, alone or behind its request. A request alone also reads, with status 0.
struct TRetInutNFe {
  TLeitor Leitor;
  std::string versao;
  std::string Id;  // of the request, when the text holds it
  TzdlTipoAmbiente tpAmb{};
  std::string verAplic;
  int32_t cStat = 0;
  std::string xMotivo;
  std::string xJust;  // likewise
  int32_t cUF = 0;
  int32_t ano = 0;
  std::string CNPJ;
  int32_t Modelo = 0;
  int32_t Serie = 0;
  int32_t nNFIni = 0;
  int32_t nNFFin = 0;
  DateTime dhRecbto;
  std::string nProt;

  bool LerXml();
};

struct TinutNFe {
  TGerador Gerador;
  TLeitor Leitor;
  TzdlTipoAmbiente tpAmb{};
  int32_t cUF = 0;
  int32_t ano = 0;
  std::string CNPJ;
  int32_t modelo = 0;
  int32_t serie = 0;
  int32_t nNFIni = 0;
  int32_t nNFFin = 0;
  std::string xJust;
  std::string ID;
  std::string Versao;
  TSignature signature;  // written when its URI is set
  TRetInutNFe RetInutNFe;

  // Stores the ID, and reduces a four-digit `ano` to two.
  bool GerarXML();
  std::string ObterNomeArquivo() const;

  // Reads a request, an answer, or both. LerXML raises EFileError.
  bool LerXML(std::string_view caminhoArquivo);
  bool LerXMLFromString(std::string_view xml);
};

}  // namespace orsel
