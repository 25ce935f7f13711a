/*
 * Holds the business rules to tables of cases: each changes a valid sample and lists the codes of
 * the rules that must then fail. A case gets its own draft, which receives its key after the
 * change unless the case made one itself, and is checked against the circumstances of its
 * reception. The codes alone are compared there, while a separate test fixes the full wording. The
 * last tests go through the invoice collection, where the reception follows from the settings and
 * the clock.
 */
#include "fiscal/rules/business_rules.h"

#include "document/access_key.h"
#include "document/code_validity.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "tests/support/issuer.h"
#include "tests/support/sample_invoices.h"

namespace orsel {
namespace {

using namespace std::chrono_literals;
using namespace test;
using std::chrono::days;
using enum TzdlCSTIcms;
using enum TzdlDestinoOperacao;
using enum TzdlFinalidadeNFe;
using enum TzdlPresencaComprador;
using enum TzdlTipoEmissao;

// A city code begins with its state, here 33, while the samples belong to 35. The city exists, so
// it breaks only rules that compare states.
constexpr int kRio = 3304557;
constexpr int kNoSuchCity = 3550309;
// Right in length, wrong in the last check digit: the sample issuer's number ends in 81.
constexpr char kBadCnpj[] = "11222333000180";
constexpr char kBadCpf[] = "52998224720";
constexpr char kReason[] = "Sem comunicacao com a SEFAZ";

// A sample that has just been issued, with short ways to the groups that the cases change.
struct Draft : TNFe {
  // Copies the sample, so a case cannot affect the next one.
  explicit Draft(const TNFe& sample) : TNFe(sample) {}

  // Takes the issuer from the constant and not from Emit, so a case that changes Emit.CNPJCPF also
  // puts the key out of step and gets 502.
  void GenerateKey() {
    infNFe.ID = "NFe" + BuildAccessKey(Ide.cUF, Ide.dEmi, kSampleIssuerCnpj, Ide.modelo, Ide.serie, Ide.nNF,
                                       TextToInt(TipoEmissaoToStr(Ide.tpEmis)), Ide.cNF);
  }
  void Contingency(TzdlTipoEmissao form, DateTime since = {}) {
    Ide.tpEmis = form;
    Ide.dhCont = since;
    Ide.xJust = kReason;
  }
  // Each call adds another reference and returns it for filling in; the case for 255 calls it
  // twice to have two.
  TNFrefCollectionItem& Complement() {
    Ide.finNFe = fnComplementar;
    return Ide.NFref.New();
  }
  // The percentages are 60 + 30 + pGNi, so 10 completes the 100, and 9.9999 leaves it short.
  void Gas(Currency pGNi) {
    prod.uTrib = "kg";
    prod.comb = {.cProdANP = kLiquefiedGas, .pGLP = 60, .pGNn = 30, .pGNi = pGNi, .vPart = 1};
  }
  // The totals are summed again, so that a wrong tax shows up in the rule of the item and not in
  // those of the totals as well.
  void Taxed(Currency base, Currency rate, Currency tax) {
    taxes.ICMS = {.vBC = base, .pICMS = rate, .vICMS = tax};
    SumTotals(*this);
  }
  // Payment and total change together, else the rule that compares them would fail too.
  void SetTotal(Currency vNF) { total.vNF = pag[0].vPag = vNF; }

