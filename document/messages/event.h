// One event of an invoice (a cancellation, a correction letter, a manifestation ...) and the result that the
// authority returns for it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/codes/codes.h"
#include "document/codes/event_type.h"
#include "foundation/currency.h"
#include "foundation/date_time.h"
#include "foundation/owning_list.h"

namespace orsel {

// The recipient of an invoice announced by EPEC.
struct TDestinatario {
  std::string UF;
  std::string CNPJCPF;
  std::string idEstrangeiro;
  std::string IE;
};

struct TitemPedidoCollectionItem {
  Currency qtdeItem;
  int32_t numItem = 0;
};
using TitemPedidoCollection = OwningList<TitemPedidoCollectionItem>;

// The details of every type; each type uses a few.
class TDetEvento {
 public:
  std::string versao;
  std::string descEvento;
  std::string xCorrecao;
  std::string nProt;
  std::string xJust;
  int32_t cOrgaoAutor = 0;
  TzdlTipoAutor tpAutor{};
  std::string verAplic;
  DateTime dhEmi;
  TzdlTipoNFe tpNF{};
  std::string IE;
  TDestinatario dest;
  Currency vNF;
  Currency vICMS;
  Currency vST;
  TitemPedidoCollection itemPedido;
  std::string idPedidoCancelado;
  std::string chNFeRef;

  // Empty until it is set. Setting an empty text stores the correction letter's official conditions of use.
  const std::string& xCondUso() const { return FCondUso; }
  void SetxCondUso(std::string_view value);

 private:
  std::string FCondUso;
};

class TInfEvento {
 public:
  std::string id;  // "ID", the type's code, the key and the sequence number; writing a batch fills it
  TzdlTipoAmbiente tpAmb{};
  std::string CNPJ;  // the author's CNPJ or CPF
  std::string chNFe;
  DateTime dhEvento;
  TzdlTpEvento tpEvento{};
  int32_t nSeqEvento = 0;
  std::string versaoEvento;
  TDetEvento detEvento;

  // The receiving body. While it is set to 0 it reads as the state of the key.
  int32_t cOrgao() const;
  void SetcOrgao(int32_t value) { FcOrgao = value; }

  std::string_view TipoEvento() const { return TpEventoToStr(tpEvento); }
  // The text of descEvento, which the authority's schemas fix; empty for a type that has none.
  std::string_view DescEvento() const;
  // For printing; "Não Definido" for a type that has none.
  static std::string_view DescricaoTipoEvento(TzdlTpEvento tipoEvento);

 private:
  int32_t FcOrgao = 0;
};

struct TRetchNFePendCollectionItem {
  std::string ChavePend;
};
using TRetchNFePendCollection = OwningList<TRetchNFePendCollectionItem>;

struct TRetInfEvento {
  std::string Id;
  std::string NomeArquivo;  // where a service stored the event
  TzdlTipoAmbiente tpAmb{};
  std::string verAplic;
  int32_t cOrgao = 0;
  int32_t cStat = 0;
  std::string xMotivo;
  std::string chNFe;
  TzdlTpEvento tpEvento{};
  std::string xEvento;
  int32_t nSeqEvento = 0;
  std::string CNPJDest;  // or the CPF
  std::string emailDest;
  int32_t cOrgaoAutor = 0;
  DateTime dhRegEvento;
  std::string nProt;
  TRetchNFePendCollection chNFePend;
  std::string XML;  // the answer's infEvento element
};

}  // namespace orsel
