#include "foundation/numbers.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "foundation/errors.h"
#include "foundation/text.h"

namespace orsel {
namespace {

template <class Integer>
std::optional<Integer> ParseInteger(std::string_view text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Integer value = 0;
  const char* end = text.data() + text.size();
  const auto parsed = std::from_chars(text.data(), end, value);
  if (parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
  return value;
}

struct DigitLayout {
  int leastIntegerDigits = 1;
  int leastDecimals = 0;
  char decimalSeparator = '.';
  char thousandSeparator = '\0';  // none
};

// Appends the value as it is, without its sign.
void AppendDigits(std::string& text, const Decimal& value, const DigitLayout& layout) {
  for (int power = std::max(value.IntegerDigits(), layout.leastIntegerDigits) - 1; power >= 0; --power) {
    text += value.DigitAt(power);
    if (layout.thousandSeparator && power > 0 && power % 3 == 0) text += layout.thousandSeparator;
  }
  const int decimals = std::max(value.FractionDigits(), layout.leastDecimals);
  if (decimals > 0) text += layout.decimalSeparator;
  for (int power = -1; power >= -decimals; --power) text += value.DigitAt(power);
}

std::string SignedDigits(const Decimal& value, const DigitLayout& layout) {
  std::string text = value.IsNegative() ? "-" : "";
  AppendDigits(text, value, layout);
  return text;
}

// One section of a mask.
struct NumberMask {
  std::string prefix;
  std::string suffix;
  int leastIntegerDigits = 0;
  int leastDecimals = 0;
  int mostDecimals = 0;
  bool grouped = false;
};

// Reads up to the next ";" and leaves the rest in `mask`.
NumberMask TakeSection(std::string_view& mask) {
  NumberMask section;
  std::string* literal = &section.prefix;
  bool inFraction = false;
  char quote = '\0';
  while (!mask.empty()) {
    const char c = mask.front();
    mask.remove_prefix(1);
    if (quote ? c == quote : c == '"' || c == '\'') {
      quote = quote ? '\0' : c;
    } else if (quote || !Contains("0#.,;", {&c, 1})) {
      *literal += c;
    } else if (c == ';') {
      break;
    } else if (c == ',') {
      section.grouped = true;
    } else {
      literal = &section.suffix;
      if (c == '.') {
        inFraction = true;
      } else if (inFraction) {
        ++section.mostDecimals;
        if (c == '0') section.leastDecimals = section.mostDecimals;
      } else if (c == '0' || section.leastIntegerDigits > 0) {
        ++section.leastIntegerDigits;
      }
    }
  }
  return section;
}

std::string FormatByMask(const Decimal& value, std::string_view mask, char decimalSeparator, char thousandSeparator) {
  if (mask.empty()) return SignedDigits(value, {.decimalSeparator = decimalSeparator});

  NumberMask section = TakeSection(mask);
  std::string text;
  if (value.Rounded(section.mostDecimals).IsNegative()) {
    if (mask.empty()) {
      text = "-";
    } else {
      section = TakeSection(mask);
    }
  }
  text += section.prefix;
  AppendDigits(text, value.Rounded(section.mostDecimals),
               {section.leastIntegerDigits, section.leastDecimals, decimalSeparator,
                section.grouped ? thousandSeparator : '\0'});
  return text + section.suffix;
}

}  // namespace

double RoundHalfAwayAtPower(int exponent, double value) {
  if (!std::isfinite(value)) return value;
  return TextToFloatOr(FloatToTextWithSeparator(Decimal(value).Rounded(-exponent)), value);
}

int64_t TruncAfterRounding(double value) {
  const double whole = std::trunc(RoundHalfAwayAtPower(-9, value));
  if (!(std::abs(whole) < 0x1p63)) throw EConvertError("Invalid floating point operation");
  return static_cast<int64_t>(whole);
}

int CompareWithTolerance(double a, double b, double tolerance) {
  if (RoundHalfAwayAtPower(-9, std::abs(a - b)) > tolerance) return a >= b ? 1 : -1;
  return 0;
}

std::optional<int32_t> TryTextToInt(std::string_view text) { return ParseInteger<int32_t>(text); }

std::optional<int64_t> TryTextToInt64(std::string_view text) { return ParseInteger<int64_t>(text); }

int32_t TextToInt(std::string_view text) {
  if (const auto value = TryTextToInt(text)) return *value;
  throw EConvertError(fmt::format("'{}' is not a valid integer value", text));
}

int32_t TextToIntOr(std::string_view text, int32_t fallback) { return TryTextToInt(text).value_or(fallback); }

int64_t TextToInt64Or(std::string_view text, int64_t fallback) { return TryTextToInt64(text).value_or(fallback); }

std::optional<double> TryTextToFloat(std::string_view text) {
  if (!Decimal::TryParse(text)) return std::nullopt;  // from_chars would also take "inf" and "nan"
  text = Trim(text);
  std::string plain(text.substr(text.starts_with('+') ? 1 : 0));
  std::replace(plain.begin(), plain.end(), ',', '.');
  double value = 0;
  if (std::from_chars(plain.data(), plain.data() + plain.size(), value).ec != std::errc()) return std::nullopt;
  return value;
}

double TextToFloatAnySeparator(std::string_view text) {
  if (const auto value = TryTextToFloat(text)) return *value;
  throw EConvertError(fmt::format("'{}' is not a valid floating point value", Trim(text)));
}

double TextToFloatOr(std::string_view text, double fallback) { return TryTextToFloat(text).value_or(fallback); }

std::string FormatFixed(const Decimal& value, int decimals, char separator) {
  return SignedDigits(value.Rounded(decimals), {.leastDecimals = decimals, .decimalSeparator = separator});
}

std::string FormatFloat(const Decimal& value, std::string_view mask, const FormatSettings& settings) {
  return FormatByMask(value, mask, settings.DecimalSeparator, settings.ThousandSeparator);
}

std::string BuildFloatMask(int decimals, bool thousands) {
  if (decimals < 1) return "0";
  return (thousands ? ",0." : "0.") + std::string(decimals, '0');
}

std::string FloatToTextWithSeparator(const Decimal& value, char separator, std::string_view mask) {
  return FormatByMask(value, mask, separator, '\0');
}

std::string FormatFloatBrazil(const Decimal& value, std::string_view mask) {
  return FormatByMask(value, mask.empty() ? ",0.00" : mask, ',', '.');
}

}  // namespace orsel
