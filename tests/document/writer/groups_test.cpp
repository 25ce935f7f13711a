/*
 * Checks group by group which elements the writer produces, in which order and form, for a given
 * version, model and set of options. A test changes the fixture's invoice and compares the outline
 * of one tag, where "name=value" is a filled element, "name/" an empty one and a bare name the
 * start of a nested group. Changes add up within a test, so the order of its steps matters. The
 * writer can also change the invoice, and what it changes carries over into the next outline.
 */
#include "tests/document/writer/written.h"

namespace orsel::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

class Groups : public testing::Test {
 protected:
  // Writes the whole invoice again on each call, so changes made to nfe or options since the last
  // call take effect.
  std::string Outline(const std::string& tag) { return Written(nfe, options)[tag]; }

  FakeClock clock{DateTime::FromParts(2024, 5, 15, 10, 30)};
  TNFe nfe = SampleNFeWithItems(1);
  // Refers into nfe and so must be declared after it, as members are initialised in the order of
  // declaration.
  TProd& prod = nfe.Det[0].Prod;
  TNFeW::TGeradorOpcoes options;
};

TEST_F(Groups, Issuer) {
  // Separators are dropped from the registration and the phone number, and the street number "5"
  // is padded to "005". The country comes out as 1058 BRASIL although 2496 is set.
  nfe.Emit.IE = "110.042.490.114";
  nfe.Emit.CNAE = "4711302";
  nfe.Emit.EnderEmit.nro = "5";
  nfe.Emit.EnderEmit.cPais = 2496;
  nfe.Emit.EnderEmit.fone = "(11) 3333-4444";
  EXPECT_EQ(
      Outline("emit"),
      "CNPJ=11222333000181 xNome=Mercado Exemplo Ltda xFant=Mercado Exemplo enderEmit xLgr=Avenida Paulista nro=005 "
      "xCpl=Sala 2 xBairro=Centro cMun=3550308 xMun=Sao Paulo UF=SP CEP=01310100 cPais=1058 xPais=BRASIL "
      "fone=1133334444 IE=110042490114 CRT=3");
  nfe.Emit.IE = "ISENTO";
  // CNAE was set from the start but appears just now, since it is written together with IM. The
  // word ISENTO passes through where a number would be reduced to its digits.
  nfe.Emit.IM = "77";
  EXPECT_THAT(Outline("emit"), EndsWith("IE=ISENTO IM=77 CNAE=4711302 CRT=3"));
}

TEST_F(Groups, Recipient) {
  EXPECT_THAT(
      Outline("dest"),
      StartsWith("CNPJ=99999999000191 xNome=NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL enderDest"));
  // Outside production the recipient's name gives way to the homologation notice, so the real name
  // shows from here on.
  nfe.Ide.tpAmb = TzdlTipoAmbiente::taProducao;
  // A country of 0 is treated as domestic: the CNPJ and the municipality stay. With 1600 the same
  // address becomes 9999999 EXTERIOR, EX, and an empty idEstrangeiro takes the place of the CNPJ.
  nfe.Dest.EnderDest.cPais = 0;
  EXPECT_THAT(Outline("dest"), StartsWith("CNPJ=99999999000191 xNome=Cliente Exemplo S.A. "));
  EXPECT_THAT(Outline("dest"), HasSubstr("cMun=3509502 xMun=Campinas UF=SP"));
  nfe.Dest.EnderDest.cPais = 1600;
  EXPECT_THAT(Outline("dest"), StartsWith("idEstrangeiro/ xNome"));
  EXPECT_THAT(Outline("dest"), HasSubstr("cMun=9999999 xMun=EXTERIOR UF=EX"));

  nfe.Dest.indIEDest = TzdlindIEDest::inIsento;
  EXPECT_THAT(Outline("dest"), EndsWith("indIEDest=2"));
  // 3.00 writes no indIEDest but does write the IE. The writer also stores inContribuinte over the
  // inIsento set above, so the caller's invoice is changed.
  nfe.infNFe.SetVersao(3.00);
  EXPECT_THAT(Outline("dest"), EndsWith("fone=1133334444 IE=110042490114"));
  EXPECT_EQ(nfe.Dest.indIEDest, TzdlindIEDest::inContribuinte);
  // The country is still 1600, yet 2.00 opens with the CNPJ and not with idEstrangeiro. Here an
  // empty IE is written as an empty element instead of being left out.
  nfe.Dest.IE = "";
  nfe.infNFe.SetVersao(2.00);
  EXPECT_THAT(Outline("dest"), testing::AllOf(StartsWith("CNPJ="), EndsWith(" IE/")));
}

