/*
 * Turns the numbers and texts that hosts pass into the model's enumerations. Numeric codes mostly
 * go through FromCode, which spells the number out and hands it to Convert; Convert calls a layout
 * function and trusts its answer only if the function also reports the code as known. Names of
 * events, printers and code pages are searched in the tables here by FromName. Whichever route
 * finds no match ends in RaiseUnknown, while a few conversions settle on a fallback before or
 * instead of a lookup. No state is kept between calls.
 */
#include "api/argument_codes.h"

#include <fmt/format.h>

#include <string>

#include "document/codes/code_table.h"
#include "fiscal/nfe_exception.h"

namespace orsel::api {
namespace {

using enum TzdlTpEvento;
// The text is compared exactly, capitals included. The first entry departs from the pattern of the
// others: teCCe answers to "CCe", so a host that sends "teCCe" is refused.
constexpr CodeEntry<TzdlTpEvento> kEventNames[] = {
    {teCCe, "CCe"},
    {teCancelamento, "teCancelamento"},
    {teManifDestConfirmacao, "teManifDestConfirmacao"},
    {teManifDestCiencia, "teManifDestCiencia"},
    {teManifDestDesconhecimento, "teManifDestDesconhecimento"},
    {teManifDestOperNaoRealizada, "teManifDestOperNaoRealizada"},
    {teEncerramento, "teEncerramento"},
    {teEPEC, "teEPEC"},
    {teInclusaoCondutor, "teInclusaoCondutor"},
    {teMultiModal, "teMultiModal"},
    {teRegistroPassagem, "teRegistroPassagem"},
    {teRegistroPassagemBRId, "teRegistroPassagemBRId"},
    {teEPECNFe, "teEPECNFe"},
    {teRegistroCTe, "teRegistroCTe"},
    {teRegistroPassagemNFeCancelado, "teRegistroPassagemNFeCancelado"},
    {teRegistroPassagemNFeRFID, "teRegistroPassagemNFeRFID"},
    {teCTeCancelado, "teCTeCancelado"},
    {teMDFeCancelado, "teMDFeCancelado"},
    {teVistoriaSuframa, "teVistoriaSuframa"},
    {tePedProrrog1, "tePedProrrog1"},
    {tePedProrrog2, "tePedProrrog2"},
    {teCanPedProrrog1, "teCanPedProrrog1"},
    {teCanPedProrrog2, "teCanPedProrrog2"},
    {teEventoFiscoPP1, "teEventoFiscoPP1"},
    {teEventoFiscoPP2, "teEventoFiscoPP2"},
    {teEventoFiscoCPP1, "teEventoFiscoCPP1"},
    {teEventoFiscoCPP2, "teEventoFiscoCPP2"},
    {teRegistroPassagemNFe, "teRegistroPassagemNFe"},
    {teConfInternalizacao, "teConfInternalizacao"},
    {teCTeAutorizado, "teCTeAutorizado"},
    {teMDFeAutorizado, "teMDFeAutorizado"},
};

using enum TVuroPosPrinterModelo;
// Two names may lead to one member: "ppEscVox" and "ppEscElgin" both select ppEscVox, so the table
// cannot be read backwards to recover the name a host used.
constexpr CodeEntry<TVuroPosPrinterModelo> kPrinterNames[] = {
    {ppTexto, "ppTexto"},           {ppEscPosEpson, "ppEscPosEpson"}, {ppEscBematech, "ppEscBematech"},
    {ppEscDaruma, "ppEscDaruma"},   {ppEscVox, "ppEscVox"},           {ppEscVox, "ppEscElgin"},
    {ppEscDiebold, "ppEscDiebold"}, {ppEscEpsonP2, "ppEscEpsonP2"},   {ppCustomPos, "ppCustomPos"},
};

using enum TVuroPosPaginaCodigo;
constexpr CodeEntry<TVuroPosPaginaCodigo> kCodePageNames[] = {
    {pcNone, "pcNone"}, {pc437, "pc437"},   {pc850, "pc850"},   {pc852, "pc852"},
    {pc860, "pc860"},   {pcUTF8, "pcUTF8"}, {pc1252, "pc1252"},
};

// Being noreturn lets FromName end in this call without a value to return. The quotation marks in
// the message make a stray space or an empty text visible.
[[noreturn]] void RaiseUnknown(std::string_view argument, std::string_view code) {
  throw EVuroNFeException(fmt::format("Valor inválido para {}: \"{}\".", argument, code));
}

// The returned member means something only when the function has set the bool to true.
template <class Enum>
using LayoutConversion = Enum (*)(std::string_view, bool*);

// `given` is the code as the host wrote it, `code` its spelling in the layout.
template <class Enum>
Enum Convert(LayoutConversion<Enum> conversion, std::string_view argument, std::string_view given,
             std::string_view code) {
  // Starts false, so a conversion that leaves the flag untouched counts as a refusal.
  bool known = false;
  const Enum member = conversion(code, &known);
  // Quotes the host's own spelling, not the one searched: a tPag of "7" is looked up as "07" but
  // reported as "7".
  if (!known) RaiseUnknown(argument, given);
  return member;
}

// The number is searched without padding, so 1 becomes "1" and -1 becomes "-1". Convert receives
// views of `text`, which must therefore outlive the call.
template <class Enum>
Enum FromCode(LayoutConversion<Enum> conversion, std::string_view argument, int32_t code) {
  const std::string text = std::to_string(code);
  return Convert(conversion, argument, text, text);
}

// The first match wins. No table has an empty text, so an empty name raises unless the caller has
// dealt with it first.
template <class Enum, size_t N>
Enum FromName(const CodeEntry<Enum> (&table)[N], std::string_view argument, std::string_view name) {
  for (const CodeEntry<Enum>& entry : table) {
    if (entry.code == name) return entry.member;
  }
  RaiseUnknown(argument, name);
}

// Hosts may put one zero before a code of `width` characters.
std::string_view WithoutExtraZero(std::string_view code, size_t width) {
  // With width 2, "060" becomes "60", while "60" and "0060" stay as they are. The size is tested
  // first, which keeps front() from being called on an empty view. The result points into the
  // caller's text and lives no longer than it.
  return code.size() == width + 1 && code.front() == '0' ? code.substr(1) : code;
}

}  // namespace

TzdlIndicadorPagamento IndPagFromCode(int32_t code) {
  using enum TzdlIndicadorPagamento;
  // Never raises: 2 has no case of its own and shares the default with unexpected numbers such as
  // 7 or -1.
  switch (code) {
    case 0: return ipVista;
    case 1: return ipPrazo;
    case 9: return ipNenhum;
    default: return ipOutras;
  }
}

TzdlTipoNFe TpNFFromCode(int32_t code) { return code == 0 ? TzdlTipoNFe::tnEntrada : TzdlTipoNFe::tnSaida; }

// A forgotten argument that arrives as 0 selects taHomologacao; production takes an explicit 1.
TzdlTipoAmbiente TpAmbFromCode(int32_t code) {
  return code == 1 ? TzdlTipoAmbiente::taProducao : TzdlTipoAmbiente::taHomologacao;
}

TzdlModalidadeFrete ModFreteFromCode(int32_t code) {
  // The fallback also covers negative numbers: 3, 9 and -1 all give mfSemFrete, and FromCode is
  // reached just for 0, 1 and 2.
  return code >= 0 && code <= 2 ? FromCode(StrToModalidadeFrete, "modFrete", code) : TzdlModalidadeFrete::mfSemFrete;
}

TzdlTipoEmissao TpEmisFromCode(int32_t code) { return FromCode(StrToTipoEmissao, "tpEmis", code); }

TzdlFinalidadeNFe FinNFeFromCode(int32_t code) { return FromCode(StrToFinalidadeNFe, "finNFe", code); }

TzdlTipoImpressao TpImpFromCode(int32_t code) { return FromCode(StrToTipoImpressao, "tpImp", code); }

TzdlConsumidorFinal IndFinalFromCode(int32_t code) { return FromCode(StrToConsumidorFinal, "indFinal", code); }

TzdlDestinoOperacao IdDestFromCode(int32_t code) { return FromCode(StrToDestinoOperacao, "idDest", code); }

TzdlPresencaComprador IndPresFromCode(int32_t code) { return FromCode(StrToPresencaComprador, "indPres", code); }

TzdlIndicadorTotal IndTotFromCode(int32_t code) { return FromCode(StrToIndicadorTotal, "indTot", code); }

TzdlMotivoDesoneracaoICMS MotDesICMSFromCode(int32_t code) {
  return FromCode(StrToMotivoDesoneracaoICMS, "motDesICMS", code);
}

TzdlDeterminacaoBaseIcms ModBCFromCode(int32_t code, TzdlDeterminacaoBaseIcms current) {
  // Tested ahead of the lookup, because FromCode would raise for a code that
  // StrToDeterminacaoBaseIcms does not know.
  return code == 4 || code == 5 ? current : FromCode(StrToDeterminacaoBaseIcms, "modBC", code);
}

TzdlDeterminacaoBaseIcmsST ModBCSTFromCode(int32_t code) {
  // Names "modBC" in the error, since that is the argument the host filled.
  return FromCode(StrToDeterminacaoBaseIcmsST, "modBC", code);
}

TzdlCRT CRTFromText(std::string_view code, TzdlCRT current) {
  // "01" is searched as "1", but an error would still quote "01".
  return code.empty() ? current : Convert(StrToCRT, "CRT", code, WithoutExtraZero(code, 1));
}

TzdlCSOSNIcms CSOSNFromText(std::string_view code, TzdlCSOSNIcms current) {
  return code.empty() ? current : Convert(StrToCSOSNIcms, "CSOSN", code, code);
}

TzdlCSTIcms CSTICMSFromText(std::string_view code, TzdlCSTIcms current) {
  // These three spellings are matched before the lookup and with a capital letter; "p10" goes on
  // to StrToCSTIcms like an ordinary code.
  if (code == "P10") return TzdlCSTIcms::cstPart10;
  if (code == "P90") return TzdlCSTIcms::cstPart90;
  if (code == "S41") return TzdlCSTIcms::cstRep41;
  return code.empty() ? current : Convert(StrToCSTIcms, "CST", code, WithoutExtraZero(code, 2));
}

TzdlOrigemMercadoria OrigFromText(std::string_view code, TzdlOrigemMercadoria current) {
  return code.empty() ? current : Convert(StrToOrigemMercadoria, "orig", code, code);
}

TzdlFormaPagamento TPagFromText(std::string_view code) {
  // Pads on the left to two characters: "1" becomes "01" and "15" is unchanged. An empty text is
  // searched as "00", though the error quotes it as empty. The padded string is a temporary that
  // lives until Convert has returned.
  return Convert(StrToFormaPagamento, "tPag", code, fmt::format("{:0>2}", code));
}

TzdlTpEvento TpEventoFromName(std::string_view name) { return FromName(kEventNames, "tipo", name); }

TVuroPosPrinterModelo PosPrinterModelFromName(std::string_view name, TVuroPosPrinterModelo current) {
  return name.empty() ? current : FromName(kPrinterNames, "modelo", name);
}

TVuroPosPaginaCodigo CodePageFromName(std::string_view name, TVuroPosPaginaCodigo current) {
  return name.empty() ? current : FromName(kCodePageNames, "paginaCodigo", name);
}

}  // namespace orsel::api
