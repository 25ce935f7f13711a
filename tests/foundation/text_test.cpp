/*
 * Pins the text helpers: filling and cutting to a width, filtering, searching, splitting, and
 * laying out lines for fixed columns. Most inputs hold accented letters, which take two bytes in
 * UTF-8, so code that counted bytes would give other widths and offsets. The expected values also
 * fix which functions count from zero and which from one.
 */
#include "foundation/text.h"

#include "foundation/text_layout.h"
#include "tests/support/environment.h"

namespace orsel {
namespace {

using testing::ElementsAre;

TEST(Text, WidthsCountCharactersAndCutsKeepTheFirstOnes) {
  EXPECT_EQ(FillRight("ÁÍÇ", 5, '.'), "ÁÍÇ..");
  EXPECT_EQ(FillLeft("ÁÍÇão", 3), "ÁÍÇ");
  // Five fill characters do not divide evenly, and the odd one goes to the right.
  EXPECT_EQ(FillCenter("aç", 7, '*'), "**aç***");
  EXPECT_EQ(FillRight("abc", -1), "");
  // A number wider than the field loses its last digits, not its first ones.
  EXPECT_EQ(IntToZeroFilled(123456, 4), "1234");
  EXPECT_EQ(ZeroFillLeft(" 12 ", 4), "0012");
  EXPECT_EQ(DropLeadingZeros("000"), "0");
  EXPECT_EQ(MidChars("ação!", 2, 2), "çã");
  EXPECT_EQ(MidChars("ação", 9, 2), "");
  EXPECT_EQ(RightChars("ação", 2), "ão");
}

TEST(Text, ACharacterBeyondTheBasicPlaneCountsTwiceAndIsNeverSplit) {
  // The emoji takes two UTF-16 units, which makes four with the two letters. A cut at two units
  // would fall inside it, so it is left out whole.
  EXPECT_EQ(NativeLength("a😀b"), 4);
  EXPECT_EQ(LeftChars("a😀b", 2), "a");
  EXPECT_EQ(RightChars("a😀b", 2), "b");
  EXPECT_EQ(NativeLength("a\xE7\xE3o"), 4) << "stray bytes are one character each";
}

TEST(Text, ClassesAndFilters) {
  // Empty text fails the digit test but passes the hexadecimal one, so callers cannot swap them.
  EXPECT_FALSE(AllDigits(""));
  EXPECT_TRUE(AllHexDigits(""));
  EXPECT_TRUE(LooksLikeBase64("QQ=="));
  EXPECT_FALSE(LooksLikeBase64("Q==="));
  EXPECT_FALSE(LooksLikeBase64("QQ="));
  EXPECT_EQ(LettersAndDigitsOnly("nº 1-Aç"), "n1A");
  EXPECT_EQ(CharsInSetOnly("açãb", "çb"), "çb");
  EXPECT_EQ(UpperCaseAccented("ação ÷ÿ"), "AÇÃO ÷ÿ");
  EXPECT_EQ(LowerCaseAccented("AÇÃO ×ß"), "ação ×ß");
  // Ø becomes the digit 0; º, € and the tab become one space each; λ has no replacement and
  // becomes a question mark. Line breaks stay.
  EXPECT_EQ(StripAccents("ÁÍÇ ãõü Øº€\tλ\r\n"), "AIC aou 0   ?\r\n");
}

TEST(Text, SearchingAndReplacing) {
  // Matches may overlap: "aa" begins at offsets 0, 1 and 2.
  EXPECT_EQ(CountOccurrences("aaaa", "aa"), 3);
  // This position counts from one and those of FindNoCase from zero. The search from offset 4
  // passes over the tag at 3 and finds the one at 8.
  EXPECT_EQ(LastPosAnsi("ab", "abab"), 3U);
  EXPECT_EQ(FindNoCase("<a><nfe><NFE>", "<NFe>", 4), 8U);
  EXPECT_EQ(FindNoCase("<a><nf", "<NFe"), std::string_view::npos);
  // Inserted text is not searched again, or this replacement would not end.
  EXPECT_EQ(ReplaceAll("aXa", "a", "aa"), "aaXaa");
  EXPECT_EQ(ReplaceAllNoCase("<ret></RET>", "Ret", "a"), "<a></a>");
  EXPECT_EQ(NormalizeLineBreaks("a\r\nb\rc\n", ";"), "a;b;c;");
  EXPECT_EQ(NormalizeLineBreaks(" \r\n", ";"), " \r\n");
  EXPECT_EQ(DetectListDelimiter("a|b;c"), ';');
}

TEST(Text, Splitting) {
  EXPECT_THAT(SplitLines("a\r\n\rb\nc\n"), ElementsAre("a", "", "b", "c"));
  std::vector<std::string> list = {"kept"};
  // Quotes protect the separator and a doubled quote stands for one. The final separator adds an
  // empty item, whereas empty text adds none, and items are appended to what the list already
  // holds.
  EXPECT_EQ(SplitIntoList(R"(a b;"c;""d""";)", ';', list), 3);
  EXPECT_EQ(SplitIntoList("", ';', list), 0);
  EXPECT_THAT(list, ElementsAre("kept", "a b", R"(c;"d")", ""));
}

TEST(Text, ATagBeginsAtTheLastOpeningBracket) {
  const auto match = NextTagFrom("> 1 < 2 <N>", 0);
  ASSERT_TRUE(match);
  EXPECT_EQ(match->tag, "<n>");
  EXPECT_EQ(match->offset, 8U);
  // A bracket without its partner is plain text, so just the complete tags disappear.
  EXPECT_EQ(StripTags("<b>x</b> a<c<d>e><i"), "x a<ce><i");
}

TEST(TextLayout, WrapLines) {
  // A line breaks after a space, which stays at its end even beyond the width: "abcde " holds six
  // characters for five columns. A longer word is cut, and zero columns means no wrapping.
  const struct {
    const char* text;
    int columns;
    const char* wrapped;
  } cases[] = {
      {"abc def ghi", 5, "abc \r\ndef \r\nghi"},
      {"abcde fg", 5, "abcde \r\nfg"},
      {"açãoéíó", 3, "açã\r\noéí\r\nó"},
      {"ab\r\n\r\ncd   ef", 3, "ab\r\n\r\ncd  \r\nef"},
      {"a\nλ", 0, "a\r\n?"},
      {"", 5, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapLines(c.text, c.columns), c.wrapped) << c.text;
}

TEST(TextLayout, JustifyAtSeparators) {
  EXPECT_EQ(JustifyAtSeparators("Á|B|C", 9, "|"), "Á   B   C");
  // Three letters leave seven columns for two gaps, so the first gets three and the last takes the
  // remaining four.
  EXPECT_EQ(JustifyAtSeparators("A|B|C", 10, "|"), "A   B    C");
  EXPECT_EQ(JustifyAtSeparators(" A|B ", 6, "|", '.'), "A....B");
  EXPECT_EQ(JustifyAtSeparators(" A B", 7, " "), "  A   B");
  EXPECT_EQ(JustifyAtSeparators("ABCD|E", 4, "|"), "ABCD");
}

}  // namespace
}  // namespace orsel
