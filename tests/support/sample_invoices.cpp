/*
 * Builds sample invoices, from a small consumer receipt to one that fills nearly every optional
 * group, and checks them against the layout. A header comes first, then items that each start as
 * the same coffee, then SumTotals, which derives the totals and the last payment from the items.
 * Groups that quote the total, such as billing, must follow it. The layout version is passed in at
 * the start and decides which groups and codes are filled. Dates hang on the issue date, which is
 * the present.
 */
#include "tests/support/sample_invoices.h"

#include <fmt/format.h>

#include <chrono>

#include "document/access_key.h"
#include "document/writer/nfe_writer.h"
#include "foundation/check_digit.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "tests/support/environment.h"

namespace orsel::test {
namespace {

using std::chrono::days;

// Both municipality codes begin with 35, the state code that the header and the access keys use.
constexpr int kSaoPaulo = 3550308;
constexpr int kCampinas = 3509502;
constexpr char kPartnerCnpj[] = "11444777000161";
constexpr char kRegistrationInSP[] = "110042490114";

// Rounded to the cent.
Currency Percent(Currency base, Currency rate) {
  // Currency counts ten-thousandths, so the product divided by 100,000,000 is in cents, and the
  // last factor turns cents into units again. For 18% of 39.80, 398,000 times 180,000 plus the
  // half gives 716 cents, or 7.16. Adding half the divisor rounds halves up, for amounts that are
  // not negative.
  return Currency::FromUnits((base.Units() * rate.Units() + 50'000'000) / 100'000'000 * 100);
}

// Foreign-trade numbers are valid only around the year they carry.
std::string TwoDigitYear(const TNFe& nfe) { return fmt::format("{:02}", nfe.Ide.dEmi.Parts().year % 100); }

// State, month and issuer are the invoice's own. Callers vary the model: 55 for an NF-e, 57 for a
// CT-e.
std::string KeyOfEarlierDocument(const TNFe& nfe, int model) {
  return BuildAccessKey(35, nfe.Ide.dEmi, kSampleIssuerCnpj, model, 1, 7, 1, 87654321);
}

// Callers choose the municipality and the street; the rest is the same everywhere. The postal code
// is a number, so 01310-100 loses its leading zero.
Address AddressIn(int cMun, const char* xMun, const char* xLgr) {
  return {xLgr, "1500", "Sala 2", "Centro", cMun, xMun, "SP", 1310100, kBrazilCountryCode, "BRASIL", "1133334444"};
}

TNFe NewInvoice(int model, TzdlCRT regime, double versao) {
  TNFe nfe;
  nfe.infNFe.SetVersao(versao);

  TIde& ide = nfe.Ide;
  const DateTime now = DateTime::Now();
  ide.cUF = 35;
  ide.cNF = 48151623;
  ide.natOp = "Venda de mercadoria";
  ide.modelo = model;
  ide.serie = 1;
  ide.nNF = 123;
  // Drops the fraction, so 10:15:30.250 becomes 10:15:30, because the document's times are written
  // in whole seconds.
  ide.dEmi = now - std::chrono::milliseconds(now.Parts().millisecond);
  ide.tpNF = TzdlTipoNFe::tnSaida;
  ide.cMunFG = kSaoPaulo;
  ide.tpImp = model == 65 ? TzdlTipoImpressao::tiNFCe : TzdlTipoImpressao::tiRetrato;
  ide.tpAmb = TzdlTipoAmbiente::taHomologacao;
  ide.indPres = TzdlPresencaComprador::pcPresencial;
  ide.verProc = "1.0";

  nfe.Emit.CNPJCPF = kSampleIssuerCnpj;
  nfe.Emit.xNome = "Mercado Exemplo Ltda";
  nfe.Emit.xFant = "Mercado Exemplo";
  nfe.Emit.EnderEmit = AddressIn(kSaoPaulo, "Sao Paulo", "Avenida Paulista");
  nfe.Emit.IE = kRegistrationInSP;
  nfe.Emit.CRT = regime;

  nfe.Transp.modFrete = TzdlModalidadeFrete::mfSemFrete;
  // One blank payment, whose amount SumTotals fills in later. A model 55 invoice before 4.00 gets
  // none, and SumTotals then leaves payments alone.
  if (model == 65 || versao >= 4.00) nfe.pag.New();
  return nfe;
}

// Adds the identified recipient, which the consumer receipt does without.
TNFe NewNFe(TzdlCRT regime, double versao) {
  TNFe nfe = NewInvoice(55, regime, versao);
  nfe.Dest.CNPJCPF = kSampleRecipientCnpj;
  nfe.Dest.xNome = "Cliente Exemplo S.A.";
  nfe.Dest.EnderDest = AddressIn(kCampinas, "Campinas", "Rua das Flores");
  nfe.Dest.IE = kRegistrationInSP;
  return nfe;
}

// The groups of the full invoice

void FillReferences(TNFe& nfe) {
  // One reference of each kind, each in an entry of its own, since an entry stands for a single
  // earlier document.
  TNFrefCollection& references = nfe.Ide.NFref;
  references.New().refNFe = KeyOfEarlierDocument(nfe, 55);
  references.New().RefNF = {35, "2401", kSampleIssuerCnpj, 1, 2, 345};
  references.New().RefNFP = {35, "2402", kSampleCpf, kRegistrationInSP, "04", 3, 678};
  references.New().refCTe = KeyOfEarlierDocument(nfe, 57);
  references.New().RefECF = {TzdlECFModRef::ECFModRef2D, "012", "003456"};
}

Place NewPlace(const TNFe& nfe, const char* document, const char* xLgr) {
  Place place{AddressIn(kCampinas, "Campinas", xLgr), document, "Deposito Central", "deposito@example.com",
              kRegistrationInSP};
  if (nfe.infNFe.Versao() >= 4.00) return place;
  // Before 4.00 a place has just its document, street, number, complement, district, municipality
  // and state. The other values are blanked, so that an invoice read back from its XML can match
  // this one.
  return {{place.xLgr, place.nro, place.xCpl, place.xBairro, place.cMun, place.xMun, place.UF, 0, 0, "", ""},
          document,
          "",
          "",
          ""};
}

void FillParties(TNFe& nfe) {
  const DateTime today = nfe.Ide.dEmi.Date();
  nfe.Emit.IEST = kRegistrationInSP;
  nfe.Emit.IM = "12345678";
  nfe.Emit.CNAE = "4711302";
  nfe.Avulsa = {kSampleIssuerCnpj, "Secretaria da Fazenda", "4321", "Maria Fiscal", "1132433400", "SP", "DAR-1", today,
                12.34_cur,         "Posto Fiscal 10",       today};
  nfe.Dest.ISUF = "100698107";
  nfe.Dest.IM = "87654321";
  nfe.Dest.Email = "compras@example.com";
  // One place is identified by a CNPJ and the other by a CPF, so both forms get written; the two
  // autXML entries below do the same.
  nfe.Retirada = NewPlace(nfe, kPartnerCnpj, "Rua da Retirada");
  nfe.Entrega = NewPlace(nfe, kSampleCpf, "Rua da Entrega");
  nfe.autXML.New().CNPJCPF = "00000000000191";
  nfe.autXML.New().CNPJCPF = "11144477735";
}

void FillForeignTrade(const TNFe& nfe, TProd& prod) {
  const std::string year = TwoDigitYear(nfe);
  // Nine characters: the year's two digits, six fixed digits and a check digit over those eight.
  // In 2024 the digit is computed over "24123456".
  const std::string drawback = year + "123456" + Modulo11Digit(year + "123456");
  prod.NVE.New().NVE = "AA0001";
  prod.NVE.New().NVE = "AB0002";
  prod.EXTIPI = "01";
  prod.nFCI = "B01F70AF-10BF-4B1F-848C-65FF57F616FE";

  TDICollectionItem& di = prod.DI.New();
  di.nDi = year + "1234567890";
  // Nine days before the issue, and clearance seven days before it, so the dates stay in a
  // plausible order whatever the current day is.
  di.dDi = nfe.Ide.dEmi.Date() - days(9);
  di.xLocDesemb = "Porto de Santos";
  di.UFDesemb = "SP";
  di.dDesemb = nfe.Ide.dEmi.Date() - days(7);
  di.vAFRMM = 25;
  di.tpIntermedio = TzdlTipoIntermedio::tiContaOrdem;
  di.CNPJ = kPartnerCnpj;
  di.UFTerceiro = "RJ";
  di.cExportador = "EXP-77";
  di.adi.New() = {1, 2, "FAB-9", 1.5_cur, drawback};

  prod.detExport.New() = {drawback, year + "1234567001", KeyOfEarlierDocument(nfe, 55), 2};
}

void AddItemWithEveryTax(TNFe& nfe) {
  TDetCollectionItem& item = AddSampleItem(nfe);
  TProd& prod = item.Prod;
  FillForeignTrade(nfe, prod);
  prod.CEST = "1709600";
  prod.indEscala = TzdlIndEscala::ieNaoRelevante;
  prod.CNPJFab = kPartnerCnpj;
  prod.cBenef = "SP010830";
  // Four different amounts, so that a mix-up of two of them changes the totals.
  prod.vFrete = 4;
  prod.vSeg = 3;
  prod.vDesc = 2;
  prod.vOutro = 1;
  prod.xPed = "PED-2024";
  prod.nItemPed = "000015";
  item.pDevol = 50;
  // Half of the item's IPI of 3.98, in line with the 50% returned.
  item.vIPIDevol = 1.99_cur;
  // The markup characters show whether the writer escapes text.
  item.infAdProd = "Lote promocional <A&B>";

  TImposto& imposto = item.Imposto;
  TICMS& icms = imposto.ICMS;
  icms.CST = TzdlCSTIcms::cst10;
  icms.modBCST = TzdlDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
  icms.pMVAST = 40.1234_cur;
  icms.pRedBCST = 10;
  icms.vBCST = 50;
  icms.pICMSST = 18;
  // 18% of the base of 50 is 9.00, less the item's own ICMS of 7.16.
  icms.vICMSST = 1.84_cur;
  // The FCP fields belong to layout 4.00. The amounts follow from 2%: 39.80 gives 0.80, and 50
  // gives 1.00, of which 0.20 is left after deducting that 0.80.
  if (nfe.infNFe.Versao() >= 4.00) {
    icms.vBCFCP = icms.vBC;
    icms.pFCP = icms.pFCPST = 2;
    icms.vFCP = 0.8_cur;
    icms.vBCFCPST = 50;
    icms.vFCPST = 0.2_cur;
  }
  imposto.IPI = {"CL001", kPartnerCnpj, "SELO-1", 2, "999", TzdlCstIpi::ipi50, prod.vProd, 0, 0, 10, 3.98_cur};
  imposto.II = {prod.vProd, 5, 7.96_cur, 0.15_cur};
  imposto.PISST = {prod.vProd, 0.65_cur, 0, 0, 0.26_cur};
  // Charged by quantity and not by value: 2 units at 0.50 make 1.00. PISST above is charged by
  // value, 0.65% of 39.80, so both ways are covered.
  imposto.COFINSST = {0, 0, 2, 0.5_cur, 1};
  // 2% of 39.80 is 0.80. The difference between the rates of 18 and 12 gives 6%, or 2.39, and with
  // a share of 100% all of it goes to the destination state and nothing to the sender's.
  imposto.ICMSUFDest = {prod.vProd, prod.vProd, 2, 18, 12, 100, 0.8_cur, 2.39_cur, 0};
}

void AddVehicle(TNFe& nfe) {
  // Designated initialisers must keep the order in which the struct declares its fields.
  AddSampleItem(nfe).Prod.veicProd = {.tpOP = TzdlTipoOperacao::toVendaDireta,
                                      .chassi = "9BWZZZ377VT004251",
                                      .cCor = "0001",
                                      .xCor = "Branco",
                                      .pot = "116",
                                      .Cilin = "1598",
                                      .pesoL = "1050",
                                      .pesoB = "1500",
                                      .nSerie = "4251",
                                      .tpComb = "16",
                                      .nMotor = "CFZ123456",
                                      .CMT = "0001.5000",
                                      .dist = "2467",
                                      .anoMod = 2025,
                                      .anoFab = 2024,
                                      .tpPint = "S",
                                      .tpVeic = 6,
                                      .espVeic = 1,
                                      .VIN = "N",
                                      .condVeic = TzdlCondicaoVeiculo::cvAcabado,
                                      .cMod = "115001",
                                      .cCorDENATRAN = "04",
                                      .lota = 5,
                                      .tpRest = 9};
}

void AddMedicine(TNFe& nfe) {
  const DateTime made = nfe.Ide.dEmi.Date() - days(30);
  // Counted from manufacture, so the batch is still good for 690 days at issue.
  const DateTime expires = made + days(720);
  TProd& prod = AddSampleItem(nfe).Prod;
  // The same batch goes into the tracing group and the medicine group, and the two must agree on
  // number, quantity and dates.
  prod.rastro.New() = {"L-42", 2, made, expires, "123456"};
  prod.med.New() = {"ISENTO", "RDC 199/2006", "L-42", 2, made, expires, 25.9_cur};
}

void AddFuel(TNFe& nfe) {
  TProd& prod = AddSampleItem(nfe).Prod;
  // Only the taxed unit changes; the commercial unit stays "UN", so the two differ in this item.
  prod.uTrib = "KG";
  TComb& comb = prod.comb;
  comb.cProdANP = 210203001;
  comb.descANP = "GLP";
  comb.pMixGN = 12.5_cur;
  // The three shares of the gas add up to 100: 60 + 25.5 + 14.5.
  comb.pGLP = 60;
  comb.pGNn = 25.5_cur;
  comb.pGNi = 14.5_cur;
  comb.vPart = 4.2_cur;
  comb.CODIF = "123456789";
  comb.qTemp = 1.9876_cur;
  comb.UFcons = "SP";
  comb.CIDE = {2, 0.1_cur, 0.2_cur};
  // The pump's readings differ by 2, the quantity sold, just as the CIDE amount above is 2 times
  // 0.10.
  comb.encerrante = {3, 2, 1, 1000.125_cur, 1002.125_cur};
}

void AddExemptPaper(TNFe& nfe) {
  std::string number = "202401151030001234";
  // The second digit is computed over the first one too, so the order of these steps matters.
  // Eighteen digits become twenty.
  number += Modulo11Digit(number, 1, 18);
  number += Modulo11Digit(number, 1, 19);
  AddSampleItem(nfe).Prod.nRECOPI = number;
}

void AddService(TNFe& nfe) {
  TDetCollectionItem& item = AddSampleItem(nfe);
  item.Prod.xProd = "Instalacao";
  item.Prod.NCM = "00";
  item.Prod.CFOP = "5933";
  // A service bears ISSQN in place of ICMS, so the sample's ICMS is cleared. Its PIS and COFINS
  // stay and go into the service totals below.
  item.Imposto.ICMS = {};

  TISSQN& iss = item.Imposto.ISSQN;
  iss.vBC = item.Prod.vProd;
  iss.vAliq = 5;
  // 5% of 39.80 is 1.99.
  iss.vISSQN = Percent(iss.vBC, iss.vAliq);
  iss.cMunFG = iss.cMun = kSaoPaulo;
  // SumTotals takes an item for a service when this code is filled in. Layouts from 3.10 write it
  // with a dot.
  iss.cListServ = nfe.infNFe.Versao() >= 3.10 ? "14.01" : "1401";
  if (nfe.infNFe.Versao() < 3.00) iss.cSitTrib = TzdlISSQNcSitTrib::ISSQNcSitTribNORMAL;
  iss.vDeducao = 0.1_cur;
  iss.vOutro = 0.2_cur;
  iss.vDescIncond = 0.3_cur;
  iss.vDescCond = 0.4_cur;
  iss.vISSRet = 0.5_cur;
  iss.cServico = "07498";
  iss.cPais = kBrazilCountryCode;
  iss.nProcesso = "2024-77";
  iss.indIncentivo = TzdlindIncentivo::iiNao;
  // SumTotals does not touch this group, so it is filled here, from this one item. A second
  // service would replace these totals and not add to them.
  nfe.Total.ISSQNtot = {item.Prod.vProd,
                        iss.vBC,
                        iss.vISSQN,
                        item.Imposto.PIS.vPIS,
                        item.Imposto.COFINS.vCOFINS,
                        nfe.Ide.dEmi.Date(),
                        iss.vDeducao,
                        iss.vOutro,
                        iss.vDescIncond,
                        iss.vDescCond,
                        iss.vISSRet,
                        TzdlRegTribISSQN::RTISSEstimativa};
}

void FillTransport(TTransp& transp) {
  transp.modFrete = TzdlModalidadeFrete::mfContaEmitente;
  transp.Transporta = {kPartnerCnpj, "Transportes Exemplo", kRegistrationInSP, "Rodovia Anhanguera, km 10", "Jundiai",
                       "SP"};
  transp.retTransp = {100, 90, 12, 10.8_cur, "5352", kSaoPaulo};
  transp.veicTransp = {"ABC1234", "SP", "11111111"};
  transp.Reboque.New() = {"DEF5678", "MG", "22222222"};

  TVolCollectionItem& vol = transp.Vol.New();
  vol = {3, "Caixa", "Exemplo", "1/3", 10.5_cur, 11.25_cur, {}};
  // The seals come after the assignment above, which replaces the whole volume and would wipe
  // them.
  vol.Lacres.New().nLacre = "LACRE-1";
  vol.Lacres.New().nLacre = "LACRE-2";
}

void FillBilling(TNFe& nfe) {
  // Needs the totals, so SumTotals has to run first.
  const Currency total = nfe.Total.ICMSTot.vNF;
  nfe.Cobr.Fat = {"FAT-123", total + 5, 5, total};
  nfe.Cobr.Dup.New() = {"001", nfe.Ide.dEmi.Date() + days(30), 100};
  // The second instalment takes what the first leaves, so the two add up to the net amount of the
  // bill.
  nfe.Cobr.Dup.New() = {"002", nfe.Ide.dEmi.Date() + days(60), total - 100};
}

void FillClosingGroups(TNFe& nfe) {
  nfe.InfAdic.infAdFisco = "Regime especial 123";
  nfe.InfAdic.infCpl = "Entregar pela manha";
  nfe.InfAdic.obsCont.New() = {"Vendedor", "Joana"};
  nfe.InfAdic.obsFisco.New() = {"Selo", "998877"};
  nfe.InfAdic.procRef.New() = {"0001234-56", TzdlIndicadorProcesso::ipJusticaFederal};
  nfe.exporta = {"SP", "Santos", "SP", "Porto de Santos", "Recinto 5"};
  nfe.compra = {"2024NE000123", "PED-2024", "CT-9"};

  TCana& cana = nfe.cana;
  cana.safra = "2024/2025";
  cana.ref = "05/2024";
  cana.fordia.New() = {1, 1000.5_cur};
  cana.fordia.New() = {2, 234.25_cur};
  // The sum of the two daily deliveries, 1000.50 and 234.25. Added to the earlier 1,233,333.14 it
  // gives the overall 1,234,567.89.
  cana.qTotMes = 1234.75;
  cana.qTotAnt = 1233333.14;
  cana.qTotGer = 1234567.89;
  cana.deduc.New() = {"Taxa de associacao", 10};
  cana.vFor = 500;
  cana.vTotDed = 10;
  // The 500 of the supply less the 10 deducted.
  cana.vLiqFor = 490;

  nfe.infRespTec = {kPartnerCnpj, "Suporte Tecnico", "suporte@example.com", "1155556666", 0, ""};
}

}  // namespace

TNFe SampleNFCe(double versao) {
  TNFe nfe = NewInvoice(65, TzdlCRT::crtRegimeNormal, versao);
  nfe.Ide.indFinal = TzdlConsumidorFinal::cfConsumidorFinal;
  nfe.Dest.indIEDest = TzdlindIEDest::inNaoContribuinte;
  AddSampleItem(nfe);

  TDetCollectionItem& bread = AddSampleItem(nfe);
  bread.Prod.xProd = "Pao de forma";
  bread.Prod.NCM = "19059010";
  bread.Prod.cEAN = bread.Prod.cEANTrib = versao >= 4.00 ? "SEM GTIN" : "";
  bread.Prod.vUnCom = bread.Prod.vUnTrib = 5;
  bread.Prod.vProd = 10;
  // Clears the sample's taxes, so this exempt item adds its price to the totals but no tax. The
  // receipt comes to 39.80 + 10.00 = 49.80.
  bread.Imposto = {};
  bread.Imposto.ICMS.CST = TzdlCSTIcms::cst40;
  SumTotals(nfe);
  return nfe;
}

TNFe SampleNFe(TzdlCRT regime, double versao) {
  TNFe nfe = NewNFe(regime, versao);
  AddSampleItem(nfe);
  // The second item varies the tax situation: a credit under Simples Nacional, or a reduced base
  // under the normal regime.
  TICMS& icms = AddSampleItem(nfe).Imposto.ICMS;
  if (regime == TzdlCRT::crtSimplesNacional) {
    icms.CSOSN = TzdlCSOSNIcms::csosn101;
    icms.pCredSN = 2.5_cur;
    icms.vCredICMSSN = 1;
  } else {
    icms.CST = TzdlCSTIcms::cst20;
    icms.pRedBC = 50;
    // Half of 39.80 after the reduction of 50%. At the 18% set by AddSampleItem, the tax is 3.58.
    icms.vBC = 19.9_cur;
    icms.vICMS = Percent(icms.vBC, icms.pICMS);
  }
  SumTotals(nfe);
  return nfe;
}

TNFe SampleNFeWithItems(int count, double versao) {
  TNFe nfe = NewNFe(TzdlCRT::crtRegimeNormal, versao);
  for (int i = 0; i < count; ++i) AddSampleItem(nfe);
  SumTotals(nfe);
  return nfe;
}

TNFe SampleFullNFe(double versao) {
  TNFe nfe = NewNFe(TzdlCRT::crtRegimeNormal, versao);
  nfe.Ide.dSaiEnt = nfe.Ide.dEmi + days(1);
  // The time of day alone, on the zero date, as the day is kept in dSaiEnt.
  nfe.Ide.hSaiEnt = DateTime() + nfe.Ide.dEmi.TimeOfDay();
  nfe.Ide.tpEmis = TzdlTipoEmissao::teFSDA;
  // Contingency began an hour before the issue, as it has to come first.
  nfe.Ide.dhCont = nfe.Ide.dEmi - std::chrono::hours(1);
  nfe.Ide.xJust = "Sem comunicacao com a SEFAZ";
  FillReferences(nfe);
  FillParties(nfe);

  AddItemWithEveryTax(nfe);
  AddVehicle(nfe);
  AddMedicine(nfe);
  AddSampleItem(nfe).Prod.arma.New() = {TzdlTipoArma::taUsoRestrito, "SN-1", "CANO-1", "Pistola calibre 9 mm"};
  AddFuel(nfe);
  AddExemptPaper(nfe);
  AddService(nfe);

  if (versao >= 4.00) {
    // Overwrites the blank payment from NewInvoice with a card payment of 100. The second one
    // stays blank for SumTotals, which also takes the change into account, so all this precedes
    // that call.
    nfe.pag[0] = {TzdlFormaPagamento::fpCartaoCredito, 100,      TtpIntegra::tiPagIntegrado,     kPartnerCnpj,
                  TzdlBandeiraCartao::bcElo,           "AUT123", TzdlIndicadorPagamento::ipPrazo};
    nfe.pag.New();
    nfe.pag.vTroco = 2.5_cur;
  }
  SumTotals(nfe);
  // SumTotals assigns ICMSTot alone, so these retained taxes and the service totals of AddService
  // stand beside it undisturbed.
  nfe.Total.retTrib = {1, 2, 3, 40, 5, 60, 7};
  FillTransport(nfe.Transp);
  FillBilling(nfe);
  FillClosingGroups(nfe);
  return nfe;
}

TDetCollectionItem& AddSampleItem(TNFe& nfe) {
  TDetCollectionItem& item = nfe.Det.New();
  TProd& prod = item.Prod;
  // Counted after the item was added, so the first is number 1 with the code "P0001".
  prod.nItem = nfe.Det.Count();
  prod.cProd = fmt::format("P{:04}", prod.nItem);
  prod.cEAN = prod.cEANTrib = "7891234567895";
  prod.xProd = "Cafe torrado e moido 500 g";
  prod.NCM = "09012100";
  prod.CFOP = "5102";
  prod.uCom = prod.uTrib = "UN";
  prod.qCom = prod.qTrib = 2;
  prod.vUnCom = prod.vUnTrib = 19.9;
  prod.vProd = 39.8_cur;

  TImposto& imposto = item.Imposto;
  // Equals 21.65% of 39.80 (18 + 0.65 + 3) rounded once. The three taxes rounded one by one give
  // 7.16, 0.26 and 1.19, a cent less.
  imposto.vTotTrib = 8.62_cur;
  // Under Simples Nacional the item keeps its codes but no bases, rates or amounts, so it adds
  // none of these taxes to the totals.
  if (nfe.Emit.CRT == TzdlCRT::crtSimplesNacional) {
    imposto.ICMS.CSOSN = TzdlCSOSNIcms::csosn102;
    imposto.PIS.CST = TzdlCstPis::pis99;
    imposto.COFINS.CST = TzdlCstCofins::cof99;
    return item;
  }
  imposto.ICMS.modBC = TzdlDeterminacaoBaseIcms::dbiValorOperacao;
  imposto.ICMS.vBC = imposto.PIS.vBC = imposto.COFINS.vBC = prod.vProd;
  imposto.ICMS.pICMS = 18;
  imposto.ICMS.vICMS = Percent(prod.vProd, imposto.ICMS.pICMS);
  imposto.PIS.pPIS = 0.65_cur;
  imposto.PIS.vPIS = Percent(prod.vProd, imposto.PIS.pPIS);
  imposto.COFINS.pCOFINS = 3;
  imposto.COFINS.vCOFINS = Percent(prod.vProd, imposto.COFINS.pCOFINS);
  return item;
}

void SumTotals(TNFe& nfe) {
  TICMSTot sum;
  // Services are kept apart because the product total covers goods only, while the invoice total
  // includes both.
  Currency services;
  for (const TDetCollectionItem& item : nfe.Det) {
    const TProd& prod = item.Prod;
    const TImposto& imposto = item.Imposto;
    (imposto.ISSQN.cListServ.empty() ? sum.vProd : services) += prod.vProd;
    sum.vFrete += prod.vFrete;
    sum.vSeg += prod.vSeg;
    sum.vDesc += prod.vDesc;
    sum.vOutro += prod.vOutro;
    sum.vBC += imposto.ICMS.vBC;
    sum.vICMS += imposto.ICMS.vICMS;
    sum.vICMSDeson += imposto.ICMS.vICMSDeson;
    sum.vFCP += imposto.ICMS.vFCP;
    sum.vBCST += imposto.ICMS.vBCST;
    sum.vST += imposto.ICMS.vICMSST;
    sum.vFCPST += imposto.ICMS.vFCPST;
    sum.vFCPSTRet += imposto.ICMS.vFCPSTRet;
    sum.vFCPUFDest += imposto.ICMSUFDest.vFCPUFDest;
    sum.vICMSUFDest += imposto.ICMSUFDest.vICMSUFDest;
    sum.vICMSUFRemet += imposto.ICMSUFDest.vICMSUFRemet;
    sum.vII += imposto.II.vII;
    sum.vIPI += imposto.IPI.vIPI;
    sum.vIPIDevol += item.vIPIDevol;
    sum.vPIS += imposto.PIS.vPIS;
    sum.vCOFINS += imposto.COFINS.vCOFINS;
    sum.vTotTrib += imposto.vTotTrib;
  }
  // Adds what is charged on top of the price. ICMS, PIS and COFINS are left out, being part of the
  // price already; discounts and relieved ICMS are deducted.
  sum.vNF = sum.vProd + services + sum.vST + sum.vFCPST + sum.vFrete + sum.vSeg + sum.vOutro + sum.vII + sum.vIPI +
            sum.vIPIDevol - sum.vDesc - sum.vICMSDeson;
  nfe.Total.ICMSTot = sum;

  if (nfe.pag.empty()) return;
  // The payments together must cover the invoice plus the change handed back. With a total of 300,
  // change of 2.50 and a first payment of 100, the last becomes 202.50. The last one's old amount
  // is not read, so summing again after a change to the items works.
  Currency due = sum.vNF + nfe.pag.vTroco;
  for (int i = 0; i < nfe.pag.Count() - 1; ++i) due -= nfe.pag[i].vPag;
  nfe.pag.Last().vPag = due;
}

std::string WriteInvoice(TNFe& nfe) {
  TNFeW writer(nfe);
  // A failed expectation marks the test and shows the writer's alerts, but the XML is still
  // returned.
  EXPECT_TRUE(writer.GerarXml()) << JoinLines(writer.Gerador.ListaDeAlertas);
  return writer.Gerador.ArquivoFormatoXML;
}

void AddDummySignature(TNFe& nfe) {
  // Fixed texts with no relation to the invoice: enough for a schema that requires a signature,
  // but not for verifying one.
  nfe.signature.DigestValue = "2jmj7l5rSw0yVb/vlWAYkK/YBwk=";
  nfe.signature.SignatureValue = "c2lnbmF0dXJl";
  nfe.signature.X509Certificate = "Y2VydGlmaWNhdGU=";
}

// Takes a copy, so the caller's invoice does not receive the dummy signature. Two fixed decimals
// turn version 4 into "nfe_v4.00.xsd".
testing::AssertionResult ConformsToLayout(TNFe nfe) {
  AddDummySignature(nfe);
  return ValidatesAgainst(WriteInvoice(nfe), "nfe_v" + FormatFixed(nfe.infNFe.Versao(), 2) + ".xsd");
}

}  // namespace orsel::test
