/*
 * Builds invoices through the library's exported functions and checks the XML they produce. The
 * library holds one current invoice; each export writes into it, and Xml() gives it back as text.
 * A test therefore starts with Initialise or BuildInvoice, which replace what the previous steps
 * left, and calls the exports in dependency order: an item before its taxes, a volume before its
 * seals. A refused call returns false, and LastError says why if there is a message.
 */
#include <cmath>

#include "foundation/xml_text.h"
#include "tests/api/host.h"

namespace orsel::test {
namespace {

using testing::HasSubstr;
using testing::Not;

using Building = HostTest;

// Goes in three times, as "NFe", as "nfe" and through NFRefNFe, so the expected references show
// which calls wrote it.
constexpr char kKey[] = "35240111222333000181550010000000071876543218";

// Every argument has a value of its own, so that two swapped ones show.
TEST_F(Building, EachArgumentReachesItsElement) {
  Initialise();
  // The code 1234567 is padded to the eight digits 01234567. Dates come in as day/month/year and
  // go out as year-month-day; the 08:00 without seconds becomes 08:00:00.
  ASSERT_TRUE(EXPORT(Identificador)(35, 1234567, 1, 55, 7, 89, 0, 2, 3, 5, -1, 2, 4, 1, 5, -1, "Devolucao",
                                    "31/01/2024 14:05:09", "01/02/2024 08:00", "3550308", -1, "v9",
                                    "31/01/2024 13:00:00", "Sem acesso ao autorizador"));
  // The type is compared with its case: "NFe" writes a refNFe, while "nfe" still returns true but
  // leaves an empty NFref. The four references must come out in the order of these calls, as one
  // expected text spans them.
  ASSERT_TRUE(EXPORT(DocumentoReferenciado)("NFe", kKey) && EXPORT(DocumentoReferenciado)("nfe", kKey) &&
              EXPORT(NFRefProd)("2401", "52998224725", "ISENTO", "04", 31, 2, 3) && EXPORT(NFRefNFe)(kKey));
  // The postcode has lost its leading zero and regains it: 1310100 becomes 01310100. The regime
  // "03" is read as a number and written as 3. "x" and "y" do not appear between IEST and CRT,
  // where the expected text runs straight on.
  ASSERT_TRUE(EXPORT(Emitente)("11222333000181", "Nome", "Fantasia", "Rua", "101", "Sala", "Bairro", "3550308",
                               "Cidade", "SP", "1310100", "1058", "Brasil", "1133334444", "110042490114", "123456", "x",
                               "y", "03"));
  // The city code, postcode and country code are integers at the end of the list, yet they land
  // inside the address: 20040020 is written between UF and cPais.
  ASSERT_TRUE(EXPORT(Destinatario)("11444777000161", "", "Cliente", "Rua2", "102", "Sala2", "Bairro2", "Cidade2", "RJ",
                                   "Brasil", "2133334444", "1", "99999993", "100698107", "4321", "a@example.com",
                                   3304557, 20040020, 1058));
  // The kind of document number picks the element: these 14 digits give a CNPJ, and the 11 digits
  // of the delivery place below give a CPF.
  ASSERT_TRUE(EXPORT(LocalRetirada)("11222333000181", "Rua3", "103", "Sala3", "Bairro3", 3509502, "Cidade3", "SP"));
  ASSERT_TRUE(EXPORT(LocalEntrega)("52998224725", "Rua4", "104", "Sala4", "Bairro4", 3303302, "Cidade4", "RJ"));
  // Decimals depend on the element. The quantity 1.00005 is cut to four places as 1.0000, the unit
  // price 2.123456789 is filled to ten as 2.1234567890, and amounts have two. The temperature is a
  // text with a decimal comma, "10,5", and becomes 10.5000. The product code 820101012 brings in
  // the comb group that holds the last texts.
  ASSERT_TRUE(EXPORT(Produto)("P1", "7891000315507", "Diesel", "27101921", -1, "01", "CX", "SEM GTIN", "LT", -1, -1, -1,
                              -1, -1, -1, 6102, 0, 1, 1.00005, 2.123456789, 3, 4, 5, 6, 7, 8, 9, "820101012", "RJ",
                              "77", "10,5", "0600500", "Oleo"));
  // "070" is reduced to 70 and selects the group ICMS70. The 20 and 21 stand where the Simples
  // credit goes in the next test, and no expected text looks for them here. The final 22 is
  // written ahead of the ICMS group as vTotTrib.
  ASSERT_TRUE(EXPORT(ICMS)("2", "070", -1, 1, 1, -1, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, -1, -1, -1, -1, -1, -1, -1,
                           -1, -1, -1, 20, 21, -1, -1, -1, -1, -1, -1, -1, -1, 22));
  // The group is written because this invoice goes from SP to RJ. Abroad or within one state the
  // same call succeeds and writes nothing, as later tests show.
  ASSERT_TRUE(EXPORT(ICMSUFDest)(23, 2, 24, 12, 100, 25, 26, 27));
  // The four calls cover both ways of charging. PIS and COFINSST give a base and a percentage (28
  // at 29, 37 at 38); PISST and COFINS give a quantity and a rate per unit (32 at 33, 35 at 36).
  // In the quantity form the tax itself comes first among the arguments but last in the XML: 31 is
  // vPIS and 34 is vCOFINS.
  ASSERT_TRUE(EXPORT(PIS)(1, "01", 28, 29, 30, 0, 0) && EXPORT(PISST)(1, 0, 0, 31, 32, 33) &&
              EXPORT(COFINS)(1, "03", 0, 0, 34, 35, 36, 0) && EXPORT(COFINSST)(1, 37, 38, 39, 0, 0));
  // Argument order and element order differ here: the last three values, 56 to 58, are written
  // near the front, between vICMSDeson and vFCP.
  ASSERT_TRUE(EXPORT(TotalICMS)(41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, -1, -1, 56, 57, 58));
  // The && chain runs left to right and stops at the first failure. Lacre must follow Volumes,
  // because its 0 is the index of the volume that receives the seal. RetTransp takes the city
  // before the CFOP, but the XML has them the other way round.
  ASSERT_TRUE(EXPORT(Transp)("11444777000161", "Frete", "ISENTO", "Rua5", "Cidade5", "MG", 1) &&
              EXPORT(RetTransp)(61, 62, 63, 64, 3106200, "5352") && EXPORT(VeicTransp)("ABC1234", "SP", "R1") &&
              EXPORT(Reboque)("DEF5678", "RJ", "R2") && EXPORT(Volumes)(2, "Caixa", "Marca", "V1", 65, 66) &&
              EXPORT(Lacre)("L1", 0));
  // The leap day checks the date conversion, and the payment kind "2" is padded to 02. The
  // expected payments begin with one of kind 90 and value 0.00 that no Pagamento call made; the 71
  // follows it.
  ASSERT_TRUE(EXPORT(Fatura)("F1", 67, 68, 69) && EXPORT(Duplicata)("001", "29/02/2024", 70) &&
              EXPORT(Pagamento)("2", -1, -1, -1, 71) && EXPORT(InfoAdc)("Fisco", "Complemento") &&
              EXPORT(Exporta)("SP", "Santos", "Campinas"));

  const Bytes xml = Xml();
  // Each text is one unbroken run, so it fixes the order of its elements and rules out anything
  // between them. Runs stop after the seconds of a date and time, leaving whatever follows open.
  for (const char* expected : {
           "<cUF>35</cUF><cNF>01234567</cNF><natOp>Devolucao</natOp><mod>55</mod><serie>7</serie><nNF>89</nNF>"
           "<dhEmi>2024-01-31T14:05:09",
           "<dhSaiEnt>2024-02-01T08:00:00",
           "<tpNF>0</tpNF><idDest>2</idDest><cMunFG>3550308</cMunFG><tpImp>3</tpImp><tpEmis>5</tpEmis>",
           "<tpAmb>2</tpAmb><finNFe>4</finNFe><indFinal>1</indFinal><indPres>5</indPres><procEmi>0</procEmi>"
           "<verProc>v9</verProc><dhCont>2024-01-31T13:00:00",
           "<xJust>Sem acesso ao "
           "autorizador</xJust><NFref><refNFe>35240111222333000181550010000000071876543218</refNFe>"
           "</NFref><NFref></NFref><NFref><refNFP><cUF>31</cUF><AAMM>2401</AAMM><CPF>52998224725</CPF><IE>ISENTO</IE>"
           "<mod>04</mod><serie>2</serie><nNF>3</nNF></refNFP></NFref><NFref><refNFe>352401",
           "<CNPJ>11222333000181</CNPJ><xNome>Nome</xNome><xFant>Fantasia</xFant><enderEmit><xLgr>Rua</xLgr>"
           "<nro>101</nro><xCpl>Sala</xCpl><xBairro>Bairro</xBairro><cMun>3550308</cMun><xMun>Cidade</xMun><UF>SP</UF>"
           "<CEP>01310100</CEP><cPais>1058</cPais><xPais>Brasil</xPais><fone>1133334444</fone></enderEmit>"
           "<IE>110042490114</IE><IEST>123456</IEST><CRT>3</CRT>",
           "<enderDest><xLgr>Rua2</xLgr><nro>102</nro><xCpl>Sala2</xCpl><xBairro>Bairro2</xBairro><cMun>3304557</cMun>"
           "<xMun>Cidade2</xMun><UF>RJ</UF><CEP>20040020</CEP><cPais>1058</cPais><xPais>Brasil</xPais>"
           "<fone>2133334444</fone></enderDest><indIEDest>1</indIEDest><IE>99999993</IE><ISUF>100698107</ISUF>"
           "<IM>4321</IM><email>a@example.com</email>",
           "<retirada><CNPJ>11222333000181</CNPJ><xLgr>Rua3</xLgr><nro>103</nro><xCpl>Sala3</xCpl>"
           "<xBairro>Bairro3</xBairro><cMun>3509502</cMun><xMun>Cidade3</xMun><UF>SP</UF>",
           "<entrega><CPF>52998224725</CPF><xLgr>Rua4</xLgr><nro>104</nro><xCpl>Sala4</xCpl><xBairro>Bairro4</xBairro>"
           "<cMun>3303302</cMun><xMun>Cidade4</xMun><UF>RJ</UF>",
           "<cProd>P1</cProd><cEAN>7891000315507</cEAN><xProd>Diesel</xProd><NCM>27101921</NCM><CEST>0600500</CEST>"
           "<EXTIPI>01</EXTIPI><CFOP>6102</CFOP><uCom>CX</uCom><qCom>1.0000</qCom><vUnCom>2.1234567890</vUnCom>"
           "<vProd>3.00</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>LT</uTrib><qTrib>4.0000</qTrib>"
           "<vUnTrib>5.0000000000</vUnTrib><vFrete>6.00</vFrete><vSeg>7.00</vSeg><vDesc>8.00</vDesc>"
           "<vOutro>9.00</vOutro><indTot>0</indTot><comb><cProdANP>820101012</cProdANP><descANP>Oleo</descANP>",
           "<CODIF>77</CODIF><qTemp>10.5000</qTemp><UFCons>RJ</UFCons>",
           "<vTotTrib>22.00</vTotTrib><ICMS><ICMS70><orig>2</orig><CST>70</CST><modBC>1</modBC><pRedBC>11.00",
           "<vBC>12.00</vBC><pICMS>13.0000</pICMS><vICMS>14.00</vICMS><modBCST>1</modBCST><pMVAST>15.0000</pMVAST>"
           "<pRedBCST>16.0000</pRedBCST><vBCST>17.00</vBCST><pICMSST>18.0000</pICMSST><vICMSST>19.00</vICMSST>",
           "<CST>01</CST><vBC>28.00</vBC><pPIS>29.0000</pPIS><vPIS>30.00</vPIS>",
           "<PISST><qBCProd>32.0000</qBCProd><vAliqProd>33.0000</vAliqProd><vPIS>31.00</vPIS>",
           "<CST>03</CST><qBCProd>35.0000</qBCProd><vAliqProd>36.0000</vAliqProd><vCOFINS>34.00</vCOFINS>",
           "<COFINSST><vBC>37.00</vBC><pCOFINS>38.0000</pCOFINS><vCOFINS>39.00</vCOFINS>",
           "<vBCUFDest>23.00</vBCUFDest>",
           "<pFCPUFDest>2.0000</pFCPUFDest><pICMSUFDest>24.0000</pICMSUFDest><pICMSInter>12.00</pICMSInter>"
           "<pICMSInterPart>100.0000</pICMSInterPart><vFCPUFDest>25.00</vFCPUFDest><vICMSUFDest>26.00</vICMSUFDest>"
           "<vICMSUFRemet>27.00</vICMSUFRemet>",
           "<ICMSTot><vBC>41.00</vBC><vICMS>42.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCPUFDest>56.00</vFCPUFDest>"
           "<vICMSUFDest>57.00</vICMSUFDest><vICMSUFRemet>58.00</vICMSUFRemet><vFCP>0.00</vFCP><vBCST>43.00</vBCST>"
           "<vST>44.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>45.00</vProd><vFrete>46.00</vFrete>"
           "<vSeg>47.00</vSeg><vDesc>48.00</vDesc><vII>49.00</vII><vIPI>50.00</vIPI><vIPIDevol>0.00</vIPIDevol>"
           "<vPIS>51.00</vPIS><vCOFINS>52.00</vCOFINS><vOutro>53.00</vOutro><vNF>54.00</vNF><vTotTrib>55.00</vTotTrib>",
           "<modFrete>1</modFrete><transporta><CNPJ>11444777000161</CNPJ><xNome>Frete</xNome><IE>ISENTO</IE>"
           "<xEnder>Rua5</xEnder><xMun>Cidade5</xMun><UF>MG</UF></transporta><retTransp><vServ>61.00</vServ>"
           "<vBCRet>62.00</vBCRet><pICMSRet>63.00</pICMSRet><vICMSRet>64.00</vICMSRet><CFOP>5352</CFOP>"
           "<cMunFG>3106200</cMunFG></retTransp><veicTransp><placa>ABC1234</placa><UF>SP</UF><RNTC>R1</RNTC>"
           "</veicTransp><reboque><placa>DEF5678</placa><UF>RJ</UF><RNTC>R2</RNTC></reboque><vol><qVol>2</qVol>"
           "<esp>Caixa</esp><marca>Marca</marca><nVol>V1</nVol><pesoL>65.000</pesoL><pesoB>66.000</pesoB><lacres>"
           "<nLacre>L1</nLacre>",
           "<nFat>F1</nFat><vOrig>67.00</vOrig><vDesc>68.00</vDesc><vLiq>69.00</vLiq></fat><dup><nDup>001</nDup>"
           "<dVenc>2024-02-29</dVenc><vDup>70.00</vDup>",
           "<indPag>1</indPag><tPag>90</tPag><vPag>0.00</vPag></detPag><detPag><tPag>02</tPag><vPag>71.00</vPag>",
           "<infAdFisco>Fisco</infAdFisco><infCpl>Complemento</infCpl>",
           "<UFSaidaPais>SP</UFSaidaPais><xLocExporta>Santos</xLocExporta><xLocDespacho>Campinas</xLocDespacho>",
       }) {
    // A miss does not end the loop, so one run reports all the texts that are absent.
    EXPECT_THAT(xml, HasSubstr(expected));
  }
}

// The arguments that only another kind of invoice carries.
TEST_F(Building, SimplesCreditAndAForeignRecipient) {
  Initialise();
  // Regime 1 makes the ICMS call below read its code as a CSOSN; 101 is the one that carries a
  // credit.
  ASSERT_TRUE(Identify(55) && SetIssuer("1") && AddItem(1));
  // With no CNPJ or CPF, the second argument identifies the recipient and becomes idEstrangeiro.
  // The state is "EX".
  ASSERT_TRUE(EXPORT(Destinatario)("", "AB12345", "Buyer", "Street", "1", "", "Town", "", "EX", "CHILE", "", "9", "",
                                   "", "", "", 0, 0, 1589));
  ASSERT_TRUE(EXPORT(ICMS)("0", "101", -1, 1, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                           -1, 2.5, 30.86, -1, -1, -1, -1, -1, -1, -1, -1, 0));
  // The call must return true, or a host would take a foreign sale for an error; that no group was
  // written is checked on the XML below.
  ASSERT_TRUE(EXPORT(ICMSUFDest)(1, 1, 1, 12, 100, 1, 1, 1)) << "abroad there is nothing to share";
  EXPECT_THAT(Xml(), testing::AllOf(HasSubstr("<idEstrangeiro>AB12345</idEstrangeiro>"),
                                    HasSubstr("<pCredSN>2.5000</pCredSN><vCredICMSSN>30.86</vCredICMSSN>"),
                                    Not(HasSubstr("<ICMSUFDest>"))));
}

TEST_F(Building, TheOpeningCashPaymentTakesTheTotalOnlyWhenItIsAlone) {
  BuildInvoice(65);
  // Nothing here calls Pagamento directly, so the single payment of kind 01 takes the whole
  // 1234.50.
  EXPECT_EQ(ExtractElement(Xml(), "pag"), "<detPag><indPag>0</indPag><tPag>01</tPag><vPag>1234.50</vPag></detPag>");

  Initialise();
  // The payment is added before the total is set. Had the opening one taken the 10 as well, the
  // payments would add up to 20; it stays at 0.00.
  ASSERT_TRUE(Identify(65) && EXPORT(Pagamento)("15", 0, 0, 0, 10) && SetTotal(10));
  EXPECT_THAT(Xml(), HasSubstr("<tPag>01</tPag><vPag>0.00</vPag></detPag><detPag><tPag>15</tPag><vPag>10.00</vPag>"));
}

// Regime 1 reads the code as a CSOSN, and regimes 2 and 3 as a CST. The group is not always named
// after the code: CSOSN 400 goes into ICMSSN102, and "S41" into ICMSST as 41. With product
// 210203001 the code passed in is ignored and 60 is used, in ICMSST for model 55 and in ICMS60 for
// model 65. An empty code gives ICMS00.
TEST_F(Building, TheRegimeAndTheProductChooseTheIcmsGroup) {
  const struct {
    int32_t model;
    const char* CRT;
    const char* cProdANP;
    const char* CST;
    const char* group;
  } cases[] = {
      {55, "01", "", "400", "<ICMSSN102><orig>0</orig><CSOSN>400</CSOSN>"},
      {55, "2", "", "040", "<ICMS40><orig>0</orig><CST>40</CST>"},
      {55, "", "", "", "<ICMS00>"},
      {55, "3", "", "S41", "<ICMSST><orig>0</orig><CST>41</CST>"},
      {55, "3", "210203001", "ignored", "<ICMSST><orig>0</orig><CST>60</CST>"},
      {65, "3", "210203001", "ignored", "<ICMS60>"},
  };
  for (const auto& c : cases) {
    // Starts afresh for each case, so that a group left by the previous one cannot satisfy this
    // one's check.
    Initialise();
    ASSERT_TRUE(Identify(c.model) && SetIssuer(c.CRT) && AddItem(1, "Item", c.cProdANP) && SetIcms(1, c.CST))
        << LastError();
    EXPECT_THAT(Xml(), HasSubstr(c.group));
  }

  // Still the invoice of the last case, the model 65 one with product 210203001. Reordering the
  // cases would break this check and the next.
  EXPECT_THAT(Xml(), testing::ContainsRegex("<pGLP>100.00</pGLP>.*<vPart>10.00</vPart>"));

  // The 4 is written as modBCST, while modBC stays at 0.
  ASSERT_TRUE(AddItem(2) && SetIcms(2, "10", 4));
  EXPECT_THAT(Xml(), testing::ContainsRegex("<modBC>0</modBC>.*<modBCST>4</modBCST>"));
}

TEST_F(Building, TaxesReachOnlyTheLatestItemAndAMissSetsNoError) {
  BuildInvoice(55);
  // From here on item 1 exists but is no longer the latest, so its taxes can't be set any more.
  ASSERT_TRUE(AddItem(2));
  EXPECT_FALSE(SetIcms(1, "400"));
  // Item 3 has not been added. Like the miss above, this returns false without a message, so a
  // host has to look at the result and not just at the last error.
  EXPECT_FALSE(EXPORT(PIS)(3, "01", 1, 1, 1, 0, 0));
  EXPECT_EQ(LastError(), "");

  EXPECT_TRUE(EXPORT(ICMSUFDest)(1, 1, 1, 12, 100, 1, 1, 1)) << "within the state there is nothing to share";
  EXPECT_THAT(Xml(), testing::AllOf(Not(HasSubstr("<CSOSN>400")), Not(HasSubstr("<ICMSUFDest>"))));
}

TEST_F(Building, BadArgumentsFailWithAMessageThatOutlivesLaterSuccesses) {
  BuildInvoice(55);
  // The call has already run when its result arrives here, so LastError is read straight after it.
  // "(accepted)" equals none of the expected messages, so a call that wrongly succeeds fails the
  // comparison.
  const auto refused = [&](bool result) { return result ? "(accepted)" : LastError(); };
  EXPECT_EQ(refused(EXPORT(Pagamento)("17", 0, 0, 0, 1)), "Valor inválido para tPag: \"17\".");
  EXPECT_EQ(refused(EXPORT(Pagamento)("", 0, 0, 0, 1)), "Valor inválido para tPag: \"\".");
  // A null pointer gives the same message as an empty text.
  EXPECT_EQ(refused(EXPORT(Pagamento)(nullptr, 0, 0, 0, 1)), "Valor inválido para tPag: \"\".");
  EXPECT_EQ(refused(SetIssuer("4")), "Valor inválido para CRT: \"4\".");
  // The refused regime 4 has not replaced the earlier one: the message still speaks of a CSOSN,
  // which "00" is not.
  EXPECT_EQ(refused(SetIcms(1, "00")), "Valor inválido para CSOSN: \"00\".");
  // 102 passes as a CSOSN, so the complaint moves on to the next value, the 6.
  EXPECT_EQ(refused(SetIcms(1, "102", 6)), "Valor inválido para modBC: \"6\".");
  EXPECT_EQ(refused(AddItem(2, "Item", "GLP")), "'GLP' is not a valid integer value");
  // Dates are accepted only as day/month/year, so the form used in the XML is refused.
  EXPECT_EQ(refused(EXPORT(Duplicata)("001", "2024-02-29", 1)), "'2024-02-29' is not a valid date and time");
  EXPECT_EQ(refused(EXPORT(Fatura)("1", std::nan(""), 0, 0)), "Invalid floating point operation");
  // Here the value that is not a number is the unit price, after a quantity of 1.
  EXPECT_EQ(refused(EXPORT(Produto)("P", "", "", "", 0, "", "", "", "", 0, 0, 0, 0, 0, 0, 5102, 1, 3, 1, std::nan(""),
                                    1, 1, 1, 0, 0, 0, 0, "", "", "", "", "", "")),
            "Invalid floating point operation");
  EXPECT_EQ(refused(EXPORT(Lacre)("L1", 2)), "List index out of bounds (2)");

  EXPECT_TRUE(EXPORT(Gerar)());
  // Success does not clear the last error. A host must read it only after a call that failed.
  EXPECT_EQ(LastError(), "List index out of bounds (2)");
  // The refused payments left nothing behind, not even one of kind 01.
  EXPECT_THAT(Xml(), Not(HasSubstr("<tPag>01")));
}

TEST_F(Building, Parameters) {
  Initialise();
  EXPECT_EQ(TextOf(EXPORT(InformarParametro)("SenhaCertificado", "x")), "OK");
  // This name is answered with a null pointer instead of a text, so the pointer itself is
  // compared.
  EXPECT_EQ(EXPORT(InformarParametro)("ValidarDigest", "1"), nullptr);
  // Names are compared with their case: the same parameter in small letters is unknown.
  EXPECT_EQ(TextOf(EXPORT(InformarParametro)("senhacertificado", "x")),
            "Parâmetro não encontrado, talvez seja necessário atualizar a biblioteca Orsel.NFe");
}

}  // namespace
}  // namespace orsel::test
