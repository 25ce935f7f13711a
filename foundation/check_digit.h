#pragma once

#include <string>
#include <string_view>

namespace orsel {

enum class TVuroCalcDigFormula { frModulo11, frModulo10PIS, frModulo10 };

// One check digit from a weighted sum. The weights start at the rightmost character and cycle, up or down, from
// MultiplicadorInicial to MultiplicadorFinal. A character that is not a digit counts as 0 and still takes its weight.
class TVuroCalcDigito {
 public:
  int MultiplicadorInicial = 2;
  int MultiplicadorFinal = 9;
  int MultiplicadorAtual = 0;  // the first weight instead, when it lies inside a rising cycle
  TVuroCalcDigFormula FormulaDigito = TVuroCalcDigFormula::frModulo11;
  std::string Documento;

  void Calcular();
  // Back to modulus 11 with the weights 2 to 9. The document and the results stay.
  void CalculoPadrao();

  int DigitoFinal() const { return FDigitoFinal; }
  int SomaDigitos() const { return FSomaDigitos; }
  int ModuloFinal() const { return FModuloFinal; }

 private:
  int FDigitoFinal = 0;
  int FSomaDigitos = 0;
  int FModuloFinal = 0;
};

std::string Modulo11Digit(std::string_view digits, int firstWeight = 2, int lastWeight = 9);
// The GS1 digit that follows a body of up to 13 digits.
std::string GtinCheckDigit(std::string_view body);

// 0 for a character that is not a decimal digit.
constexpr int DigitValue(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

}  // namespace orsel
