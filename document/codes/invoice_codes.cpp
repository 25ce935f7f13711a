/*
 * Converts the enumerations of the invoice's header, recipient, freight and referenced processes
 * to their codes and back. Each pair of functions shares one constant table, in which every member
 * and every code stands once, so a code that is written reads back as the same member. The first
 * entry of a table is also the answer for an unknown code, so moving it changes what bad input
 * turns into. Just the process indicator has a second table, for printable names.
 */
#include "document/codes/invoice_codes.h"

#include "document/codes/code_table.h"

namespace orsel {
namespace {

using enum TzdlTipoAmbiente;
// Unknown text reads as taProducao, because it is the first entry. A caller that must not mistake
// bad input for production has to test `*ok`.
constexpr CodeEntry<TzdlTipoAmbiente> kTipoAmbiente[] = {{taProducao, "1"}, {taHomologacao, "2"}};

using enum TzdlTipoNFe;
// The first entry makes tnEntrada the result for an empty or unknown code.
constexpr CodeEntry<TzdlTipoNFe> kTipoNFe[] = {{tnEntrada, "0"}, {tnSaida, "1"}};

using enum TzdlDestinoOperacao;
constexpr CodeEntry<TzdlDestinoOperacao> kDestinoOperacao[] = {
    {doInterna, "1"}, {doInterestadual, "2"}, {doExterior, "3"}};

using enum TzdlTipoImpressao;
// "0" is a real code here, tiSemGeracao, and also what unknown text falls back to; the flag
// separates the two cases.
constexpr CodeEntry<TzdlTipoImpressao> kTipoImpressao[] = {{tiSemGeracao, "0"}, {tiRetrato, "1"},
                                                           {tiPaisagem, "2"},   {tiSimplificado, "3"},
                                                           {tiNFCe, "4"},       {tiMsgEletronica, "5"}};

using enum TzdlTipoEmissao;
// Codes are compared as text, so "01" is not "1": it is unknown and gives teNormal with `*ok`
// false.
constexpr CodeEntry<TzdlTipoEmissao> kTipoEmissao[] = {{teNormal, "1"}, {teContingencia, "2"}, {teSCAN, "3"},
                                                       {teDPEC, "4"},   {teFSDA, "5"},         {teSVCAN, "6"},
                                                       {teSVCRS, "7"},  {teSVCSP, "8"},        {teOffLine, "9"}};

using enum TzdlFinalidadeNFe;
constexpr CodeEntry<TzdlFinalidadeNFe> kFinalidadeNFe[] = {
    {fnNormal, "1"}, {fnComplementar, "2"}, {fnAjuste, "3"}, {fnDevolucao, "4"}};

using enum TzdlConsumidorFinal;
constexpr CodeEntry<TzdlConsumidorFinal> kConsumidorFinal[] = {{cfNao, "0"}, {cfConsumidorFinal, "1"}};

using enum TzdlPresencaComprador;
// The codes go from "5" straight to "9". A "6" is therefore unknown and reads as pcNao, not as
// pcOutros.
constexpr CodeEntry<TzdlPresencaComprador> kPresencaComprador[] = {{pcNao, "0"},
                                                                   {pcPresencial, "1"},
                                                                   {pcInternet, "2"},
                                                                   {pcTeleatendimento, "3"},
                                                                   {pcEntregaDomicilio, "4"},
                                                                   {pcPresencialForaEstabelecimento, "5"},
                                                                   {pcOutros, "9"}};

using enum TzdlProcessoEmissao;
constexpr CodeEntry<TzdlProcessoEmissao> kProcessoEmissao[] = {{peAplicativoContribuinte, "0"},
                                                               {peAvulsaFisco, "1"},
                                                               {peAvulsaContribuinte, "2"},
                                                               {peContribuinteAplicativoFisco, "3"}};

using enum TzdlECFModRef;
// The empty code has its own entry, so an absent model is known and sets `*ok` to true. The other
// tables of codes here treat empty text as unknown.
constexpr CodeEntry<TzdlECFModRef> kECFModRef[] = {
    {ECFModRefVazio, ""}, {ECFModRef2B, "2B"}, {ECFModRef2C, "2C"}, {ECFModRef2D, "2D"}};

using enum TzdlindIEDest;
// The codes are not consecutive: "3" to "8" are unknown and read as inContribuinte with `*ok`
// false.
constexpr CodeEntry<TzdlindIEDest> kIndIEDest[] = {{inContribuinte, "1"}, {inIsento, "2"}, {inNaoContribuinte, "9"}};

using enum TzdlModalidadeFrete;
// "5" to "8" have no entry. They fall back to mfContaEmitente, the member for "0", and not to
// mfSemFrete.
constexpr CodeEntry<TzdlModalidadeFrete> kModalidadeFrete[] = {{mfContaEmitente, "0"},       {mfContaDestinatario, "1"},
                                                               {mfContaTerceiros, "2"},      {mfProprioRemetente, "3"},
                                                               {mfProprioDestinatario, "4"}, {mfSemFrete, "9"}};

using enum TzdlIndicadorProcesso;
constexpr CodeEntry<TzdlIndicadorProcesso> kIndicadorProcesso[] = {
    {ipSEFAZ, "0"}, {ipJusticaFederal, "1"}, {ipJusticaEstadual, "2"}, {ipSecexRFB, "3"}, {ipOutros, "9"}};
// Holds the same members as the table above. A member added to just one of the two would have an
// empty code or an empty name.
constexpr CodeEntry<TzdlIndicadorProcesso> kIndicadorProcessoDescription[] = {{ipSEFAZ, "SEFAZ"},
                                                                              {ipJusticaFederal, "JUSTIÇA FEDERAL"},
                                                                              {ipJusticaEstadual, "JUSTIÇA ESTADUAL"},
                                                                              {ipSecexRFB, "SECEX / RFB"},
                                                                              {ipOutros, "OUTROS"}};

}  // namespace

std::string_view TipoAmbienteToStr(TzdlTipoAmbiente member) { return LookupCodeByEnum(member, kTipoAmbiente); }
// With `ok` null the fallback can't be noticed: "3" then looks the same as "1".
TzdlTipoAmbiente StrToTipoAmbiente(std::string_view code, bool* ok) {
  return LookupEnumByCode(code, kTipoAmbiente, ok);
}

std::string_view TipoNFeToStr(TzdlTipoNFe member) { return LookupCodeByEnum(member, kTipoNFe); }
TzdlTipoNFe StrToTipoNFe(std::string_view code, bool* ok) { return LookupEnumByCode(code, kTipoNFe, ok); }

// Every member in the table has a text of one digit; a value without an entry would give an empty
// one.
std::string_view DestinoOperacaoToStr(TzdlDestinoOperacao member) { return LookupCodeByEnum(member, kDestinoOperacao); }
TzdlDestinoOperacao StrToDestinoOperacao(std::string_view code, bool* ok) {
  return LookupEnumByCode(code, kDestinoOperacao, ok);
}

std::string_view TipoImpressaoToStr(TzdlTipoImpressao member) { return LookupCodeByEnum(member, kTipoImpressao); }
TzdlTipoImpressao StrToTipoImpressao(std::string_view code, bool* ok) {
  return LookupEnumByCode(code, kTipoImpressao, ok);
}

std::string_view TipoEmissaoToStr(TzdlTipoEmissao member) { return LookupCodeByEnum(member, kTipoEmissao); }
TzdlTipoEmissao StrToTipoEmissao(std::string_view code, bool* ok) { return LookupEnumByCode(code, kTipoEmissao, ok); }

std::string_view FinalidadeNFeToStr(TzdlFinalidadeNFe member) { return LookupCodeByEnum(member, kFinalidadeNFe); }
// "4" gives fnDevolucao, while "5" gives fnNormal with `*ok` false.
TzdlFinalidadeNFe StrToFinalidadeNFe(std::string_view code, bool* ok) {
  return LookupEnumByCode(code, kFinalidadeNFe, ok);
}

std::string_view ConsumidorFinalToStr(TzdlConsumidorFinal member) { return LookupCodeByEnum(member, kConsumidorFinal); }
TzdlConsumidorFinal StrToConsumidorFinal(std::string_view code, bool* ok) {
  return LookupEnumByCode(code, kConsumidorFinal, ok);
}

std::string_view PresencaCompradorToStr(TzdlPresencaComprador member) {
  return LookupCodeByEnum(member, kPresencaComprador);
}
// Nothing is trimmed, so " 1" with a leading space is unknown and gives pcNao instead of
// pcPresencial.
TzdlPresencaComprador StrToPresencaComprador(std::string_view code, bool* ok) {
  return LookupEnumByCode(code, kPresencaComprador, ok);
}

std::string_view ProcessoEmissaoToStr(TzdlProcessoEmissao member) { return LookupCodeByEnum(member, kProcessoEmissao); }
TzdlProcessoEmissao StrToProcessoEmissao(std::string_view code, bool* ok) {
  return LookupEnumByCode(code, kProcessoEmissao, ok);
}

std::string_view ECFModRefToStr(TzdlECFModRef member) { return LookupCodeByEnum(member, kECFModRef); }
// Letter case matters for no other codes in these tables, as the rest are digits: "2b" reads as
// ECFModRef2B and is written back as "2B".
TzdlECFModRef StrToECFModRef(std::string_view code, bool* ok) { return LookupEnumByCode(code, kECFModRef, ok); }

std::string_view IndIEDestToStr(TzdlindIEDest member) { return LookupCodeByEnum(member, kIndIEDest); }
TzdlindIEDest StrToIndIEDest(std::string_view code, bool* ok) { return LookupEnumByCode(code, kIndIEDest, ok); }

std::string_view ModalidadeFreteToStr(TzdlModalidadeFrete member) { return LookupCodeByEnum(member, kModalidadeFrete); }
// An empty text is not a request for mfSemFrete, which needs "9"; it reads as mfContaEmitente.
TzdlModalidadeFrete StrToModalidadeFrete(std::string_view code, bool* ok) {
  return LookupEnumByCode(code, kModalidadeFrete, ok);
}

std::string_view IndicadorProcessoToStr(TzdlIndicadorProcesso member) {
  return LookupCodeByEnum(member, kIndicadorProcesso);
}
// "4" is unknown and gives ipSEFAZ; ipOutros has the code "9".
TzdlIndicadorProcesso StrToIndicadorProcesso(std::string_view code, bool* ok) {
  return LookupEnumByCode(code, kIndicadorProcesso, ok);
}
// Takes the name from the second table by the same lookup. There is no way back from a name:
// StrToIndicadorProcesso knows just the codes, so "SEFAZ" gives ipSEFAZ merely as the fallback,
// with `*ok` false.
std::string_view IndicadorProcessoToDescription(TzdlIndicadorProcesso member) {
  return LookupCodeByEnum(member, kIndicadorProcessoDescription);
}

}  // namespace orsel
