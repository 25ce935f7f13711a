/*
 * Checks the bar-separated text that the invoice writer can build alongside the XML. A test fills
 * an invoice, Lines runs the writer with the text option on and splits the result into records,
 * and the test compares whole lines or, through RecordNames, just the sequence of records. The
 * invoice goes in by non-const reference because the writer can store results in it.
 */
#include "document/txt/txt_layout.h"
#include "document/writer/nfe_writer.h"
#include "foundation/text.h"
#include "tests/support/environment.h"
#include "tests/support/sample_invoices.h"

namespace orsel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::StartsWith;

class Txt : public testing::Test {
 protected:
  // Runs the same writer twice, so text left over from the first run would double the lines and
  // break the exact comparisons below.
  static std::vector<std::string> Lines(TNFe& nfe) {
    TNFeW writer(nfe);
    writer.Opcoes.GerarTXTSimultaneamente = true;
    writer.GerarXml();
    writer.GerarXml();  // starts afresh
    return SplitLines(writer.Gerador.ArquivoFormatoTXT);
  }

  // Reduces "B|35|..." to "B " and joins the results in line order. A record without fields, such
  // as "N", has no bar: find then gives npos and substr takes the whole line.
  static std::string RecordNames(const std::vector<std::string>& lines) {
    std::string names;
    for (const std::string& line : lines) names += line.substr(0, line.find('|')) + " ";
    return names;
  }

  FakeClock clock{DateTime::FromParts(2024, 5, 15, 10, 30)};
};

TEST_F(Txt, HasALayoutForFourVersions) {
  // The version must match exactly: "4.0" and the empty string find no layout, just as 3.00 does.
  // Layout lines are separated by "\n\r", in that order, so counting "\r\n" would give other
  // numbers.
  const std::pair<const char*, int> lineCounts[] = {{"4.00", 122}, {"3.10", 118}, {"2.00", 105}, {"1.10", 87},
                                                    {"3.00", 0},   {"4.0", 0},    {"", 0}};
  for (const auto& [version, count] : lineCounts)
    EXPECT_EQ(CountOccurrences(LayoutTXTDaVersao(version), "\n\r"), count);
  EXPECT_THAT(LayoutTXTDaVersao("4.00"),
              StartsWith("<B>       NOTA FISCAL|1\n\r<B01>     A|4.00|^ID^\n\r<B01>     B|CUF¨|CNF¨|NATOP¨|"));

  // A version without a layout gives no records at all, not an error.
  TNFe nfe = SampleNFeWithItems(1, 3.00);
  EXPECT_THAT(Lines(nfe), ElementsAre());
}

TEST_F(Txt, EachValueStaysInItsOwnRecord) {
  TNFe nfe = SampleNFeWithItems(2);
  nfe.Det[0].Prod.xProd = "Pão|^ID^\r\nH|9";
  nfe.Det[0].Imposto.ICMS.CST = TzdlCSTIcms::cst90;
  // The first item is taxed by rate (100.00 at 10%), the second by unit (3 at 2.00). O10 and O11
  // are written for both; the form that does not apply keeps empty fields and repeats just the
  // tax.
  nfe.Det[0].Imposto.IPI = {"", "", "", 0, "", TzdlCstIpi::ipi50, 100, 0, 0, 10, 10};
  nfe.Det[1].Imposto.IPI = {"", "", "", 0, "", TzdlCstIpi::ipi50, 0, 3, 2, 0, 6};
  nfe.Det[1].infAdProd = "Fim";
  nfe.InfAdic.obsCont.New() = {"A&B", "c"};

  const std::vector<std::string> lines = Lines(nfe);
  const auto record = [](const char* name) { return StartsWith(std::string(name) + "|"); };
  // Fixes the number and order of the records as well as their content, so an extra record fails
  // too.
  EXPECT_THAT(lines,
              testing::ElementsAreArray<testing::Matcher<std::string>>(
                  {"A|4.00|" + nfe.infNFe.ID,
                   StartsWith("B|35|48151623|Venda de mercadoria|55|1|123|2024-05-15T10:30:00-03:00||1|1|3550308|"),
                   "C|Mercado Exemplo Ltda|Mercado Exemplo|110042490114||||3",
                   "C02|11222333000181",
                   record("C05"),
                   record("E"),
                   "E02|99999999000191",
                   record("E05"),
                   "H|1|",
                   StartsWith("I|P0001|7891234567895|Pão ^ID^;H 9|09012100||||||5102|UN|2.0000|19.9000000000|39.80|"),
                   "M|8.62",
                   "N",
                   "N10|0|90|3|39.80||18.0000|7.16||||||||||||||",
                   "O||||999",
                   "O07|50|10.00",
                   "O10|100.00|10.0000|10.00",
                   "O11|||10.00",
                   "Q",
                   "Q02|01|39.80|0.6500|0.26",
                   "S",
                   record("S02"),
                   "H|2|Fim",
                   record("I"),
                   "M|8.62",
                   "N",
                   "N02|0|00|3|39.80|18.0000|7.16||",
                   "O||||999",
                   "O07|50|6.00",
                   "O10|||6.00",
                   "O11|3.0000|2.0000|6.00",
                   "Q",
                   record("Q02"),
                   "S",
                   record("S02"),
                   "W",
                   record("W02"),
                   "X|9",
                   "YA||01|79.60||||",
                   "Z||",
                   "Z04|A&B|c"}));
}

