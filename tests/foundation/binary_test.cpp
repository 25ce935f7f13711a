#include "foundation/binary.h"

#include "foundation/digest.h"
#include "foundation/errors.h"
#include "tests/support/environment.h"

namespace orsel {
namespace {

using namespace std::string_literals;

TEST(Binary, BitsAndBytes) {
  EXPECT_TRUE(IsBitSet(5, 34));
  EXPECT_EQ(IntToBinaryDigits(5, 5), "00101");
  EXPECT_EQ(IntToBinaryDigits(-1, 3), "000");
  EXPECT_EQ(BinaryDigitsToInt("00101"), 5);
  EXPECT_EQ(IntToLittleEndianBytes(0x10200, 2), "\x00\x02"s);
  EXPECT_EQ(BigEndianBytesToInt(IntToBigEndianBytes(0xFF0102, 3)), 0xFF0102);
  EXPECT_THROW(BigEndianBytesToInt("12345"), EConvertError);
}

TEST(Binary, TextForms) {
  EXPECT_EQ(HexTextToBytes(" 41G1ff4 "), "A \xFF");
  EXPECT_EQ(UnescapeHexSequences(R"(\x41\xZZ\x5Cx42\x4)"), R"(A\xZZ\x42\x4)");
  EXPECT_EQ(ShowControlChars("\x02\x41\r\n\x11\x04\xC8"), "[STX]A[CR][LF][WAK][4][200]");
  EXPECT_EQ(BytesToHexText(Sha1("abc")), "A9993E364706816ABA3E25717850C26C9CD0D89D");  // FIPS 180
}

TEST(Binary, Base64FollowsRfc4648) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
  for (const auto& [data, text] : vectors) {
    EXPECT_EQ(EncodeBase64(data), text);
    EXPECT_EQ(DecodeBase64(text), data);
  }
  EXPECT_EQ(DecodeBase64(" Zm9v\r\nYg"), "foob");
}

TEST(Binary, ScramblingLeavesAByteEqualToItsKeyByte) {
  EXPECT_EQ(XorScramble("abAb", "aB"), "a\x20\x20\x20");
  EXPECT_EQ(XorScramble("abc", ""), "abc");
}

}  // namespace
}  // namespace orsel
