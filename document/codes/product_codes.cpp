/*
 * Turns the members that describe an item's product, transport route, vehicle and weapon into
 * their codes and back. Each enum has one constant table that serves both directions, so the two
 * can't drift apart. The functions hold no logic beyond choosing the table for the shared lookups.
 * A new member needs a row here, as the compiler doesn't check that a table is complete.
 */
#include "document/codes/product_codes.h"

#include "document/codes/code_table.h"

namespace orsel {
namespace {

using enum TzdlIndicadorTotal;
constexpr CodeEntry<TzdlIndicadorTotal> kIndicadorTotal[] = {{itNaoSomaTotalNFe, "0"}, {itSomaTotalNFe, "1"}};

using enum TzdlIndEscala;
constexpr CodeEntry<TzdlIndEscala> kIndEscala[] = {{ieRelevante, "S"}, {ieNaoRelevante, "N"}, {ieNenhum, ""}};

using enum TzdlTipoViaTransp;
// No leading zero here, unlike the payment codes: tvMaritima is "1", not "01". The code is one
// more than the position, so tvCourier at position 10 has "11".
constexpr CodeEntry<TzdlTipoViaTransp> kTipoViaTransp[] = {
    {tvMaritima, "1"},    {tvFluvial, "2"},    {tvLacustre, "3"}, {tvAerea, "4"},         {tvPostal, "5"},
    {tvFerroviaria, "6"}, {tvRodoviaria, "7"}, {tvConduto, "8"},  {tvMeiosProprios, "9"}, {tvEntradaSaidaFicta, "10"},
    {tvCourier, "11"},    {tvHandcarry, "12"}};

using enum TzdlTipoIntermedio;
constexpr CodeEntry<TzdlTipoIntermedio> kTipoIntermedio[] = {
    {tiContaPropria, "1"}, {tiContaOrdem, "2"}, {tiEncomenda, "3"}};

using enum TzdlTipoOperacao;
// toOutros is last in the enum but has "0"; the other three have their position plus one.
constexpr CodeEntry<TzdlTipoOperacao> kTipoOperacao[] = {
    {toVendaConcessionaria, "1"}, {toFaturamentoDireto, "2"}, {toVendaDireta, "3"}, {toOutros, "0"}};

using enum TzdlCondicaoVeiculo;
constexpr CodeEntry<TzdlCondicaoVeiculo> kCondicaoVeiculo[] = {
    {cvAcabado, "1"}, {cvInacabado, "2"}, {cvSemiAcabado, "3"}};

using enum TzdlTipoArma;
constexpr CodeEntry<TzdlTipoArma> kTipoArma[] = {{taUsoPermitido, "0"}, {taUsoRestrito, "1"}};

}  // namespace

std::string_view IndicadorTotalToStr(TzdlIndicadorTotal member) { return LookupCodeByEnum(member, kIndicadorTotal); }
// "0" and an unknown code both give itNaoSomaTotalNFe, so only ok tells them apart.
TzdlIndicadorTotal StrToIndicadorTotal(std::string_view code, bool* ok) {
  return LookupEnumByCode(code, kIndicadorTotal, ok);
}

std::string_view IndEscalaToStr(TzdlIndEscala member) { return LookupCodeByEnum(member, kIndEscala); }
TzdlIndEscala StrToIndEscala(std::string_view code, bool* ok) { return LookupEnumByCode(code, kIndEscala, ok); }

std::string_view TipoViaTranspToStr(TzdlTipoViaTransp member) { return LookupCodeByEnum(member, kTipoViaTransp); }
TzdlTipoViaTransp StrToTipoViaTransp(std::string_view code, bool* ok) {
  return LookupEnumByCode(code, kTipoViaTransp, ok);
}

std::string_view TipoIntermedioToStr(TzdlTipoIntermedio member) { return LookupCodeByEnum(member, kTipoIntermedio); }
TzdlTipoIntermedio StrToTipoIntermedio(std::string_view code, bool* ok) {
  return LookupEnumByCode(code, kTipoIntermedio, ok);
}

std::string_view TipoOperacaoToStr(TzdlTipoOperacao member) { return LookupCodeByEnum(member, kTipoOperacao); }
TzdlTipoOperacao StrToTipoOperacao(std::string_view code, bool* ok) {
  return LookupEnumByCode(code, kTipoOperacao, ok);
}

std::string_view CondicaoVeiculoToStr(TzdlCondicaoVeiculo member) { return LookupCodeByEnum(member, kCondicaoVeiculo); }
TzdlCondicaoVeiculo StrToCondicaoVeiculo(std::string_view code, bool* ok) {
  return LookupEnumByCode(code, kCondicaoVeiculo, ok);
}

std::string_view TipoArmaToStr(TzdlTipoArma member) { return LookupCodeByEnum(member, kTipoArma); }
TzdlTipoArma StrToTipoArma(std::string_view code, bool* ok) { return LookupEnumByCode(code, kTipoArma, ok); }

}  // namespace orsel