TEST_F(Groups, AConsumerMayStayAnonymous) {
  TNFe nfce = SampleNFCe();
  nfce.Ide.tpAmb = TzdlTipoAmbiente::taProducao;
  // A blank counts as no registration, so nothing is left to say about the recipient and the group
  // disappears.
  nfce.Dest.IE = " ";
  EXPECT_FALSE(Written(nfce).Has("dest"));
  nfce.Dest.EnderDest.UF = "EX";
  EXPECT_EQ(Written(nfce)["dest"], "indIEDest=9");
  nfce.Dest.CNPJCPF = kSampleCpf;
  EXPECT_EQ(Written(nfce)["dest"], "CPF=52998224725 indIEDest=9");
}

TEST_F(Groups, CompletesMunicipalitiesFromTheFilesWhenAsked) {
  const TempFolder folder;
  // The file name carries the state's code, 35, and each line a municipality's code and name, so a
  // lookup can go either way.
  folder.Write("MunIBGE-UF35.txt", "3509502 Campinas\r\n3550308 Sao Paulo\r\n");
  // The issuer lacks the name and the recipient the code. With the option on, 3550308 yields Sao
  // Paulo and Campinas yields 3509502; without it the recipient's 0 is written as it stands.
  nfe.Emit.EnderEmit.xMun = "";
  nfe.Dest.EnderDest.cMun = 0;
  nfe.Entrega = nfe.Retirada = {nfe.Dest.EnderDest, kSampleCpf, "", "", "ISENTO"};
  nfe.Retirada.cPais = 1600;
  EXPECT_THAT(Outline("enderDest"), HasSubstr("cMun=0 "));

  options.NormatizarMunicipios = true;
  options.PathArquivoMunicipios = folder.Path();
  const Written written(nfe, options);
  EXPECT_THAT(written["enderEmit"], HasSubstr("cMun=3550308 xMun=Sao Paulo"));
  EXPECT_THAT(written["enderDest"], HasSubstr("cMun=3509502 xMun=Campinas"));
  EXPECT_THAT(written["retirada"], testing::ContainsRegex("cMun=3509502 xMun=Campinas UF=SP .*cPais=1600 .*IE=ISENTO"));
  EXPECT_THAT(written.alerts, ElementsAre("G07/cMun: Conteúdo inválido"));
}

