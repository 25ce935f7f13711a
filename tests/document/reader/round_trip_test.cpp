// An invoice that a host hands in is read, written again and then signed: whatever the round trip loses gets signed.

#include <optional>
#include <random>
#include <regex>

#include "document/reader/nfe_reader.h"
#include "document/writer/nfe_writer.h"
#include "foundation/text.h"
#include "tests/support/environment.h"
#include "tests/support/sample_invoices.h"

namespace orsel {
namespace {

// The loops below run through all of these; comparisons such as version < 3 pick out what a layout
// lacks.
constexpr double kVersions[] = {2.00, 3.00, 3.10, 4.00};

// Alerts are of no concern here: the document is complete in spite of them.
std::string Write(TNFe& nfe, bool indented = false) {
  // The writer works on the caller's invoice and may complete it, for example with its key. That
  // is why the parameter is not const, and some tests call this just for that effect.
  TNFeW writer(nfe);
  writer.Gerador.Opcoes.IdentarXML = indented;
  writer.GerarXml();
  return writer.Gerador.ArquivoFormatoXML;
}

TNFe Read(std::string_view xml) {
  TNFe nfe;
  TNFeR reader(nfe);
  // Only a view is handed over, so the text behind xml has to outlive the reader.
  reader.Leitor.BorrowArquivo(xml);
  reader.LerXml();
  // An unknown code would otherwise be replaced by some known value, and the loss would show later
  // as a puzzling difference, or not at all.
  reader.RequireKnownCodes();
  return nfe;
}

// One tag on a line, so that a failure shows as a short difference.
std::string Lines(std::string_view xml) { return ReplaceAll(xml, "><", ">\n<"); }

// The invoice is taken by value, so the writer's additions do not reach the caller's copy.
void ExpectRoundTrip(TNFe nfe) {
  const std::string xml = Write(nfe);
  TNFe read = Read(xml);
  // The two texts are compared, not the two models. A field that the writer leaves out in both
  // passes unnoticed, so a test must make sure that what it is after gets written.
  EXPECT_EQ(Lines(Write(read)), Lines(xml));
}

// Gives each field a value of its own, so that one read into the wrong place shows.
void FillDistinctly(std::initializer_list<Currency*> fields) {
  Currency value = 1;
  // The first field gets 2.01, the second 3.02 and so on, so no two are equal and none is zero.
  for (Currency* field : fields) *field = value += 1.01_cur;
}

// Fills the fields of all situations at once and leaves CST and CSOSN to the caller. The writer
// then picks what belongs to the situation, and a value read into the wrong field changes the
// second text.
TICMS IcmsWithEveryField() {
  TICMS icms{.orig = TzdlOrigemMercadoria::oeNacionalProcessosBasicos,
             .modBC = TzdlDeterminacaoBaseIcms::dbiPauta,
             .modBCST = TzdlDeterminacaoBaseIcmsST::dbisListaNeutra,
             .UFST = "MG",
             .motDesICMS = TzdlMotivoDesoneracaoICMS::mdiOutros};
  FillDistinctly({&icms.pRedBC,      &icms.vBC,         &icms.pICMS,     &icms.vICMS,       &icms.pMVAST,
                  &icms.pRedBCST,    &icms.vBCST,       &icms.pICMSST,   &icms.vICMSST,     &icms.pBCOp,
                  &icms.vBCSTRet,    &icms.vICMSSTRet,  &icms.pCredSN,   &icms.vCredICMSSN, &icms.vBCSTDest,
                  &icms.vICMSSTDest, &icms.vICMSDeson,  &icms.vICMSOp,   &icms.pDif,        &icms.vICMSDif,
                  &icms.vBCFCP,      &icms.pFCP,        &icms.vFCP,      &icms.vBCFCPST,    &icms.pFCPST,
                  &icms.vFCPST,      &icms.vBCFCPSTRet, &icms.pFCPSTRet, &icms.vFCPSTRet,   &icms.pST,
                  &icms.pRedBCEfet,  &icms.vBCEfet,     &icms.pICMSEfet, &icms.vICMSEfet,   &icms.vICMSSubstituto});
  return icms;
}

TEST(RoundTrip, TheSamplesOfEveryVersion) {
  for (const double version : kVersions) {
    SCOPED_TRACE(version);
    TNFe full = test::SampleFullNFe(version);
    if (version < 3) full.Dest.IM.clear();  // not in that layout: written when set, but never read
    ExpectRoundTrip(full);
    for (const TzdlCRT regime :
         {TzdlCRT::crtSimplesNacional, TzdlCRT::crtSimplesExcessoReceita, TzdlCRT::crtRegimeNormal}) {
      ExpectRoundTrip(test::SampleNFe(regime, version));
    }
    // The consumer invoice is tried from version 3.00 on.
    if (version >= 3) ExpectRoundTrip(test::SampleNFCe(version));
  }
}

TEST(RoundTrip, EveryIcmsSituation) {
  using enum TzdlCSTIcms;
  for (const double version : kVersions) {
    SCOPED_TRACE(version);
    TNFe normal = test::SampleNFe(TzdlCRT::crtRegimeNormal, version);
    // Each situation becomes an item of the same invoice, so one round trip covers them all and
    // also shows values that leak from one item to the next.
    for (const TzdlCSTIcms cst : {cst00, cst10, cst20, cst30, cst40, cst41, cst50, cst51, cst60, cst70, cst90,
                                  cstPart10, cstPart90, cstRep41, cstRep60}) {
      if (cst == cstRep60 && version < 4) continue;  // older layouts cannot tell it from cst60
      // The reference is used only until the next item is added, so it need not survive growth of
      // the list.
      TICMS& icms = test::AddSampleItem(normal).Imposto.ICMS = IcmsWithEveryField();
      icms.CST = cst;
    }
    ExpectRoundTrip(normal);

    TNFe simples = test::SampleNFe(TzdlCRT::crtSimplesNacional, version);
    // These are all the codes of the simplified regime that the test expects to survive; 104, for
    // one, is unknown to the reader.
    for (const char* csosn : {"101", "102", "103", "201", "202", "203", "300", "400", "500", "900"}) {
      TICMS& icms = test::AddSampleItem(simples).Imposto.ICMS = IcmsWithEveryField();
      icms.CSOSN = StrToCSOSNIcms(csosn);
    }
    ExpectRoundTrip(simples);
  }
}

TEST(RoundTrip, EveryIpiPisAndCofinsSituationByRateAndByQuantity) {
  // There are fewer situations for IPI than for PIS, so the index wraps around with the remainder
  // below. The casts need enumerations that count up from 0 without gaps.
  constexpr int kIpiSituations = static_cast<int>(TzdlCstIpi::ipi55) + 1;
  TNFe nfe = test::SampleNFe();
  for (int situation = 0; situation <= static_cast<int>(TzdlCstPis::pis99); ++situation) {
    for (const bool byQuantity : {false, true}) {
      TImposto& taxes = test::AddSampleItem(nfe).Imposto;
      // The amounts 91 to 95 cannot collide with the ten filled values, which run from 2.01 to
      // 11.10.
      TIPI& ipi = taxes.IPI = {.cEnq = "301", .CST = static_cast<TzdlCstIpi>(situation % kIpiSituations), .vIPI = 91};
      TPIS& pis = taxes.PIS = {.CST = static_cast<TzdlCstPis>(situation), .vPIS = 92};
      TCOFINS& cofins = taxes.COFINS = {.CST = static_cast<TzdlCstCofins>(situation), .vCOFINS = 93};
      TPISST& pisST = taxes.PISST = {.vPIS = 94};
      TCOFINSST& cofinsST = taxes.COFINSST = {.vCOFINS = 95};
      // Only one of the two sets is filled and the other keeps its defaults, so each situation
      // yields two items: one with base and rate, one with quantity and value per unit.
      if (byQuantity) {
        FillDistinctly({&ipi.qUnid, &ipi.vUnid, &pis.qBCProd, &pis.vAliqProd, &cofins.qBCProd, &cofins.vAliqProd,
                        &pisST.qBCProd, &pisST.vAliqProd, &cofinsST.qBCProd, &cofinsST.vAliqProd});
      } else {
        FillDistinctly({&ipi.vBC, &ipi.pIPI, &pis.vBC, &pis.pPIS, &cofins.vBC, &cofins.pCOFINS, &pisST.vBc, &pisST.pPis,
                        &cofinsST.vBC, &cofinsST.pCOFINS});
      }
    }
  }
  ExpectRoundTrip(nfe);
}

TEST(RoundTrip, EveryTotal) {
  TNFe nfe = test::SampleNFe();
  TICMSTot& sum = nfe.Total.ICMSTot;
  // The 23 values run from 2.01 to 24.23 and do not add up as real totals would. Only their places
  // matter here.
  FillDistinctly({&sum.vBC,    &sum.vICMS,   &sum.vICMSDeson, &sum.vFCPUFDest, &sum.vICMSUFDest, &sum.vICMSUFRemet,
                  &sum.vFCP,   &sum.vBCST,   &sum.vST,        &sum.vFCPST,     &sum.vFCPSTRet,   &sum.vProd,
                  &sum.vFrete, &sum.vSeg,    &sum.vDesc,      &sum.vII,        &sum.vIPI,        &sum.vIPIDevol,
                  &sum.vPIS,   &sum.vCOFINS, &sum.vOutro,     &sum.vNF,        &sum.vTotTrib});
  ExpectRoundTrip(nfe);
}

TEST(RoundTrip, AnAuthorisedInvoiceWithAwkwardValues) {
  // Holds what could be taken for a tag, an entity, a comment or the end of a CDATA section,
  // besides both kinds of quotes.
  constexpr char kMarkup[] = R"(<total> & "a" 'b' &lt; <!-- ]]>)";
  TNFe nfe = test::SampleNFCe();
  nfe.Ide.cNF = kZeroNumericCode;
  nfe.Det[1].Prod.xProd = kMarkup;
  // Ten decimals, so a price cut to fewer digits on the way would show.
  nfe.Det[1].Prod.vUnCom = 12345.0123456789;
  nfe.Det[1].Prod.IndTot = TzdlIndicadorTotal::itNaoSomaTotalNFe;
  nfe.InfAdic.obsCont.New() = {R"(a"b<c&d)", kMarkup};
  nfe.pag[0].tpIntegra = TtpIntegra::tiPagNaoIntegrado;
  nfe.pag[0].cAut = "A1";
  // The ]]> inside the address would end a CDATA section early if it were written as it stands.
  nfe.infNFeSupl = {"https://example.com/?p=1&q=]]>2", "https://example.com/?a=1&b=2"};
  nfe.infRespTec = {test::kSampleIssuerCnpj, "Suporte", "a@example.com", "1155556666"};
  test::AddDummySignature(nfe);
  nfe.procNFe.nProt = "135240000000001";
  nfe.procNFe.dhRecbto = nfe.Ide.dEmi;
  nfe.procNFe.cStat = 100;
  nfe.procNFe.xMotivo = "Autorização & <uso>";
  // The result is dropped on purpose: this call gives the invoice its key, which the hash set
  // below depends on. Setting the hash first would lose it.
  Write(nfe);
  nfe.infRespTec.idCSRT = 1;  // a hash is kept only for an invoice that already has its key
  nfe.infRespTec.hashCSRT = "aWv6LeEM4X6u4+qBI2OYZ8grigw=";

  // If either group were left out, both texts would lack it and the round trip would pass without
  // testing it.
  ASSERT_THAT(Write(nfe), testing::AllOf(testing::HasSubstr("<hashCSRT>"), testing::HasSubstr("<protNFe")));
  ExpectRoundTrip(nfe);
}

TEST(RoundTrip, AForeignRecipient) {
  TNFe nfe = test::SampleNFe();
  nfe.Ide.idDest = TzdlDestinoOperacao::doExterior;
  // The recipient is identified by idEstrangeiro alone, and the country code 2496 differs from the
  // Brazilian 1058, so neither default may slip in on reading.
  nfe.Dest = {.idEstrangeiro = "AB123456",
              .xNome = "Buyer",
              .EnderDest = {.xLgr = "Main Street", .nro = "100", .xBairro = "Downtown", .cPais = 2496},
              .indIEDest = TzdlindIEDest::inNaoContribuinte};
  ExpectRoundTrip(nfe);
}

TEST(RoundTrip, TheLargestInvoice) { ExpectRoundTrip(test::SampleNFeWithItems(990)); }

TEST(RoundTrip, IndentationChangesNothing) {
  TNFe nfe = test::SampleFullNFe();
  // White space between the tags must not end up in any value; the result is compared with the
  // text written without it.
  TNFe read = Read(Write(nfe, true));
  EXPECT_EQ(Lines(Write(read)), Lines(Write(nfe)));
}

// The same document with white space wherever a tag allows it: behind the name of every tag, and in place of the
// space before each attribute.
std::string WithWhiteSpaceInEveryTag(const std::string& xml) {
  constexpr std::string_view kSpaces[] = {" ", "\t", "\r\n  ", "\n"};
  // The groups are the name with the slash of an end tag, the attributes with their leading space,
  // and the slash of an empty element. A name must begin with a letter, so comments, CDATA
  // sections and the XML declaration are left alone.
  const std::regex tag(R"(<(/?[A-Za-z][^\s>/]*)( [^>]*?)?(/?)>)");
  std::string spaced;
  size_t copied = 0;
  int next = 0;
  // Takes the four kinds in turn, so they spread over the tags in a fixed order.
  const auto space = [&] { return std::string(kSpaces[next++ % std::size(kSpaces)]); };
  for (auto match = std::sregex_iterator(xml.begin(), xml.end(), tag); match != std::sregex_iterator(); ++match) {
    // A quote followed by a space is taken as the gap between two attributes. The space before the
    // first attribute is replaced further down.
    const std::string attributes = ReplaceAll(match->str(2), "\" ", "\"" + space());
    spaced.append(xml, copied, match->position() - copied);
    // For example, </ide> becomes </ide > when the turn is at the plain space, and an attribute
    // moves to a new line behind a tab.
    spaced +=
        "<" + match->str(1) + (attributes.empty() ? "" : "\n\t" + attributes.substr(1)) + space() + match->str(3) + ">";
    copied = match->position() + match->length();
  }
  return spaced.append(xml, copied);
}

std::string Canonical(std::string_view xml) {
  // Canonical XML normalises the white space inside tags, so equal output proves that two texts
  // are the same document.
  const test::CommandResult canonical = test::RunCommand({"xmllint", "--nonet", "--c14n", "-"}, xml);
  EXPECT_EQ(canonical.status, 0) << canonical.errors;
  return std::string(canonical.output);
}

// Such a document is the one that was signed, and must read the same.
TEST(RoundTrip, WhiteSpaceInsideTagsChangesNothing) {
  TNFe nfe = test::SampleFullNFe();
  test::AddDummySignature(nfe);
  const std::string xml = Write(nfe);
  const std::string spaced = WithWhiteSpaceInEveryTag(xml);
  // Guards against a pattern that matches nothing, which would make the rest trivially true.
  ASSERT_NE(spaced, xml);
  // An independent tool confirms the rewritten text before the reader is judged by it.
  ASSERT_EQ(Canonical(spaced), Canonical(xml));
  TNFe read = Read(spaced);
  EXPECT_EQ(read.signature.URI, "#" + nfe.infNFe.ID);
  EXPECT_EQ(Lines(Write(read)), Lines(xml));
}

// Damaged documents may be refused or read in part, but only ever by an ordinary failure.
class DamagedInvoice : public testing::Test {
 protected:
  static std::optional<TNFe> TryRead(std::string_view xml) {
    const std::vector<char> exact(xml.begin(), xml.end());  // so that a sanitizer sees any read past the end
    // Anything but a runtime_error, such as std::out_of_range, escapes and fails the test. Unknown
    // codes count as refusal too, since Read insists on known ones.
    try {
      return Read({exact.data(), exact.size()});
    } catch (const std::runtime_error&) {
      return std::nullopt;
    }
  }

