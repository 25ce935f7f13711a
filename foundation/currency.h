#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orsel {

// Money and quantities: a 64-bit count of ten-thousandths. Conversions round half to even on the decimal value.
// A value that does not fit raises EConvertError, in arithmetic too.
class Currency {
 public:
  static constexpr int64_t kScale = 10000;

  constexpr Currency() = default;
  // Whole units convert exactly, so `vNF > 0` and `qCom = 1` read as they should. Doubles must say FromDouble.
  constexpr Currency(int32_t whole) : FUnits(whole * kScale) {}
  Currency(double) = delete;

  static constexpr Currency FromUnits(int64_t tenThousandths) {
    Currency result;
    result.FUnits = tenThousandths;
    return result;
  }
  // Rounds the double's 15 significant digits, so 0.1 + 0.2 is exactly 0.3.
  static Currency FromDouble(double value);
  // Reads "." or "," as the decimal separator, without passing through a double. Empty for anything but a number
  // that fits.
  static std::optional<Currency> TryParse(std::string_view text);

  constexpr int64_t Units() const { return FUnits; }
  constexpr double ToDouble() const { return static_cast<double>(FUnits) / kScale; }

  Currency& operator+=(Currency other);
  Currency& operator-=(Currency other);
  friend Currency operator+(Currency a, Currency b) { return a += b; }
  friend Currency operator-(Currency a, Currency b) { return a -= b; }
  Currency operator-() const { return Currency() - *this; }
  friend constexpr auto operator<=>(Currency, Currency) = default;

 private:
  int64_t FUnits = 0;
};

inline Currency Abs(Currency value) { return value < 0 ? -value : value; }

// 19.90_cur
Currency operator""_cur(const char* digits);

}  // namespace orsel
