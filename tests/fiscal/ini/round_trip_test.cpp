// Whatever an invoice loses on its way through the INI form is missing from the XML that then gets signed.

#include "foundation/text.h"
#include "platform/code_page.h"
#include "tests/support/issuer.h"
#include "tests/support/sample_invoices.h"

namespace orsel {
namespace {

using testing::HasSubstr;

// Sends an invoice through GerarIni and LoadFromIni and compares the XML before and after. Loading
// appends, so the original is at index 0 and the one read back at index 1.
class IniRoundTrip : public test::IssuerTest {
 protected:
  // Returns the invoice that came back.
  const TNFe& ExpectSameXml(const TNFe& nfe) {
    // Keeps those indexes right on repeated calls; a reference returned by an earlier call must
    // not be used after this.
    invoices.Clear();
    const std::string xml = AddInvoice(nfe).GerarXML();
    EXPECT_TRUE(invoices.LoadFromIni(invoices.GerarIni()));
    // With one element to a line, a failure shows the elements that differ and not one long line.
    EXPECT_EQ(ReplaceAll(invoices[1].XML(), "><", ">\n<"), ReplaceAll(xml, "><", ">\n<"));
    return invoices[1].NFe;
  }
};

TEST_F(IniRoundTrip, TheSamplesOfEveryVersion) {
  for (const double version : {2.00, 3.00, 3.10, 4.00}) {
    SCOPED_TRACE(version);
    ExpectSameXml(test::SampleFullNFe(version));
    ExpectSameXml(test::SampleNFe(TzdlCRT::crtSimplesNacional, version));
    if (version >= 3) ExpectSameXml(test::SampleNFCe(version));
  }
}

TEST_F(IniRoundTrip, ALoadedXmlWhoseNumericCodeIsZeroKeepsItsKey) {
  TNFe nfe = test::SampleFullNFe();
  nfe.Ide.cNF = kZeroNumericCode;
  invoices.LoadFromString(test::WriteInvoice(nfe));
  // Although the model now says 0, the invoice read back must give the same XML, key included.
  invoices[0].NFe.Ide.cNF = 0;
  invoices.LoadFromIni(invoices.GerarIni());
  EXPECT_EQ(invoices[1].XML(), invoices[0].XML());
}

TEST_F(IniRoundTrip, EveryTaxSituation) {
  using enum TzdlCSTIcms;
  TNFe nfe = test::SampleNFe();
  for (const TzdlCSTIcms cst : {cst30, cst51, cst60, cst90, cstPart10, cstPart90, cstRep41, cstRep60, cstICMSOutraUF}) {
    test::AddSampleItem(nfe).Imposto.ICMS.CST = cst;
  }
  // The casts below need TzdlCstPis and TzdlCstCofins to list their situations in the same order,
  // with pis99 as the last.
  for (int situation = 0; situation <= static_cast<int>(TzdlCstPis::pis99); ++situation) {
    TImposto& byRate = test::AddSampleItem(nfe).Imposto;
    byRate.PIS.CST = static_cast<TzdlCstPis>(situation);
    byRate.COFINS.CST = static_cast<TzdlCstCofins>(situation);
    TImposto& byQuantity = test::AddSampleItem(nfe).Imposto;
    // The value is quantity times amount per unit: 2 x 3 is 6 here and 5 x 4 is 20 for COFINS.
    // byRate is still read after another item was added, so items must keep their address when the
    // list grows.
    byQuantity.PIS = {.CST = byRate.PIS.CST, .vPIS = 6, .qBCProd = 2, .vAliqProd = 3};
    byQuantity.COFINS = {.CST = byRate.COFINS.CST, .vCOFINS = 20, .vAliqProd = 4, .qBCProd = 5};
  }
  const TNFe& back = ExpectSameXml(nfe);
  for (int i = 0; i < nfe.Det.Count(); ++i) EXPECT_EQ(back.Det[i].Imposto.ICMS.CST, nfe.Det[i].Imposto.ICMS.CST);
}

TEST_F(IniRoundTrip, GroupsThatLackTheirUsualLeadingField) {
  for (const double version : {3.10, 4.00}) {
    SCOPED_TRACE(version);
    TNFe nfe = test::SampleFullNFe(version);
    nfe.Ide.cMunFG = 3509502;
    nfe.exporta.UFembarq.clear();
    // These groups lose one field but keep others, and have to be recognised by what is left, such
    // as PISST by its quantity with no base. Otherwise they would vanish from the XML.
    nfe.compra = {.xCont = "CT-9"};
    for (TDupCollectionItem& dup : nfe.Cobr.Dup) dup.nDup.clear();
    TDetCollectionItem& item = nfe.Det[0];
    item.Imposto.IPI = {.cEnq = "301", .CST = TzdlCstIpi::ipi53};
    item.Imposto.II = {.vDespAdu = 5};
    item.Imposto.PISST = {.qBCProd = 2, .vAliqProd = 3, .vPIS = 6};
    item.Prod.detExport[0].nDraw.clear();
    item.Prod.DI[0].tpViaTransp = TzdlTipoViaTransp::tvAerea;
    item.Prod.DI[0].tpIntermedio = TzdlTipoIntermedio::tiContaPropria;
    ExpectSameXml(nfe);
  }
}

TEST_F(IniRoundTrip, TheLargestInvoice) { ExpectSameXml(test::SampleNFeWithItems(990)); }

// A file is UTF-8 when its bytes are, with a byte-order mark or without; any other is ANSI.
TEST_F(IniRoundTrip, ThroughAFileInEitherEncoding) {
  TNFe nfe = test::SampleNFCe();
  // In ANSI "ã" is the single byte E3, and the "o" after it cannot continue a UTF-8 sequence, so
  // the first file is not valid UTF-8.
  nfe.Emit.xNome = "Padaria São João";
  nfe.InfAdic.infCpl = R"(Pão em C:\xml, código \x41\x5C)";
  const std::string xml = AddInvoice(nfe).GerarXML();
  const std::string text = invoices.GerarIni();
  const std::pair<const char*, Bytes> files[] = {
      {"ANSI", ToAnsi(text)},
      {"UTF-8", text},
      {"UTF-8 behind a mark", "\xEF\xBB\xBF" + text},
  };
  for (const auto& [form, content] : files) {
    SCOPED_TRACE(form);
    ASSERT_TRUE(invoices.LoadFromIni(folder.Write("nota.ini", content)));
    // Each pass appends another invoice, so the one just read is the last.
    const NotaFiscal& back = invoices[invoices.Count() - 1];
    EXPECT_EQ(back.NFe.Emit.xNome, nfe.Emit.xNome);
    EXPECT_EQ(back.NFe.InfAdic.infCpl, nfe.InfAdic.infCpl);
    EXPECT_EQ(back.XML(), xml);
  }
}

TEST_F(IniRoundTrip, TheSettingsSupplyVersionEnvironmentAndFormOfEmission) {
  settings.Geral.VersaoDF = TzdlVersaoDF::ve310;
  settings.Geral.FormaEmissao = TzdlTipoEmissao::teOffLine;
  // An empty text still yields one invoice, filled from defaults and settings; teOffLine appears
  // in the XML as code 9.
  ASSERT_TRUE(invoices.LoadFromIni(""));
  EXPECT_THAT(invoices[0].XML(),
              testing::AllOf(HasSubstr("versao=\"3.10\""), HasSubstr("<mod>65</mod><serie>1</serie>"),
                             HasSubstr("<tpEmis>9</tpEmis>"), HasSubstr("<tpAmb>2</tpAmb>")));
}

TEST_F(IniRoundTrip, Failures) {
  EXPECT_EQ(invoices.GerarIni(), "");
  EXPECT_THROW(invoices.LoadFromIni(folder / "mistyped.ini"), EVuroNFeException);
  // The failed load leaves an invoice without a valid key in the list, which the next GerarIni
  // then refuses.
  ASSERT_EQ(invoices.Count(), 1);
  EXPECT_EQ(test::FailureOf([&] { invoices.GerarIni(); }), "NFe Inconsistente para gerar INI. Chave Inválida.");
}

}  // namespace
}  // namespace orsel