  TNFe nfe = test::SampleFullNFe();
  // Initialised after nfe, from which it is written; the order of the two members matters.
  const std::string xml = Write(nfe);
};

TEST_F(DamagedInvoice, ATruncatedOneGivesItsCompleteItemsOnly) {
  // The cuts start at <ide>, behind the Id and version without which reading raises. From there on
  // each cut must be readable.
  for (size_t length = xml.find("<ide>"); length < xml.size(); length += 37) {
    const std::string_view part = std::string_view(xml).substr(0, length);
    const std::optional<TNFe> read = TryRead(part);
    ASSERT_TRUE(read) << length;
    // An item cut off before its end tag is not counted. The payments' </detPag> does not match
    // the search text.
    EXPECT_EQ(read->Det.Count(), CountOccurrences(part, "</det>")) << length;
  }
}

TEST_F(DamagedInvoice, StrayMarkupIsReadOrRefused) {
  constexpr std::string_view kPieces[] = {"",
                                          "<",
                                          "</det>",
                                          "<det nItem=",
                                          "<total",
                                          "<!--",
                                          "-->",
                                          "<![CDATA[",
                                          "&#x",
                                          "&#99999999999;",
                                          "\"",
                                          "\xC3",
                                          "99999999999999999999",
                                          "1e999",
                                          "</DI:",
                                          "</dup>"};
  // A fixed seed, and the generator used directly with the remainder, give the same damage on each
  // platform, so a failure can be repeated.
  std::mt19937 random(1);
  int refused = 0;
  constexpr int kRuns = 300;
  for (int run = 0; run < kRuns; ++run) {
    std::string damaged = xml;
    for (int i = 0; i < 6; ++i) {
      const size_t at = random() % damaged.size();
      const size_t lost = random() % 12;
      // Up to 11 characters are replaced, fewer at the end of the text, where replace stops by
      // itself. Six rounds remove at most 66, so the text never becomes empty.
      damaged.replace(at, lost, kPieces[random() % std::size(kPieces)]);
    }
    if (!TryRead(damaged)) ++refused;
  }
  // Both outcomes must occur, or the damage would be either too harsh or too mild to test
  // anything.
  EXPECT_GT(refused, 0);
  EXPECT_LT(refused, kRuns);
}

}  // namespace
}  // namespace orsel
