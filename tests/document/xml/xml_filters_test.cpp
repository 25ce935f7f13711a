/*
 * Checks the text helpers behind the XML code: filtering and escaping on the way out, decoding
 * references on the way in, and small conversions for hexadecimal, dates, padded numbers and tag
 * lists.
 */
#include "document/xml/xml_filters.h"

#include <utility>

#include "foundation/errors.h"
#include "tests/support/environment.h"

namespace orsel {
namespace {

TEST(FilterXmlText, AppliesEachStepOnlyWhenAsked) {
  const char* text = "  Pão &  <\"d'água\">\r\nC\rD ";
  EXPECT_EQ(FilterXmlText(text), "Pao &amp; &lt;&quot;d&#39;agua&quot;&gt;;C;D");
  // With every option off, the text is still trimmed and escaped; only accents, inner blanks and
  // line breaks stay.
  EXPECT_EQ(FilterXmlText(text, {false, false, false}), "Pão &amp;  &lt;&quot;d&#39;água&quot;&gt;\r\nC\rD");
  // Even with accents kept, a character outside the ANSI set becomes a question mark.
  EXPECT_EQ(FilterXmlText("ÁÍÇ 漢", {.stripAccents = false}), "ÁÍÇ ?");
  for (const bool stripAccents : {true, false}) {
    EXPECT_EQ(FilterXmlText("A\bB\x01\uFFFF C\x1F", {.stripAccents = stripAccents}), "AB C") << stripAccents;
  }
}

TEST(FilterXmlText, AppendingGivesTheSameText) {
  for (const char* text :
       {"", "plain text", " a", "a ", "a  b", "a&b", "a<", "a>", "\"", "'", "a\nb", "a\tb", "é", "\x7F", "a\bb"}) {
    std::string xml = "<a>";
    AppendFilteredXmlText(xml, text, {});
    EXPECT_EQ(xml, "<a>" + FilterXmlText(text)) << text;
  }
}

TEST(XmlTextDecode, DecodesEachReferenceOnce) {
  // Decoded text is not scanned again, so &amp;lt; ends as &lt;. Numbers that name no valid
  // character become U+FFFD, and malformed decimal references stay as they are, while malformed
  // hexadecimal ones throw below.
  const std::pair<const char*, const char*> cases[] = {
      {" &#xE9;t&#xE9; ", "été"},
      {"&lt;&gt;&quot;&apos;&#39;", "<>\"''"},
      {"a &amp;amp; b &amp;lt; &#x26;#x41;", "a &amp; b &lt; &#x41;"},
      {"&#x20AC;&#x00E9;&#233;&#x1F600;", "€éé😀"},
      {"a&#0;&#xD800;&#x110000;", "a\uFFFD\uFFFD\uFFFD"},
      {"R&D &LT; &#; &#12a; &", "R&D &LT; &#; &#12a; &"},
      {"&#x41", "A"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(XmlTextDecode(text), expected);
  EXPECT_THROW(XmlTextDecode("&#xZZ;"), EConvertError);
  EXPECT_THROW(XmlTextDecode("&#x"), EConvertError);
}

TEST(XmlFilters, ReadHexadecimal) {
  EXPECT_EQ(HexToInt("fF"), 255);
  EXPECT_THROW(HexToInt("1G"), EConvertError);
  // An odd last digit stands alone: 41, E9 and 9 give A, é and a tab.
  EXPECT_EQ(HexPairsToChars("41E99"), "Aé\t");
}

TEST(XmlFilters, FormatDatesAndNumbers) {
  EXPECT_EQ(DateTimeToXmlTextTZ("-03:00", DateTime::FromParts(2024, 1, 31, 8)), "2024-01-31T08:00:00-03:00");
  EXPECT_EQ(IntToZeroPadded(5, 2), "05");
  // A number wider than the width keeps its last digits.
  EXPECT_EQ(IntToZeroPadded(2024, 2), "24");
  EXPECT_EQ(IntToZeroPadded(-5, 3), "0-5");
  EXPECT_EQ(AdjustNroTag(true, " 7 "), "007");
  EXPECT_EQ(AdjustNroTag(true, "1500"), "1500");
  EXPECT_EQ(AdjustNroTag(true, "5A"), "5A");
  EXPECT_EQ(AdjustNroTag(false, "7"), "7");
}

TEST(XmlFilters, Search) {
  const char* list = "|NFe xmlns||obsCont|";
  EXPECT_TRUE(StartsWithListItem("obsCont xCampo", list));
  EXPECT_TRUE(StartsWithListItem("a|NFe xmlns", list));
  for (const char* text : {"", "|", "NFe", "/obsCont", "xmlns", "Cont"}) EXPECT_FALSE(StartsWithListItem(text, list));
  // Positions count from 1, and 0 means not found.
  EXPECT_EQ(PosFrom("ab", "abcab", 2), 4U);
  EXPECT_EQ(PosFrom("ab", "abcab", 9), 0U);
  EXPECT_EQ(PosFrom("", "abcab"), 0U);
}

}  // namespace
}  // namespace orsel
