// The event types of the fiscal documents: those of the NF-e and NFC-e, and those of other documents that arrive
// through the distribution service. The views point to constants and stay valid.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace orsel {

enum class TzdlTpEvento {
  teNaoMapeado,
  teCCe,
  teCancelamento,
  teManifDestConfirmacao,
  teManifDestCiencia,
  teManifDestDesconhecimento,
  teManifDestOperNaoRealizada,
  teEncerramento,
  teEPEC,
  teInclusaoCondutor,
  teMultiModal,
  teRegistroPassagem,
  teRegistroPassagemBRId,
  teEPECNFe,
  teRegistroCTe,
  teRegistroPassagemNFeCancelado,
  teRegistroPassagemNFeRFID,
  teCTeCancelado,
  teMDFeCancelado,
  teVistoriaSuframa,
  tePedProrrog1,
  tePedProrrog2,
  teCanPedProrrog1,
  teCanPedProrrog2,
  teEventoFiscoPP1,
  teEventoFiscoPP2,
  teEventoFiscoCPP1,
  teEventoFiscoCPP2,
  teRegistroPassagemNFe,
  teConfInternalizacao,
  teCTeAutorizado,
  teMDFeAutorizado,
  tePrestDesacordo,
  teGTV,
  teMDFeAutorizado2,
  teNaoEmbarque,
  teMDFeCancelado2,
  teMDFeAutorizadoComCTe,
  teRegPasNfeProMDFe,
  teRegPasNfeProMDFeCte,
  teRegPasAutMDFeComCte,
  teCancelamentoMDFeAutComCTe,
  teAverbacaoExportacao,
  teAutCteComplementar,
  teCancCteComplementar,
  teCTeSubstituicao,
  teCTeAnulacao,
  teLiberacaoEPEC,
  teLiberacaoPrazoCanc,
  teAutorizadoRedespacho,
  teautorizadoRedespIntermed,
  teAutorizadoSubcontratacao,
  teautorizadoServMultimodal,
  teCancSubst,
  teAlteracaoPoltrona,
};

// The six characters of the tpEvento element.
std::string_view TpEventoToStr(TzdlTpEvento member);
// The FIRST member with that code, so "110112" is teEncerramento. An unknown code gives teNaoMapeado.
TzdlTpEvento StrToTpEvento(std::string_view code, bool* ok = nullptr);
// For an event of an NF-e, where "110112" is teCancSubst.
TzdlTpEvento StrToTpEventoNFe(std::string_view code);
// A plain name, fit for a folder: "CCe", "Cancelamento".
std::string_view TpEventoToName(TzdlTpEvento member);

// The first position that holds the code, ignoring case; 0, with `*ok` false, when none does.
size_t LookupEventCodeIndex(std::string_view code, std::span<const std::string_view> table, bool* ok = nullptr);
// Empty outside the table.
std::string_view EventCodeByIndex(size_t position, std::span<const std::string_view> table);

}  // namespace orsel