TEST_F(Groups, Product) {
  // The dots in CEST and CFOP are dropped: "5.102" becomes 5102.
  prod.CEST = "12.345.67";
  prod.CNPJFab = kSampleIssuerCnpj;
  prod.cBenef = "SP010830";
  prod.CFOP = "5.102";
  // The taxable unit differs from the commercial one, 1 at 39.80 against 2 at 19.90, so a mix-up
  // of the two shows.
  prod.qTrib = 1;
  prod.vUnTrib = 39.8;
  prod.vFrete = 1;
  prod.vSeg = 2;
  prod.vDesc = 3;
  prod.vOutro = 4;
  prod.rastro.New();
  EXPECT_THAT(Outline("prod"),
              StartsWith("cProd=P0001 cEAN=7891234567895 xProd=Cafe torrado e moido 500 g NCM=09012100 CEST=1234567 "
                         "CNPJFab=11222333000181 cBenef=SP010830 CFOP=5102 uCom=UN qCom=2.0000 vUnCom=19.9000000000 "
                         "vProd=39.80 cEANTrib=7891234567895 uTrib=UN qTrib=1.0000 vUnTrib=39.8000000000 vFrete=1.00 "
                         "vSeg=2.00 vDesc=3.00 vOutro=4.00 indTot=1 rastro"));
  // In 3.10 CNPJFab, cBenef and rastro are left out although the product still holds them.
  nfe.infNFe.SetVersao(3.10);
  EXPECT_THAT(Outline("prod"), testing::AllOf(HasSubstr("CEST=1234567 CFOP"), EndsWith("indTot=1")));
  nfe.infNFe.SetVersao(4.00);
  // CNPJFab is written along with CEST and goes when CEST is empty, while cBenef stands on its
  // own.
  prod.CEST = "";
  EXPECT_THAT(Outline("prod"), HasSubstr("NCM=09012100 cBenef=SP010830 CFOP"));
}

// A discount spread over the items can leave one of them less than half a cent, and the schema refuses its "0.00".
TEST_F(Groups, AnOptionalAmountThatRoundsToNothingIsLeftOut) {
  // Half a cent rounds up to 0.01 and is written; 0.0049 rounds to 0.00 and is left out. The
  // decision thus depends on the rounded amount, not on whether the field is zero.
  prod.vFrete = 0.005_cur;
  prod.vDesc = 0.0049_cur;
  EXPECT_THAT(Outline("prod"), EndsWith("vFrete=0.01 indTot=1"));
  SKIP_WITHOUT_AUTHORITY_SCHEMAS();
  EXPECT_TRUE(ConformsToLayout(nfe));
}

TEST_F(Groups, OnlyTheFirstItemOfAnNFCeAnnouncesHomologation) {
  // The tags are part of the text counted, so the notice in another element, such as the
  // recipient's name, does not count.
  constexpr char kNotice[] = "<xProd>NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xProd>";
  TNFe nfce = SampleNFCe();
  EXPECT_EQ(CountOccurrences(WriteInvoice(nfce), kNotice), 1);
  EXPECT_EQ(CountOccurrences(WriteInvoice(nfe), kNotice), 0);
  nfce.Ide.tpAmb = TzdlTipoAmbiente::taProducao;
  EXPECT_EQ(CountOccurrences(WriteInvoice(nfce), kNotice), 0);
}

TEST_F(Groups, ImportAndExport) {
  TDICollectionItem& di = prod.DI.New();
  prod.detExport.New();
  // With transport code 1 vAFRMM is written even at zero; with 4, by air, it is left out.
  EXPECT_THAT(Outline("prod"), testing::AllOf(HasSubstr("tpViaTransp=1 vAFRMM=0.00 "), EndsWith("detExport")));
  di.tpViaTransp = TzdlTipoViaTransp::tvAerea;
  EXPECT_THAT(Outline("DI"), HasSubstr("tpViaTransp=4 tpIntermedio=1"));

  // These two fields alone produce no exporta group in 4.00, but they do in 2.00, where the DI
  // also loses its transport elements.
  nfe.exporta.UFembarq = "SP";
  nfe.exporta.xLocEmbarq = "Santos";
  EXPECT_FALSE(Written(nfe).Has("exporta"));
  nfe.infNFe.SetVersao(2.00);
  EXPECT_EQ(Outline("exporta"), "UFEmbarq=SP xLocEmbarq=Santos");
  EXPECT_EQ(Outline("DI"), "nDI/ dDI/ xLocDesemb/ UFDesemb/ dDesemb/ cExportador/");
}

