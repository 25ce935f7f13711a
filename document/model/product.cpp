/*
 * Turns a vehicle's fuel code into printable text by using the number as an index into a fixed
 * table, and hands back the stored text when no entry fits.
 */
#include "document/model/product.h"

#include <iterator>
#include <string_view>

#include "foundation/numbers.h"

namespace orsel {
namespace {

// The position decides, not the digits in the text: code n takes entry n - 1, so an entry put in
// the middle would shift those after it.
constexpr std::string_view kFuels[] = {"01 - ALCOOL",
                                       "02 - GASOLINA",
                                       "03 - DIESEL",
                                       "04 - GASOGENIO",
                                       "05 - GAS METANO",
                                       "06 - ELETRICO/FONTE INTERNA",
                                       "07 - ELETRICO/FONTE EXTERNA",
                                       "08 - GASOL/GAS NATURAL COMBUSTIVEL",
                                       "09 - ALCOOL/GAS NATURAL COMBUSTIVEL",
                                       "10 - DIESEL/GAS NATURAL COMBUSTIVEL",
                                       "11 - VIDE/CAMPO/OBSERVACAO",
                                       "12 - ALCOOL/GAS NATURAL VEICULAR",
                                       "13 - GASOLINA/GAS NATURAL VEICULAR",
                                       "14 - DIESEL/GAS NATURAL VEICULAR",
                                       "15 - GAS NATURAL VEICULAR",
                                       "16 - ALCOOL/GASOLINA",
                                       "17 - GASOLINA/ALCOOL/GAS NATURAL",
                                       "18 - GASOLINA/ELETRICO"};

}  // namespace

std::string TveicProd::CombDescricao() const {
  const int code = TextToIntOr(tpComb, 0);
  // "02" becomes 2 and picks kFuels[1]; "19" lies past the 18 entries and comes back as "19".
  return code >= 1 && code <= std::ssize(kFuels) ? std::string(kFuels[code - 1]) : tpComb;
}

}  // namespace orsel
