/*
 * Feeds small XML texts to the invoice reader and checks what arrives in the model. The fixture
 * ties one reader to one invoice; a test hands over either a whole document or just the groups to
 * be wrapped in a minimal one, then looks at the fields and at the list of unknown codes. Several
 * tests read more than once into the same invoice, so what a read clears, keeps or replaces
 * matters. The cases cover incomplete groups, escaped text, CDATA sections, comments and damaged
 * tags.
 */
#include "document/reader/nfe_reader.h"

#include <fmt/format.h>

#include "document/dfe_exception.h"
#include "document/model/nfe.h"
#include "foundation/errors.h"
#include "tests/support/environment.h"

namespace orsel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::ThrowsMessage;

std::string Invoice(std::string_view groups, std::string_view version = "4.00") {
  return fmt::format(R"(<NFe><infNFe Id="NFe123" versao="{}">{}</infNFe></NFe>)", version, groups);
}

// The number is 1 for each item, even when a test joins several; the reader counts positions
// instead.
std::string Item(std::string_view prod, std::string_view taxes = {}) {
  return fmt::format(R"(<det nItem="1"><prod>{}</prod><imposto>{}</imposto></det>)", prod, taxes);
}

class NFeReader : public testing::Test {
 protected:
  void ReadXml(std::string xml) {
    reader.Leitor.SetArquivo(std::move(xml));
    reader.LerXml();
  }
  void Read(std::string_view groups, std::string_view version = "4.00") { ReadXml(Invoice(groups, version)); }

  // Has to be declared before the reader, which is constructed with a reference to it.
  TNFe nfe;
  TNFeR reader{nfe};
};

TEST_F(NFeReader, AProcessedInvoiceHasItsOwnVersionASignatureAndAProtocol) {
  // The values that occur twice differ on purpose of the check: version 3.10 outside and 4.00
  // inside, environment 1 in the invoice and 2 in the protocol. A reader that took the first match
  // in the whole text would mix them up.
  ReadXml(
      "<nfeProc versao='3.10'><NFe><infNFe versao='4.00' Id='NFe35'>"
      "<ide><cNF>00000000</cNF><dhEmi>2024-01-15T10:30:00-05:00</dhEmi><tpAmb>1</tpAmb></ide></infNFe>"
      "<Signature><Reference URI='#NFe35'><DigestValue>ZGln</DigestValue></Reference></Signature></NFe>"
      "<protNFe versao='3.10'><infProt><tpAmb>2</tpAmb><nProt>135</nProt><cStat>100</cStat></infProt></protNFe>"
      "</nfeProc>");

  EXPECT_EQ(nfe.infNFe.ID, "NFe35");
  EXPECT_EQ(nfe.infNFe.Versao(), 4);
  EXPECT_EQ(nfe.Ide.cNF, kZeroNumericCode);
  // The offset is dropped without conversion: 10:30 at -05:00 stays 10:30.
  EXPECT_EQ(nfe.Ide.dEmi, DateTime::FromParts(2024, 1, 15, 10, 30));
  EXPECT_EQ(nfe.signature.URI, "#NFe35");
  EXPECT_EQ(nfe.signature.DigestValue, "ZGln");
  EXPECT_EQ(nfe.procNFe.tpAmb, TzdlTipoAmbiente::taHomologacao);
  EXPECT_EQ(nfe.procNFe.nProt, "135");
}

TEST_F(NFeReader, NeedsAnIdAndThenAVersion) {
  // The last text has a version, but nothing follows the prefix NFe in its Id, which counts as no
  // Id at all.
  for (const char* xml : {"", "<html>502</html>", R"(<infNFe Id="NFe" versao="4.00">)"}) {
    EXPECT_THAT([&] { ReadXml(xml); }, ThrowsMessage<std::runtime_error>("Não encontrei o atributo: Id")) << xml;
  }
  // A version that is no number is reported like an absent one.
  for (const char* xml : {R"(<infNFe Id="NFe1">)", R"(<infNFe Id="NFe1" versao="x">)"}) {
    EXPECT_THAT([&] { ReadXml(xml); }, ThrowsMessage<std::runtime_error>("Não encontrei o atributo: versao")) << xml;
  }
}

