/*
 * Pins the display form that the masks give to document numbers, postal codes, phones and state
 * registrations. Each test is a table of inputs and exact results run through one loop, so a
 * further rule is covered by adding a row. Inputs come both bare and already punctuated.
 */
#include "foundation/masks.h"

#include <gtest/gtest.h>

namespace orsel {
namespace {

TEST(Masks, ShortNumbersAreFilledAndLongOnesCut) {
  // Filling differs by kind: the CPF "1" gets its zeros in front, while the CEP text "1310" gets
  // one in front and three behind. Cutting keeps the first digits of a CPF or CEP, but a star mask
  // takes the last ones, so "12345" under three stars gives "34-5".
  const std::pair<std::string, const char*> cases[] = {
      {MaskCpf("1"), "000.000.000-01"},
      {MaskCnpjOrCpf("11222333/000181"), "11.222.333/0001-81"},
      {MaskCnpjOrCpf("1114447773599"), "111.444.777-35"},
      {MaskCnpjOrCpf("./-"), ""},
      {MaskCheque(" 123ç "), "000123-ç"},
      {MaskPis("12345678901"), "12.34567.890.1"},
      {MaskCepFromInt(1310100), "01310-100"},
      {MaskCep("1310"), "01310-000"},
      {MaskCep("013101009"), "01310-100"},
      {MaskCep(""), "00000-000"},
      {ApplyStarMask(" 12345 ", "**-*"), "34-5"},
  };
  for (const auto& [masked, expected] : cases) EXPECT_EQ(masked, expected);
}

TEST(Masks, PhonesGoByTheirDigitCount) {
  // A zero before the area code is dropped, yet 0800 numbers keep theirs. The separate area code
  // is ignored when the phone brings its own, and "119" is cut to 11.
  const char* cases[][3] = {{"1234567", "", "0123-4567"},
                            {"987654321", "", "98765-4321"},
                            {"987654321", "119", "(11)98765-4321"},
                            {"1134567890", "21", "(11)3456-7890"},
                            {"011987654321", "", "(11)98765-4321"},
                            {"0800 123 4567", "", "0800-123-4567"},
                            {"8001234567", "", "(80)0123-4567"},
                            {"551134567890", "", "+55(11)3456-7890"},
                            {"55011987654321", "", "+55(11)98765-4321"},
                            {"000", "11", ""},
                            {"", "11", ""}};
  for (const auto& [phone, areaCode, expected] : cases) EXPECT_EQ(MaskPhone(phone, areaCode), expected);
}

TEST(Masks, RegistrationsTakeTheirStatesFormWhateverTheirPunctuation) {
  // The rows give the state first, while MaskInscEst takes the registration first. The digit count
  // picks between the two forms of PE and TO.
  const char* cases[][3] = {{"sp", "123456785120", "123.456.785.120"},
                            {"SP", "P123456785123", "P-12345678.5/123"},
                            {"MG", "1234567890179", "123.456.789/0179"},
                            {"PE", "1234567-97", "1234567-97"},
                            {"PE", "18123456789011", "18.1.234.5678901-1"},
                            {"TO", "29011234569", "29.01.123456-9"},
                            {"TO", "12.345.678-9", "12.345.678-9"},
                            {"SC", "12345", "000.012.345"},
                            {"EX", "12.3", "123"},
                            {"RJ", " isento", " isento"}};
  for (const auto& [uf, ie, expected] : cases) EXPECT_EQ(MaskInscEst(ie, uf), expected);
}

}  // namespace
}  // namespace orsel
