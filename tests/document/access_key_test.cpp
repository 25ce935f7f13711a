/*
 * Builds access keys of 44 digits from their fields, checks them and reads the fields back. One
 * sample key serves throughout: the helpers vary a single field of it, so a changed result can be
 * traced to that field. Keys made by Build or WithCheckDigit end in a matching check digit, so
 * where one of them is refused, the cause lies in another field.
 */
#include "document/access_key.h"

#include "document/dfe_exception.h"
#include "document/model/identification.h"
#include "tests/support/environment.h"

namespace orsel {
namespace {

using testing::ThrowsMessage;

// In order: state 35, year and month 2401, issuer 12345678000195, model 55, series 001, number
// 000000123, emission type 1, numeric code 12345678 and check digit 1.
constexpr char kKey[] = "35240112345678000195550010000001231123456781";

// The defaults produce kKey. The numbers are plain int so that a test can pass negative or
// overlong ones.
struct KeyParts {
  int cUF = 35;
  std::string_view document = "12.345.678/0001-95";
  int model = 55;
  int serie = 1;
  int nNF = 123;
  int cNF = 12345678;
};

std::string Build(const KeyParts& parts) {
  return BuildAccessKey(parts.cUF, DateTime::FromParts(2024, 1, 15), parts.document, parts.model, parts.serie,
                        parts.nNF, 1, parts.cNF);
}

std::string WithCheckDigit(const std::string& key43) {
  // value() throws when no digit can be computed, as for a text of the wrong length.
  return key43 + std::to_string(AccessKeyCheckDigit(key43).value());
}

TEST(AccessKey, IsBuiltFromItsFields) {
  EXPECT_EQ(Build({}), kKey);
  // A CPF has 11 digits and is filled with zeros on the left to the 14 of a CNPJ.
  EXPECT_EQ(Build({.document = "123.456.789-09"}).substr(6, 14), "00012345678909");
  EXPECT_EQ(Build({.serie = 999, .nNF = 999999999}).substr(22, 12), "999999999999");
}

TEST(AccessKey, TheNumericCodeIsDrawnKeptZeroOrCut) {
  // The fake hands out its numbers in order, so 42 and 43 show that both 0 and -1 draw a new code.
  // A code of zeros has to be asked for with kZeroNumericCode.
  const test::FakeRandom random({42, 43});
  EXPECT_EQ(AccessKeyCNF(Build({.cNF = 0})), 42);
  EXPECT_EQ(AccessKeyCNF(Build({.cNF = -1})), 43);
  EXPECT_EQ(Build({.cNF = kZeroNumericCode}).substr(35, 8), "00000000");
  // Of nine digits the first eight are kept.
  EXPECT_EQ(Build({.cNF = 123456789}), kKey);
  EXPECT_THAT([] { Build({.cNF = -3}); },
              ThrowsMessage<EVuroDFeException>("Código Numérico inválido, Chave não Gerada"));
}

TEST(AccessKey, AValueThatDoesNotFitIsRefused) {
  const KeyParts cases[] = {{.cUF = 350},        {.cUF = -1},     {.document = "123456780001955"},
                            {.model = 555},      {.serie = 1000}, {.serie = -1},
                            {.nNF = 1000000000}, {.nNF = -5}};
  // One field is out of range per case; cutting it to size would give a key for another invoice.
  for (const KeyParts& parts : cases) EXPECT_THROW(Build(parts), EVuroDFeException);
  EXPECT_THAT([] { Build({.serie = 1000}); },
              ThrowsMessage<EVuroDFeException>("serie inválido (1000), Chave não Gerada"));
}

TEST(AccessKey, ValidityCoversLengthDigitStateMonthAndIssuer) {
  const std::string key = kKey;
  EXPECT_TRUE(IsValidAccessKey("NFe" + FormatAccessKey(key)));
  // Series 920 goes with an issuer known by CPF. Below, 919 with a CPF and 969 with a CNPJ are
  // both refused.
  EXPECT_TRUE(IsValidAccessKey(Build({.document = "12345678909", .serie = 920})));

  const std::string invalid[] = {"",
                                 key.substr(1),
                                 key + "1",
                                 key.substr(0, 43) + "2",
                                 Build({.cUF = 34}),
                                 WithCheckDigit("352413" + key.substr(6, 37)),
                                 Build({.document = "12345678000196"}),
                                 Build({.document = "12345678909", .serie = 919}),
                                 Build({.serie = 969})};
  for (const std::string& text : invalid) EXPECT_FALSE(IsValidAccessKey(text)) << text;
  EXPECT_EQ(AccessKeyCheckDigit(key.substr(2)), std::nullopt);
}

TEST(AccessKey, FieldsAreReadBack) {
  const std::string printed = FormatAccessKey(kKey);
  EXPECT_EQ(printed, "3524 0112 3456 7800 0195 5500 1000 0001 2311 2345 6781");
  EXPECT_EQ(AccessKeyUFCode(printed), 35);
  EXPECT_EQ(AccessKeyModel(printed), "55");
  EXPECT_EQ(AccessKeyTpEmis(printed), 1);
  EXPECT_EQ(AccessKeyDV(printed), 1);

  const std::string damaged = std::string(kKey, 43) + "0";
  // The model is read only from a valid key, while the numeric code is still taken from a damaged
  // one.
  EXPECT_EQ(AccessKeyModel(damaged), "");
  EXPECT_EQ(AccessKeyCNF(damaged), 12345678);

  // Under model 59 the numeric code is the last six digits before the check digit, and there is no
  // emission type, which reads as 0.
  EXPECT_EQ(AccessKeyCNF(Build({.model = 59})), 345678);
  EXPECT_EQ(AccessKeyTpEmis(Build({.model = 59})), 0);
  EXPECT_EQ(AccessKeyUFCode("") + AccessKeyCNF("35") + AccessKeyTpEmis("35") + AccessKeyDV("NFe"), 0);
}

TEST(AccessKey, HashCSRTMatchesThePublishedExample) {
  EXPECT_EQ(CalcHashCSRT("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO", "41180678393592000146558900000006041028190697"),
            "aWv6LeEM4X6u4+qBI2OYZ8grigw=");
}

}  // namespace
}  // namespace orsel
