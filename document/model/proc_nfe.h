// The authority's protocol for an invoice, and the processed invoice (nfeProc) that joins the two.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/codes/codes.h"
#include "document/xml/gerador.h"
#include "foundation/date_time.h"

namespace orsel {

class TLeitor;

struct TProcNFe {
  TGerador Gerador;

  std::string PathNFe;             // the signed invoice
  std::string PathRetConsReciNFe;  // the answer to a receipt query
  std::string PathRetConsSitNFe;   // the answer to a consultation

  TzdlTipoAmbiente tpAmb = TzdlTipoAmbiente::taProducao;
  std::string verAplic;
  std::string chNFe;
  DateTime dhRecbto;
  std::string nProt;
  std::string digVal;
  int32_t cStat = 0;
  std::string xMotivo;
  std::string Versao;
  int32_t cMsg = 0;
  std::string xMsg;

  std::string XML_NFe;
  std::string XML_prot;  // the protNFe element as the authority sent it, with its entities

  // Everything but Gerador.
  void Assign(const TProcNFe& source);
  // tpAmb to xMsg, Versao aside, out of the reader's current group.
  void ReadFrom(const TLeitor& leitor);

  // Builds the nfeProc in Gerador from XML_NFe and XML_prot. When both are empty it first fills them: the invoice from
  // PathNFe, the protocol from the one answer file that is named or else from the fields. What is missing becomes an
  // alert; the result is then false and Gerador holds no text.
  bool GerarXML();
};

// The first element of that name, or an empty one when there is none.
std::string TagGroupFromXml(std::string_view tag, std::string_view xml);

}  // namespace orsel
