/*
 * Runs each validity check over accepted and refused codes, most through one helper that names the
 * value when a verdict is wrong. Refused samples tend to differ from an accepted one in a single
 * respect, such as the check digit, the length or the year.
 */
#include "document/code_validity.h"

#include "tests/support/environment.h"

namespace orsel {
namespace {

// Value is deduced from the function alone, since a braced list gives no type; the lists then
// convert to it.
template <class Value>
void ExpectVerdicts(bool (*isValid)(Value), const std::vector<Value>& valid, const std::vector<Value>& invalid) {
  for (const Value& value : valid) EXPECT_TRUE(isValid(value)) << value;
  for (const Value& value : invalid) EXPECT_FALSE(isValid(value)) << value;
}

TEST(CodeValidity, ReferencedInvoices) {
  ExpectVerdicts(IsValidAAMM, {"2401", "0012"}, {"2413", "2400", "24-1", "24011", ""});
  EXPECT_TRUE(IsValidRefModel(1, 3.1));
  EXPECT_FALSE(IsValidRefModel(2, 3.1));
  EXPECT_TRUE(IsValidRefModel(2, 4));
}

TEST(CodeValidity, TheCountryTableWinsOverTheCheckDigit) {
  for (const int listed : {132, 1058, 1504, 8907, 11058}) EXPECT_EQ(CountryCodeStatus(listed), 1) << listed;
  // 1 means listed, 0 a fitting check digit without an entry, and -1 neither.
  EXPECT_EQ(CountryCodeStatus(108), 0);
  EXPECT_EQ(CountryCodeStatus(105), -1);
  EXPECT_EQ(CountryCodeStatus(-58), -1);
}

TEST(CodeValidity, Municipalities) {
  // The usual digit sum gives 1 for 220191 and 3 for 520396, yet 2201919 and 5203962 are accepted
  // and 2201911 is refused: these are exceptions. 3450301 has a fitting digit but no such state as
  // 34, and 3500006 fits but has municipality zero.
  ExpectVerdicts(IsValidMunicipalityCode, {3550308, 3304557, 5300108, 4106902, 9999999, 2201919, 5203962},
                 {3550307, 3500009, 3500006, 2201911, 3450301, 355030, 35503080, 0, -3550308});
}

TEST(CodeValidity, ServicesAndRegistrations) {
  ExpectVerdicts(IsValidServiceListCode, {101, 1401, 1706, 1708, 4001}, {0, 109, 301, 1707});
  ExpectVerdicts(IsValidISUF, {"101234104", "10.1234.10-4", "10123410477"}, {"101234105", "10123410", ""});
  // É takes two bytes, so "É1234" has the right length in bytes and must fail for its letters.
  ExpectVerdicts(IsValidNVE, {"AB1234", "ab1234"}, {"A12345", "ab123", "AB12345", "É1234"});
  ExpectVerdicts(IsValidNRECOPI, {"20240115103000123424"},
                 {"20240115103000123425", "20240115103000123433", "2024011510300012342"});
}

TEST(CodeValidity, ForeignTradeNumbersMustBeRecent) {
  // The clock is fixed because these checks compare the year in the number with today. In 2024, 25
  // is still accepted in a number whose twin with 26 is refused.
  const test::FakeClock clock(DateTime::FromParts(2024, 6, 1));
  ExpectVerdicts(IsValidDIWithDV, {"22412345677", "4 25/12345678-0"},
                 {"22412345678", "32412345674", "22212345673", ""});
  ExpectVerdicts(IsValidDIYear, {"231234567890", "251234567890"}, {"261234567890", "24/1234567-8", "24123456789"});
  ExpectVerdicts(IsValidNRE, {"240000001001"}, {"220000001001", "240000001000"});
  // The year may have two or four digits.
  ExpectVerdicts(IsValidNDraw, {"221234560", "20221234560"}, {"221234561", "211234567", "0221234560", ""});
}

}  // namespace
}  // namespace orsel
