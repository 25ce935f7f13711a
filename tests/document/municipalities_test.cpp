/*
 * Looks up municipality names by code and codes by name in per-state tables that the fixture
 * writes to a temporary folder, to which each lookup is then pointed.
 */
#include "document/municipalities.h"

#include "foundation/errors.h"
#include "tests/support/environment.h"

namespace orsel {
namespace {

class Municipalities : public testing::Test {
 protected:
  Municipalities() {
    // These rows are Latin-1 with mixed line ends and separators, while the other table is UTF-8
    // behind a byte order mark. The first name contains 3550308, so a search of whole lines would
    // stop there.
    FFolder.Write("MunIBGE-UF35.txt",
                  "3500001 Distrito 3550308\r\n"
                  "3548807 Santo Ant\xF4nio da Alegria\r\n"
                  "3548808 Santo Ant\xF4nio do Pinhal\n"
                  "3548809 Santo Ant\xF4nio\n"
                  "\n"
                  "3550308;S\xE3o Paulo\n"
                  "codigo? Quebrada");
    FFolder.Write("MunIBGE-UF41.txt",
                  "\xEF\xBB\xBF"
                  "4115200 Maringá\n");
  }

  std::string Name(std::string_view uf, int code) const { return MunicipalityNameFromCode(uf, code, FFolder.Path()); }
  int Code(std::string_view name, std::string_view uf = "SP") const {
    return MunicipalityCodeFromName(name, uf, FFolder.Path());
  }

  test::TempFolder FFolder;
};

TEST_F(Municipalities, ACodeMatchesOnlyTheWholeCodeColumn) {
  EXPECT_EQ(Name("SP", 3550308), "São Paulo");
  EXPECT_EQ(Name("PR", 4115200), "Maringá");
  EXPECT_EQ(Name("SP", 35), "");
  EXPECT_EQ(Name("RJ", 3304557), "");
}

TEST_F(Municipalities, AnExactNameWinsOverAnEarlierLongerOne) {
  EXPECT_EQ(Code("sao paulo"), 3550308);
  EXPECT_EQ(Code("SANTO ANTÔNIO"), 3548809);
  // No name equals this, so the first row that starts with it wins. Paulo occurs only inside a
  // name and gives 0.
  EXPECT_EQ(Code("Santo Antonio d"), 3548807);
  EXPECT_EQ(Code("Paulo"), 0);
  EXPECT_EQ(Code(""), 0);
  EXPECT_EQ(Code("Niterói", "RJ"), 0);
  // The code of this row is no number, which raises once its name matches.
  EXPECT_THROW(Code("Quebrada"), EConvertError);
}

}  // namespace
}  // namespace orsel
