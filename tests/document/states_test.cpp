/*
 * Checks the conversion between numeric state codes and two-letter siglas, and the validity tests
 * for both.
 */
#include "document/states.h"

#include "tests/support/environment.h"

namespace orsel {
namespace {

TEST(States, ConvertBetweenCodeAndSigla) {
  EXPECT_EQ(UFCodeToSigla(35), "SP");
  // Codes 90 and 91 also lead to DF, but DF leads back only to 53. EX is valid although it has no
  // code.
  EXPECT_EQ(UFCodeToSigla(90), "DF");
  EXPECT_EQ(UFCodeToSigla(91), "DF");
  EXPECT_EQ(UFCodeToSigla(99), "");
  EXPECT_TRUE(IsValidUFCode(91));
  EXPECT_FALSE(IsValidUFCode(34));
  EXPECT_EQ(UFSiglaToCode("DF"), 53);
  EXPECT_EQ(UFSiglaToCode("EX"), 0);
  EXPECT_EQ(UFSiglaToCode("sp"), 0);
}

TEST(States, ASiglaMustMatchExactly) {
  EXPECT_TRUE(IsValidUFSigla("TO"));
  EXPECT_TRUE(IsValidUFSigla("EX"));
  for (const char* sigla : {"", "ex", "S", " SP", "AC.AL"}) EXPECT_FALSE(IsValidUFSigla(sigla)) << sigla;
}

}  // namespace
}  // namespace orsel
