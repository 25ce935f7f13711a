#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/currency.h"

namespace orsel {

// A number as decimal digits, which is how the library rounds and prints: 1.005 becomes "1.01" although its double
// lies below the half. A double gives its 15 significant digits, the other types all of theirs. Infinities and NaN
// raise EConvertError.
class Decimal {
 public:
  enum class Rounding { halfAwayFromZero, halfToEven };

  Decimal(double value);
  Decimal(Currency value);
  Decimal(int64_t value);
  Decimal(int32_t value) : Decimal(int64_t{value}) {}

  // Optional sign, digits with "." or ",", optional exponent; surrounding white space is ignored.
  static std::optional<Decimal> TryParse(std::string_view text);

  Decimal Rounded(int decimals, Rounding rounding = Rounding::halfAwayFromZero) const;

  bool IsZero() const { return FCount == 0; }
  bool IsNegative() const { return FNegative; }  // never for zero
  // Digits before the separator (none for a value below 1), and after it up to the last that is not zero.
  int IntegerDigits() const { return FPoint > 0 ? FPoint : 0; }
  int FractionDigits() const { return FCount > FPoint ? FCount - FPoint : 0; }
  // The digit that weighs 10 to the given power.
  char DigitAt(int power) const {
    const int index = FPoint - 1 - power;
    return index >= 0 && index < FCount ? FDigits[index] : '0';
  }

 private:
  Decimal() = default;
  void Normalize();

  // The value is 0.FDigits times 10 to the power FPoint, with no zero at either end of the digits.
  std::array<char, 40> FDigits{};
  int FCount = 0;
  int FPoint = 0;
  bool FNegative = false;
};

}  // namespace orsel
