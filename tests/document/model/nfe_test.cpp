/*
 * Exercises the invoice model through its values instead of its written form: the default version,
 * deep copies, fuel descriptions and the reading of text in two encodings. Each test builds its
 * own objects, so none depends on another.
 */
#include "document/model/nfe.h"

#include <memory>

#include "tests/support/environment.h"

namespace orsel {
namespace {

TEST(Model, TheVersionIsTwoUntilAPositiveOneIsSet) {
  TInfNFe infNFe;
  EXPECT_EQ(infNFe.VersaoStr(), R"(versao="2.00")");
  infNFe.SetVersao(3.1);
  EXPECT_EQ(infNFe.VersaoStr(), R"(versao="3.10")");
  // A negative version is not kept but brings back 2, even after 3.1 was set.
  infNFe.SetVersao(-4);
  EXPECT_EQ(infNFe.Versao(), 2);
}

TEST(Model, ACopySharesNothingAndOutlivesItsSource) {
  auto source = std::make_unique<TNFe>();
  source->Det.New().Prod.DI.New().adi.New().cFabricante = "ACME";
  source->pag.New().vPag = 10;
  source->pag.vTroco = 5;
  source->signature.DigestValue = "digest";
  source->procNFe.nProt = "135240000000001";

  TNFe copy;
  // This payment must vanish in the assignment; the count of 1 below would be 2 if lists were
  // appended.
  copy.pag.New();
  copy = *source;
  // With the source gone, anything still shared would dangle in the checks below.
  source.reset();
  const TNFe& same = copy;
  // Self-assignment must not empty the lists before copying them.
  copy = same;

  EXPECT_EQ(copy.Det[0].Prod.DI[0].adi[0].cFabricante, "ACME");
  ASSERT_EQ(copy.pag.Count(), 1);
  EXPECT_EQ(copy.pag[0].vPag, 10);
  EXPECT_EQ(copy.pag.vTroco, 5);
  EXPECT_EQ(copy.signature.DigestValue, "digest");
  EXPECT_EQ(copy.procNFe.nProt, "135240000000001");
}

TEST(Model, AnUnknownFuelIsDescribedByItsCode) {
  EXPECT_EQ(TveicProd{.tpComb = "1"}.CombDescricao(), "01 - ALCOOL");
  EXPECT_EQ(TveicProd{.tpComb = "18"}.CombDescricao(), "18 - GASOLINA/ELETRICO");
  // Known codes are padded to two digits, as "1" is above, but unknown ones come back untouched:
  // "0" stays "0".
  for (const char* code : {"19", "0", "-1", "ABC", ""}) EXPECT_EQ(TveicProd{.tpComb = code}.CombDescricao(), code);
}

TEST(Model, ReadsItsXmlInUtf8OrAnsi) {
  // The second spelling has ç and ã as the single bytes E7 and E3, which is not valid UTF-8. No
  // declaration names the encoding, so the bytes alone must tell.
  for (const std::string natOp : {"Devolução", "Devolu\xE7\xE3o"}) {
    TNFe nfe;
    nfe.SetXMLString(R"(<infNFe Id="NFe1" versao="4.00"><ide><natOp>)" + natOp + "</natOp></ide></infNFe>");
    EXPECT_EQ(nfe.Ide.natOp, "Devolução");
  }
}

}  // namespace
}  // namespace orsel
