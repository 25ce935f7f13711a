/*
 * Tests the codes and document numbers of an invoice and answers with a bool, or with a status for
 * countries. Some tests look a number up in a constant table or a list of ranges. Others check the
 * length of the digits first, and then read fixed positions and a check digit from them. The CNPJ,
 * CPF, GTIN and IE tests pass the text to validators that return an error message, where an empty
 * one means valid. No state is kept, but the tests with a year depend on today's date.
 */
#include "document/code_validity.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "document/states.h"
#include "document/xml/xml_filters.h"
#include "foundation/check_digit.h"
#include "foundation/date_time.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "foundation/validador.h"

namespace orsel {
namespace {

// The central bank's table. A few of its codes fail the check digit.
constexpr int kCountries[] = {
    132,  175,  230,  310,  370,  400,  418,  434,  477,  531,  590,  639,  647,  655,  698,  728,  736,  779,  809,
    817,  833,  850,  876,  884,  906,  930,  973,  981,  1015, 1058, 1082, 1112, 1155, 1198, 1279, 1376, 1414, 1457,
    1490, 1504, 1508, 1511, 1538, 1546, 1589, 1600, 1619, 1635, 1651, 1694, 1732, 1775, 1830, 1872, 1902, 1937, 1953,
    1961, 1988, 1996, 2291, 2321, 2356, 2399, 2402, 2437, 2445, 2453, 2461, 2470, 2496, 2518, 2534, 2550, 2593, 2674,
    2712, 2755, 2810, 2852, 2895, 2917, 2933, 2976, 3018, 3050, 3093, 3131, 3174, 3255, 3298, 3310, 3344, 3379, 3417,
    3450, 3514, 3557, 3573, 3595, 3611, 3654, 3697, 3727, 3751, 3794, 3832, 3867, 3913, 3964, 3999, 4030, 4111, 4200,
    4235, 4260, 4278, 4316, 4340, 4383, 4405, 4421, 4456, 4472, 4499, 4502, 4525, 4553, 4588, 4618, 4642, 4677, 4723,
    4740, 4766, 4774, 4855, 4880, 4901, 4936, 4944, 4952, 4979, 4985, 4995, 5010, 5053, 5070, 5088, 5118, 5177, 5215,
    5258, 5282, 5312, 5355, 5380, 5428, 5452, 5487, 5517, 5568, 5665, 5738, 5754, 5762, 5800, 5860, 5894, 5932, 5991,
    6033, 6076, 6114, 6238, 6254, 6289, 6408, 6475, 6602, 6653, 6700, 6750, 6769, 6777, 6781, 6858, 6874, 6904, 6912,
    6955, 6971, 7005, 7056, 7102, 7153, 7285, 7315, 7358, 7370, 7412, 7447, 7480, 7501, 7544, 7560, 7595, 7641, 7676,
    7706, 7722, 7765, 7803, 7820, 7838, 7889, 7919, 7951, 8001, 8052, 8109, 8150, 8206, 8230, 8249, 8273, 8281, 8311,
    8338, 8451, 8478, 8486, 8508, 8583, 8630, 8664, 8702, 8737, 8885, 8907};
// CountryCodeStatus uses a binary search, which could miss a code added out of order, so such a
// table must not build.
static_assert(std::is_sorted(std::begin(kCountries), std::end(kCountries)));

struct Range {
  int first;
  int last;

