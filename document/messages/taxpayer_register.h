// A state's register of taxpayers. See message.h for the conventions.
#pragma once

#include <cstdint>
#include <string>

#include "document/messages/message.h"

namespace orsel {

// Asks by the first of IE, CNPJ and CPF that is not empty.
struct TConsCad {
  TGerador Gerador;
  std::string UF;
  std::string IE;
  std::string CNPJ;
  std::string CPF;
  std::string Versao;

  bool GerarXML();
};

struct TInfCadCollectionItem {
  std::string IE;
  std::string CNPJ;
  std::string CPF;
  std::string UF;
  int32_t cSit = 0;
  int32_t indCredNFe = 0;
  int32_t indCredCTe = 0;
  std::string xNome;
  std::string xFant;
  std::string xRegApur;
  int32_t CNAE = 0;
  DateTime dIniAtiv;
  DateTime dUltSit;
  DateTime dBaixa;
  std::string IEUnica;
  std::string IEAtual;
  std::string xLgr;
  std::string nro;
  std::string xCpl;
  std::string xBairro;
  int32_t cMun = 0;
  std::string xMun;
  int32_t CEP = 0;
};
using TInfCadCollection = OwningList<TInfCadCollectionItem>;

struct TRetConsCad {
  TLeitor Leitor;
  std::string versao;
  std::string verAplic;
  int32_t cStat = 0;
  std::string xMotivo;
  std::string UF;
  std::string IE;
  std::string CNPJ;
  std::string CPF;
  DateTime dhCons;
  int32_t cUF = 0;
  TInfCadCollection InfCad;  // one empty record when none came

  bool LerXML();
};

}  // namespace orsel