  // Set from the issue time at construction: a case that moves Ide.dEmi later does not move the
  // reception or `today`.
  Reception reception{.cUF = 35, .time = Ide.dEmi + 5min};
  DateTime today = Ide.dEmi.Date();
  // These references point into this object's own items, of which the sample must have at least
  // one. A copy of a Draft would still refer to the first draft, so drafts are passed by
  // reference.
  TProd& prod = Det[0].Prod;
  TImposto& taxes = Det[0].Imposto;
  TICMSTot& total = Total.ICMSTot;
  TTransporta& carrier = Transp.Transporta;
};

struct Case {
  std::string_view codes;  // of the rules that fail, in order
  // A plain function pointer, so the lambdas of CASE can capture nothing and work on the draft
  // alone.
  void (*change)(Draft&);
};

std::string ErrorsOf(Draft& draft) {
  // A case that calls GenerateKey itself keeps that key, and what it changes afterwards no longer
  // agrees with it. For the others the key is made from the changed data, so 502 does not blur
  // their result.
  if (draft.infNFe.ID.empty()) draft.GenerateKey();
  return BusinessRuleErrors(draft, draft.reception);
}

class BusinessRulesTest : public IssuerTest {
 protected:
  static void Expect(const TNFe& sample, std::initializer_list<Case> cases) {
    int position = 0;
    for (const Case& each : cases) {
      Draft draft(sample);
      ++position;
      each.change(draft);
      std::vector<std::string> codes = SplitLines(ErrorsOf(draft));
      // A message starts with the three digits of its code. The order and the repetitions are
      // compared too, since one rule can fail for several items.
      for (std::string& line : codes) line.resize(3);
      EXPECT_EQ(Join(codes, " "), each.codes) << "case " << position;
    }
  }

