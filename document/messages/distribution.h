// The national distribution service, which hands a party the documents that concern it, numbered by NSU. See message.h
// for the conventions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/codes/event_type.h"
#include "document/messages/message.h"

namespace orsel {

// Asks for the document `NSU`; failing that for the one with the key `Chave`; failing that for those after `ultNSU`.
class TDistDFeInt {
 public:
  // `tagGrupoMsg` names an outer element and may be empty. The next two name the key's group and the key's element.
  TDistDFeInt(std::string_view versao, std::string_view nameSpace, std::string_view tagGrupoMsg,
              std::string_view tagconsChDFe, std::string_view tagchDFe, bool gerarcUFAutor)
      : FVersao(versao),
        FNameSpace(nameSpace),
        FtagGrupoMsg(tagGrupoMsg),
        FtagconsChDFe(tagconsChDFe),
        FtagchDFe(tagchDFe),
        FGerarcUFAutor(gerarcUFAutor) {}

  TGerador Gerador;
  TzdlTipoAmbiente tpAmb{};
  int32_t cUFAutor = 0;
  std::string CNPJCPF;
  std::string ultNSU;
  std::string NSU;
  std::string Chave;

  bool GerarXML();
  std::string ObterNomeArquivo() const;

 private:
  void WriteQuery();

  std::string FVersao;
  std::string FNameSpace;
  std::string FtagGrupoMsg;
  std::string FtagconsChDFe;
  std::string FtagchDFe;
  bool FGerarcUFAutor;
};

// A document's summary, as sent or as taken from the whole document.
struct TresDFe {
  std::string chDFe;
  std::string CNPJCPF;
  std::string xNome;
  std::string IE;
  DateTime dhEmi;
  TzdlTipoNFe tpNF{};
  Currency vNF;
  std::string digVal;
  DateTime dhRecbto;
  std::string nProt;
  TSituacaoDFe cSitDFe{};
};

// An event's summary.
struct TresEvento {
  int32_t cOrgao = 0;
  std::string CNPJCPF;
  std::string chDFe;
  DateTime dhEvento;
  TzdlTpEvento tpEvento{};
  int32_t nSeqEvento = 0;
  std::string xEvento;
  DateTime dhRecbto;
  std::string nProt;
};

struct TDetEventoCTe {
  std::string chCTe;
  TqevmModal modal{};
  DateTime dhEmi;
  std::string nProt;
  DateTime dhRecbto;
};

struct TDetEventoEmit {
  std::string CNPJ;
  std::string IE;
  std::string xNome;
};

struct TprocEvento_DetEvento {
  std::string versao;
  std::string descEvento;
  std::string nProt;
  std::string xJust;
  std::string xCorrecao;
  TDetEventoCTe CTe;
  TDetEventoEmit emit;
};

struct TprocEvento_RetInfEvento {
  std::string Id;
  TzdlTipoAmbiente tpAmb{};
  std::string verAplic;
  int32_t cOrgao = 0;
  int32_t cStat = 0;
  std::string xMotivo;
  std::string chDFe;
  TzdlTpEvento tpEvento{};
  std::string xEvento;
  int32_t nSeqEvento = 0;
  std::string CNPJDest;
  std::string emailDest;    // not read
  int32_t cOrgaoAutor = 0;  // not read
  DateTime dhRegEvento;
  std::string nProt;
};

// A whole processed event.
struct TprocEvento {
  std::string Id;
  int32_t cOrgao = 0;
  TzdlTipoAmbiente tpAmb{};
  std::string CNPJ;
  std::string chDFe;
  DateTime dhEvento;
  TzdlTpEvento tpEvento{};
  int32_t nSeqEvento = 0;
  std::string verEvento;
  TprocEvento_DetEvento detEvento;
  TprocEvento_RetInfEvento RetinfEvento;
};

// The keys are as the sender wrote them: reduce one to its digits before it names a file.
struct TdocZipCollectionItem {
  std::string NSU;
  TSchemaDFe schema{};
  std::string InfZip;  // as received, in Base64
  TresDFe resDFe;
  TresEvento resEvento;
  TprocEvento procEvento;
  std::string XML;  // the document in UTF-8 form; empty when it is of no known kind
  // Why the document could not be read, and its docZip element as it came. Of the rest only NSU and InfZip are then
  // filled: schema means nothing once Falha is set, since an unknown schema leaves it at its default, resNFe.
  std::string Falha;
  std::string Original;
};
using TdocZipCollection = OwningList<TdocZipCollectionItem>;

class TRetDistDFeInt {
 public:
  // The document family: "NFe".
  explicit TRetDistDFeInt(std::string_view tpDFe) : FtpDFe(tpDFe) {}

  TLeitor Leitor;
  std::string versao;
  TzdlTipoAmbiente tpAmb{};
  std::string verAplic;
  int32_t cStat = 0;
  std::string xMotivo;
  DateTime dhResp;
  std::string ultNSU;
  std::string maxNSU;
  std::string XML;  // the whole answer
  TdocZipCollection docZip;

  // A document that cannot be read (an unknown schema, a damaged or oversized content, a malformed value, a content
  // without the document that its schema names) is kept as it came, with Falha, and the others are read all the same,
  // so that no NSU is passed over unnoticed. A schema of another family names no document: its item has no XML. What
  // the answer itself holds is read as the other answers are.
  bool LerXml();
  bool LerXMLFromFile(std::string_view caminhoArquivo);

 private:
  std::string FtpDFe;
};

}  // namespace orsel