TEST_F(Groups, Fuel) {
  TComb& comb = prod.comb;
  comb.descANP = "GLP";
  comb.pGLP = 100;
  comb.UFcons = "SP";
  // Without a product code the whole group is left out, whatever else is filled.
  EXPECT_FALSE(Written(nfe).Has("comb"));
  comb.cProdANP = 210203001;
  EXPECT_EQ(Outline("comb"), "cProdANP=210203001 descANP=GLP pGLP=100.00 pGNn=0.0000 pGNi=0.0000 UFCons=SP");
  // The percentages go with product code 210203001, where even zero ones are written. Another code
  // drops them although pGLP is still 100.
  comb.cProdANP = 320102001;
  // A nozzle number is enough for encerrante, whose other numbers are then written as zeros.
  comb.encerrante.nBico = 3;
  comb.ICMSInter.vICMSSTDest = 1;
  EXPECT_EQ(Outline("comb"),
            "cProdANP=320102001 descANP=GLP UFCons=SP encerrante nBico=3 nTanque=0 vEncIni=0.000 vEncFin=0.000");

  nfe.infNFe.SetVersao(1.10);
  // In 1.10 ICMSInter is written for the amount set earlier, which 4.00 passed over, and ICMSCons
  // for its state.
  comb.ICMSCons.UFcons = "RJ";
  EXPECT_EQ(
      Outline("comb"),
      "cProdANP=320102001 ICMSComb vBCICMS=0.00 vICMS=0.00 vBCICMSST=0.00 vICMSST=0.00 ICMSInter vBCICMSSTDest=0.00 "
      "vICMSSTDest=1.00 ICMSCons vBCICMSSTCons=0.00 vICMSSTCons=0.00 UFCons=RJ");
}

TEST_F(Groups, Totals) {
  // The fields get 1 to 23 in order of declaration, so two swapped elements would show by their
  // numbers. Cutting ".00" keeps the expected text short.
  nfe.Total.ICMSTot = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
  EXPECT_EQ(
      ReplaceAll(Outline("total"), ".00", ""),
      "ICMSTot vBC=1 vICMS=2 vICMSDeson=3 vFCPUFDest=4 vICMSUFDest=5 vICMSUFRemet=6 vFCP=7 vBCST=8 vST=9 vFCPST=10 "
      "vFCPSTRet=11 vProd=12 vFrete=13 vSeg=14 vDesc=15 vII=16 vIPI=17 vIPIDevol=18 vPIS=19 vCOFINS=20 vOutro=21 "
      "vNF=22 vTotTrib=23");
  nfe.Total.ISSQNtot.vServ = 1;
  nfe.Total.ISSQNtot.cRegTrib = TzdlRegTribISSQN::RTISSNenhum;
  EXPECT_EQ(Outline("ISSQNtot"), "vServ=1.00 dCompet/");
  // 3.00 knows neither the relief and fund totals nor vIPIDevol, and it leaves out an empty
  // dCompet, which 4.00 writes as an empty element.
  nfe.infNFe.SetVersao(3.00);
  EXPECT_EQ(ReplaceAll(Outline("total"), ".00", ""),
            "ICMSTot vBC=1 vICMS=2 vBCST=8 vST=9 vProd=12 vFrete=13 vSeg=14 vDesc=15 vII=16 vIPI=17 vPIS=19 vCOFINS=20 "
            "vOutro=21 vNF=22 vTotTrib=23 ISSQNtot vServ=1");
}

TEST_F(Groups, Transport) {
  nfe.Transp.Transporta.IE = "12.345.678-9";
  nfe.Transp.vagao = "V1";
  nfe.Transp.balsa = "B1";
  nfe.Transp.Vol.New();
  EXPECT_EQ(Outline("transp"), "modFrete=9 transporta IE=123456789 vagao=V1 balsa=B1 vol qVol=0");
  // The leading blank is trimmed and the word kept, although a number in the same field is reduced
  // to its digits.
  nfe.Transp.Transporta.IE = " ISENTO";
  EXPECT_EQ(Outline("transporta"), "IE=ISENTO");
}