  // Fixes the day as well: 15 days before 14 March lie in February, and the key holds the year and
  // month of issue.
  FakeClock clock{DateTime::FromParts(2025, 3, 14, 10, 30)};
};

// clang-format off
#define CASE(codes, ...) Case{codes, [](Draft& d) { __VA_ARGS__; }}

// The limits are exact to the millisecond. Issued at the moment of reception passes and 1 ms later
// gives 703; 30 days before it passes and 1 ms more gives 228. Flipping the lowest bit of the
// key's last digit turns it into a neighbouring digit, so only the check digit is wrong: 253
// without 502.
TEST_F(BusinessRulesTest, DocumentRules) {
  // Where a case lists several codes, one change breaks several rules: the issuer's city in
  // another state fails against the reception (226) and against the issuer's own address (273). A
  // document of twelve digits passes for the recipient, but gives 323 in autXML.
  Expect(SampleNFe(), {
    CASE("701", d.infNFe.SetVersao(2.00); d.pag.Clear()),
    CASE("502 253", d.infNFe.ID = "NFe"),
    CASE("502", d.GenerateKey(); ++d.Ide.nNF),
    CASE("502", d.GenerateKey(); ++d.Ide.cNF),
    CASE("502", d.GenerateKey(); d.Contingency(teFSDA)),
    CASE("502", d.GenerateKey(); d.Ide.dEmi = d.Ide.dEmi - days(15)),
    CASE("253", d.GenerateKey(); d.infNFe.ID.back() ^= 1),
    CASE("", d.Ide.cNF = kZeroNumericCode),
    CASE("", d.Emit.CNPJCPF = kSampleCpf; d.Avulsa.CNPJ = kSampleIssuerCnpj),
    CASE("226", d.reception.cUF = 33),
    CASE("", d.Ide.dEmi = d.reception.time),
    CASE("703", d.Ide.dEmi = d.reception.time + 1ms),
    CASE("", d.Ide.dEmi = d.reception.time - days(30)),
    CASE("228", d.Ide.dEmi = d.reception.time - days(30) - 1ms),
    CASE("270", d.Ide.cMunFG = kNoSuchCity),
    CASE("271", d.Ide.cMunFG = kRio),
    CASE("570", d.Ide.tpEmis = teSVCRS),
    CASE("571", d.reception.emissionForm = teSCAN),
    CASE("713", d.reception.emissionForm = teSVCAN),
    CASE("", d.reception.emissionForm = teSVCAN; d.Ide.tpEmis = teSVCRS),
    CASE("252", d.Ide.tpAmb = TzdlTipoAmbiente::taProducao),
    CASE("370 557", d.Ide.procEmi = TzdlProcessoEmissao::peAvulsaFisco; d.Ide.tpEmis = teFSDA),
    CASE("556", d.Ide.xJust = " "),
    CASE("556 558", d.Ide.dhCont = d.reception.time + 1s),
    CASE("559", d.Contingency(teFSDA, d.today - days(30))),
    CASE("502 207", d.Emit.CNPJCPF = kBadCnpj),
    CASE("272", d.Emit.EnderEmit.cMun = kNoSuchCity),
    CASE("226 273", d.Emit.EnderEmit.cMun = kRio),
    CASE("229 209", d.Emit.IE = ""),
    CASE("208", d.Dest.CNPJCPF = kBadCnpj),
    CASE("", d.Dest.CNPJCPF = "112223330001"),
    CASE("513 515", d.Retirada.UF = d.Entrega.UF = "EX"; d.Retirada.xMun = "Lima"; d.Retirada.cMun = kNoSuchCity),
    CASE("", d.Retirada.UF = "EX"; d.Retirada.cMun = 9999999),
    CASE("276 279", d.Retirada.xMun = "Santos"; d.Entrega.UF = "SP"; d.Entrega.cMun = kRio),
    CASE("277 278", d.Entrega.xMun = "Santos"; d.Retirada.UF = "SP"; d.Retirada.cMun = kRio),
    CASE("542", d.carrier.CNPJCPF = kBadCnpj),
    CASE("543 544", d.carrier.CNPJCPF = kBadCpf; d.carrier.IE = "123"; d.carrier.UF = "SP"),
    CASE("559 544", d.carrier.IE = d.Emit.IE),
    CASE("", d.carrier.CNPJCPF = d.carrier.IE = " "),
    CASE("323 325", d.autXML.New().CNPJCPF = "112223330001"; d.autXML.New().CNPJCPF = kBadCpf),
  });
}

// The reception is five minutes after the issue to begin with, so moving the issue back by five
// more gives exactly ten, which passes; one second beyond gives 704.
TEST_F(BusinessRulesTest, ConsumerInvoiceRules) {
  // The codes stand in the order in which the rules are checked, which is not ascending: 718 comes
  // after 708, and 786 after 787. The issuer's state is compared with its letter case, so "sp"
  // fails the same three rules as the unknown "XX". An empty recipient is accepted here.
  Expect(SampleNFCe(), {
    CASE("", d.Ide.dEmi = d.Ide.dEmi - 5min),
    CASE("704", d.Ide.dEmi = d.Ide.dEmi - 5min - 1s),
    CASE("705 706 707 709", d.Ide.dSaiEnt = d.today; d.Ide.tpNF = TzdlTipoNFe::tnEntrada; d.Ide.idDest = doExterior;
                            d.Ide.tpImp = TzdlTipoImpressao::tiRetrato),
    CASE("712", d.Contingency(teOffLine); d.Ide.dEmi = d.today),
    CASE("271 273 209", d.Contingency(teOffLine); d.Emit.EnderEmit.UF = "sp"),
    CASE("570 782", d.Ide.tpEmis = teSCAN),
    CASE("570 783", d.Ide.tpEmis = teSVCAN),
    CASE("715 716 717 708 718", d.Complement(); d.Ide.indFinal = TzdlConsumidorFinal::cfNao; d.Ide.indPres = pcNao;
                                d.Emit.IEST = "1"),
    CASE("271 273 209 785 787 786", d.Ide.indPres = pcEntregaDomicilio; d.Emit.EnderEmit.UF = "XX";
                                    d.carrier.xNome = "Moto"),
    CASE("", d.Ide.indPres = pcEntregaDomicilio; d.Entrega.xLgr = "Rua A"; d.carrier = {kSampleCpf, "Moto"};
             d.Transp.modFrete = TzdlModalidadeFrete::mfContaEmitente),
    CASE("", d.Dest = {}),
    CASE("789 729 730", d.Dest = {.CNPJCPF = kSampleCpf, .IE = "1", .ISUF = "1"}),
    CASE("753 754 755 756 757 758 759",
         d.Transp = {.Transporta = {.xNome = "Moto", .UF = "SP"}, .retTransp = {.CFOP = "5352"},
                     .veicTransp = {.RNTC = "1"}, .vagao = "1", .balsa = "1"};
         d.Transp.Reboque.New()),
    CASE("760 769 762 763 865", d.Cobr.Dup.New(); d.pag.Clear(); d.compra.xCont = "1"; d.cana.deduc.New()),
  });
}

// The goods may leave up to 30 days after the reception; one second more gives 504. `today` is
// midnight and so before the hour of issue, which gives 506, and 30 days earlier 505 joins it.
TEST_F(BusinessRulesTest, CompanyInvoiceRules) {
  // The bill is number, original value, discount and net value: 10 less 1 leaves 9. An instalment
  // of 8.99 falls short and gives 872, while 20 passes, so only too little is refused. In layout
  // 4.00, instalments without a bill give 867. A company case that goes down to layout 3.10 gets
  // 768.
  Expect(SampleNFe(), {
    CASE("", d.Ide.dSaiEnt = d.reception.time + days(30)),
    CASE("504", d.Ide.dSaiEnt = d.reception.time + days(30) + 1s),
    CASE("505 506", d.Ide.dSaiEnt = d.today - days(30)),
    CASE("506", d.Ide.dSaiEnt = d.today),
    CASE("710 711 794", d.Ide.tpImp = TzdlTipoImpressao::tiMsgEletronica; d.Contingency(teOffLine);
                        d.Ide.indPres = pcEntregaDomicilio),
    CASE("254", d.Ide.finNFe = fnComplementar),
    CASE("255", d.Complement().RefNF.nNF = 1; d.Complement()),
    CASE("", d.Complement().refNFe = "1"),
    CASE("269", d.Complement().RefNF = {.cUF = 35, .CNPJ = kSampleRecipientCnpj, .nNF = 1}),
    CASE("269 678", d.Complement().RefNFP = {.cUF = 33, .CNPJCPF = kSampleCpf, .nNF = 1}),
    CASE("237", d.Dest.CNPJCPF = kBadCpf),
    CASE("723 724 726", d.Dest.idEstrangeiro = "X1"; d.Dest.xNome = d.Dest.EnderDest.xLgr = " "),
    CASE("721 509 771", d.Ide.idDest = doInterestadual; d.Dest.CNPJCPF = ""; d.Dest.EnderDest.UF = "EX"),
    CASE("727 790", d.Ide.idDest = doExterior),
    CASE("", d.Dest.EnderDest.UF = "RJ"),
    CASE("773 769 864", d.Dest.EnderDest.UF = "RJ"; d.Ide.indPres = pcPresencialForaEstabelecimento; d.pag.Clear()),
    CASE("768", d.infNFe.SetVersao(3.10); d.Ide.indPres = pcPresencialForaEstabelecimento; d.Cobr.Dup.New()),
    CASE("868 772", d.Ide.idDest = doInterestadual; d.Transp.Reboque.New()),
    CASE("", d.Ide.idDest = doInterestadual; d.Det[1].Prod.comb.UFcons = "RJ"),
    CASE("768 772", d.Ide.idDest = doInterestadual; d.prod.comb.UFcons = "RJ"; d.infNFe.SetVersao(3.10)),
    CASE("", d.Ide.idDest = doInterestadual; d.Dest.CNPJCPF = d.Emit.CNPJCPF),
    CASE("895 896", d.Cobr.Fat = {"1", 10, 11, 0}),
    CASE("857 894 867", d.Cobr.Dup.New() = {"", d.today - days(1), 10}),
    CASE("867", d.Cobr.Dup.New() = {"001", d.today + days(1), 5}; d.Cobr.Dup.New() = {"002", d.today, 5}),
    CASE("872", d.Cobr.Fat = {"1", 10, 1, 9}; d.Cobr.Dup.New() = {"001", d.today, 8.99_cur}),
    CASE("", d.Cobr.Fat = {"1", 10, 1, 9}; d.Cobr.Dup.New() = {"001", d.today, 20}),
  });
}

TEST_F(BusinessRulesTest, ItemRules) {
  // Blanks are trimmed before the length is looked at, so " 0901210 " has seven digits and gives
  // 777. The point in "5.933" does no harm, but "510" is too short. An item taken out of the total
  // leaves the stored sums as they were, which adds 564 and 610.
  Expect(SampleNFCe(), {
    CASE("777 725", d.prod.NCM = " 0901210 "; d.prod.CFOP = "5949"),
    CASE("725", d.prod.CFOP = "510"),
    CASE("", d.prod.CFOP = "5.933"),
    CASE("725 743", d.prod.CFOP = "3102"),
    CASE("774 564 610", d.Det[1].Prod.IndTot = TzdlIndicadorTotal::itNaoSomaTotalNFe),
    CASE("736 737 738 348 766", d.prod.veicProd.chassi = d.prod.nRECOPI = "1"; d.prod.med.New(); d.prod.arma.New();
                                d.taxes.ICMS.CST = cst50),
    CASE("740 741", d.taxes.ICMS.CST = cst51; d.Det[1].Imposto.ICMS.CST = cstPart90),
    CASE("742 743 746 749", d.taxes.IPI.pIPI = -1; d.taxes.II.vIOF = d.taxes.PISST.pPis = d.taxes.COFINSST.vBC = 1),
    CASE("", d.Gas(10); d.prod.comb.vPart = 0),
  });
  // The tax may differ by 0.01 from base times rate: for 100 at 18 % that lets 18.01 pass, but
  // neither 18.0101 nor 17.98. The large base gives 1799999999999.82, so .81 passes and .8099
  // fails. With four places, 429496.7296 is 2^32 as a whole number; a product that wrapped at 64
  // bits would be 0 and let the zero tax through. The bar code 7891234567890 should end in 5;
  // 1500000000004 has its right check digit and is refused all the same.
  Expect(SampleNFe(), {
    CASE("", d.Taxed(100, 18, 18.01_cur)),
    CASE("528", d.Taxed(100, 18, 18.0101_cur)),
    CASE("528", d.Taxed(100, 18, 17.98_cur)),
    CASE("", d.Taxed(100, 18, 0); d.Complement()),
    CASE("", d.Taxed(9999999999999_cur, 18, 1799999999999.81_cur)),
    CASE("528", d.Taxed(9999999999999_cur, 18, 1799999999999.8099_cur)),
    CASE("528", d.Taxed(429496.7296_cur, 429496.7296_cur, 0)),  // a product of exactly 2^64
    CASE("625 530 287", d.taxes.ICMS.motDesICMS = TzdlMotivoDesoneracaoICMS::mdiSuframa;
                        d.taxes.ISSQN.cMunFG = kNoSuchCity),
    CASE("611 882 885", d.prod.cEAN = "7891234567890"; d.prod.cEANTrib = "SEM GTIN"),
    CASE("612 884 886 889", d.prod.cEAN = " "; d.prod.cEANTrib = "7891234567890"),
    CASE("882 884", d.prod.cEAN = d.prod.cEANTrib = "1500000000004"),
    CASE("768", d.prod.cEAN = ""; d.infNFe.SetVersao(3.10)),
    CASE("879", d.prod.indEscala = TzdlIndEscala::ieNaoRelevante),
    CASE("489 461", d.prod.CNPJFab = kBadCnpj; d.prod.comb.pGNi = 1),
    CASE("", d.Gas(10)),
    CASE("856 854 855", d.Gas(9.9999_cur); d.prod.uTrib = "L"; d.prod.comb.vPart = 0),
    CASE("877 870 877", d.prod.rastro.New() = {"A", 1, d.today + days(1), d.today};
                        d.prod.rastro.New() = {"B", 1, d.today + days(1), d.today + days(1)}),
    CASE("873 873", d.prod.med.New().cProdANVISA = "1"; d.prod.med.New(); d.prod.med.New().cProdANVISA = "2"),
  });
}

TEST_F(BusinessRulesTest, TotalAndPaymentRules) {
  // The sums of the single taxes have no tolerance: 0.0001, the smallest step of Currency, is
  // enough to fail. The invoice total (610) stays silent for these few ten-thousandths. A relieved
  // tax of 5 passes whether or not the total is reduced by it. An import CFOP such as 3102 frees
  // the total from its check, and an adjustment passes with a payment that differs from it.
  Expect(SampleNFe(), {
    CASE("531 532 564 602 603 610 685", d.total = {}; d.SetTotal(0)),
    CASE("795 534 536 601 604 862 863", d.total.vICMSDeson = d.total.vST = d.total.vSeg = d.total.vII =
                                        d.total.vOutro = d.total.vFCPST = d.total.vIPIDevol = 0.0001_cur),
    CASE("533 535 537 538 861 859", d.total.vBCST = d.total.vFrete = d.total.vDesc = d.total.vIPI = d.total.vFCP =
                                    d.total.vFCPSTRet = 0.0001_cur),
    CASE("", d.SetTotal(1); d.prod.CFOP = "3102"),
    CASE("", d.taxes.ICMS.vICMSDeson = d.total.vICMSDeson = 5),
    CASE("", d.taxes.ICMS.vICMSDeson = d.total.vICMSDeson = 5; d.SetTotal(74.6_cur)),
    CASE("610", d.taxes.ICMS.vICMSST = d.total.vST = 5),
    CASE("", d.taxes.ICMS.vICMSST = d.total.vST = 5; d.prod.veicProd.tpOP = TzdlTipoOperacao::toFaturamentoDireto),
    CASE("564 610", d.prod.NCM = "00"),
    CASE("", d.prod.NCM = "00"; d.Ide.finNFe = fnAjuste; d.pag[0].vPag = 500),
    CASE("", d.pag[0] = {TzdlFormaPagamento::fpSemPagamento, 0}),
    CASE("866", d.pag.New().vPag = 1),
    CASE("321 871 871", d.Ide.finNFe = fnDevolucao; d.pag.New().tPag = TzdlFormaPagamento::fpSemPagamento; d.pag.New()),
  });
  // The payment less the change must give the total: 50 less 0.20 is the sample's 49.80. Without
  // the change 866 fails, and with a change of 2 it is 869. In layout 3.10 the change itself gives
  // 767.
  Expect(SampleNFCe(), {
    CASE("", d.total.vFCPST = d.total.vFCPSTRet = d.total.vIPIDevol = 1),
    CASE("", d.pag[0].vPag = 50; d.pag.vTroco = 0.2_cur),
    CASE("866", d.pag[0].vPag = 50),
    CASE("869", d.pag[0].vPag = 50; d.pag.vTroco = 2),
    CASE("767", d.pag[0].vPag = 50; d.pag.vTroco = 0.2_cur; d.infNFe.SetVersao(3.10)),
    CASE("899 865", d.pag[0] = {TzdlFormaPagamento::fpSemPagamento, 0}; d.pag.New() = d.pag[0]),
  });
}
// clang-format on

TEST_F(BusinessRulesTest, MessagesKeepTheirExactWording) {
  // The whole text is compared, so the blank after "inválida", the doubled "Rejeição:" and the
  // first line without that word have to stay as they are.
  Draft draft(SampleNFCe());
  draft.Ide.xJust = kReason;
  draft.Emit.IE = "123";
  draft.Entrega.UF = "EX";
  draft.Ide.finNFe = fnAjuste;
  draft.Det[1].Prod.NCM = "1905";
  // Neither the index nor the position of the item, which shows that the message prints the stored
  // number.
  draft.Det[1].Prod.nItem = 17;
  EXPECT_EQ(ErrorsOf(draft),
            "556-Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal\r\n"
            "209-Rejeição: IE do emitente inválida \r\n"
            "515-Rejeição: Código Município do Local de Entrega deve ser 9999999 para UF entrega = \"EX\"\r\n"
            "715-Rejeição: Rejeição: NFC-e com finalidade inválida\r\n"
            "777-Rejeição: Obrigatória a informação do NCM completo [nItem: 17]\r\n");
}

TEST_F(BusinessRulesTest, TheSamplesPassAsBuiltAndAsLoaded) {
  settings.WebServices.SetUF("SP");
  for (const double versao : {3.10, 4.00}) {
    for (const TNFe& sample : {SampleNFCe(versao), SampleNFe(TzdlCRT::crtRegimeNormal, versao),
                               SampleNFe(TzdlCRT::crtSimplesNacional, versao), SampleFullNFe(versao)}) {
      // The number grows with the collection, which also holds the loaded copies, so each sample
      // gets a number of its own. Writing the XML generates the key, and loading it sends the same
      // invoice through the reader as well.
      const std::string xml = AddInvoice(sample, invoices.Count() + 1).GerarXML();
      // The XML of 3.10 has no total of the returned IPI, which rule 863 asks for in any layout.
      if (versao >= 4.00 || sample.Total.ICMSTot.vIPIDevol == 0) invoices.LoadFromString(xml);
    }
  }
  // A long invoice, whose sums and item rules must hold over 990 items.
  AddInvoice(SampleNFeWithItems(990), 990).GerarXML();
  // Shows that a successful check empties what an earlier one left.
  std::string errors = "stale";
  EXPECT_TRUE(invoices.ValidarRegrasdeNegocios(errors));
  EXPECT_EQ(errors, "");
}

TEST_F(BusinessRulesTest, TheCollectionReportsEachInvoiceThatFails) {
  std::string errors;
  // Unlike the check of signatures, this one accepts an empty collection.
  EXPECT_TRUE(invoices.ValidarRegrasdeNegocios(errors));

  // The reception is taken to be five minutes away.
  settings.WebServices.SetUF("SP");
  // One second past the assumed reception, so 703 fails; the next invoice is issued exactly at it
  // and must pass.
  AddInvoice(SampleNFe(), 7).NFe.Ide.dEmi = DateTime::Now() + 5min + 1s;
  AddInvoice(SampleNFe(), 8).NFe.Ide.dEmi = DateTime::Now() + 5min;
  AddInvoice(SampleNFe(), 9).NFe.Dest.xNome = "";
  // The keys are generated after the dates and the name have been changed, so that no rule about
  // the key fails besides.
  invoices.GerarNFe();
  EXPECT_FALSE(invoices.ValidarRegrasdeNegocios(errors));
  EXPECT_EQ(errors,
            "Erro(s) nas Regras de negócios da nota: 7\r\n"
            "703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento\r\n\r\n"
            "Erro(s) nas Regras de negócios da nota: 9\r\n"
            "724-Rejeição: NF-e sem o nome do destinatário\r\n\r\n");

  // Moves the fake clock, and the reception with it, up to the issue time of invoice 7. Its stored
  // errors must then be gone.
  clock.Sleep(1s);
  EXPECT_TRUE(invoices[0].ValidarRegrasdeNegocios());
  EXPECT_EQ(invoices[0].ErroRegrasdeNegocios(), "");

  // The reception is taken from the settings: another state gives 226, another emission form 713
  // and the production environment 252. The pattern asks for these on successive lines.
  settings.WebServices.SetUF("RJ");
  settings.WebServices.Ambiente = TzdlTipoAmbiente::taProducao;
  settings.Geral.FormaEmissao = teSVCRS;
  EXPECT_FALSE(invoices[0].ValidarRegrasdeNegocios());
  EXPECT_THAT(invoices[0].ErroRegrasdeNegocios(), testing::ContainsRegex("\n226-.*\n713-.*\n252-"));
}

}  // namespace
}  // namespace orsel