TEST_F(NFeReader, AMalformedDateOrRequiredNumberRaisesAndKeepsWhatCameBefore) {
  // The first group holds a day that does not exist. The other two are well formed but lack a
  // number that the reader insists on.
  for (const std::string group :
       {"<cobr><dup><dVenc>2024-02-30</dVenc></dup></cobr>", "<transp><retTransp><vServ>1</vServ></retTransp></transp>",
        "<cana><forDia><qtde>1</qtde></forDia></cana>"}) {
    // Without this the 7 could be left over from the previous round.
    nfe = {};
    EXPECT_THROW(Read("<ide><nNF>7</nNF></ide>" + group), EConvertError) << group;
    // The fields are filled as the reading proceeds, so a caller that catches the error holds a
    // partly filled invoice.
    EXPECT_EQ(nfe.Ide.nNF, 7);
  }
}

TEST_F(NFeReader, AMissingGroupStaysAsItWasButAMissingElementIsEmptied) {
  // Everything is filled beforehand, so that a value that survives can be told from one that was
  // reset. The text has emit and transp but neither dest nor cobr.
  nfe.Emit.xFant = "Loja";
  nfe.Dest.xNome = "Cliente";
  nfe.Cobr.Dup.New();
  nfe.Transp.Vol.New();
  nfe.autXML.New();
  nfe.Det.New();
  nfe.pag.New();
  Read("<emit><CPF>52998224725</CPF></emit><transp></transp>", "2.00");

  EXPECT_EQ(nfe.Emit.CNPJCPF, "52998224725");
  EXPECT_EQ(nfe.Emit.xFant, "");
  EXPECT_EQ(nfe.Dest.xNome, "Cliente");
  EXPECT_EQ(nfe.Dest.indIEDest, TzdlindIEDest::inNaoContribuinte);
  EXPECT_EQ(nfe.Cobr.Dup.Count(), 1);
  EXPECT_EQ(nfe.pag.Count(), 1);  // this layout has no payments
  // The volumes go because their parent group is present. The items and autXML are emptied
  // although nothing in the text mentions them.
  EXPECT_TRUE(nfe.Transp.Vol.empty() && nfe.autXML.empty() && nfe.Det.empty());
}

TEST_F(NFeReader, OnlyAnAddressInBrazilIsGivenThatName) {
  Read(
      "<emit><enderEmit></enderEmit></emit><dest><enderDest><cPais>2496</cPais></enderDest></dest>"
      "<retirada></retirada>");
  // An issuer's address without a country code gets 1058 and the name. The recipient's code 2496
  // leaves the name empty, and the bare pickup address gets no default code.
  EXPECT_EQ(nfe.Emit.EnderEmit.cPais, 1058);
  EXPECT_EQ(nfe.Emit.EnderEmit.xPais, "BRASIL");
  EXPECT_EQ(nfe.Dest.EnderDest.xPais, "");
  EXPECT_EQ(nfe.Retirada.cPais, 0);
}

TEST_F(NFeReader, EachKindOfReferenceKeepsItsOwnValues) {
  Read(
      "<ide><NFref><refNF><cUF>35</cUF><mod>01</mod></refNF><refNFP><cUF>41</cUF><mod>04</mod></refNFP>"
      "<refECF><mod>2D</mod></refECF></NFref></ide>");
  const TNFrefCollectionItem& ref = nfe.Ide.NFref[0];
  EXPECT_EQ(ref.RefNF.cUF, 35);
  EXPECT_EQ(ref.RefNFP.cUF, 41);
  // The leading zero is lost: 04 is kept as 4.
  EXPECT_EQ(ref.RefNFP.modelo, "4");
  EXPECT_EQ(ref.RefECF.modelo, TzdlECFModRef::ECFModRef2D);
  EXPECT_THAT(reader.UnknownCodes(), IsEmpty());
}

TEST_F(NFeReader, EveryItemIsReadFromItsOwnBlockAndNumberedByPosition) {
  // The items differ in quotes, line breaks and numbering (5, 02 and x), and only the first has
  // taxes. A search that ran past the end of its block would give the second item the 1.50 of its
  // neighbour.
  Read(
      "<det nItem=\"5\"><prod><cProd>A</cProd></prod><imposto><vTotTrib>1.50</vTotTrib></imposto></det>\r\n"
      "<det nItem=\"02\">\r\n  <prod>\r\n    <cProd>B\r\nB</cProd>\r\n  </prod>\r\n</det>"
      "<det nItem='x'><infAdProd>C</infAdProd></det>"
      "<transp><modFrete>9</modFrete></transp>");

  ASSERT_EQ(nfe.Det.Count(), 3);
  EXPECT_EQ(nfe.Det[0].Imposto.vTotTrib, 1.5_cur);
  // Line breaks inside a value are removed, not turned into spaces.
  EXPECT_EQ(nfe.Det[1].Prod.cProd, "BB");
  EXPECT_EQ(nfe.Det[1].Imposto.vTotTrib, 0);
  EXPECT_EQ(nfe.Det[2].Prod.cProd, "");
  EXPECT_EQ(nfe.Det[2].infAdProd, "C");
  // The attribute says x; the third position decides.
  EXPECT_EQ(nfe.Det[2].Prod.nItem, 3);
  EXPECT_EQ(nfe.Transp.modFrete, TzdlModalidadeFrete::mfSemFrete);
}

