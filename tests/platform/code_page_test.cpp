/*
 * Checks the printer code pages against the iconv program over all 256 byte values, and fixes what
 * the conversions do with text that has no exact counterpart.
 */
#include "platform/code_page.h"

#include "platform/unicode.h"
#include "tests/support/environment.h"

namespace orsel {
namespace {

Bytes AllBytes() {
  Bytes data;
  for (int byte = 0; byte < 256; ++byte) data += static_cast<char>(byte);
  return data;
}

TEST(CodePage, PrinterTablesAgreeWithIconv) {
  for (const int codePage : {437, 850, 852, 860}) {
    const auto text = test::RunCommand({"iconv", "-f", "CP" + std::to_string(codePage), "-t", "UTF-8"}, AllBytes());
    ASSERT_EQ(text.status, 0) << text.errors;
    EXPECT_EQ(DecodeText(AllBytes(), codePage), text.output) << codePage;
    EXPECT_EQ(EncodeText(text.output, codePage), AllBytes()) << codePage;
  }
}

TEST(CodePage, AnsiCarriesEveryByteAndHasNoBestFit) {
  EXPECT_EQ(ToAnsi(FromAnsi(AllBytes())), AllBytes());
  // The fullwidth sign is not replaced by the similar "<"; it and the emoji become one question
  // mark each.
  EXPECT_EQ(ToAnsi("€ç‹＜😀"), "\x80\xE7\x8B??");
}

TEST(Unicode, MalformedInputIsCarriedWithoutFailing) {
  // In order: two overlong forms, a surrogate, a value above U+10FFFF, a cut sequence and a lone
  // continuation byte.
  for (const char* bad : {"\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "12345678\xC3", "\x80"}) {
    EXPECT_FALSE(IsValidUtf8(bad));
  }
  EXPECT_EQ(ToUtf16("é😀\xE7"), u"é😀ç");
  // A surrogate without its partner becomes the replacement character.
  EXPECT_EQ(FromUtf16(std::u16string(u"é😀") + char16_t{0xD800}), "é😀\uFFFD");
}

}  // namespace
}  // namespace orsel
