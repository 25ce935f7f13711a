// Writes one invoice as the XML of its layout version, and as TXT alongside when asked.
//
// Bad data gives alerts and a false result, never an incomplete document. Writing changes the invoice: it stores the
// access key in infNFe.ID, Ide.cNF and Ide.cDV, and the defaults that it writes for cEnq and indIEDest, and it drops
// a hashCSRT that belongs to another key. A second run over the same invoice gives the same bytes.
#pragma once

#include <string>

#include "document/codes/codes.h"
#include "document/xml/gerador.h"

namespace orsel {

struct TNFe;

class TNFeW {
 public:
  // The element writer's own options are in Gerador.Opcoes.
  struct TGeradorOpcoes {
    bool AjustarTagNro = true;  // street number "5" is written "005"
    bool GerarTagIPIparaNaoTributado = true;
    bool GerarTXTSimultaneamente = false;
    bool NormatizarMunicipios = false;  // a missing code or name is looked up in the municipality files
    std::string PathArquivoMunicipios;
    bool ValidarInscricoes = false;
    bool ValidarListaServicos = false;
    bool CamposFatObrigatorios = true;  // from 4.00 the bill's values; its number stays optional
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtNunca;
    static constexpr TzdlTagAssinatura GerarTagAssinatura = TzdlTagAssinatura::taSomenteSeAssinada;
  };

  // The invoice must outlive the writer.
  explicit TNFeW(TNFe& nfe);

  // Fills Gerador.ArquivoFormatoXML, without a declaration; true when there are no alerts. Raises EVuroDFeException
  // when the invoice's numbers do not fit into an access key.
  bool GerarXml();
  // The group infNFeSupl alone, for a text that is signed already. Its alerts join those of the latest run.
  std::string GerarInfNFeSupl();
  std::string ObterNomeArquivo() const;

  // Of the latest run.
  const std::string& ChaveNFe() const { return FChaveNFe; }
  const std::string& Versao() const { return FVersao; }  // "4.00"

  TNFe& NFe;
  TGerador Gerador;
  TGeradorOpcoes Opcoes;
  // The technical responsible's security code. Only its hash reaches the document.
  int IdCSRT = 0;
  std::string CSRT;

 private:
  void AssignAccessKey();
  void WriteNFe();
  void WriteInfNFe();

  std::string FChaveNFe;
  std::string FVersao;
};

// Whether the XML carries dest, as all but the NFC-e of an anonymous consumer do.
bool HasRecipientGroup(const TNFe& nfe);

// The protNFe element for the protocol fields of the invoice.
std::string ProtocolElement(const TNFe& nfe);

}  // namespace orsel
