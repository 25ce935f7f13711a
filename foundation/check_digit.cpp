#include "foundation/check_digit.h"

#include <cstdint>

#include "foundation/text.h"
#include "platform/unicode.h"

namespace orsel {
namespace {

int64_t SumOfFirstTwoDigits(int64_t value) {
  while (value > 99) value /= 10;
  return value / 10 + value % 10;
}

}  // namespace

void TVuroCalcDigito::Calcular() {
  using enum TVuroCalcDigFormula;
  const int step = MultiplicadorFinal >= MultiplicadorInicial ? 1 : -1;
  const bool startsInside = MultiplicadorInicial <= MultiplicadorAtual && MultiplicadorAtual <= MultiplicadorFinal;
  int weight = startsInside ? MultiplicadorAtual : MultiplicadorInicial;

  int64_t sum = 0;
  const std::u16string characters = ToUtf16(Documento);
  for (auto c = characters.rbegin(); c != characters.rend(); ++c) {
    const int64_t product = int64_t{weight} * (*c < 0x80 ? DigitValue(static_cast<char>(*c)) : 0);
    sum += FormulaDigito == frModulo10 && product > 9 ? SumOfFirstTwoDigits(product) : product;
    weight = weight == MultiplicadorFinal ? MultiplicadorInicial : weight + step;
  }

  FSomaDigitos = static_cast<int>(sum);
  FModuloFinal = FDigitoFinal = 0;
  if (FormulaDigito == frModulo11 || FormulaDigito == frModulo10PIS) {
    FModuloFinal = FSomaDigitos % 11;
    FDigitoFinal = FModuloFinal < 2 ? 0 : 11 - FModuloFinal;
  } else if (FormulaDigito == frModulo10) {
    FModuloFinal = FSomaDigitos % 10;
    FDigitoFinal = (10 - FModuloFinal) % 10;
  }
}

void TVuroCalcDigito::CalculoPadrao() {
  MultiplicadorInicial = 2;
  MultiplicadorFinal = 9;
  MultiplicadorAtual = 0;
  FormulaDigito = TVuroCalcDigFormula::frModulo11;
}

std::string Modulo11Digit(std::string_view digits, int firstWeight, int lastWeight) {
  TVuroCalcDigito calculator;
  calculator.Documento = digits;
  calculator.MultiplicadorInicial = firstWeight;
  calculator.MultiplicadorFinal = lastWeight;
  calculator.Calcular();
  return std::to_string(calculator.DigitoFinal());
}

std::string GtinCheckDigit(std::string_view body) {
  int sum = 0;
  int weight = 3;
  for (const char c : FillLeft(body, 13, '0')) {
    sum += weight * DigitValue(c);
    weight = 4 - weight;
  }
  return std::to_string((10 - sum % 10) % 10);
}

}  // namespace orsel
