// The parties and places of an invoice. The conventions of the model are in nfe.h.
#pragma once

#include <string>

#include "document/codes/icms_codes.h"
#include "document/codes/invoice_codes.h"
#include "foundation/currency.h"
#include "foundation/date_time.h"
#include "foundation/owning_list.h"

namespace orsel {

inline constexpr int kBrazilCountryCode = 1058;
inline constexpr char kBrazilCountryName[] = "BRASIL";

struct Address {
  std::string xLgr;
  std::string nro;
  std::string xCpl;
  std::string xBairro;
  int cMun = 0;
  std::string xMun;
  std::string UF;
  int CEP = 0;
  int cPais = 0;
  std::string xPais;
  std::string fone;
};
using TenderEmit = Address;
using TenderDest = Address;

// The issuer.
struct TEmit {
  std::string CNPJCPF;
  std::string xNome;
  std::string xFant;
  TenderEmit EnderEmit = {.cPais = kBrazilCountryCode, .xPais = kBrazilCountryName};
  std::string IE;
  std::string IEST;
  std::string IM;
  std::string CNAE;
  TzdlCRT CRT = TzdlCRT::crtRegimeNormal;
};

// The tax office that issues on a taxpayer's behalf.
struct TAvulsa {
  std::string CNPJ;
  std::string xOrgao;
  std::string matr;
  std::string xAgente;
  std::string fone;
  std::string UF;
  std::string nDAR;
  DateTime dEmi;
  Currency vDAR;
  std::string repEmi;
  DateTime dPag;
};

// The recipient.
struct TDest {
  std::string CNPJCPF;
  std::string idEstrangeiro;
  std::string xNome;
  TenderDest EnderDest = {.cPais = kBrazilCountryCode, .xPais = kBrazilCountryName};
  TzdlindIEDest indIEDest = TzdlindIEDest::inContribuinte;
  std::string IE;
  std::string ISUF;
  std::string IM;
  std::string Email;
};

// Where the goods are picked up or delivered.
struct Place : Address {
  std::string CNPJCPF;
  std::string xNome;
  std::string Email;
  std::string IE;
};
using TRetirada = Place;
using TEntrega = Place;

// A party authorised to obtain the XML.
struct TautXMLCollectionItem {
  std::string CNPJCPF;
};
using TautXMLCollection = OwningList<TautXMLCollectionItem>;

// Who answers for the issuing software.
struct TinfRespTec {
  std::string CNPJ;
  std::string xContato;
  std::string email;
  std::string fone;
  int idCSRT = 0;
  std::string hashCSRT;
};

}  // namespace orsel