  // Both ends count, so {201, 201} holds exactly one value.
  bool Holds(int value) const { return value >= first && value <= last; }
};

// The last two digits number the item within its group. A gap in a group needs two ranges: 713 and
// 716 are items, but 714 and 715 are not.
constexpr Range kServiceItems[] = {{101, 108},   {201, 201},   {302, 305},   {401, 423},   {501, 509},   {601, 605},
                                   {701, 713},   {716, 722},   {801, 802},   {901, 903},   {1001, 1010}, {1101, 1104},
                                   {1201, 1217}, {1302, 1305}, {1401, 1413}, {1501, 1518}, {1601, 1601}, {1701, 1706},
                                   {1708, 1724}, {1801, 1801}, {1901, 1901}, {2001, 2003}, {2101, 2101}, {2201, 2201},
                                   {2301, 2301}, {2401, 2401}, {2501, 2504}, {2601, 2601}, {2701, 2701}, {2801, 2801},
                                   {2901, 2901}, {3001, 3001}, {3101, 3101}, {3201, 3201}, {3301, 3301}, {3401, 3401},
                                   {3501, 3501}, {3601, 3601}, {3701, 3701}, {3801, 3801}, {3901, 3901}, {4001, 4001}};

// IBGE issued these codes with another check digit than the rule gives.
constexpr int kIrregularMunicipalities[] = {2201919, 2202251, 2201988, 2611533, 3117836,
                                            3152131, 4305871, 5203939, 5203962};

// Positions count from 1: in "2507", position 3 with count 2 gives 7.
int NumberAt(std::string_view digits, int position, int count) { return TextToInt(MidChars(digits, position, count)); }

bool HasDigits(std::string_view text, size_t count) { return text.size() == count && AllDigits(text); }

// Whether the last digit checks those before it, with weights from the right.
bool EndsInCheckDigit(std::string_view digits, int firstWeight = 2, int lastWeight = 9) {
  // Callers settle the length first, because the last digit is split off here without a test for
  // empty text.
  return digits.ends_with(Modulo11Digit(digits.substr(0, digits.size() - 1), firstWeight, lastWeight));
}

bool IsYearNear(int twoDigitYear, int tolerance) {
  // Just the last two digits of today's year are compared. With a tolerance of 1 in a year that
  // ends in 25, the values 24 to 26 pass.
  return std::abs(twoDigitYear - DateTime::Today().Parts().year % 100) <= tolerance;
}

int MunicipalityCheckDigit(std::string_view digits) {
  int sum = 0;
  for (size_t i = 0; i < digits.size(); ++i) {
    // Weights alternate 1 and 2 from the left, and a two-digit product adds both its digits. For
    // 355030 the sum is 3 + 1 + 5 + 0 + 3 + 0 = 12, so the check digit is 8.
    const int product = (digits[i] - '0') * (i % 2 == 0 ? 1 : 2);
    sum += product / 10 + product % 10;
  }
  // The outer remainder turns 10 into 0 when the sum is a multiple of ten.
  return (10 - sum % 10) % 10;
}

}  // namespace

bool IsAllDigits(std::string_view text) { return AllDigits(text); }

bool IsValidAAMM(std::string_view aamm) { return HasDigits(aamm, 4) && Range{1, 12}.Holds(NumberAt(aamm, 3, 2)); }

int CountryCodeStatus(int code) {
  const std::string digits = IntToZeroPadded(code, 4);
  if (!AllDigits(digits)) return -1;
  // The table must be asked before the check digit, or the listed codes that fail it would give
  // -1.
  if (std::binary_search(std::begin(kCountries), std::end(kCountries), TextToInt(digits))) return 1;
  return EndsInCheckDigit(digits) ? 0 : -1;
}

bool IsValidMunicipalityCode(int code) {
  // The general rule would want 6 as the last digit here, so this code must pass before it is
  // applied.
  if (code == kForeignMunicipalityCode) return true;
  for (const int irregular : kIrregularMunicipalities) {
    // The first six digits select the exception, and then just the issued code passes: 2201919 is
    // valid, but 2201911 is not, although 1 is the digit that the rule gives.
    if (irregular / 10 == code / 10) return irregular == code;
  }

  const std::string digits = std::to_string(code);
  // A sign or a wrong length fails first, so the positions read afterwards exist.
  return HasDigits(digits, 7) && IsValidUFCode(NumberAt(digits, 1, 2)) && NumberAt(digits, 3, 4) != 0 &&
         MunicipalityCheckDigit(LeftChars(digits, 6)) == code % 10;
}

bool IsValidServiceListCode(int code) {
  return std::any_of(std::begin(kServiceItems), std::end(kServiceItems),
                     [code](Range items) { return items.Holds(code); });
}

bool IsValidRefModel(int model, double version) { return model == 1 || (model == 2 && version >= 4); }

bool IsValidISUF(std::string_view registration) {
  const std::string digits = DigitsOnly(registration);
  // The ninth digit checks the eight before it, which take the weights 2 to 9 once each.
  return digits.size() >= 9 && EndsInCheckDigit(LeftChars(digits, 9));
}

bool IsValidCNPJ(std::string_view document) { return CnpjErrorMessage(document).empty(); }
bool IsValidCPF(std::string_view document) { return CpfErrorMessage(document).empty(); }
bool IsValidCNPJOrCPF(std::string_view document) { return CnpjCpfErrorMessage(document).empty(); }
bool IsValidGTIN(std::string_view gtin) { return GtinErrorMessage(gtin).empty(); }
bool IsValidGTINPrefix(std::string_view gtin) { return GtinPrefixErrorMessage(gtin).empty(); }
bool IsValidIE(std::string_view ie, std::string_view uf) { return InscEstErrorMessage(ie, uf).empty(); }

bool IsValidDIWithDV(std::string_view nDI) {
  const std::string digits = DigitsOnly(nDI);
  // The length test must stay first, since it makes the reads of the kind and the year valid.
  return (digits.size() == 11 || digits.size() == 12) && (digits[0] == '2' || digits[0] == '4') &&
         IsYearNear(NumberAt(digits, 2, 2), 1) && EndsInCheckDigit(digits);
}

// Unlike the tests that use DigitsOnly, this one refuses punctuation.
bool IsValidDIYear(std::string_view nDI) { return HasDigits(nDI, 12) && IsYearNear(NumberAt(nDI, 1, 2), 1); }

// Positions 10 to 12 are the last three digits, and "000" there is refused.
bool IsValidNRE(std::string_view nRE) { return IsValidDIYear(nRE) && NumberAt(nRE, 10, 3) > 0; }

bool IsValidNDraw(std::string_view nDraw) {
  std::string digits = DigitsOnly(nDraw);
  // A number with a four-digit year is cut to the short form, 2025 to 25, so both forms share the
  // year position and the check digit.
  if (digits.size() == 11) digits.erase(0, 2);  // the century
  return digits.size() == 9 && IsYearNear(NumberAt(digits, 1, 2), 2) && EndsInCheckDigit(digits);
}

bool IsValidNRECOPI(std::string_view number) {
  const std::string digits = DigitsOnly(number);
  // There are two check digits: the 19th covers the first 18 digits, and the 20th covers those and
  // the 19th. The weights start at 1 and reach the count of digits covered.
  return digits.size() == 20 && EndsInCheckDigit(LeftChars(digits, 19), 1, 18) && EndsInCheckDigit(digits, 1, 19);
}

bool IsValidNVE(std::string_view code) {
  return code.size() == 6 && IsAsciiLetter(code[0]) && IsAsciiLetter(code[1]) && AllDigits(code.substr(2));
}

}  // namespace orsel
