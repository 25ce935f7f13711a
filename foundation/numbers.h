// Reading, rounding and printing numbers, never through the C locale. Printing takes a double, a Currency or an
// integer (see Decimal), rounds half away from zero and never writes "-0,00".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/currency.h"
#include "foundation/decimal.h"
#include "foundation/format_settings.h"

namespace orsel {

constexpr bool IsZeroValue(double value) { return value == 0; }
constexpr bool IsNonZeroValue(double value) { return value != 0; }
constexpr bool IsZeroInteger(int32_t value) { return value == 0; }

// Rounds to a multiple of 10 to the power `exponent`.
double RoundHalfAwayAtPower(int exponent, double value);
// The integer part, once noise beyond the ninth decimal is rounded off.
int64_t TruncAfterRounding(double value);
// 0 when the difference, rounded to nine decimals, is within the tolerance; otherwise 1 or -1 as a is above or below b.
int CompareWithTolerance(double a, double b, double tolerance);

// Integers: leading spaces, an optional sign, decimal digits and nothing else.

std::optional<int32_t> TryTextToInt(std::string_view text);
std::optional<int64_t> TryTextToInt64(std::string_view text);
int32_t TextToInt(std::string_view text);  // raises EConvertError
int32_t TextToIntOr(std::string_view text, int32_t fallback);
int64_t TextToInt64Or(std::string_view text, int64_t fallback);

// Decimals: "." and "," both separate the decimals, so "1.234,56" is not a number.

std::optional<double> TryTextToFloat(std::string_view text);
double TextToFloatAnySeparator(std::string_view text);  // raises EConvertError
double TextToFloatOr(std::string_view text, double fallback);

// Exactly `decimals` places and no grouping: the form of the XML layouts.
std::string FormatFixed(const Decimal& value, int decimals, char separator = '.');

// In a mask "0" is a digit, "#" a digit only when it is significant, "." the decimal separator, and a "," anywhere
// turns grouping on. Other characters, and text in quotes, are copied before or after the number. A second mask
// after ";" serves for negative values and supplies their sign. An empty mask gives all significant digits, without
// grouping or exponent.
std::string FormatFloat(const Decimal& value, std::string_view mask, const FormatSettings& settings = UserFormats());
// "0", "0.00" or ",0.00".
std::string BuildFloatMask(int decimals, bool thousands = true);
// By the mask, with the given decimal separator and no grouping.
std::string FloatToTextWithSeparator(const Decimal& value, char separator = '.', std::string_view mask = {});
// "1.234,50", whatever the user's formats. An empty mask means ",0.00".
std::string FormatFloatBrazil(const Decimal& value, std::string_view mask = {});

}  // namespace orsel
