/*
 * Holds a number as a sign, a row of decimal digits and the place of the decimal point, so that
 * parsing and rounding work on decimal digits. FPoint counts the digits before the point: 12.5 is
 * "125" with FPoint 2, and 0.05 is "5" with FPoint -1. Parsing, integer conversion and rounding
 * end in Normalize, and Rounded depends on the absence of trailing zeros it ensures.
 */
#include "foundation/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/errors.h"
#include "foundation/text.h"

namespace orsel {
namespace {

// Beyond any double, and small enough that sums of exponents cannot overflow.
constexpr int kLargestExponent = 100000;

// Removes a leading sign; true when it was a minus.
bool TakeSign(std::string_view& text) {
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  return negative;
}

std::optional<int> ParseExponent(std::string_view text) {
  const bool negative = TakeSign(text);
  if (!AllDigits(text)) return std::nullopt;
  int exponent = 0;
  // Capped at every step, so a long exponent cannot overflow the int.
  for (const char digit : text) exponent = std::min(exponent * 10 + (digit - '0'), kLargestExponent);
  return negative ? -exponent : exponent;
}

}  // namespace

Decimal::Decimal(double value) {
  if (!std::isfinite(value)) throw EConvertError("Invalid floating point operation");
  char text[32];
  // One digit before the point and 14 after it make 15 significant digits, so 0.30000000000000004
  // is written as 3.00000000000000e-01 and read as 0.3.
  const char* end = std::to_chars(text, std::end(text), value, std::chars_format::scientific,
                                  std::numeric_limits<double>::digits10 - 1)
                        .ptr;
  *this = TryParse(std::string_view(text, end - text)).value();
}

Decimal::Decimal(Currency value) : Decimal(value.Units()) {
  // Units are ten-thousandths: 199000 is "199" with FPoint 6, and moving the point gives 19.9.
  // Zero must keep FPoint 0, its only normal form.
  if (!IsZero()) FPoint -= 4;
}

Decimal::Decimal(int64_t value) : FNegative(value < 0) {
  // Subtracting as unsigned gives the magnitude of the lowest int64_t too, which cannot be
  // negated.
  const uint64_t magnitude = FNegative ? 0 - static_cast<uint64_t>(value) : value;
  FCount =
      static_cast<int>(std::to_chars(FDigits.data(), FDigits.data() + FDigits.size(), magnitude).ptr - FDigits.data());
  FPoint = FCount;
  Normalize();
}

std::optional<Decimal> Decimal::TryParse(std::string_view text) {
  text = Trim(text);
  Decimal result;
  result.FNegative = TakeSign(text);

  bool anyDigit = false;
  bool inFraction = false;
  for (; !text.empty(); text.remove_prefix(1)) {
    const char c = text.front();
    if ((c == '.' || c == ',') && !inFraction) {
      inFraction = true;
      continue;
    }
    if (!IsDecimalDigit(c)) break;
    anyDigit = true;
    // Leading zeros are not stored; after the separator each one moves the point left instead.
    if (result.FCount == 0 && c == '0') {
      if (inFraction) --result.FPoint;
      continue;
    }
    // Digits beyond the array are dropped, but those of the integer part still move the point, so
    // the magnitude stays right.
    if (result.FCount < std::ssize(result.FDigits)) result.FDigits[result.FCount++] = c;
    if (!inFraction) ++result.FPoint;
  }
  if (!anyDigit) return std::nullopt;

  // Only an exponent may follow. A second separator also stops the loop, so "1.234,56" is refused.
  if (!text.empty()) {
    const auto exponent = AsciiUpper(text.front()) == 'E' ? ParseExponent(text.substr(1)) : std::nullopt;
    if (!exponent) return std::nullopt;
    result.FPoint += *exponent;
  }
  result.Normalize();
  return result;
}

Decimal Decimal::Rounded(int decimals, Rounding rounding) const {
  const int kept = FPoint + decimals;
  if (kept >= FCount) return *this;
  if (kept < 0) return {};

  // With no trailing zeros, a 5 in last place is exactly half. To two decimals, 12.345 stays at
  // 12.34 under halfToEven, while 12.335 goes up to 12.34.
  const bool isTie = FDigits[kept] == '5' && kept + 1 == FCount;
  const bool staysEven = isTie && rounding == Rounding::halfToEven && (DigitAt(-decimals) - '0') % 2 == 0;
  Decimal result = *this;
  result.FCount = kept;
  if (FDigits[kept] >= '5' && !staysEven) {
    while (result.FCount > 0 && result.FDigits[result.FCount - 1] == '9') --result.FCount;
    if (result.FCount > 0) {
      ++result.FDigits[result.FCount - 1];
    } else {
      // Every kept digit was a 9, or none was kept: 9.996 to two decimals becomes "1" with the
      // point one place further right, which is 10.
      result.FDigits[result.FCount++] = '1';
      ++result.FPoint;
    }
  }
  result.Normalize();
  return result;
}

void Decimal::Normalize() {
  while (FCount > 0 && FDigits[FCount - 1] == '0') --FCount;
  if (FCount == 0) {
    FPoint = 0;
    FNegative = false;
  }
}

}  // namespace orsel
