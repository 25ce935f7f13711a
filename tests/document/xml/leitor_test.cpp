/*
 * Checks the XML reader, which searches the text for tags instead of building a tree. A text is
 * set first; rExtrai or Enter then cuts a group at a numbered level, and each deeper level
 * searches only inside the cut above it. The rCampo methods read from the latest cut, or from the
 * whole text when nothing has been cut. Because the reader also keeps its place between calls,
 * several tests change the text or the parent group and check that no old position is used.
 */
#include "document/xml/leitor.h"

#include <fmt/format.h>

#include <random>
#include <regex>

#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "tests/support/environment.h"

namespace orsel {
namespace {

using enum TzdlTipoCampo;
using testing::ThrowsMessage;

// Moves the text into the reader, so a caller may pass a temporary.
TLeitor Reading(std::string text) {
  TLeitor leitor;
  leitor.SetArquivo(std::move(text));
  return leitor;
}

// Nothing is cut here, so the rCampo methods search the whole text for v.
TLeitor Holding(std::string_view value) { return Reading(fmt::format("<v>{}</v>", value)); }

TEST(Leitor, CutsGroupsByItsMatchingRules) {
  // A cut runs to the first matching closing tag without counting nesting, so "<g>1<g>2</g>3</g>"
  // ends after the inner group. Names are case-sensitive, and an empty end name means the start
  // name. A start that carries attributes needs its own end name, since the closing tag has none.
  const struct {
    std::string_view text, start, end, group;
  } cases[] = {
      {"x<ide><a/></ide>y", " ide ", "", "<ide><a/></ide>"},
      {"<IDE>1</IDE>", "ide", "", ""},
      {"<idem>1</idem>", "ide", "", ""},
      {"<g a='1'><g>in</g></g>", "g", "", "<g>in</g>"},       // the plain form wins ...
      {"<g a='1'>1</g><g>2</g>", "g", "", "<g a='1'>1</g>"},  // ... but only before the first closing tag
      {"<g>1<g>2</g>3</g>", "g", "", "<g>1<g>2</g>"},
      {"<soap:Body>1</soap:Body>", "soap", "", "<soap:Body>1</soap:"},
      {R"(<det nItem="2"><a/></det>)", R"(det nItem="2")", "det", R"(<det nItem="2"><a/></det>)"},
      {"<g>unclosed", "g", "", ""},
      {"</g><g>1</g>", "g", "", ""},
      {"<g/>", "g", "", ""},
      {"", "g", "", ""},
      {"<g >1</g >", "g", "", "<g >1</g >"},  // white space may end any tag's name
      {"<g\ta='1'>1</g\r\n>2</g>", "g", "", "<g\ta='1'>1</g\r\n>"},
      {"<g>1</g x>2</g>", "g", "", "<g>1</g x>2</g>"},
      {"<g>1</gh >", "g", "", ""},
  };
  for (const auto& c : cases) {
    TLeitor leitor = Reading(std::string(c.text));
    EXPECT_EQ(leitor.rExtrai(1, c.start, c.end), c.group) << c.text;
    EXPECT_EQ(leitor.Grupo(), c.group) << c.text;
  }
  // Levels run from 1 to 10; others throw even when the text is empty.
  EXPECT_THROW(Reading("").rExtrai(0, "g"), EListError);
  EXPECT_THROW(Reading("").rExtrai(11, "g"), EListError);
}

TEST(Leitor, FindsRepeatedGroupsInAnyOrderAndOnlyInsideTheirParent) {
  TLeitor leitor = Reading("<p><a>1</a><b>x</b><a>2</a><b>y</b><a>3</a></p><p><a>4</a><a>55555555555555555555</a></p>");
  ASSERT_TRUE(leitor.Enter(1, "p"));
  // The last argument is the occurrence, counted from 1. Asking for the third before the second
  // checks that a remembered place does not stop the search from going back.
  EXPECT_EQ(leitor.rExtrai(2, "a", "", 3), "<a>3</a>");
  EXPECT_EQ(leitor.rExtrai(2, "a", "", 2), "<a>2</a>");
  EXPECT_EQ(leitor.rExtrai(2, "b", "", 2), "<b>y</b>");
  EXPECT_EQ(leitor.rExtrai(2, "a", "", 4), "");
  EXPECT_EQ(leitor.rExtrai(2, "a", "", 2'000'000'000), "");
  // Moving to the second p must discard the places found in the first, or the next cut would count
  // from the wrong parent.
  ASSERT_TRUE(leitor.Enter(1, "p", 2));
  EXPECT_EQ(leitor.rExtrai(2, "a", "", 2), "<a>55555555555555555555</a>");

  // The count must also step past closing tags with white space before the bracket.
  leitor.SetArquivo("<a>1</a\n><a>2</a ><a>3</a>");
  EXPECT_EQ(leitor.rExtrai(1, "a", "", 3), "<a>3</a>");
}

TEST(Leitor, ForgetsItsPlaceWhenTheSameBufferHoldsAnotherDocument) {
  std::string buffer = "<a>111</a><a>2</a>";
  TLeitor leitor;
  leitor.BorrowArquivo(buffer);
  EXPECT_EQ(leitor.rExtrai(1, "a", "", 2), "<a>2</a>");
  // Both texts are 18 bytes long in the same storage, so neither address nor length reveals the
  // change. The second group moves from offset 10 to 8, and a place kept from before would miss
  // it.
  buffer.replace(0, buffer.size(), "<a>1</a><a>222</a>");
  leitor.BorrowArquivo(buffer);
  EXPECT_EQ(leitor.rExtrai(1, "a", "", 2), "<a>222</a>");
}

TEST(Leitor, ANewDocumentForgetsHowFarEveryLevelHadCome) {
  TLeitor leitor = Reading("<a><b>1</b><b>2</b></a>");
  ASSERT_TRUE(leitor.Enter(1, "a"));
  EXPECT_EQ(leitor.rExtrai(2, "b", {}, 2), "<b>2</b>");
  leitor.SetArquivo("<c/>");
  // Level 1 has no group in this document, so level 2 must find nothing rather than reuse its old
  // cut.
  EXPECT_EQ(leitor.rExtrai(2, "b", {}, 2), "");
  leitor.SetArquivo("<a><b>3</b><b>4</b></a>");
  ASSERT_TRUE(leitor.Enter(1, "a"));
  EXPECT_EQ(leitor.rExtrai(2, "b", {}, 2), "<b>4</b>");
}

TEST(Leitor, AMissLeavesNothingForDeeperCuts) {
  TLeitor leitor = Reading("<a><b><c>1</c></b></a>");
  ASSERT_TRUE(leitor.Enter(1, "a") && leitor.Enter(2, "b"));
  // The failed cut empties level 1 and all below it. Both later Enter calls name groups that exist
  // in the text, yet they fail because their parent level is now empty.
  EXPECT_FALSE(leitor.Enter(1, "other"));
  EXPECT_FALSE(leitor.Enter(3, "c"));
  EXPECT_FALSE(leitor.Enter(2, "b"));
  EXPECT_EQ(leitor.rCampoInt("c"), 0);
}

TEST(Leitor, ACopyOutlivesItsOriginal) {
  // The name is long enough to need heap storage, so a copy that still pointed into the original's
  // text would show once that text is replaced.
  TLeitor original = Reading("<emit><xNome>A name too long for a short string</xNome></emit>");
  ASSERT_TRUE(original.Enter(1, "emit"));
  const TLeitor copy = original;
  original.SetArquivo("");
  EXPECT_EQ(copy.rCampoStr("xNome"), "A name too long for a short string");
}

TEST(Leitor, ReadsPlainElementsInAnyCase) {
  // Tag names match in any case, but only plain elements count: attributes, a prefix, a
  // self-closed tag, a closing tag that comes first or a missing one all give an empty value.
  const TLeitor leitor = Reading(
      "<emit><CNPJ> </CNPJ><CPF>529</CPF><XNOME> Pão &amp;amp; Cia\r\n</xnome><ender><UF>SP</UF></ender>"
      "<IE a='1'>1</IE><IM/><x:CRT>3</x:CRT></late><late>1</late><open>1</emit>");
  // rCampoStr decodes references once, so &amp;amp; becomes &amp;, while rCampoEsp leaves them as
  // written. Both trim the value.
  EXPECT_EQ(leitor.rCampoStr("xNome "), "Pão &amp; Cia");
  EXPECT_EQ(leitor.rCampoEsp("xNome"), "Pão &amp;amp; Cia");
  // The blank CNPJ makes it fall back to the CPF.
  EXPECT_EQ(leitor.rCampoCNPJCPF(), "529");
  for (const char* tag : {"IE", "IM", "CRT", "late", "open", "Nome", ""}) EXPECT_EQ(leitor.rCampoEsp(tag), "") << tag;

  // The second argument names a group, in any case, at which the search stops. CPF stands before
  // ender and is found, UF stands inside it and is not, and an absent group sets no limit.
  EXPECT_EQ(leitor.rCampoEsp("CPF", "ender"), "529");
  EXPECT_EQ(leitor.rCampoEsp("UF", "ENDER"), "");
  EXPECT_EQ(leitor.rCampoEsp("UF", "absent"), "SP");
}

// The search skips eight bytes at a time; a plain one must agree with it wherever in a block a tag falls.
TEST(Leitor, AgreesWithAPlainSearchOnScrambledMarkup) {
  const std::string_view pieces[] = {"<ab>", "</ab>",    "<AB>",    "</Ab>", "<abc>", "ab>",   "<",
                                     "/",    ">",        "1",       "é",     "<a",    "<ab >", "</aB\t>",
                                     " ",    "<ab\r\n>", "</ab x>", "\n",    "<ab x>"};
  const std::regex start("<ab[ \t\r\n]*>", std::regex::icase);
  const std::regex end("</ab[ \t\r\n]*>", std::regex::icase);
  // The fixed seed repeats the same texts on every run, so a failing round can be reproduced.
  std::mt19937 random(7);
  for (int round = 0; round < 5000; ++round) {
    std::string text;
    for (auto count = random() % 14; count > 0; --count) text += pieces[random() % std::size(pieces)];
    std::smatch open;
    std::smatch close;
    // The first closing tag in the whole text decides: if it precedes the first opening tag the
    // value is empty, even when a complete pair follows.
    const bool found = std::regex_search(text, close, end) && std::regex_search(text, open, start) &&
                       open.position() < close.position();
    const size_t from = found ? open.position() + open.length() : 0;
    const std::string value = found ? text.substr(from, close.position() - from) : "";
    ASSERT_EQ(Reading(text).rCampoEsp("aB"), Trim(value)) << text;
  }
}

TEST(Leitor, ReadsNumbersLeniently) {
  // Only the digits count, so "-5" reads as 5 and "1.250" as 1250. One past the 32-bit maximum
  // gives 0.
  const std::pair<std::string_view, int32_t> integers[] = {
      {"", 0}, {"007", 7}, {"-5", 5}, {"1.250", 1250}, {"2147483647", 2147483647}, {"2147483648", 0}, {"x", 0}};
  for (const auto& [text, number] : integers) EXPECT_EQ(Holding(text).rCampoInt("v"), number) << text;

  EXPECT_EQ(Holding("12,50").rCampoCurrency("v"), 12.5_cur);
  EXPECT_EQ(Holding("99999999999.9999").rCampoCurrency("v"), Currency::FromUnits(999999999999999));
  // Text with both separators reads as 0, whereas a number too large for Currency throws on the
  // next line.
  EXPECT_EQ(Holding("1.234,50").rCampoCurrency("v"), 0);
  EXPECT_THROW(Holding("99999999999999999999").rCampoCurrency("v"), EConvertError);
  EXPECT_EQ(Holding("0.1234567891").rCampoFloat("v"), 0.1234567891);
  EXPECT_EQ(Holding("abc").rCampoFloat("v"), 0);
}

TEST(Leitor, ReadsMomentsByPosition) {
  const DateTime date = DateTime::FromParts(2024, 1, 31);
  const DateTime moment = DateTime::FromParts(2024, 1, 31, 8, 5, 9);
  // Day zero of DateTime is 1899-12-30, the date a time alone carries.
  const DateTime time = DateTime::FromParts(1899, 12, 30, 8, 5, 9);
  // Each kind takes its parts from fixed positions and ignores what follows, so tcDat drops the
  // time and tcDatHor the offset -04:00.
  const struct {
    TzdlTipoCampo kind;
    std::string_view text;
    DateTime value;
  } cases[] = {
      {tcDat, "2024-01-31T08:05:09", date},
      {tcDatHor, "2024-01-31T08:05:09-04:00", moment},
      {tcHor, "08:05:09", time},
      {tcDatCFe, "20240131", date},
      {tcHorCFe, "080509", time},
      {tcDatVcto, "31/01/2024", date},
      {tcDatHorCFe, "20240131080509", moment},
      {tcDatHor, "", DateTime()},
  };
  for (const auto& c : cases) EXPECT_EQ(Holding(c.text).rCampo(c.kind, "v"), c.value) << c.text;

  // Empty text means no date, but text that lacks the time or holds an impossible day or hour
  // throws.
  for (const char* text : {"2024-01-31", "2024-02-30T08:05:09", "2024-01-31T24:05:09", "ontem"}) {
    EXPECT_THROW(Holding(text).rCampoDatHor("v"), EConvertError) << text;
  }
  EXPECT_THAT([] { Holding("true").rCampo(tcBoolStr, "v"); },
              ThrowsMessage<std::runtime_error>("Tag <V> com conteúdo inválido. true"));
}

TEST(Leitor, ReadsAttributes) {
  const TLeitor leitor =
      Reading(R"(<nfeProc versao="3.10"><infNFe Id='NFe"1' versao="4.00" x = " a&amp;b " e="" u="1)");
  EXPECT_EQ(leitor.rAtributo("versao"), "3.10");
  // The second argument starts the search at that element; an absent one leaves it at the start of
  // the text, where 3.10 comes first.
  EXPECT_EQ(leitor.rAtributo("versao=", "infNFe"), "4.00");
  EXPECT_EQ(leitor.rAtributo("versao=", "absent"), "3.10");
  EXPECT_EQ(leitor.rAtributo("Id"), "NFe\"1");
  EXPECT_EQ(leitor.rAtributo("x"), "a&b");
  // A name given with its equals sign must match literally, so "x=" misses "x =". The others have
  // an empty value, an unclosed quote, the wrong case or no name.
  for (const char* name : {"x=", "e", "u", "id", " "}) EXPECT_EQ(leitor.rAtributo(name), "") << name;
}

TEST(Leitor, LoadsFilesInEitherEncoding) {
  const test::TempFolder folder;
  TLeitor leitor;
  // The same text as UTF-8, as UTF-8 with a byte order mark and in a single-byte encoding; each
  // must load as plain UTF-8 without the mark.
  for (const char* content : {"<v>Á</v>", "\xEF\xBB\xBF<v>Á</v>", "<v>\xC1</v>"}) {
    leitor.CarregarArquivo(folder.Write("a.xml", content));
    EXPECT_EQ(leitor.Arquivo(), "<v>Á</v>");
  }
  EXPECT_THROW(leitor.CarregarArquivo(folder / "missing.xml"), EFileError);
}

}  // namespace
}  // namespace orsel
