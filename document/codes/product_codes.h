// Codes of an item's product and of its sub-groups. The conversions follow codes.h.
#pragma once

#include <string_view>

namespace orsel {

// indTot. An unknown code reads as itNaoSomaTotalNFe.
enum class TzdlIndicadorTotal { itSomaTotalNFe, itNaoSomaTotalNFe };
// The numbers run against the codes: itSomaTotalNFe is 0 but has the code "1", and
// itNaoSomaTotalNFe is 1 but has "0". A cast would turn the meaning round.
std::string_view IndicadorTotalToStr(TzdlIndicadorTotal member);
// A value-initialized TzdlIndicadorTotal is itSomaTotalNFe, the opposite of what an unknown code
// reads as. Set the member explicitly when no code has been read.
TzdlIndicadorTotal StrToIndicadorTotal(std::string_view code, bool* ok = nullptr);

// indEscala
enum class TzdlIndEscala { ieRelevante, ieNaoRelevante, ieNenhum };
// The codes are letters, "S" for ieRelevante and "N" for ieNaoRelevante.
std::string_view IndEscalaToStr(TzdlIndEscala member);
TzdlIndEscala StrToIndEscala(std::string_view code, bool* ok = nullptr);

// tpViaTransp
enum class TzdlTipoViaTransp {
  tvMaritima,
  tvFluvial,
  tvLacustre,
  tvAerea,
  tvPostal,
  tvFerroviaria,
  tvRodoviaria,
  tvConduto,
  tvMeiosProprios,
  // Position 9, code "10"; from here on the codes have two digits, so sorting them as text breaks
  // the order.
  tvEntradaSaidaFicta,
  tvCourier,
  tvHandcarry
};
std::string_view TipoViaTranspToStr(TzdlTipoViaTransp member);
TzdlTipoViaTransp StrToTipoViaTransp(std::string_view code, bool* ok = nullptr);

// tpIntermedio
enum class TzdlTipoIntermedio { tiContaPropria, tiContaOrdem, tiEncomenda };
std::string_view TipoIntermedioToStr(TzdlTipoIntermedio member);
TzdlTipoIntermedio StrToTipoIntermedio(std::string_view code, bool* ok = nullptr);

// tpOp of a vehicle
enum class TzdlTipoOperacao { toVendaConcessionaria, toFaturamentoDireto, toVendaDireta, toOutros };
// toOutros gives "0", although it is the last member.
std::string_view TipoOperacaoToStr(TzdlTipoOperacao member);
TzdlTipoOperacao StrToTipoOperacao(std::string_view code, bool* ok = nullptr);

// condVeic
enum class TzdlCondicaoVeiculo { cvAcabado, cvInacabado, cvSemiAcabado };
std::string_view CondicaoVeiculoToStr(TzdlCondicaoVeiculo member);
TzdlCondicaoVeiculo StrToCondicaoVeiculo(std::string_view code, bool* ok = nullptr);

// tpArma
enum class TzdlTipoArma { taUsoPermitido, taUsoRestrito };
// Here the codes "0" and "1" do equal the positions, but the table decides.
std::string_view TipoArmaToStr(TzdlTipoArma member);
TzdlTipoArma StrToTipoArma(std::string_view code, bool* ok = nullptr);

}  // namespace orsel
