#include "foundation/check_digit.h"

#include <gtest/gtest.h>

#include <array>

namespace orsel {
namespace {

TEST(CheckDigit, WeightsCycleFromTheRight) {
  using enum TVuroCalcDigFormula;
  const struct {
    const char* text;
    int first, last, current;
    TVuroCalcDigFormula formula;
    std::array<int, 3> sumRemainderDigit;
  } cases[] = {
      {"123456789", 2, 9, 0, frModulo11, {202, 4, 7}},    {"123456789", 9, 2, 5, frModulo11, {293, 7, 4}},
      {"123456789", 2, 9, 5, frModulo10PIS, {265, 1, 0}}, {"123456789", 2, 9, 0, frModulo10, {58, 8, 2}},
      {"12Á4", 2, 9, 0, frModulo11, {21, 10, 1}},         {"", 2, 9, 0, frModulo10, {0, 0, 0}},
  };
  TVuroCalcDigito calculator;
  for (const auto& c : cases) {
    calculator.Documento = c.text;
    calculator.MultiplicadorInicial = c.first;
    calculator.MultiplicadorFinal = c.last;
    calculator.MultiplicadorAtual = c.current;
    calculator.FormulaDigito = c.formula;
    calculator.Calcular();
    EXPECT_EQ((std::array{calculator.SomaDigitos(), calculator.ModuloFinal(), calculator.DigitoFinal()}),
              c.sumRemainderDigit);
  }
  EXPECT_EQ(Modulo11Digit("111444777", 2, 11), "3");
}

}  // namespace
}  // namespace orsel