TEST_F(Txt, EveryGroupOfAFullInvoiceHasItsRecord) {
  TNFe nfe = SampleFullNFe();
  const std::vector<std::string> lines = Lines(nfe);
  const std::string names = RecordNames(lines);
  // Spaces at both ends make a run match whole names: " I L M " cannot match inside "I LA M". The
  // first run has no leading space because it opens the text.
  for (const char* run :
       {"A B BA02 BA03 BA10 BA14 BA20 C C02 C05 D E E02 E05 F F02 F02b G G02a G02b GA02 GA03 H ",
        " I I18 I25 I50 I52 M N N03 O O07 O10 O11 P Q Q02 R R02 R04 S S02 T T04 NA UA H I JA M ", " I I80 K M ",
        " I L M ", " I LA LA07 LA11 M ", " M U Q ",
        " W W02 W17 W23 X X03 X04 X11 X18 X22 X26 X33 X33 Y Y02 Y07 Y07 YA YA YA09 Z Z04 Z07 Z10 ZA ZB "
        "ZC ZC04 ZC04 ZC10 ZD01 "}) {
    EXPECT_THAT(names, HasSubstr(run));
  }
  EXPECT_THAT(lines, IsSupersetOf({"GA02|00000000000191", "GA03|11144477735", "UA||50.00||1.99", "X33|LACRE-2",
                                   "LA|210203001|GLP|60.0000|25.5000|14.5000|4.20|123456789|1.9876|SP",
                                   "YA|1|03|100.00||11444777000161|06|AUT123", "YA09|2.50", "ZC04|2|234.2500000000",
                                   "ZC|2024/2025|05/2024|1234.7500000000|1233333.1400000000|1234567.8900000000|500.00|"
                                   "10.00|490.00"}));
  // These follow the nested groups of the product.
  EXPECT_THAT(lines, testing::Contains(testing::EndsWith("|PED-2024|000015|B01F70AF-10BF-4B1F-848C-65FF57F616FE")));
}

TEST_F(Txt, EarlierVersionsUseTheirOwnRecords) {
  TNFe full310 = SampleFullNFe(3.10);
  // The 3.10 record has one percentage after the product code, where 4.00 has a description and
  // more amounts.
  EXPECT_THAT(Lines(full310), testing::Contains("LA|210203001|12.5000|123456789|1.9876|SP"));
  TNFe nfce310 = SampleNFCe(3.10);
  // The 3.10 record lacks the leading field that 4.00 keeps even when it is empty.
  EXPECT_EQ(Lines(nfce310).back(), "YA|01|49.80||||");

  TNFe full200 = SampleFullNFe(2.00);
  const std::string names = RecordNames(Lines(full200));
  EXPECT_THAT(names, StartsWith("NOTA FISCAL A B B13 B14 B20a B20e B20j C "));
  for (const char* run : {" I L M ", " I L01 L105 M ", " ZA ZB "}) EXPECT_THAT(names, HasSubstr(run));
}

}  // namespace
}  // namespace orsel::test
