/*
 * Checks how taxes are written. For ICMS, one table gives each amount a distinct value and another
 * lists the elements expected in each situation; InvoiceFor fills an invoice from them,
 * ExpectedOutline builds the matching text, and the tests compare the two in 3.10 and 4.00 and
 * check the result against the schemas. The Taxes fixture then covers what the tables leave out:
 * optional blocks, decimals, options, older versions and the other taxes. Both halves of the table
 * check count positions in the same list, so they must walk it alike.
 */
#include <fmt/format.h>

#include "tests/document/writer/written.h"

namespace orsel::test {
namespace {

using enum TzdlCSTIcms;
using enum TzdlCSOSNIcms;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Each of these holds its position in the list, so a value in the wrong element shows.
#define NUMBER(name) \
  { #name, &TICMS::name }
// Names beginning with p are rates and get 0.0001 added, so their four decimals show: pRedBC is
// 1.0001, vBC 2.00, pICMS 3.0001. InvoiceFor and ExpectedOutline both go by that first letter.
const std::pair<std::string_view, Currency TICMS::*> kIcmsNumbers[] = {
    NUMBER(pRedBC),         NUMBER(vBC),         NUMBER(pICMS),
    NUMBER(vICMS),          NUMBER(pMVAST),      NUMBER(pRedBCST),
    NUMBER(vBCST),          NUMBER(pICMSST),     NUMBER(vICMSST),
    NUMBER(vBCSTRet),       NUMBER(vICMSSTRet),  NUMBER(pCredSN),
    NUMBER(vCredICMSSN),    NUMBER(vBCSTDest),   NUMBER(vICMSSTDest),
    NUMBER(vICMSDeson),     NUMBER(vICMSOp),     NUMBER(pDif),
    NUMBER(vICMSDif),       NUMBER(vBCFCP),      NUMBER(pFCP),
    NUMBER(vFCP),           NUMBER(vBCFCPST),    NUMBER(pFCPST),
    NUMBER(vFCPST),         NUMBER(vBCFCPSTRet), NUMBER(pFCPSTRet),
    NUMBER(vFCPSTRet),      NUMBER(pST),         NUMBER(pRedBCEfet),
    NUMBER(vBCEfet),        NUMBER(pICMSEfet),   NUMBER(vICMSEfet),
    NUMBER(vICMSSubstituto)};
#undef NUMBER

struct IcmsCase {
  TzdlCSTIcms cst;
  // csosnVazio means that the situation is given by the CST; with another value the CST of the
  // case plays no part.
  TzdlCSOSNIcms csosn;
  const char* elements;  // those in brackets came with 4.00; a number's value is left out
  // Set for the ICMSPart cases, which also need pBCOp and UFST.
  bool isShared = false;
};

// The pieces below join as adjacent literals. Each ends in a space, inside the bracket where it
// ends with one, so names stay apart and a removed bracket leaves no double space.
#define OPERATION "pICMS vICMS "
#define FCP "[vBCFCP pFCP vFCP ]"
#define ST "modBCST=4 pMVAST pRedBCST vBCST pICMSST vICMSST "
#define FCPST "[vBCFCPST pFCPST vFCPST ]"
#define RETAINED "vBCSTRet [pST vICMSSubstituto ]vICMSSTRet [vBCFCPSTRet pFCPSTRet vFCPSTRet ]"
#define EFFECTIVE "[pRedBCEfet vBCEfet pICMSEfet vICMSEfet ]"
#define RELIEF "vICMSDeson motDesICMS=9 "
// Several situations share an element: 40, 41 and 50 are written as ICMS40, and 102, 103, 300 and
// 400 as ICMSSN102. The order of names is part of the check; vBC comes before pRedBC in ICMS90 but
// after it in ICMS70.
const IcmsCase kIcmsCases[] = {
    {cst00, csosnVazio, "ICMS00 orig=0 CST=00 modBC=3 vBC " OPERATION "[pFCP vFCP ]"},
    {cst10, csosnVazio, "ICMS10 orig=0 CST=10 modBC=3 vBC " OPERATION FCP ST FCPST},
    {cst20, csosnVazio, "ICMS20 orig=0 CST=20 modBC=3 pRedBC vBC " OPERATION FCP RELIEF},
    {cst30, csosnVazio, "ICMS30 orig=0 CST=30 " ST FCPST RELIEF},
    {cst40, csosnVazio, "ICMS40 orig=0 CST=40 " RELIEF},
    {cst41, csosnVazio, "ICMS40 orig=0 CST=41 " RELIEF},
    {cst50, csosnVazio, "ICMS40 orig=0 CST=50 " RELIEF},
    {cst51, csosnVazio, "ICMS51 orig=0 CST=51 modBC=3 pRedBC vBC pICMS vICMSOp pDif vICMSDif vICMS " FCP},
    {cst60, csosnVazio, "ICMS60 orig=0 CST=60 " RETAINED EFFECTIVE},
    {cst70, csosnVazio, "ICMS70 orig=0 CST=70 modBC=3 pRedBC vBC " OPERATION FCP ST FCPST RELIEF},
    {cst90, csosnVazio, "ICMS90 orig=0 CST=90 modBC=3 vBC pRedBC " OPERATION FCP ST FCPST RELIEF},
    {cstPart10, csosnVazio, "ICMSPart orig=0 CST=10 modBC=3 vBC pRedBC " OPERATION ST "pBCOp=50.0000 UFST=RJ", true},
    {cstPart90, csosnVazio, "ICMSPart orig=0 CST=90 modBC=3 vBC pRedBC " OPERATION ST "pBCOp=50.0000 UFST=RJ", true},
    {cstRep41, csosnVazio, "ICMSST orig=0 CST=41 " RETAINED "vBCSTDest vICMSSTDest " EFFECTIVE},
    {cst00, csosn101, "ICMSSN101 orig=0 CSOSN=101 pCredSN vCredICMSSN"},
    {cst00, csosn102, "ICMSSN102 orig=0 CSOSN=102"},
    {cst00, csosn103, "ICMSSN102 orig=0 CSOSN=103"},
    {cst00, csosn300, "ICMSSN102 orig=0 CSOSN=300"},
    {cst00, csosn400, "ICMSSN102 orig=0 CSOSN=400"},
    {cst00, csosn201, "ICMSSN201 orig=0 CSOSN=201 " ST FCPST "pCredSN vCredICMSSN"},
    {cst00, csosn202, "ICMSSN202 orig=0 CSOSN=202 " ST FCPST},
    {cst00, csosn203, "ICMSSN202 orig=0 CSOSN=203 " ST FCPST},
    {cst00, csosn500, "ICMSSN500 orig=0 CSOSN=500 " RETAINED EFFECTIVE},
    {cst00, csosn900, "ICMSSN900 orig=0 CSOSN=900 modBC=3 vBC pRedBC " OPERATION ST FCPST "pCredSN vCredICMSSN"},
};

TNFe InvoiceFor(const IcmsCase& icmsCase, double versao) {
  // The regime has to fit the case, as CSOSN belongs to crtSimplesNacional. CST cases take the
  // excess-revenue regime.
  TNFe nfe =
      SampleNFe(icmsCase.csosn == csosnVazio ? TzdlCRT::crtSimplesExcessoReceita : TzdlCRT::crtSimplesNacional, versao);
  TICMS& icms = nfe.Det[0].Imposto.ICMS;
  int position = 0;
  for (const auto& [name, member] : kIcmsNumbers) {
    // The counter goes up before use, so the first name gets 1, and the value does not depend on
    // whether the situation writes it.
    icms.*member = Currency(++position) + (name.starts_with('p') ? 0.0001_cur : 0);
  }
  icms.CST = icmsCase.cst;
  icms.CSOSN = icmsCase.csosn;
  // These codes give the fixed modBC=3, modBCST=4 and motDesICMS=9 in the table.
  icms.modBC = TzdlDeterminacaoBaseIcms::dbiValorOperacao;
  icms.modBCST = TzdlDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
  icms.motDesICMS = TzdlMotivoDesoneracaoICMS::mdiOutros;
  if (icmsCase.isShared) {
    icms.pBCOp = 50;
    icms.UFST = "RJ";
    // The ICMSPart rows expect no fund amounts, in 4.00 either, so these are cleared.
    icms.vBCFCP = icms.pFCP = icms.vFCP = icms.vBCFCPST = icms.pFCPST = icms.vFCPST = 0;
  }
  // ICMSST alone passes these on in any version.
  if (icmsCase.cst == cstRep41 && versao < 4.00) {
    icms.vBCFCPSTRet = icms.pFCPSTRet = icms.vFCPSTRet = 0;
    icms.pRedBCEfet = icms.vBCEfet = icms.pICMSEfet = icms.vICMSEfet = 0;
  }
  return nfe;
}

std::string ExpectedOutline(std::string elements, double versao) {
  // Before 4.00 each bracket goes together with its contents, one per pass. From 4.00 the loop is
  // skipped and just the bracket signs are removed.
  while (versao < 4.00 && Contains(elements, "[")) {
    elements = ReplaceFirst(elements, TextBetween(elements, "[", "]", true), "");
  }
  // The added space gives the last name a space on both sides, as the search below requires.
  elements = ReplaceAll(ReplaceAll(elements, "[", ""), "]", "") + " ";
  int position = 0;
  for (const auto& [name, member] : kIcmsNumbers) {
    // The spaces keep vBC from matching the start of vBCST, and putting them back leaves the next
    // name findable: " vBC " becomes " vBC=2.00 ". A name the situation lacks changes nothing, but
    // the position still advances, in step with InvoiceFor.
    elements = ReplaceFirst(elements, fmt::format(" {} ", name),
                            fmt::format(" {}={}.{} ", name, ++position, name.starts_with('p') ? "0001" : "00"));
  }
  return std::string(Trim(elements));
}

TEST(IcmsWriter, WritesTheElementsOfEachSituation) {
  for (const double versao : {3.10, 4.00}) {
    for (const IcmsCase& icmsCase : kIcmsCases) {
      TNFe nfe = InvoiceFor(icmsCase, versao);
      EXPECT_EQ(Written(nfe)["ICMS"], ExpectedOutline(icmsCase.elements, versao)) << versao;
    }
  }
}

TEST(IcmsWriter, EverySituationConforms) {
  SKIP_WITHOUT_AUTHORITY_SCHEMAS();
  for (const double versao : {3.10, 4.00}) {
    // An invoice has a single regime, so the cases are split into one invoice for each, with the
    // situations as its items.
    for (const TzdlCRT regime : {TzdlCRT::crtSimplesExcessoReceita, TzdlCRT::crtSimplesNacional}) {
      TNFe nfe = SampleNFe(regime, versao);
      for (const IcmsCase& icmsCase : kIcmsCases) {
        const TNFe single = InvoiceFor(icmsCase, versao);
        // Skips the cases that InvoiceFor made for the other regime.
        if (single.Emit.CRT != regime) continue;
        // A copy, so that the amounts cleared below do not affect the item already added.
        TICMS icms = single.Det[0].Imposto.ICMS;
        AddSampleItem(nfe).Imposto.ICMS = icms;
        // A cheap item's contribution rounds to nothing, and must be written all the same.
        icms.vFCP = icms.vFCPST = icms.vFCPSTRet = 0;
        AddSampleItem(nfe).Imposto.ICMS = icms;
      }
      EXPECT_TRUE(ConformsToLayout(nfe)) << versao;
    }
  }
}

class Taxes : public testing::Test {
 protected:
  std::string Outline(const std::string& tag) { return Written(nfe, options)[tag]; }
  // Empties the sample's ICMS so that a test sees just what it sets. Assigning in place keeps the
  // icms reference good.
  void StartIcms(TzdlCSTIcms cst) {
    icms = {};
    icms.CST = cst;
  }

  TNFe nfe = SampleNFeWithItems(1);
  // This and icms refer into nfe, so the three must be declared in this order.
  TImposto& imposto = nfe.Det[0].Imposto;
  TICMS& icms = imposto.ICMS;
  TNFeW::TGeradorOpcoes options;
};

TEST_F(Taxes, LeavesOutTheOptionalIcmsBlocks) {
  // With nothing but the situation, ICMS90 drops its own, substitution and relief blocks and keeps
  // just the origin and the code.
  StartIcms(cst90);
  EXPECT_EQ(Outline("ICMS"), "ICMS90 orig=0 CST=90");
  StartIcms(cst51);
  icms.modBC = TzdlDeterminacaoBaseIcms::dbiNenhum;
  EXPECT_EQ(Outline("ICMS"), "ICMS51 orig=0 CST=51");
  // One filled amount is enough to bring in vICMS, even at zero.
  icms.pDif = 100;
  EXPECT_EQ(Outline("ICMS"), "ICMS51 orig=0 CST=51 pDif=100.0000 vICMS=0.00");
  // No group is named after this situation, so the expected result is a nested ICMS with an empty
  // CST.
  StartIcms(cst45);
  EXPECT_EQ(Outline("ICMS"), "ICMS orig=0 CST/");
}

TEST_F(Taxes, RatesKeepTwoDecimalsWhereTheLayoutHadThem) {
  icms.CST = cst10;
  icms.UFST = "RJ";
  // 33.33 loses nothing in two decimals and keeps them in 4.00, while pICMS has four.
  icms.pRedBC = 33.33_cur;
  EXPECT_THAT(Outline("ICMS"), HasSubstr("ICMS10 orig=0 CST=10 modBC=3 vBC=39.80 pRedBC=33.33 pICMS=18.0000"));
  // 3.00 has two decimals for rates, so 33.3333 is rounded to 33.33 and pICMS shortens as well.
  icms.pRedBC = 33.3333_cur;
  nfe.infNFe.SetVersao(3.00);
  EXPECT_THAT(Outline("ICMS"), HasSubstr("pRedBC=33.33 pICMS=18.00 "));

  nfe.infNFe.SetVersao(4.00);
  nfe.Transp.retTransp = {1, 1, 12, 1, "5352", 3550308};
  EXPECT_THAT(Outline("retTransp"), HasSubstr("pICMSRet=12.00 "));
  // 12 was written as 12.00, but 12.345 would lose a digit in two decimals, so four are used.
  nfe.Transp.retTransp.pICMSRet = 12.345_cur;
  EXPECT_THAT(Outline("retTransp"), HasSubstr("pICMSRet=12.3450 "));
}

TEST_F(Taxes, RetainedIcmsDependsOnRecipientAndOption) {
  StartIcms(cst60);
  EXPECT_EQ(Outline("ICMS60"), "orig=0 CST=60 vBCSTRet=0.00 pST=0.0000 vICMSSTRet=0.00");
  // Towards a final consumer the retained amounts are left out when they are zero; otherwise the
  // zeros are written.
  nfe.Ide.indFinal = TzdlConsumidorFinal::cfConsumidorFinal;
  EXPECT_EQ(Outline("ICMS60"), "orig=0 CST=60");

  StartIcms(cstRep60);
  using enum TForcarGeracaoTag;
  for (const TForcarGeracaoTag force : {fgtNunca, fgtSomenteProducao, fgtSomenteHomologacao, fgtSempre}) {
    options.ForcarGerarTagRejeicao938 = force;
    // The sample is a homologation invoice, so forcing takes effect for that environment and for
    // fgtSempre, and not for production alone.
    const char* forced = force == fgtSomenteHomologacao || force == fgtSempre ? "pST=0.0000 vICMSSubstituto=0.00 " : "";
    EXPECT_EQ(Outline("ICMSST"),
              fmt::format("orig=0 CST=60 vBCSTRet=0.00 {}vICMSSTRet=0.00 vBCSTDest=0.00 vICMSSTDest=0.00", forced));
  }
  // In 3.10 the passed-on situation 60 goes into ICMS60, with the destination amounts added, and
  // not into ICMSST.
  nfe.infNFe.SetVersao(3.10);
  EXPECT_THAT(Outline("ICMS60"), HasSubstr("vBCSTDest"));
}

TEST_F(Taxes, ReliefFollowsTheVersion) {
  icms.vICMSDeson = 1;
  icms.motDesICMS = TzdlMotivoDesoneracaoICMS::mdiOutros;
  // In 3.00 situation 20 has no relief yet but 70 does. ICMS40 there calls its amount vICMS and
  // takes it from vICMS, 7.16, not from the 1 set above.
  nfe.infNFe.SetVersao(3.00);
  icms.CST = cst20;
  EXPECT_THAT(Outline("ICMS"), Not(HasSubstr("vICMSDeson")));
  icms.CST = cst70;
  EXPECT_THAT(Outline("ICMS"), HasSubstr("vICMSDeson=1.00"));
  icms.CST = cst40;
  EXPECT_EQ(Outline("ICMS40"), "orig=0 CST=40 vICMS=7.16 motDesICMS=9");
}

TEST_F(Taxes, Ipi) {
  TIPI& ipi = imposto.IPI;
  EXPECT_FALSE(Written(nfe).Has("IPI"));

  ipi.CST = TzdlCstIpi::ipi53;
  EXPECT_EQ(Outline("IPI"), "cEnq=999 IPINT CST=53");
  // The default framing code 999 is stored in the invoice as well as written.
  EXPECT_EQ(ipi.cEnq, "999");
  options.GerarTagIPIparaNaoTributado = false;
  EXPECT_EQ(Outline("IPI"), "");

  // 10% of 100.00 would be 10.00, but 9.00 is written as given: the writer does not recalculate
  // the tax.
  ipi = {"", "", "", 0, "301", TzdlCstIpi::ipi99, 100, 0, 0, 10, 9};
  EXPECT_EQ(Outline("IPI"), "cEnq=301 IPITrib CST=99 vBC=100.00 pIPI=10.0000 vIPI=9.00");
  // With both forms filled, the quantity wins over the base and rate, and an alert reports the
  // conflict.
  ipi.qUnid = 2;
  EXPECT_EQ(Outline("IPITrib"), "CST=99 qUnid=2.0000 vUnid=0.0000 vIPI=9.00");
  EXPECT_THAT(Written(nfe).alerts,
              ElementsAre("O07/IPITrib: As TAG <vBC> e <pIPI> não podem ser informadas em conjunto "
                          "com as TAG <qUnid> e <vUnid>"));
  nfe.Ide.modelo = 65;
  EXPECT_FALSE(Written(nfe).Has("IPI"));
}

TEST_F(Taxes, AnImportAlwaysHasImportTax) {
  EXPECT_FALSE(Written(nfe).Has("II"));
  // With CFOP 3102 the group appears even though no import tax is filled in, with its amounts as
  // zeros.
  nfe.Det[0].Prod.CFOP = "3102";
  EXPECT_EQ(Outline("II"), "vBC=0.00 vDespAdu=0.00 vII=0.00 vIOF=0.00");
}

TEST_F(Taxes, PisAndCofinsTakeTheFormOfTheirSituation) {
  using enum TzdlCstPis;
  // Both the rate and the quantity are filled, so the situation alone decides which pair is
  // written. 02 takes the rate, 03 the quantity, 09 neither.
  imposto.PIS = {pis02, 1, 2, 3, 4, 5};
  EXPECT_EQ(Outline("PIS"), "PISAliq CST=02 vBC=1.00 pPIS=2.0000 vPIS=3.00");
  imposto.PIS.CST = pis03;
  EXPECT_EQ(Outline("PIS"), "PISQtde CST=03 qBCProd=4.0000 vAliqProd=5.0000 vPIS=3.00");
  imposto.PIS.CST = pis09;
  EXPECT_EQ(Outline("PIS"), "PISNT CST=09");
  // Situation 49 allows both forms. The quantity is zero here, so base and rate are written.
  imposto.PIS = {pis49, 1, 2, 3, 0, 0};
  EXPECT_EQ(Outline("PIS"), "PISOutr CST=49 vBC=1.00 pPIS=2.0000 vPIS=3.00");

  // Both forms are filled, so the quantity wins here and in PISST. The last three values are 9, 5
  // and 4: 5 is the rate per unit, 4 the quantity, and the 9 appears nowhere in the result.
  imposto.COFINS = {TzdlCstCofins::cof98, 1, 2, 3, 9, 5, 4};
  imposto.PISST = {1, 2, 4, 5, 3};
  // An amount without a base or quantity is not enough for COFINSST.
  imposto.COFINSST.vCOFINS = 1;
  const Written written(nfe);
  EXPECT_EQ(written["COFINS"], "COFINSOutr CST=98 qBCProd=4.0000 vAliqProd=5.0000 vCOFINS=3.00");
  EXPECT_EQ(written["PISST"], "qBCProd=4.0000 vAliqProd=5.0000 vPIS=3.00");
  EXPECT_FALSE(written.Has("COFINSST"));
  EXPECT_THAT(written.alerts, ElementsAre(HasSubstr("R01/PISST: As TAG <vBC> e <pPIS>"),
                                          HasSubstr("S05/COFINSOutr: As TAG <vBC> e <pCOFINS>")));
}

TEST_F(Taxes, AnNFCeLeavesOutContributionsThatSayNothing) {
  imposto.PIS = {};
  EXPECT_TRUE(Written(nfe).Has("PIS"));
  nfe.Ide.modelo = 65;
  using enum TzdlCstPis;
  for (const TzdlCstPis cst : {pis01, pis03, pis04, pis09, pis49, pis50, pis99}) {
    imposto.PIS.CST = cst;
    // With zero amounts, model 65 drops 01, 03 and 50 but keeps 04, 09, 49 and 99, whose code
    // alone says something.
    EXPECT_EQ(Written(nfe).Has("PIS"), cst != pis01 && cst != pis03 && cst != pis50) << CstPisToStr(cst);
  }
}

TEST_F(Taxes, AServiceHasIssqnInPlaceOfIcms) {
  imposto.ISSQN.cMunFG = 3550308;
  imposto.ISSQN.cListServ = "1401";
  imposto.IPI.CST = TzdlCstIpi::ipi53;
  // In 3.00 a service can have IPI next to ISSQN. 2.00 drops the IPI, and writes no ISSQN until
  // cSitTrib is set.
  nfe.infNFe.SetVersao(3.00);
  EXPECT_THAT(Outline("imposto"), HasSubstr("vTotTrib=8.62 IPI cEnq=999 IPINT CST=53 ISSQN vBC=0.00 vAliq=0.00 "
                                            "vISSQN=0.00 cMunFG=3550308 cListServ=1401 PIS"));
  nfe.infNFe.SetVersao(2.00);
  EXPECT_FALSE(Written(nfe).Has("ISSQN"));
  imposto.ISSQN.cSitTrib = TzdlISSQNcSitTrib::ISSQNcSitTribRETIDA;
  EXPECT_THAT(Outline("imposto"), testing::ContainsRegex("8.62 ISSQN .* cListServ=1401 cSitTrib=R PIS"));

  nfe.infNFe.SetVersao(4.00);
  options.ValidarListaServicos = true;
  imposto.ISSQN.cListServ = "14.01";
  EXPECT_THAT(Written(nfe, options).alerts, ElementsAre());
  // 17.07 is not in the list of services, but just the run with the option on reports it. The dot
  // in 14.01 does not disturb the lookup.
  imposto.ISSQN.cListServ = "17.07";
  EXPECT_THAT(Written(nfe).alerts, ElementsAre());
  EXPECT_THAT(Written(nfe, options).alerts, ElementsAre("U06/cListServ: Conteúdo inválido"));
}

TEST(OtherTaxes, EverySituationConforms) {
  SKIP_WITHOUT_AUTHORITY_SCHEMAS();
  for (const double versao : {3.10, 4.00}) {
    TNFe nfe = SampleNFeWithItems(1, versao);
    // Runs through the PIS situations by number and uses the same number for COFINS, so the two
    // enumerations must keep matching positions.
    for (int situation = 0; situation <= static_cast<int>(TzdlCstPis::pis99); ++situation) {
      for (const int rate : {0, 1}) {
        // Exactly one of rate and quantity is 1, so an item fills one form of each tax and never
        // mixes the two.
        const int quantity = 1 - rate;
        TImposto& imposto = AddSampleItem(nfe).Imposto;
        // IPI has fewer situations, so the number wraps round and starts again from its first.
        const auto ipi = static_cast<TzdlCstIpi>(situation % (static_cast<int>(TzdlCstIpi::ipi55) + 1));
        imposto.IPI = {"", "", "", 0, "", ipi, rate, quantity, quantity, rate, 1};
        imposto.PIS = {static_cast<TzdlCstPis>(situation), rate, rate, 1, quantity, quantity};
        imposto.PISST = {rate, rate, quantity, quantity, 1};
        imposto.COFINS = {static_cast<TzdlCstCofins>(situation), rate, rate, 1, 0, quantity, quantity};
        imposto.COFINSST = {rate, rate, quantity, quantity, 1};
      }
    }
    // Turns the last item into a service, so that ISSQN is checked in the same invoice.
    TISSQN& service = nfe.Det.Last().Imposto.ISSQN;
    service.cMunFG = 3550308;
    service.cListServ = "14.01";
    EXPECT_TRUE(ConformsToLayout(nfe)) << versao;
  }
}

}  // namespace
}  // namespace orsel::test
