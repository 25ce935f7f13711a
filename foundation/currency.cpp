/*
 * Turns doubles, text and literals into ten-thousandths through one decimal step, and adds and
 * subtracts them with range checks. FromDecimal returns empty for a value that does not fit;
 * FromDouble raises on that, while TryParse passes it on.
 */
#include "foundation/currency.h"

#include <limits>

#include "foundation/decimal.h"
#include "foundation/errors.h"

namespace orsel {
namespace {

constexpr int kDecimals = 4;
constexpr int kMostIntegerDigits = 15;
constexpr int64_t kMostUnits = std::numeric_limits<int64_t>::max();

[[noreturn]] void RaiseOverflow() { throw EConvertError("Valor monetário fora dos limites"); }

std::optional<Currency> FromDecimal(const Decimal& exact) {
  const Decimal value = exact.Rounded(kDecimals, Decimal::Rounding::halfToEven);
  // Fifteen integer digits and four decimals make at most 19 digits, which uint64_t holds, so the
  // loop cannot wrap before the exact limit is tested. For 12.5 it ends at 125000.
  if (value.IntegerDigits() > kMostIntegerDigits) return std::nullopt;
  uint64_t units = 0;
  for (int power = value.IntegerDigits() - 1; power >= -kDecimals; --power) {
    units = units * 10 + (value.DigitAt(power) - '0');
  }
  if (units > static_cast<uint64_t>(kMostUnits)) return std::nullopt;
  return Currency::FromUnits(value.IsNegative() ? -static_cast<int64_t>(units) : static_cast<int64_t>(units));
}

}  // namespace

Currency Currency::FromDouble(double value) {
  const std::optional<Currency> result = FromDecimal(value);
  if (!result) RaiseOverflow();
  return *result;
}

std::optional<Currency> Currency::TryParse(std::string_view text) {
  const std::optional<Decimal> value = Decimal::TryParse(text);
  return value ? FromDecimal(*value) : std::nullopt;
}

Currency& Currency::operator+=(Currency other) {
  // Tested before adding, because signed overflow is undefined. The sum stays within plus or minus
  // kMostUnits.
  if (other.FUnits > 0 ? FUnits > kMostUnits - other.FUnits : FUnits < -kMostUnits - other.FUnits) RaiseOverflow();
  FUnits += other.FUnits;
  return *this;
}

Currency& Currency::operator-=(Currency other) {
  // The lowest int64_t has no positive counterpart, so it must raise before the negation.
  if (other.FUnits < -kMostUnits) RaiseOverflow();
  return *this += FromUnits(-other.FUnits);
}

Currency operator""_cur(const char* digits) { return Currency::TryParse(digits).value(); }

}  // namespace orsel