TEST_F(NFeReader, EscapedTextNeverBecomesMarkup) {
  // Were the text decoded before the search, the 9 would be found ahead of the real vProd of 2.00.
  // Decoding happens once, so &amp;lt; ends as &lt; and not as a bare bracket.
  Read(Item("<xProd>&lt;total &lt;vProd&gt;9&lt;/vProd&gt; &amp;lt; ☕</xProd><vProd>2.00</vProd>") + Item("") +
       "<total></total>");
  ASSERT_EQ(nfe.Det.Count(), 2);
  EXPECT_EQ(nfe.Det[0].Prod.xProd, "<total <vProd>9</vProd> &lt; ☕");
  EXPECT_EQ(nfe.Det[0].Prod.vProd, 2);
}

TEST_F(NFeReader, TheContentOfACDataSectionIsNoMarkup) {
  const std::string text = "<![CDATA[Kit <total> &amp; <vProd>9</vProd></det>]]>";
  Read(Item("<xProd>" + text + "</xProd><vProd>2.00</vProd>") + Item("") +
       "<infNFeSupl><qrCode><![CDATA[a</qrCode><protNFe><nProt>1</nProt></protNFe>]]></qrCode></infNFeSupl>");
  ASSERT_EQ(nfe.Det.Count(), 2);
  // Unlike qrCode, this field keeps the CDATA wrapper as part of its text.
  EXPECT_EQ(nfe.Det[0].Prod.xProd, text);
  EXPECT_EQ(nfe.Det[0].Prod.vProd, 2);
  EXPECT_EQ(nfe.infNFeSupl.qrCode, "a</qrCode><protNFe><nProt>1</nProt></protNFe>");
  EXPECT_EQ(nfe.procNFe.nProt, "");
}

TEST_F(NFeReader, AGroupWithADamagedEndTagIsReadOnce) {
  // The search for the next dup must move on even though this one has no proper end; otherwise the
  // same block would be counted again.
  Read("<cobr>" + std::string(1000, ' ') + "<dup><vDup>5.00</vDup></dup:</cobr>");
  EXPECT_EQ(nfe.Cobr.Dup.Count(), 1);
}

TEST_F(NFeReader, CommentsAreNoData) {
  // The sequence <!--> opens a comment and does not close it, so the vNF of 1.00 is hidden. The
  // comment inside the second vNF vanishes and joins 1 and 00.00 to 100.00. The last comment is
  // never closed and hides everything up to the end.
  ReadXml(R"(<!--<infNFe Id="NFe9" versao="2.00">-->)" +
          Invoice(Item("<xProd>Oferta!</xProd>") + "<!--" + Item("") +
                  "-->"
                  "<total><ICMSTot><!--><vNF>1.00</vNF>--><vNF>1<!-- -->00.00</vNF></ICMSTot></total>") +
          "<infNFeSupl><qrCode><![CDATA[a<!--b-->]]></qrCode></infNFeSupl><!--<protNFe><nProt>1</nProt></protNFe>");

  EXPECT_EQ(nfe.infNFe.ID, "NFe123");
  EXPECT_EQ(nfe.Det.Count(), 1);
  EXPECT_EQ(nfe.Total.ICMSTot.vNF, 100);
  EXPECT_EQ(nfe.infNFeSupl.qrCode, "a<!--b-->");
  EXPECT_EQ(nfe.procNFe.nProt, "");
}

