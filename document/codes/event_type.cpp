/*
 * Converts event types to their codes and names, and codes back to event types. One table holds
 * member, code and name together; at compile time it is split into two arrays indexed by the
 * member's position. Going from a member to its text is then a plain index, while going from a
 * code to a member scans the codes from the front. A code shared by two members therefore goes to
 * the one declared first in the enumeration, whatever the order of the table.
 */
#include "document/codes/event_type.h"

#include <array>
#include <iterator>

#include "foundation/text.h"

namespace orsel {
namespace {

using enum TzdlTpEvento;

struct EventType {
  TzdlTpEvento member;
  std::string_view code;
  std::string_view name;
};

// Each member needs one entry here. A member added at the end of the enumeration without an entry
// still builds, but its code and name come out empty, because its position lies past the end of
// both arrays.
constexpr EventType kEventTypes[] = {
    {teNaoMapeado, "-99999", "NaoMapeado"},
    {teCCe, "110110", "CCe"},
    {teCancelamento, "110111", "Cancelamento"},
    {teManifDestConfirmacao, "210200", "ManifDestConfirmacao"},
    {teManifDestCiencia, "210210", "ManifDestCiencia"},
    {teManifDestDesconhecimento, "210220", "ManifDestDesconhecimento"},
    {teManifDestOperNaoRealizada, "210240", "ManifDestOperNaoRealizada"},
    {teEncerramento, "110112", "Encerramento"},
    {teEPEC, "110113", "EPEC"},
    {teInclusaoCondutor, "110114", "InclusaoCondutor"},
    {teMultiModal, "110160", "MultiModal"},
    {teRegistroPassagem, "310620", "RegistroPassagem"},
    {teRegistroPassagemBRId, "510620", "RegistroPassagemBRId"},
    {teEPECNFe, "110140", "EPECNFe"},
    {teRegistroCTe, "610600", "RegistroCTe"},
    {teRegistroPassagemNFeCancelado, "610501", "RegistroPassagemNFeCancelado"},
    {teRegistroPassagemNFeRFID, "610550", "RegistroPassagemNFeRFID"},
    {teCTeCancelado, "610601", "CTeCancelado"},
    {teMDFeCancelado, "610611", "MDFeCancelado"},
    {teVistoriaSuframa, "990900", "VistoriaSuframa"},
    {tePedProrrog1, "111500", "PedProrrog1"},
    {tePedProrrog2, "111501", "PedProrrog2"},
    {teCanPedProrrog1, "111502", "CanPedProrrog1"},
    {teCanPedProrrog2, "111503", "CanPedProrrog2"},
    {teEventoFiscoPP1, "411500", "EventoFiscoPP1"},
    {teEventoFiscoPP2, "411501", "EventoFiscoPP2"},
    {teEventoFiscoCPP1, "411502", "EventoFiscoCPP1"},
    {teEventoFiscoCPP2, "411503", "EventoFiscoCPP2"},
    {teRegistroPassagemNFe, "610500", "RegistroPassagemNFe"},
    {teConfInternalizacao, "990910", "ConfInternalizacao"},
    {teCTeAutorizado, "000000", "CTeAutorizado"},
    {teMDFeAutorizado, "610610", "MDFeAutorizado"},
    {tePrestDesacordo, "610110", "PrestDesacordo"},
    {teGTV, "110170", "GTV"},
    {teMDFeAutorizado2, "310610", "MDFeAutorizado2"},
    {teNaoEmbarque, "110115", "NaoEmbarque"},
    {teMDFeCancelado2, "310611", "MDFeCancelado2"},
    {teMDFeAutorizadoComCTe, "610614", "MDFeAutorizadoComCTe"},
    {teRegPasNfeProMDFe, "610510", "RegPasNfeProMDFe"},
    {teRegPasNfeProMDFeCte, "610514", "RegPasNfeProMDFeCte"},
    {teRegPasAutMDFeComCte, "610554", "RegPasAutMDFeComCte"},
    {teCancelamentoMDFeAutComCTe, "610615", "CancelamentoMDFeAutComCTe"},
    {teAverbacaoExportacao, "790700", "AverbacaoExportacao"},
    {teAutCteComplementar, "240130", "AutCteComplementar"},
    {teCancCteComplementar, "240131", "CancCteComplementar"},
    {teCTeSubstituicao, "240140", "CTeSubstituicao"},
    {teCTeAnulacao, "240150", "CTeAnulacao"},
    {teLiberacaoEPEC, "240160", "LiberacaoEPEC"},
    {teLiberacaoPrazoCanc, "240170", "LiberacaoPrazoCanc"},
    {teAutorizadoRedespacho, "440130", "AutorizadoRedespacho"},
    {teautorizadoRedespIntermed, "440140", "AutorizadoRedespIntermed"},
    {teAutorizadoSubcontratacao, "440150", "AutorizadoSubcontratacao"},
    {teautorizadoServMultimodal, "440160", "AutorizadoServMultimodal"},
    {teCancSubst, "110112", "CancelamentoPorSubstituicao"},
    {teAlteracaoPoltrona, "110116", "AlteracaoPoltrona"},
};

// One column of the table, by the members' positions.
consteval auto Column(std::string_view EventType::*text) {
  // The array has as many cells as the table has entries, so the positions must run from 0 without
  // a gap.
  std::array<std::string_view, std::size(kEventTypes)> column{};
  // The member's value picks the cell, not the order of the entries. A position beyond the array
  // stops the build, because this runs at compile time.
  for (const EventType& type : kEventTypes) column[static_cast<size_t>(type.member)] = type.*text;
  return column;
}

constexpr auto kCodes = Column(&EventType::code);
constexpr auto kNames = Column(&EventType::name);

}  // namespace

// A value outside the enumeration gives an empty text, since EventCodeByIndex tests the position.
std::string_view TpEventoToStr(TzdlTpEvento member) { return EventCodeByIndex(static_cast<size_t>(member), kCodes); }

TzdlTpEvento StrToTpEvento(std::string_view code, bool* ok) {
  // The position is the member's value. An unknown code comes back as position 0, so teNaoMapeado
  // has to stay the first member.
  return static_cast<TzdlTpEvento>(LookupEventCodeIndex(code, kCodes, ok));
}

TzdlTpEvento StrToTpEventoNFe(std::string_view code) {
  const TzdlTpEvento member = StrToTpEvento(code);
  // Both members have the code "110112", and the scan stops at teEncerramento, position 7, before
  // it reaches teCancSubst, position 53. Other codes pass through unchanged.
  return member == teEncerramento ? teCancSubst : member;
}

std::string_view TpEventoToName(TzdlTpEvento member) { return EventCodeByIndex(static_cast<size_t>(member), kNames); }

size_t LookupEventCodeIndex(std::string_view code, std::span<const std::string_view> table, bool* ok) {
  size_t position = 0;
  while (position < table.size() && !EqualsNoCase(table[position], code)) ++position;
  // Reaching the end means that no cell matched. The flag is needed to tell that apart from a real
  // match at position 0: "-99999" and an unknown code both give 0, but just the first sets it to
  // true.
  const bool found = position < table.size();
  if (ok) *ok = found;
  return found ? position : 0;
}

std::string_view EventCodeByIndex(size_t position, std::span<const std::string_view> table) {
  // The test also covers an empty table, for which no position is valid.
  return position < table.size() ? table[position] : std::string_view();
}

}  // namespace orsel
