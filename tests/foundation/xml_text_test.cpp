/*
 * Pins how XML is handled as text, without a parser: declarations, entities, forbidden characters,
 * cutting elements out, and finding the encoding of a file. Bytes come in through the decoding
 * functions and are held as UTF-8, where the element and entity functions work on them. Several
 * inputs are deliberately malformed, because the result for broken text is fixed too.
 */
#include "foundation/xml_text.h"

#include "foundation/encoding.h"
#include "tests/support/environment.h"

namespace orsel {
namespace {

using namespace std::string_literals;

TEST(XmlText, TheUtf8FormHasExactlyOneDeclaration) {
  const std::string form = R"(<?xml version="1.0" encoding="UTF-8"?><a>ÁÍÇ</a>)";
  EXPECT_EQ(EnsureUtf8Xml("<a>ÁÍÇ</a>"), form);
  EXPECT_EQ(EnsureUtf8Xml(form), form);
  // The text is already UTF-8 in memory, so a declaration that names another encoding is replaced
  // and the content is left as it is.
  EXPECT_EQ(EnsureUtf8Xml(R"(<?xml version="1.0" encoding="ISO-8859-1"?><a>ÁÍÇ</a>)"), form);
  EXPECT_EQ(EnsureUtf8Xml("<?xml\nversion='1.0'?><a>ÁÍÇ</a>"), form);
  EXPECT_EQ(Utf8XmlToNative(form), "<a>ÁÍÇ</a>");
  // Twenty spaces in front are enough for the declaration not to count.
  EXPECT_FALSE(DeclaresUtf8(std::string(20, ' ') + form));
  EXPECT_EQ(AddXmlDeclarationIfMissing("<a/>", "<?x?>"), "<?x?><a/>");
  // A declaration anywhere in the text prevents a second one.
  EXPECT_EQ(AddXmlDeclarationIfMissing("x<?a?>y", "<?x?>"), "x<?a?>y");
}

TEST(XmlText, EntitiesAreDecodedOnceAndLoseNoCharacter) {
  // One pass turns "&amp;lt;" into "&lt;" and must stop there, or escaped text would become
  // markup. Names are matched with their case, so "&AMP;" stays, as does a lone ampersand.
  EXPECT_EQ(ConvertXmlEntities("&Ccedil;&atilde;o λ &amp;lt; &AMP; &#233; &apos;&"), "Ção λ &lt; &AMP; &#233; '&");
  // With false the conversion runs the other way, from characters to entities. The stray byte E7
  // is read as ç.
  EXPECT_EQ(ConvertXmlEntities("\xE7<b & 'c'\"", false), "ç&lt;b &amp; &#39;c&#39;&quot;");
  EXPECT_EQ(DecodeAccentEntities("&lt;&eacute;&amp;eacute;"), "&lt;é&amp;eacute;");
  // CDATA content is literal and stays untouched, and a section that is not closed reaches to the
  // end of the text.
  EXPECT_EQ(DecodeAccentEntities("&ccedil;<![CDATA[&ccedil;]]>&ccedil;<![CDATA[&atilde;"),
            "ç<![CDATA[&ccedil;]]>ç<![CDATA[&atilde;");
  EXPECT_EQ(EscapeXmlContent("'a'<&>"), "'a'&lt;&amp;&gt;");
}

TEST(XmlText, DropsTheCharactersThatXmlForbids) {
  // The first row needs the s suffix: without a known length the string would end at its NUL.
  const std::pair<std::string, std::string> cases[] = {
      {"a\0b\x01\x08\x0B\x0C\x1F\x7F"s, "ab\x7F"},     // C0 controls go; DEL is allowed
      {"\t\n\r é€\uFFFD", "\t\n\r é€\uFFFD"},          // what XML allows stays
      {"x\uFFFEy\uFFFFz\U00010000", "xyz\U00010000"},  // the two noncharacters of the BMP go
      {"\xEF\xBF", "\xEF\xBF"},                        // a cut sequence is no character
      {"\xEF\xBF\x01", "\xEF\xBF"},
  };
  for (const auto& [text, allowed] : cases) {
    EXPECT_EQ(WithoutNonXmlCharacters(text), allowed) << text;
    // The test and the filter must agree: one is true exactly when the other changes the text.
    EXPECT_EQ(HoldsNonXmlCharacters(text), text != allowed) << text;
    EXPECT_EQ(EscapeXmlContent(text), allowed) << text;  // no escaped text brings them in either
  }
}

TEST(XmlText, CuttingElements) {
  // The namespace prefix is ignored by default and matters when the last argument is false, as on
  // the next line.
  EXPECT_EQ(ExtractElement("<ns:retX a='1'><c>1</c></ns:retX>", "retX"), "<c>1</c>");
  EXPECT_EQ(ExtractElement("<ns:retX>1</ns:retX>", "retX", false, false), "");
  // A closing tag before the opening one is passed over. With true the result keeps the tags
  // themselves.
  EXPECT_EQ(ExtractElement("</a><A x='u/a'>1</a>", "a", true), "<A x='u/a'>1</a>");
  EXPECT_EQ(ExtractElement("<NFeDados><NFe>1</NFe></NFeDados>", "NFe"), "<NFe>1");
  EXPECT_EQ(ExtractElement("<a>1", "a", true), "");
  // An element with nothing but spaces counts as empty, so the search goes on to the next name.
  EXPECT_EQ(ExtractFirstElement({"a", "b"}, "<a> </a><b> 2 </b>"), "2");
  EXPECT_EQ(TextBetween("]a[b]c]", "[", "]"), "b");
  EXPECT_EQ(TextBetween("a[b", "[", "]", true), "");
  EXPECT_EQ(ReadElementText("<a>12</a>", "A"), "12");
  EXPECT_EQ(ReadElementText("<a>1ç", "a", false), "1");
}

TEST(Encoding, FallsBackToAnsiAndStopsAtNul) {
  // One invalid sequence makes the whole text ANSI, so even the valid pair C3 A9 is read as two
  // characters.
  EXPECT_EQ(Utf8BytesToNative("a\xE7\xE3o \xC3\xA9"), "ação Ã©");
  // The target code page comes before the source: ç is E7 in 1252 and 87 in 850. The x after the
  // NUL is dropped.
  EXPECT_EQ(RecodeBytes("\xE7\0x"s, 850, 1252), "\x87");
  EXPECT_EQ(DecodeTextFile("\xEF\xBB\xBFç"), "ç");
  EXPECT_EQ(DecodeTextFile("\xFF\xFE\xE7\0"s), "ç");
  // Without a mark a text file is taken as ANSI, whereas the XML reader below takes the same bytes
  // as UTF-8.
  EXPECT_EQ(DecodeTextFile("ç"), "Ã§");
  EXPECT_EQ(DecodeXmlFile("ç"), "ç");
}

// "É" and a no-break space are C9 A0 in Latin-1, which in UTF-8 is "ɠ".
TEST(Encoding, AnXmlFileIsReadInTheEncodingThatItsStartDeclares) {
  const std::pair<std::string, std::string_view> cases[] = {
      {R"(<?xml version="1.0" encoding="ISO-8859-1"?>)", "É\u00A0"},
      {"<?xml version='1.0' encoding='latin1' standalone='yes'?>", "É\u00A0"},
      {"<?xml\tversion=\"1.0\"\nencoding = \"Windows-1252\"?>", "É\u00A0"},
      {R"(<?xml version="1.0" encoding="iso_8859-1:1987"?>)", "É\u00A0"},
      // Any other name, or a declaration that is not at the start, keeps the rule of undeclared XML.
      {R"(<?xml version="1.0" encoding="US-ASCII"?>)", "ɠ"},
      {R"(<?xml version="1.0" encoding="ISO-8859-15"?>)", "ɠ"},
      {R"( <?xml version="1.0" encoding="ISO-8859-1"?>)", "ɠ"},
      {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "ɠ"},  // the mark says UTF-8
  };
  for (const auto& [declaration, text] : cases) {
    // C9 A0 is valid in both encodings, so the declaration alone decides the result. It stays in
    // the text, and just the byte order mark is removed.
    EXPECT_EQ(DecodeXmlFile(declaration + "<a>\xC9\xA0</a>"),
              std::string(WithoutByteOrderMark(declaration)) + "<a>" + std::string(text) + "</a>")
        << declaration;
  }
}

}  // namespace
}  // namespace orsel