TEST_F(NFeReader, TheQrCodeLosesItsCDataWrapper) {
  // Entities are decoded outside a section and left alone inside it, even a malformed one such as
  // &#xZZ;. Neighbouring sections are joined, so a]] and >b give a]]>b. A section ends at the
  // first ]]>, and a later one is plain text.
  const std::pair<std::string, std::string> cases[] = {{"p=1&amp;q=2", "p=1&q=2"},
                                                       {"<![CDATA[p=1&q=2]]>", "p=1&q=2"},
                                                       {"<![CDATA[a]]]]><![CDATA[>b]]>", "a]]>b"},
                                                       {"<![CDATA[a]]>b]]>", "ab]]>"},
                                                       {"<![CDATA[p=1&amp;q=&lt;&#x41;]]>", "p=1&amp;q=&lt;&#x41;"},
                                                       {"<![CDATA[&#xZZ;]]>&amp;", "&#xZZ;&"}};
  for (const auto& [written, read] : cases) {
    Read("<infNFeSupl><qrCode>" + written + "</qrCode></infNFeSupl>");
    EXPECT_EQ(nfe.infNFeSupl.qrCode, read);
  }
}

TEST_F(NFeReader, AnIpiGroupWithoutASituationIsNotTaxedInTheInvoicesDirection) {
  const std::string item = Item("", "<IPI><cEnq>999</cEnq></IPI>");
  // The default depends on tpNF, 0 giving ipi03 and 1 giving ipi53, so the direction has to be
  // known when the items are read.
  Read("<ide><tpNF>0</tpNF></ide>" + item);
  EXPECT_EQ(nfe.Det[0].Imposto.IPI.CST, TzdlCstIpi::ipi03);
  Read("<ide><tpNF>1</tpNF></ide>" + item);
  EXPECT_EQ(nfe.Det[0].Imposto.IPI.CST, TzdlCstIpi::ipi53);
}

TEST_F(NFeReader, AMissingOrUnlistedCardBrandIsOutros) {
  // Brand 27, a card without a brand and a payment without a card all end as bcOutros. Not even
  // the 27 is recorded as an unknown code.
  Read(
      "<pag><detPag><card><tBand>02</tBand></card></detPag><detPag><card><tBand>27</tBand></card></detPag>"
      "<detPag><card><cAut>A1</cAut></card></detPag><detPag></detPag></pag>");
  ASSERT_EQ(nfe.pag.Count(), 4);
  EXPECT_EQ(nfe.pag[0].tBand, TzdlBandeiraCartao::bcMasterCard);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(nfe.pag[i].tBand, TzdlBandeiraCartao::bcOutros) << i;
  EXPECT_THAT(reader.UnknownCodes(), IsEmpty());
}

TEST_F(NFeReader, UnknownCodesAreReadButRecorded) {
  // The third member of a record is the item's position from 1, left out for codes outside the
  // items. Both 1.0, which is read as 1, and the empty modBC are accepted without a record.
  Read("<emit><CRT>4</CRT></emit>" + Item("<indTot>sim</indTot>", "<ICMS><CSOSN>104</CSOSN></ICMS>") +
       Item("<indTot>1.0</indTot>", "<ICMS><CST>61</CST><modBC></modBC><modBCST>6</modBCST></ICMS>") +
       "<pag><detPag><tPag>17</tPag><vPag>5.00</vPag></detPag></pag>");

  EXPECT_EQ(nfe.pag[0].vPag, 5);
  EXPECT_EQ(nfe.Det[1].Prod.IndTot, TzdlIndicadorTotal::itSomaTotalNFe);
  EXPECT_THAT(reader.UnknownCodes(),
              ElementsAre(UnknownCode{"CRT", "4"}, UnknownCode{"indTot", "sim", 1}, UnknownCode{"CSOSN", "104", 1},
                          UnknownCode{"CST", "61", 2}, UnknownCode{"modBCST", "6", 2}, UnknownCode{"tPag", "17"}));
  // Six codes were recorded, but the message names only the first.
  EXPECT_THAT([&] { reader.RequireKnownCodes(); },
              ThrowsMessage<EVuroDFeException>("Código desconhecido no elemento CRT: 4"));

  // A new read starts a new list, or the message would still name CRT.
  Read(Item("", "<PIS><CST>10</CST></PIS>"));
  EXPECT_THAT([&] { reader.RequireKnownCodes(); },
              ThrowsMessage<EVuroDFeException>("Código desconhecido no elemento CST do item 1: 10"));

  // Empty groups have no code to object to, so absent values are not reported as unknown.
  Read("<ide></ide>" + Item("<DI></DI>", "<ICMS></ICMS>"));
  EXPECT_NO_THROW(reader.RequireKnownCodes());
}

}  // namespace
}  // namespace orsel
