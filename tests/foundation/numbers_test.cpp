/*
 * Pins how numbers become text and text becomes numbers, and how both are rounded, compared and
 * held as Currency. The cases sit where binary floating point and decimal notation disagree, or at
 * the edge of what a type can hold. Input that cannot be converted gives EConvertError, an empty
 * optional or the caller's fallback, depending on the function.
 */
#include "foundation/numbers.h"

#include <cmath>
#include <limits>

#include "foundation/errors.h"
#include "tests/support/environment.h"

namespace orsel {
namespace {

// The double nearest to 1.005 lies slightly below it, so rounding the binary value would print
// 1.00. The expected 1.01 requires rounding the decimal digits instead. A result that rounds to
// zero loses its minus sign.
TEST(Numbers, PrintingRoundsTheDecimalValueHalfAwayFromZero) {
  const struct {
    Decimal value;
    int decimals;
    const char* text;
  } cases[] = {
      {1.005, 2, "1.01"},
      {2.675, 2, "2.68"},
      {-0.125, 2, "-0.13"},
      {-0.004, 2, "0.00"},
      {0.005, 2, "0.01"},
      {999.995, 2, "1000.00"},
      {1234567.89, 10, "1234567.8900000000"},
      {1e-7, 10, "0.0000001000"},
      {1e20, 0, "100000000000000000000"},
      {922337203685477.5807_cur, 4, "922337203685477.5807"},
      {std::numeric_limits<int64_t>::min(), 0, "-9223372036854775808"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text);
  EXPECT_THROW(FormatFixed(std::nan(""), 2), EConvertError);
}

TEST(Numbers, Masks) {
  EXPECT_EQ(FormatFloatBrazil(1234567.5), "1.234.567,50");
  EXPECT_EQ(FormatFloatBrazil(-0.5, "0.000"), "-0,500");
  EXPECT_EQ(FormatFloatBrazil(1234, "+,0.00"), "+1.234,00");
  // The part after the semicolon formats negative values and brings its own minus, so no second
  // sign is added.
  EXPECT_EQ(FormatFloatBrazil(-7.5, ",0.00;-,0.00"), "-7,50");
  // Quoted text is copied as it stands; each 0 forces a digit, while # prints one just where the
  // value has it.
  EXPECT_EQ(FormatFloatBrazil(12.5, "'No. '0000.0##\"%\""), "No. 0012,5%");
  EXPECT_EQ(FormatFloatBrazil(3, "#.##"), "3");
  EXPECT_EQ(FloatToTextWithSeparator(1234.5, '.', BuildFloatMask(2)), "1234.50");
  EXPECT_EQ(FloatToTextWithSeparator(0.1 + 0.2), "0.3");
  EXPECT_EQ(FormatFloat(1234.5, ",0.0", {.ThousandSeparator = ' ', .DecimalSeparator = '.'}), "1 234.5");
}

TEST(Numbers, Reading) {
  EXPECT_EQ(TextToFloatAnySeparator(" 1,5 "), 1.5);
  EXPECT_EQ(TextToFloatAnySeparator("+1.5e2"), 150);
  // Text is refused as a whole rather than read up to the first bad character, so "1e" does not
  // count as 1.
  for (const char* bad : {"", " ", "1.234,56", "inf", "nan", "1e", "1e999", "-", "0x10"}) {
    EXPECT_EQ(TextToFloatOr(bad, 7), 7) << bad;
  }
  // 2147483648 is one more than a 32-bit int holds. A trailing space is refused, though the
  // leading one below is accepted.
  for (const char* bad : {"", "1 ", "+-1", "1.0", "2147483648"}) EXPECT_EQ(TryTextToInt(bad), std::nullopt) << bad;
  EXPECT_EQ(TextToInt(" -2"), -2);
  EXPECT_THAT([] { TextToInt("x"); }, testing::ThrowsMessage<EConvertError>("'x' is not a valid integer value"));
}

TEST(Numbers, RoundingAndComparing) {
  EXPECT_EQ(RoundHalfAwayAtPower(0, -2.5), -3);
  // The first argument is a power of ten: 1250 is 12.5 hundreds, which rounds to 13 hundreds.
  EXPECT_EQ(RoundHalfAwayAtPower(2, 1250), 1300);
  // In binary 4.35 * 100 falls just below 435, so plain truncation would give 434.
  EXPECT_EQ(TruncAfterRounding(4.35 * 100), 435);
  // A tolerance of zero still absorbs the noise of floating point.
  EXPECT_EQ(CompareWithTolerance(1, 1.0000000001, 0), 0);
  EXPECT_EQ(CompareWithTolerance(100.01, 100, 0.01), 0);
  EXPECT_EQ(CompareWithTolerance(100, 100.011, 0.01), -1);
}

TEST(Currency, ConvertsHalfToEvenAndRefusesWhatDoesNotFit) {
  EXPECT_EQ(Currency::FromDouble(0.1 + 0.2).Units(), 3000);
  // Units are ten-thousandths, so 0.00025 is 2.5 units and goes to the even 2, and -0.00035 is
  // -3.5 units and goes to -4. The parsed 0,000250001 lies above the half and becomes 3.
  EXPECT_EQ(Currency::FromDouble(0.00025).Units(), 2);
  EXPECT_EQ(Currency::FromDouble(-0.00035).Units(), -4);
  EXPECT_EQ(Currency::TryParse("0,000250001")->Units(), 3);
  EXPECT_EQ(Currency::TryParse("9999999999999.9999")->Units(), 99999999999999999);
  EXPECT_EQ(Currency::TryParse("922337203685477.5808"), std::nullopt);
  EXPECT_THROW(Currency::FromDouble(1e15), EConvertError);
  // Each operand fits, but their sum passes the limit of about 922 trillion, so the addition
  // itself must check.
  EXPECT_THROW(900000000000000_cur + 900000000000000_cur, EConvertError);
}

}  // namespace
}  // namespace orsel