TEST_F(Groups, BillingIsStricterFrom400) {
  nfe.Cobr.Fat.nFat = "7";
  nfe.Cobr.Dup.New().vDup = 5;
  // In 4.00 the bill's amounts are written even at zero, and the instalment's missing number and
  // date as empty elements. The option governs just the bill's amounts.
  EXPECT_EQ(Outline("cobr"), "fat nFat=7 vOrig=0.00 vDesc=0.00 vLiq=0.00 dup nDup/ dVenc/ vDup=5.00");
  options.CamposFatObrigatorios = false;
  EXPECT_EQ(Outline("fat"), "nFat=7");
  options.CamposFatObrigatorios = true;
  // In 3.10 zero amounts and empty fields are left out even with the option on.
  nfe.infNFe.SetVersao(3.10);
  EXPECT_EQ(Outline("cobr"), "fat nFat=7 dup vDup=5.00");
}

// The layout's nFat is optional but never empty, so a bill read without a number is written back without one.
TEST_F(Groups, ABillWithoutANumberIsWrittenBackWithoutOne) {
  // The option for mandatory amounts is on by default, so the untouched vDesc still appears as
  // 0.00.
  nfe.Cobr.Fat.vOrig = 50;
  nfe.Cobr.Fat.vLiq = 50;
  const Written written(nfe, options);
  EXPECT_EQ(written["cobr"], "fat vOrig=50.00 vDesc=0.00 vLiq=50.00");
  EXPECT_THAT(written.alerts, testing::IsEmpty());
  SKIP_WITHOUT_AUTHORITY_SCHEMAS();
  EXPECT_TRUE(ConformsToLayout(nfe));
}

TEST_F(Groups, PaymentsFollowVersionAndModel) {
  // This payment comes after the sample's own. 4.00 gathers both as detPag in a single pag that
  // ends with the change; 3.00 writes a pag for each, without indPag or change, and just for model
  // 65.
  nfe.pag.New().indPag = TzdlIndicadorPagamento::ipPrazo;
  nfe.pag.vTroco = 1;
  EXPECT_EQ(Outline("pag"), "detPag tPag=01 vPag=39.80 detPag indPag=1 tPag=01 vPag=0.00 vTroco=1.00");
  nfe.infNFe.SetVersao(3.00);
  EXPECT_FALSE(Written(nfe).Has("pag"));
  nfe.Ide.modelo = 65;
  EXPECT_THAT(Written(nfe).xml, HasSubstr("</transp><pag><tPag>01</tPag><vPag>39.80</vPag></pag>"
                                          "<pag><tPag>01</tPag><vPag>0.00</vPag></pag></infNFe>"));
}

TEST_F(Groups, Card) {
  TpagCollectionItem& payment = nfe.pag[0];
  payment.tpIntegra = TtpIntegra::tiPagNaoIntegrado;
  // The payment is not yet by card, so the integration code alone produces nothing.
  EXPECT_FALSE(Written(nfe).Has("card"));
  payment.tPag = TzdlFormaPagamento::fpCartaoDebito;
  EXPECT_EQ(Outline("card"), "tpIntegra=2");
  // The card's brand, tBand, is written once there is an authorisation or a CNPJ to go with it.
  payment.cAut = "A1";
  EXPECT_EQ(Outline("card"), "tpIntegra=2 tBand=01 cAut=A1");
  // Without an integration code the authorisation is not enough to write the group, but the CNPJ
  // set next is, and tpIntegra then appears empty.
  payment.tpIntegra = TtpIntegra::tiNaoInformado;
  EXPECT_FALSE(Written(nfe).Has("card"));
  payment.CNPJ = kSampleRecipientCnpj;
  EXPECT_EQ(Outline("card"), "tpIntegra/ CNPJ=99999999000191 tBand=01 cAut=A1");

  // In 3.10 the kind of integration is optional, and an empty one is not allowed.
  TNFe nfce = SampleNFCe(3.10);
  nfce.pag[0] = payment;
  EXPECT_EQ(Written(nfce)["card"], "CNPJ=99999999000191 tBand=01 cAut=A1");
}

}  // namespace
}  // namespace orsel::test
