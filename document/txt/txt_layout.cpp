/*
 * Turns one constant table of invoice records into the textual layout of a chosen version.
 * LayoutTXTDaVersao maps the version to a bit, walks the table from top to bottom and hands the
 * rows that carry the bit to AppendLayoutLine, which renders each as one line. TxtRendering parses
 * the text back into lines and slots, so the bracketed key, the bar before a slot, the mark after
 * a field name and the upper case are a contract between the two. No state is kept between calls,
 * so the result depends on the version alone.
 */
#include "document/txt/txt_layout.h"

#include <fmt/format.h>

#include <utility>

#include "document/txt/txt_rendering.h"
#include "foundation/text.h"

namespace orsel {
namespace {

// One bit per version, so that a row can serve several. A row with k310 | k400 holds 12; asking
// for 3.10 tests 12 & 4, which is 4 and takes the row, while 2.00 tests 12 & 2, which is 0 and
// skips it. A further version needs an unused power of two, an entry in kVersions and a place in
// kAll, or the rows common to the versions will be absent from its layout.
enum : unsigned { k110 = 1, k200 = 2, k310 = 4, k400 = 8, kAll = k110 | k200 | k310 | k400 };

// The names are compared as whole strings, so "4.0" or "4" does not find "4.00". The names must
// stay distinct: a second entry with the same name would append its own set of rows to the same
// layout.
constexpr std::pair<std::string_view, unsigned> kVersions[] = {
    {"1.10", k110}, {"2.00", k200}, {"3.10", k310}, {"4.00", k400}};

// One record as it looks in one or more versions. When a version changes the slots or the key of a
// record, the record gets another row with its own mask, and the existing row keeps its remaining
// versions.
struct LayoutLine {
  // A record exists in a version only if one of its rows has the bit. W04c, W04e and W04g are
  // separate records in 3.10 alone; in 4.00 their fields are slots of W02.
  unsigned versions;
  // Matches either the ID passed to TxtRendering::Open or a key that kGroupKeys assigns to the
  // group. L01 shows why this matters, as weapons and fuel share that ID. In 2.00 weapons are
  // found under L00, and fuel, which asks for LA in vain, falls back to L01. In 3.10 fuel is found
  // under LA, and weapons fall back to L01. Changing a key here without looking at kGroupKeys can
  // send a group to the wrong record.
  std::string_view key;  // of the group that produces the record
  // The case written here does not survive, because the whole line is put in upper case.
  // RecordName later lowers the last character of names of three or more characters, so "C02a"
  // travels as "C02A" and comes out as "C02a", while "LA" stays as it is. "NOTA FISCAL" is exempt
  // by name. A new name of that length whose final letter must stay a capital would need an
  // exemption too.
  std::string_view record;
  // The order is the position of each value in the output, so it must not be tidied: X03 ends in
  // "XMun UF" from 3.10 on but in "UF XMun" before. The case of a name is free, since Fill
  // compares without regard to it. A name may stand only once in a row, because Fill stops at the
  // first match and a second slot would stay empty. A field without a slot in the current records
  // leaves no trace in the TXT form.
  std::string_view slots;  // field names; "=" begins a literal
};

// Rows that share a key must stand in the order in which their records are to be written, because
// one opening of the group appends them in table order. For B01 in 1.10 that gives NOTA FISCAL, A
// and B. Between different keys the order has no effect on the output, which follows the openings.
// For one version, two rows with the same key and record must not both match, or each opening
// would yield the record twice.
constexpr LayoutLine kLines[] = {
    {k310 | k400, "B", "NOTA FISCAL", "=1"},
    {k110 | k200, "B01", "NOTA FISCAL", "=1"},
    {k400, "B01", "A", "=4.00 =^id^"},
    {k310, "B01", "A", "=3.10 =^id^"},
    {k200, "B01", "A", "=2.00 =^id^"},
    {k110, "B01", "A", "=1.10 =^id^"},
    {k400, "B01", "B",
     "cUF cNF NatOp mod serie nNF dhEmi dhSaiEnt tpNF idDest cMunFG tpImp tpEmis CDV tpAmb finNFe indFinal indPres "
     "procEmi verProc dhCont xJust"},
    {k310, "B01", "B",
     "cUF cNF NatOp indPag mod serie nNF dhEmi dhSaiEnt tpNF idDest cMunFG tpImp tpEmis CDV tpAmb finNFe indFinal "
     "indPres procEmi verProc dhCont xJust"},
    {k200, "B01", "B",
     "cUF cNF NatOp indPag mod serie nNF dEmi dSaiEnt hSaiEnt tpNF cMunFG TpImp TpEmis CDV TpAmb FinNFe ProcEmi "
     "VerProc dhCont xJust"},
    {k110, "B01", "B",
     "cUF cNF NatOp indPag mod serie nNF dEmi dSaiEnt tpNF cMunFG TpImp TpEmis CDV TpAmb FinNFe ProcEmi VerProc"},
    {k110 | k200, "B12a", "B13", "refNFe"},
    {k110 | k200, "B14", "B14", "cUF AAMM CNPJ Mod serie nNF"},
    {k200, "B20a", "B20a", "cUF AAMM IE Mod serie nNF"},
    {k200, "B20d", "B20d", "CNPJ"},
    {k200, "B20e", "B20e", "CPF"},
    {k200, "B20i", "B20i", "refCTe"},
    {k200, "B20j", "B20j", "mod nECF nCOO"},
    {k310 | k400, "BA", "BA02", "refNFe"},
    {k310 | k400, "BA03", "BA03", "cUF AAMM CNPJ Mod serie nNF"},
    {k310 | k400, "BA10", "BA10", "cUF AAMM IE Mod serie nNF refCTe"},
    {k310 | k400, "BA13", "BA13", "CNPJ"},
    {k310 | k400, "BA14", "BA14", "CPF"},
    {k310 | k400, "BA20", "BA20", "mod nECF nCOO"},
    {k200 | k310 | k400, "C01", "C", "XNome XFant IE IEST IM CNAE CRT"},
    {k110, "C01", "C", "XNome XFant IE IEST IM CNAE"},
    {kAll, "C01", "C02", "CNPJ"},
    {kAll, "C01", "C02a", "CPF"},
    {kAll, "C05", "C05", "XLgr Nro xCpl xBairro CMun XMun UF CEP CPais XPais Fone"},
    {kAll, "D01", "D", "CNPJ XOrgao Matr XAgente Fone UF NDAR DEmi VDAR RepEmi DPag"},
    {k310 | k400, "E01", "E", "XNome indIEDest IE ISUF IM EMAIL"},
    {k200, "E01", "E", "XNome IE ISUF EMAIL"},
    {k110, "E01", "E", "XNome IE ISUF"},
    {kAll, "E01", "E02", "CNPJ"},
    {kAll, "E01", "E03", "CPF"},
    {k310 | k400, "E01", "E03a", "idEstrangeiro"},
    {kAll, "E05", "E05", "XLgr Nro XCpl XBairro CMun XMun UF CEP CPais XPais Fone"},
    {k400, "F01", "F", "XLgr Nro XCpl XBairro CMun XMun UF CEP CPais XPais Fone Email IE"},
    {k200 | k310, "F01", "F", "XLgr Nro XCpl XBairro CMun XMun UF"},
    {k110, "F01", "F", "CNPJ XLgr Nro XCpl XBairro CMun XMun UF"},
    {k200 | k310 | k400, "F01", "F02", "CNPJ"},
    {k200 | k310 | k400, "F01", "F02a", "CPF"},
    {k400, "F01", "F02b", "XNome"},
    {k400, "G01", "G", "XLgr Nro XCpl XBairro CMun XMun UF CEP CPais XPais Fone Email IE"},
    {k200 | k310, "G01", "G", "XLgr Nro XCpl XBairro CMun XMun UF"},
    {k110, "G01", "G", "CNPJ XLgr Nro XCpl XBairro CMun XMun UF"},
    {k200 | k310 | k400, "G01", "G02", "CNPJ"},
    {k200 | k310 | k400, "G01", "G02a", "CPF"},
    {k400, "G01", "G02b", "XNome"},
    {k310 | k400, "G50", "GA02", "CNPJ"},
    {k310 | k400, "G50", "GA03", "CPF"},
    {kAll, "H01", "H", "NItem InfAdProd"},
    {k400, "I01", "I",
     "CProd CEAN XProd NCM CEST indEscala CNPJFab cBenef EXTIPI CFOP UCom QCom VUnCom VProd CEANTrib UTrib QTrib "
     "VUnTrib VFrete VSeg VDesc VOutro indTot xPed nItemPed nFCI"},
    {k200 | k310, "I01", "I",
     "CProd CEAN XProd NCM EXTIPI CFOP UCom QCom VUnCom VProd CEANTrib UTrib QTrib VUnTrib VFrete VSeg VDesc VOutro "
     "indTot xPed nItemPed nFCI"},
    {k110, "I01", "I",
     "CProd CEAN XProd NCM EXTIPI Genero CFOP UCom QCom VUnCom VProd CEANTrib UTrib QTrib VUnTrib VFrete VSeg VDesc"},
    {k310 | k400, "I05A", "I05a", "NVE"},
    {k400, "I05c", "I05c", "CEST indEscala CNPJFab"},
    {k310, "I05c", "I05c", "CEST"},
    {k310 | k400, "I18", "I18",
     "NDI DDI XLocDesemb UFDesemb DDesemb tpViaTransp vAFRMM tpIntermedio CNPJ UFTerceiro CExportador"},
    {k110 | k200, "I18", "I18", "NDI DDI XLocDesemb UFDesemb DDesemb CExportador"},
    {k310 | k400, "I25", "I25", "NAdicao NSeqAdic CFabricante VDescDI nDraw"},
    {k110 | k200, "I25", "I25", "NAdicao NSeqAdic CFabricante VDescDI"},
    {k310 | k400, "I50", "I50", "nDraw"},
    {k310 | k400, "I52", "I52", "nRE chNFe qExport"},
    {k400, "I80", "I80", "nLote qLote dFab dVal cAgreg"},
    {k200, "J01", "J",
     "tpOp chassi cCor xCor pot Cilin pesoL pesoB NSerie TpComb NMotor CMT Dist AnoMod AnoFab TpPint TpVeic EspVeic "
     "VIN CondVeic CMod cCorDENATRAN lota tpRest"},
    {k110, "J01", "J",
     "TpOp Chassi CCor XCor Pot CM3 PesoL PesoB NSerie TpComb NMotor CMKG Dist RENAVAM AnoMod AnoFab TpPint TpVeic "
     "EspVeic VIN CondVeic CMod"},
    {k310 | k400, "J01", "JA",
     "tpOp chassi cCor xCor pot Cilin pesoL pesoB NSerie TpComb NMotor CMT Dist AnoMod AnoFab TpPint TpVeic EspVeic "
     "VIN CondVeic CMod cCorDENATRAN lota tpRest"},
    {k400, "K01", "K", "cProdANVISA xMotivoIsencao vPMC"},
    {k110 | k200 | k310, "K01", "K", "NLote QLote DFab DVal VPMC"},
    {k310 | k400, "L01", "L", "TpArma NSerie NCano Descr"},
    {k110 | k200, "L00", "L", "TpArma NSerie NCano Descr"},
    {k200, "L01", "L01", "CProdANP CODIF QTemp UFCons"},
    {k110, "L01", "L01", "CProdANP CODIF QTemp"},
    {k110 | k200, "L105", "L105", "QBCProd VAliqProd VCIDE"},
    {k110 | k200, "L109", "L109", "VBCICMS VICMS VBCICMSST VICMSST"},
    {k110 | k200, "L114", "L114", "VBCICMSSTDest VICMSSTDest"},
    {k110 | k200, "L117", "L117", "VBCICMSSTCons VICMSSTCons UFCons"},
    {k400, "LA", "LA", "cProdANP descANP pGLP pGNn pGNi vPart CODIF qTemp UFCons"},
    {k310, "LA", "LA", "CProdANP pMixGN CODIF QTemp UFCons"},
    {k310 | k400, "LA07", "LA07", "QBCProd VAliqProd VCIDE"},
    {k400, "LA11", "LA11", "nBico nBomba nTanque vEncIni vEncFin"},
    {k310 | k400, "LB", "LB", "nRECOPI"},
    {kAll, "M01", "M", "VTotTrib"},
    {kAll, "N01", "N", ""},
    {k400, "N02", "N02", "Orig CST ModBC VBC PICMS VICMS pFCP vFCP"},
    {k110 | k200 | k310, "N02", "N02", "Orig CST ModBC VBC PICMS VICMS"},
    {k400, "N03", "N03",
     "Orig CST ModBC VBC PICMS VICMS vBCFCP pFCP vFCP ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST vBCFCPST pFCPST "
     "vFCPST"},
    {k110 | k200 | k310, "N03", "N03", "Orig CST ModBC VBC PICMS VICMS ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST"},
    {k400, "N04", "N04", "Orig CST ModBC PRedBC VBC PICMS VICMS vBCFCP pFCP vFCP VICMSDeson MotDesICMS"},
    {k310, "N04", "N04", "Orig CST ModBC PRedBC VBC PICMS VICMS VICMSDeson MotDesICMS"},
    {k110 | k200, "N04", "N04", "Orig CST ModBC PRedBC VBC PICMS VICMS"},
    {k400, "N05", "N05",
     "Orig CST ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST vBCFCPST pFCPST vFCPST VICMSDeson MotDesICMS"},
    {k310, "N05", "N05", "Orig CST ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST VICMSDeson MotDesICMS"},
    {k110 | k200, "N05", "N05", "Orig CST ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST"},
    {k310 | k400, "N06", "N06", "Orig CST vICMSDeson MotDesICMS"},
    {k110 | k200, "N06", "N06", "Orig CST"},
    {k400, "N07", "N07", "Orig CST ModBC PRedBC VBC PICMS VICMSOp PDif VICMSDif VICMS vBCFCP pFCP vFCP"},
    {k310, "N07", "N07", "Orig CST ModBC PRedBC VBC PICMS VICMSOp PDif VICMSDif VICMS"},
    {k110 | k200, "N07", "N07", "Orig CST ModBC PRedBC VBC PICMS VICMS"},
    {k400, "N08", "N08",
     "Orig CST VBCSTRet pST vICMSSubstituto vICMSSTRet vBCFCPSTRet pFCPSTRet vFCPSTRet pRedBCEfet vBCEfet pICMSEfet "
     "vICMSEfet"},
    {k200 | k310, "N08", "N08", "Orig CST VBCSTRet VICMSSTRet"},
    {k110, "N08", "N08", "Orig CST VBCST VICMSST"},
    {k400, "N09", "N09",
     "Orig CST ModBC PRedBC VBC PICMS VICMS vBCFCP pFCP vFCP ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST vBCFCPST "
     "pFCPST vFCPST VICMSDeson MotDesICMS"},
    {k310, "N09", "N09",
     "Orig CST ModBC PRedBC VBC PICMS VICMS ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST VICMSDeson MotDesICMS"},
    {k110 | k200, "N09", "N09", "Orig CST ModBC PRedBC VBC PICMS VICMS ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST"},
    {k400, "N10", "N10",
     "Orig CST ModBC VBC PRedBC PICMS VICMS vBCFCP pFCP vFCP ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST vBCFCPST "
     "pFCPST vFCPST VICMSDeson MotDesICMS"},
    {k310, "N10", "N10",
     "Orig CST ModBC VBC PRedBC PICMS VICMS ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST VICMSDeson MotDesICMS"},
    {k200, "N10", "N10", "Orig CST ModBC PRedBC VBC PICMS VICMS ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST"},
    {k110, "N10", "N10", "Orig CST ModBC VBC PRedBC PICMS VICMS ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST"},
    {k310 | k400, "N10a", "N10a",
     "Orig CST ModBC VBC PRedBC PICMS VICMS ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST pBCOp UFST"},
    {k200, "N10a", "N10a",
     "Orig CST ModBC PRedBC VBC PICMS VICMS ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST pBCOp UFST"},
    {k400, "N10b", "N10b",
     "Orig CST vBCSTRet pST vICMSSubstituto vICMSSTRet vBCFCPSTRet pFCPSTRet vFCPSTRet vBCSTDest vICMSSTDest "
     "pRedBCEfet vBCEfet pICMSEfet vICMSEfet"},
    {k200 | k310, "N10b", "N10b", "Orig CST vBCSTRet vICMSSTRet vBCSTDest vICMSSTDest"},
    {k200 | k310 | k400, "N10c", "N10c", "Orig CSOSN pCredSN vCredICMSSN"},
    {k200 | k310 | k400, "N10d", "N10d", "Orig CSOSN"},
    {k400, "N10e", "N10e",
     "Orig CSOSN modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST pCredSN vCredICMSSN"},
    {k200 | k310, "N10e", "N10e", "Orig CSOSN modBCST pMVAST pRedBCST vBCST pICMSST vICMSST pCredSN vCredICMSSN"},
    {k400, "N10f", "N10f", "Orig CSOSN modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST"},
    {k200 | k310, "N10f", "N10f", "Orig CSOSN modBCST pMVAST pRedBCST vBCST pICMSST vICMSST"},
    {k400, "N10g", "N10g",
     "Orig CSOSN vBCSTRet pST vICMSSubstituto vICMSSTRet vBCFCPSTRet pFCPSTRet vFCPSTRet pRedBCEfet vBCEfet pICMSEfet "
     "vICMSEfet"},
    {k310, "N10g", "N10g", "Orig CSOSN vBCSTRet vICMSSTRet"},
    {k200, "N10g", "N10g", "Orig CSOSN modBCST vBCSTRet vICMSSTRet"},
    {k400, "N10h", "N10h",
     "Orig CSOSN modBC vBC pRedBC pICMS vICMS modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST "
     "pCredSN vCredICMSSN"},
    {k200 | k310, "N10h", "N10h",
     "Orig CSOSN modBC vBC pRedBC pICMS vICMS modBCST pMVAST pRedBCST vBCST pICMSST vICMSST pCredSN vCredICMSSN"},
    {k400, "NA", "NA",
     "vBCUFDest vBCFCPUFDest pFCPUFDest pICMSUFDest pICMSInter pICMSInterPart vFCPUFDest vICMSUFDest vICMSUFRemet"},
    {k310, "NA", "NA",
     "vBCUFDest pFCPUFDest pICMSUFDest pICMSInter pICMSInterPart vFCPUFDest vICMSUFDest vICMSUFRemet"},
    {k400, "O01", "O", "CNPJProd CSelo QSelo CEnq"},
    {k110 | k200 | k310, "O01", "O", "ClEnq CNPJProd CSelo QSelo CEnq"},
    {kAll, "O07", "O07", "CST VIPI"},
    {k310 | k400, "O07", "O10", "VBC PIPI VIPI"},
    {k110 | k200, "O07", "O10", "VBC PIPI"},
    {k310 | k400, "O07", "O11", "QUnid VUnid VIPI"},
    {k110 | k200, "O07", "O11", "QUnid VUnid"},
    {kAll, "O08", "O08", "CST"},
    {kAll, "P01", "P", "VBC VDespAdu VII VIOF"},
    {kAll, "Q01", "Q", ""},
    {kAll, "Q02", "Q02", "CST VBC PPIS VPIS"},
    {kAll, "Q03", "Q03", "CST QBCProd VAliqProd VPIS"},
    {kAll, "Q04", "Q04", "CST"},
    {kAll, "Q05", "Q05", "CST VPIS"},
    {k310 | k400, "Q05", "Q07", "VBC PPIS VPIS"},
    {k110 | k200, "Q05", "Q07", "VBC PPIS"},
    {kAll, "Q05", "Q10", "QBCProd VAliqProd"},
    {kAll, "R01", "R", "VPIS"},
    {k400, "R01", "R02", "VBC PPIS VPIS"},
    {k110 | k200 | k310, "R01", "R02", "VBC PPIS"},
    {k400, "R01", "R04", "QBCProd VAliqProd VPIS"},
    {k110 | k200 | k310, "R01", "R04", "QBCProd VAliqProd"},
    {kAll, "S01", "S", ""},
    {kAll, "S02", "S02", "CST VBC PCOFINS VCOFINS"},
    {kAll, "S03", "S03", "CST QBCProd VAliqProd VCOFINS"},
    {kAll, "S04", "S04", "CST"},
    {kAll, "S05", "S05", "CST VCOFINS"},
    {kAll, "S05", "S07", "VBC PCOFINS"},
    {kAll, "S05", "S09", "QBCProd VAliqProd"},
    {kAll, "T01", "T", "VCOFINS"},
    {kAll, "T01", "T02", "VBC PCOFINS"},
    {kAll, "T01", "T04", "QBCProd VAliqProd"},
    {k310 | k400, "U01", "U",
     "VBC VAliq VISSQN CMunFG CListServ VDeducao VOutro VDescIncond VDescCond VISSRet IndISS CServico CMun CPais "
     "NProcesso IndIncentivo"},
    {k200, "U01", "U", "VBC VAliq VISSQN CMunFG CListServ CSitTrib"},
    {k110, "U01", "U", "VBC VAliq VISSQN CMunFG CListServ"},
    {k310 | k400, "UA", "UA", "ImpostoDevol PDevol IPI VIPIDevol"},
    {kAll, "W01", "W", ""},
    {k400, "W02", "W02",
     "vBC vICMS vICMSDeson vFCP vFCPUFDest vICMSUFDest vICMSUFRemet vBCST vST vFCPST vFCPSTRet vProd vFrete vSeg vDesc "
     "vII vIPI vIPIDevol vPIS vCOFINS vOutro vNF vTotTrib"},
    {k310, "W02", "W02",
     "vBC vICMS vICMSDeson vBCST vST vProd vFrete vSeg vDesc vII vIPI vPIS vCOFINS vOutro vNF vTotTrib"},
    {k110 | k200, "W02", "W02",
     "VBC VICMS VBCST VST VProd VFrete VSeg VDesc VII VIPI VPIS VCOFINS VOutro VNF VTotTrib"},
    {k310, "W04c", "W04c", "vFCPUFDest"},
    {k310, "W04e", "W04e", "vICMSUFDest"},
    {k310, "W04g", "W04g", "vICMSUFRemet"},
    {k310 | k400, "W17", "W17",
     "VServ VBC VISS VPIS VCOFINS dCompet vDeducao vOutro vDescIncond vDescCond vISSRet cRegTrib"},
    {k110 | k200, "W17", "W17", "VServ VBC VISS VPIS VCOFINS"},
    {kAll, "W23", "W23", "VRetPIS VRetCOFINS VRetCSLL VBCIRRF VIRRF VBCRetPrev VRetPrev"},
    {kAll, "X01", "X", "ModFrete"},
    {k310 | k400, "X03", "X03", "XNome IE XEnder XMun UF"},
    {k110 | k200, "X03", "X03", "XNome IE XEnder UF XMun"},
    {kAll, "X03", "X04", "CNPJ"},
    {kAll, "X03", "X05", "CPF"},
    {kAll, "X11", "X11", "VServ VBCRet PICMSRet VICMSRet CFOP CMunFG"},
    {kAll, "X18", "X18", "Placa UF RNTC"},
    {k310 | k400, "X22", "X22", "Placa UF RNTC Vagao Balsa"},
    {k110 | k200, "X22", "X22", "Placa UF RNTC"},
    {kAll, "X26", "X26", "QVol Esp Marca NVol PesoL PesoB"},
    {kAll, "X33", "X33", "NLacre"},
    {kAll, "Y01", "Y", ""},
    {kAll, "Y02", "Y02", "NFat VOrig VDesc VLiq"},
    {kAll, "Y07", "Y07", "NDup DVenc VDup"},
    {k400, "YA", "YA", "indPag TPag VPag Card CNPJ TBand CAut"},
    {k310, "YA", "YA", "TPag VPag Card CNPJ TBand CAut"},
    {k400, "YA09", "YA09", "vTroco"},
    {kAll, "Z01", "Z", "InfAdFisco InfCpl"},
    {kAll, "Z04", "Z04", "XCampo XTexto"},
    {k200 | k310 | k400, "Z07", "Z07", "XCampo XTexto"},
    {kAll, "Z10", "Z10", "NProc IndProc"},
    {k310 | k400, "ZA", "ZA", "UFSaidaPais XLocExporta XLocDespacho"},
    {k110 | k200, "ZA01", "ZA", "UFEmbarq XLocEmbarq"},
    {k310 | k400, "ZB", "ZB", "XNEmp XPed XCont"},
    {k110 | k200, "ZB01", "ZB", "XNEmp XPed XCont"},
    {k310 | k400, "ZC", "ZC", "Safra Ref QTotMes QTotAnt QTotGer VFor VTotDed VLiqFor"},
    {k310 | k400, "ZC04", "ZC04", "Dia Qtde"},
    {k310 | k400, "ZC10", "ZC10", "XDed VDed"},
    {k400, "ZD01", "ZD01", "CNPJ xContato email fone"},
    {k400, "ZD07", "ZD07", "idCSRT hashCSRT"},
};

// Renders one row as a line that the TxtRendering constructor can parse. The row {k400, "B01",
// "A", "=4.00 =^id^"} becomes "<B01>", five spaces and "A|4.00|^ID^", followed by the line end.
// The version mask is not looked at here; the caller has already chosen the row.
void AppendLayoutLine(std::string& layout, const LayoutLine& line) {
  // The bracketed key is padded to ten columns, so "<B01>" gets five spaces and "<N10a>" four. The
  // padding is for the eye: the reader cuts at the bracket and trims what follows.
  std::string text = fmt::format("{:<10}{}", fmt::format("<{}>", line.key), line.record);
  for (const std::string_view slot : Split(line.slots, ' ')) {
    text += '|';
    // The sign is dropped and no mark is added, which is how the reader tells a literal from a
    // field. Finish copies a literal into the output by itself, and Fill passes over it.
    if (slot.starts_with('=')) {
      text += slot.substr(1);
    } else {
      // Without the mark the reader would take the name for a literal and print "CNPJ" itself
      // where the value belongs.
      text.append(slot).append(kTxtFieldMark);
    }
  }
  // The upper case is needed for lookup, not for looks. Open searches for the upper-cased ID in a
  // map that distinguishes case, so a key left as "N10a" would not be found by its search for
  // "N10A". It also turns "^id^" into the "^ID^" that Finish replaces with the document's Id.
  layout.append(UpperCase(text)).append("\n\r");
}

}  // namespace

// An unknown version matches no entry and gives an empty string. A TxtRendering built from that
// has no lines, so IsActive is false and Open does nothing, which makes the empty result a usable
// way to switch the TXT form off.
std::string LayoutTXTDaVersao(std::string_view version) {
  std::string layout;
  for (const auto& [name, flag] : kVersions) {
    if (name != version) continue;
    for (const LayoutLine& line : kLines) {
      // Rows are appended as they are met, so the layout keeps the order of the table. That order
      // reaches the output for records of the same group.
      if ((line.versions & flag) != 0) AppendLayoutLine(layout, line);
    }
  }
  return layout;
}

}  // namespace orsel
