/*
 * Checks the conversion between an invoice model and its INI text in both directions. Read parses
 * a text onto a model and Write turns a model into text; many tests chain the two, so a result is
 * judged under the names that the writer uses. List entries are numbered sections, with the
 * parent's number first: Lacre001001 is the first seal of the first volume. Because reading a list
 * ends at an entry that does not count, gaps and empty entries get tests of their own.
 */
#include "fiscal/ini/invoice_ini.h"

#include <fmt/format.h>

#include "document/access_key.h"
#include "fiscal/nfe_exception.h"
#include "foundation/ini_file.h"
#include "foundation/text.h"
#include "tests/support/issuer.h"
#include "tests/support/sample_invoices.h"

namespace orsel {
namespace {

using testing::HasSubstr;

// In these tests "|" separates the lines.
std::string Lines(std::string_view lines) { return ReplaceAll(lines, "|", kCrLf); }

TNFe Read(std::string_view lines, TNFe nfe = {}) {
  ReadInvoiceIni(Lines(lines), {}, nfe);
  return nfe;
}

// The invoice is taken by value, so setting the access key does not touch the caller's. The key is
// the same on each call, which lets two written texts be compared whole.
std::string Write(TNFe nfe) {
  nfe.infNFe.ID = BuildAccessKey(35, DateTime::FromParts(2024, 3, 5), test::kSampleIssuerCnpj, 55, 1, 1, 1, 48151623);
  return WriteInvoiceIni(std::move(nfe));
}

TEST(InvoiceIni, WritesSectionsAndKeysInTheirOrder) {
  const test::FakeClock clock(DateTime::FromParts(2024, 3, 5, 14, 30));
  TNFe nfe = test::SampleNFCe();
  nfe.Det.Delete(1);
  // With situation 06 only the CST is written, whereas PIS with 01 also has base, rate and value:
  // 0,65% of 39,8 is 0,26.
  nfe.Det[0].Imposto.COFINS.CST = TzdlCstCofins::cof06;
  nfe.Transp.Vol.New().Lacres.New().nLacre = "L1";
  nfe.InfAdic.obsCont.New() = {"a", "b"};
  // The change belongs to the whole invoice but is written in the last payment only: pag001 ends
  // at cAut and pag002 goes on with vTroco.
  nfe.pag.New();
  nfe.pag.vTroco = 0.5_cur;
  const std::string text = Write(nfe);

  EXPECT_EQ(Join(IniFile(text).SectionNames(), " "),
            "infNFe Identificacao Emitente Destinatario Produto001 ICMS001 ICMSUFDEST001 PIS001 COFINS001 Total "
            "ISSQNtot retTrib Transportador Volume001 Lacre001001 Fatura pag001 pag002 DadosAdicionais InfAdic001 cana "
            "procNFe");
  for (const char* lines : {
           "|Versao=4|[Identificacao]|cUF=35|Codigo=48151623|natOp=Venda de mercadoria|indPag=0|Modelo=65|Serie=1|"
           "nNF=123|dEmi=05/03/2024 14:30:00|dSaiEnt=30/12/1899|tpNF=1|idDest=1|cMunFG=3550308|tpAmb=2|tpImp=4|"
           "tpemis=1|finNFe=1|indFinal=1|indPres=1|procEmi=0|verProc=1.0|dhCont=30/12/1899|xJust=|[Emitente]|",
           "|[PIS001]|CST=01|vBC=39,8|pPIS=0,65|vPIS=0,26|[COFINS001]|CST=06|[Total]|",
           "|cAut=|[pag002]|",
           "|cAut=|vTroco=0,5|[DadosAdicionais]|",
       }) {
    EXPECT_THAT(text, HasSubstr(Lines(lines)));
  }
  EXPECT_THAT(text, testing::EndsWith(Lines("|cStat=0|xMotivo=|")));
}

// Renames one key at a time in a full text and expects the value back under the written name:
// Razao=7 in [Emitente] must return as xNome=7.
TEST(InvoiceIni, EveryOtherNameOfAKey) {
  struct Case {
    const char* section;
    const char* names;  // written:other ...
    const char* value = "7";
  };
  constexpr char kAddress[] =
      "xLgr:Logradouro nro:Numero xCpl:Complemento xBairro:Bairro cMun:CidadeCod xMun:Cidade cPais:PaisCod xPais:Pais";
  constexpr char kDate[] = "05/03/2021";
  const Case cases[] = {
      {"Identificacao", "Codigo:cNF natOp:NaturezaOperacao indPag:FormaPag Modelo:mod nNF:Numero finNFe:Finalidade",
       "2"},
      {"Identificacao", "dEmi:dhEmi dEmi:Emissao dSaiEnt:dhSaiEnt dSaiEnt:Saida", kDate},
      {"Identificacao", "tpNF:Tipo", "0"},
      {"NFRef002", "Modelo:mod"},
      {"NFRef003", "CNPJ:CNPJCPF CNPJ:CPF Modelo:mod"},
      {"NFRef005", "ModECF:mod", "2B"},
      {"Emitente", "CNPJCPF:CNPJ xNome:Razao xFant:Fantasia cMunFG:CidadeCod"},
      {"Emitente", kAddress},
      {"Destinatario", "CNPJCPF:CPF CNPJCPF:CNPJ xNome:NomeRazao"},
      {"Destinatario", kAddress},
      {"Entrega", "CNPJCPF:CPF CNPJCPF:CNPJ cPais:PaisCod xPais:Pais"},
      {"autXML002", "CNPJCPF:CPF CNPJCPF:CNPJ"},
      {"Produto001",
       "cProd:Codigo cEAN:EAN xProd:Descricao uCom:Unidade qCom:Quantidade vUnCom:ValorUnitario vProd:ValorTotal "
       "vDesc:ValorDesconto"},
      {"DI001001", "nDi:NumeroDI xLocDesemb:LocalDesembaraco UFDesemb:UFDesembaraco cExportador:CodigoExportador"},
      {"DI001001", "dDi:DataRegistroDI dDesemb:DataDesembaraco", kDate},
      {"LADI001001001", "nAdicao:NumeroAdicao cFabricante:CodigoFabricante vDescDI:DescontoADI"},
      {"Veiculo002", "Cilin:CM3 CMT:CMKG"},
      {"ICMS001", "orig:Origem modBC:Modalidade modBCST:ModalidadeST", "2"},
      {"ICMS001",
       "pRedBC:PercentualReducao vBC:ValorBase pICMS:Aliquota vICMS:Valor vBCFCP:ValorBaseFCP pFCP:PercentualFCP "
       "vFCP:ValorFCP pMVAST:PercentualMargemST pRedBCST:PercentualReducaoST vBCST:ValorBaseST pICMSST:AliquotaST "
       "vICMSST:ValorST vBCFCPST:ValorBaseFCPST pFCPST:PercentualFCPST vFCPST:ValorFCPST vBCFCPSTRet:ValorBaseFCPSTRes "
       "pFCPSTRet:PercentualFCPSTRet vFCPSTRet:ValorFCPSTRet"},
      {"IPI001",
       "clEnq:ClasseEnquadramento CNPJProd:CNPJProdutor cSelo:CodigoSeloIPI qSelo:QuantidadeSelos "
       "cEnq:CodigoEnquadramento vBC:ValorBase qUnid:Quantidade vUnid:ValorUnidade pIPI:Aliquota vIPI:Valor"},
      {"II001", "vBc:ValorBase vDespAdu:ValorDespAduaneiras vII:ValorII vIOF:ValorIOF"},
      {"PIS001", "vBC:ValorBase pPIS:Aliquota qBCProd:Quantidade vAliqProd:ValorAliquota vPIS:Valor"},
      {"COFINS001", "vBC:ValorBase pCOFINS:Aliquota qBCProd:Quantidade vAliqProd:ValorAliquota vCOFINS:Valor"},
      {"PISST001", "vBc:ValorBase pPis:AliquotaPerc qBCProd:Quantidade vAliqProd:AliquotaValor vPIS:ValorPISST"},
      {"COFINSST001",
       "vBC:ValorBase pCOFINS:AliquotaPerc qBCProd:Quantidade vAliqProd:AliquotaValor vCOFINS:ValorCOFINSST"},
      {"ISSQN007",
       "vBC:ValorBase vAliq:Aliquota vISSQN:ValorISSQN cMunFG:MunicipioFatoGerador cListServ:CodigoServico "
       "vDeducao:ValorDeducao vOutro:ValorOutro vDescIncond:ValorDescontoIncondicional vDescCond:vDescontoCondicional "
       "vISSRet:ValorISSRetido"},
      {"Total",
       "vBC:BaseICMS vICMS:ValorICMS vFCP:ValorFCP vBCST:BaseICMSSubstituicao vST:ValorICMSSubstituicao "
       "vFCPST:ValorFCPST vFCPSTRet:ValorFCPSTRet vProd:ValorProduto vFrete:ValorFrete vSeg:ValorSeguro "
       "vDesc:ValorDesconto vII:ValorII vIPI:ValorIPI vIPIDevol:ValorIPIDevol vPIS:ValorPIS vCOFINS:ValorCOFINS "
       "vOutro:ValorOutrasDespesas vNF:ValorNota"},
      {"Transportador",
       "modFrete:FretePorConta xNome:NomeRazao xEnder:Endereco xMun:Cidade vServ:ValorServico vBCRet:ValorBase "
       "pICMSRet:Aliquota vICMSRet:Valor cMunFG:CidadeCod",
       "2"},
      {"Volume001", "qVol:Quantidade esp:Especie nVol:Numeracao pesoL:PesoLiquido pesoB:PesoBruto"},
      {"Fatura", "nFat:Numero vOrig:ValorOriginal vDesc:ValorDesconto vLiq:ValorLiquido"},
      {"Duplicata001", "nDup:Numero vDup:Valor"},
      {"Duplicata001", "dVenc:DataVencimento", kDate},
      {"DadosAdicionais", "infAdFisco:Fisco infCpl:Complemento"},
      {"InfAdic001", "xCampo:Campo xTexto:Texto"},
      {"ObsFisco001", "xCampo:Campo xTexto:Texto"},
  };

  TNFe full = test::SampleFullNFe();
  // Situation 99 writes the fields by rate as well as those by quantity, so each key listed for
  // PIS001 and COFINS001 has a line to rename.
  full.Det[0].Imposto.PIS.CST = TzdlCstPis::pis99;
  full.Det[0].Imposto.COFINS.CST = TzdlCstCofins::cof99;
  const std::string original = Write(full);
  for (const Case& c : cases) {
    for (const std::string_view pair : Split(c.names, ' ')) {
      SCOPED_TRACE(fmt::format("[{}] {}", c.section, pair));
      const std::vector<std::string_view> names = Split(pair, ':');
      std::string text = original;
      // The search starts at the section header because names such as vBC occur in several
      // sections. The match begins at the line feed before the key, so the next '\r' ends this
      // same line and the written name goes away with its value.
      const size_t line = text.find(fmt::format("\n{}=", names[0]), text.find(fmt::format("[{}]", c.section)));
      ASSERT_NE(line, text.npos);
      text.replace(line, text.find('\r', line) - line, fmt::format("\n{}={}", names[1], c.value));
      EXPECT_EQ(IniFile(Write(Read(text))).ReadString(c.section, names[0]), c.value);
    }
  }
}

TEST(InvoiceIni, EveryOtherNameOfASection) {
  const std::string original = Write(test::SampleFullNFe());
  std::string renamed = original;
  // The closing bracket is not part of the match, so numbers stay: [Volume001] becomes [vol001].
  // Of the products only the second is renamed, which mixes both names of one list in the same
  // text.
  for (const std::string_view pair :
       Split("Identificacao:ide Emitente:emit Destinatario:dest Produto002:det002 LADI:adi Veiculo:veicProd "
             "Medicamento:med Combustivel:comb Transportador:transp Volume:vol Lacre:lacres Fatura:fat Duplicata:dup "
             "InfAdic:obsCont DadosAdicionais:infAdic",
             ' ')) {
    const std::vector<std::string_view> names = Split(pair, ':');
    renamed = ReplaceAll(renamed, fmt::format("[{}", names[0]), fmt::format("[{}", names[1]));
  }
  EXPECT_EQ(Write(Read(renamed)), original);
}

TEST(InvoiceIni, ReadingRules) {
  struct Case {
    // Some values are derived when the text lacks them: uCom, qCom and vUnCom supply uTrib, qTrib
    // and vUnTrib, and the issuer's cMun supplies cMunFG. The item number follows the position, so
    // nItem=9 becomes 1.
    const char* text;
    const char* section;  // where the result shows when the invoice is written
    const char* expected;
  };
  // Which name wins depends on the field: Codigo beats cNF, but CidadeCod beats cMunFG. An empty
  // NaturezaOperacao still overrides natOp, while an empty Codigo gives way to cNF, whose 0x0C is
  // hexadecimal for 12. With both [ide] and [Identificacao] present only the latter is read, so
  // nNF is 0. Amounts are rounded to four decimals, a tie going to the even digit: 0,00025 gives
  // 0,0002. A lone dot is a decimal sign, but 1.234,50 is unreadable and gives 0. FIM ends the
  // duplicates when it is in nDup, yet is ordinary text in NVE.
  constexpr Case kCases[] = {
      // Of several names
      {"[ide]|Codigo=34|cNF=12", "Identificacao", "Codigo=34"},
      {"[ide]|cNF=0x0C|Codigo=", "Identificacao", "Codigo=12"},
      {"[ide]|natOp=X|NaturezaOperacao=", "Identificacao", "natOp="},
      {"[ide]|nNF=5|[Identificacao]|Serie=x", "Identificacao", "nNF=0|Serie=1|Modelo=65|verProc=VuroNFe|tpImp=1"},
      {"[dest]|CNPJ=3|CNPJCPF=2|CPF=1", "Destinatario", "CNPJCPF=3|cPais=1058|xPais=BRASIL"},
      {"[emit]|UF=MG|cMun=31", "Identificacao", "cUF=31|cMunFG=31"},
      {"[emit]|cMunFG=1|CidadeCod=2", "Identificacao", "cMunFG=2"},
      {"[ISSQNtot]|vServ=9|[Total]|ValorServicos=1|ValorBaseISS=2|ValorISSQN=3|ValorPISISS=4|ValorCONFINSISS=5",
       "ISSQNtot", "vServ=1|vBC=2|vISS=3|vPIS=4|vCOFINS=5|cRegTrib=1"},
      // A byte-order mark in front of the text
      {"\xEF\xBB\xBF[ide]|nNF=5", "Identificacao", "nNF=5"},
      // Values
      {"[ide]|tpAmb=|indPag=|finNFe=x|dEmi=5-3-2024 8:05", "Identificacao",
       "tpAmb=1|indPag=|finNFe=1|dEmi=05/03/2024 08:05:00"},
      {"[Total]|vBC=1234.50|vST=1.234,50|vII=1,23456|vIPI=0,00025|vNF=1234567890123,4567", "Total",
       "vBC=1234,5|vST=0|vII=1,2346|vIPI=0,0002|vNF=1234567890123,4567"},
      {"[det001]|cProd=|uCom=KG|qCom=2|vUnCom=0.0000000001|indTot=|nItem=9", "Produto001",
       "uTrib=KG|qTrib=2|vUnTrib=0,0000000001|IndTot=0|nItem=1"},
      {"[autXML001]|CNPJ=11.222.333/0001-81", "autXML001", "CNPJCPF=11222333000181"},
      {"[pag001]|tPag=03|vTroco=2|[pag002]|tPag=01", "pag002", "vTroco=2|indPag=0|tBand=99"},
      // Kinds of reference
      {"[NFref001]|Tipo=FIM|refNFe=1", "NFRef001", "Tipo=NFe"},
      {"[NFref001]|Tipo=cte|refNFe=1|refCTe=2", "NFRef001", "Tipo=CTe"},
      {"[NFref001]|CNPJ=1|IE=2", "NFRef001", "Tipo=NFP"},
      {"[NFref001]|CNPJ=1", "NFRef001", "Tipo=NF"},
      {"[NFref001]|nECF=1|nCOO=2", "NFRef001", "Tipo=ECF"},
      // Details of an item
      {"[det001]|cProd=1|[NVE001001]|NVE=FIM", "NVE001001", "NVE=FIM"},
      {"[det001]|cProd=1|[DI001001]|nDi=1|[adi001001001]|nAdicao=1|[adi001001002]|nAdicao=1", "LADI001001002",
       "nSeqAdi=2"},
      {"[det001]|cProd=1|pDevol=1|vIPIDevol=2|[impostoDevol001]|pDevol=3", "Produto001", "pDevol=3|vIPIDevol=0"},
      {"[det001]|cProd=1|[ICMS001]|CST=|CSOSN=102", "ICMS001", "CSOSN=102"},
      {"[det001]|cProd=1|[ICMS001]|vBC=5", "ICMS001", "vBC=0"},
      {"[det001]|cProd=1|[PIS001]|CST=77|vBC=5", "PIS001", "CST=01|vBC=0"},
      {"[det001]|cProd=1|[PISST001]|qBCProd=5", "PISST001", "qBCProd=5"},
      {"[det001]|cProd=1|[ISSQN001]|vBC=1|cMunFG=2", "ISSQN001", "cPais=1058|indIncentivo=1"},
      {"[det001]|cProd=1|[comb001]|cProdANP=1|[ICMSInter001]|vBCICMSSTDest=2|vICMSSTDest=3", "ICMSInter001",
       "vBCICMSSTDest=2|vICMSSTDest=3"},
      {"[det001]|cProd=1|[comb001]|cProdANP=1|[ICMSCons001]|vBCICMSSTCons=2|UFCons=SP", "ICMSCons001", "UFCons=SP"},
      // What is not read at all
      {"[NFref001]|AAMM=1|[NFref002]|refNFe=1", "NFRef001", ""},
      {"[det001]|cProd=1|[det002]|xProd=x|[det003]|cProd=3", "Produto002", ""},
      {"[det001]|cProd=1|[IPI001]|CST=77|vIPI=5", "IPI001", ""},
      {"[det001]|cProd=1|[PISST001]|ValorBase=|Quantidade=|vPIS=5", "PISST001", ""},
      {"[det001]|cProd=1|[ISSQN001]|vBC=0|cMunFG=x", "ISSQN001", ""},
      {"[det001]|cProd=1|[med001001]|cProdANVISA=FIM|nLote=1", "Medicamento001001", ""},
      {"[dup001]|nDup=FIM|vDup=1", "Duplicata001", ""},
      {"[exporta]|UFSaidaPais=FIM", "Exporta", ""},
  };
  // A list stops at the first entry that does not count: det002 has no cProd, so det003 is not
  // read either and Produto002 must be absent. An empty expected text stands for such an absent
  // section.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const IniFile written(Write(Read(c.text)));
    const IniFile expected(Lines(fmt::format("[s]|{}", c.expected)));
    EXPECT_EQ(written.SectionExists(c.section), !expected.Entries("s").empty());
    for (const IniFile::Entry& entry : expected.Entries("s")) {
      // The default "absent" tells a missing key from one written with an empty value, such as
      // natOp.
      EXPECT_EQ(written.ReadString(c.section, entry.key, "absent"), entry.value) << entry.key;
    }
  }
}

TEST(InvoiceIni, ReadsOverWhatTheModelHolds) {
  // A section that is present clears what it leaves out, so xNome becomes empty, but an empty nro
  // keeps the old number. The [Entrega] without a CNPJ or CPF changes nothing, and det001 is
  // appended as a new item instead of altering the first.
  const TNFe nfe = Read("[emit]|nro=|[Entrega]|xLgr=Outra|[det001]|cProd=1", test::SampleFullNFe());
  EXPECT_EQ(nfe.Emit.xNome, "");
  EXPECT_EQ(nfe.Emit.EnderEmit.nro, "1500");
  EXPECT_EQ(nfe.Entrega.xLgr, "Rua da Entrega");
  EXPECT_EQ(nfe.Det.Count(), test::SampleFullNFe().Det.Count() + 1);
}

TEST(InvoiceIni, UnreadableDatesAndCountsRaise) {
  EXPECT_EQ(test::FailureOf([] { Read("[ide]|dEmi=31/02/2024"); }), "'31/02/2024' is not a valid date and time");
  // Unlike a bad amount, which becomes 0, these counts raise. The ISSQN text needs vBC=1 to get
  // that far: with vBC=0, as in ReadingRules, the group is skipped and its bad cMunFG goes
  // unnoticed.
  for (const char* text : {"[vol001]|qVol=2x", "[forDia001]|dia=2x", "[det001]|cProd=|[ISSQN001]|vBC=1|cMunFG=2x",
                           "[det001]|cProd=|[DI001001]|nDi=1|[adi001001001]|nAdicao=2x"}) {
    EXPECT_EQ(test::FailureOf([text] { Read(text); }), "'2x' is not a valid integer value") << text;
  }
}

TEST(InvoiceIni, ATextCannotBreakOutOfItsValue) {
  // A line break left in a value would start a new line that reads as a section or a key. Breaks
  // therefore become ";", with "\r\n" counted once, so "a\r\n[pag001]" gives "a;[pag001]". A typed
  // \x0A is four characters and must come back as those four, not as a line feed.
  const std::pair<const char*, const char*> cases[] = {
      {"a\r\n[pag001]\ntPag=01\rb", "a;[pag001];tPag=01;b"},
      {R"(a\x0A[pag001]\x0AtPag=01)", R"(a\x0A[pag001]\x0AtPag=01)"},
      {R"(\x\x41 \xé\xab \x5Cx0D \x)", R"(\x\x41 \xé\xab \x5Cx0D \x)"},
      {"\r\n", ""},
  };
  for (const auto& [value, expected] : cases) {
    TNFe nfe;
    nfe.InfAdic.infCpl = value;
    const std::string text = Write(nfe);
    EXPECT_FALSE(Contains(text, "\r\n\r\n"));
    EXPECT_EQ(Read(text).InfAdic.infCpl, expected);
  }
}

TEST(InvoiceIni, AnEmptyEntryDoesNotHideTheOnesAfterIt) {
  TNFe nfe = test::SampleFullNFe();
  const std::string expected = Write(nfe);
  // Since reading would stop at an empty entry, the writer has to leave it out and number the
  // others without a gap. The text is then identical to the one written before the insertions.
  nfe.Ide.NFref.Insert(1);
  nfe.autXML.Insert(0);
  nfe.Det[0].Prod.NVE.Insert(0);
  nfe.Det[0].Prod.DI.Insert(0);
  nfe.Det[0].Prod.detExport.Insert(0);
  nfe.Det[2].Prod.rastro.Insert(0);
  EXPECT_EQ(Write(nfe), expected);
}

TEST(InvoiceIni, AListHoldsAtMost999Entries) {
  TNFe nfe;
  while (nfe.Transp.Vol.Count() < 999) nfe.Transp.Vol.New();
  // Section numbers have three digits, so the appended [Volume1000] is not read. The 999 volumes
  // are empty and still come back, so an empty volume counts, unlike the entries inserted in the
  // test above.
  EXPECT_EQ(Read(Write(nfe) + "[Volume1000]|qVol=1").Transp.Vol.Count(), 999);
  // The thousandth entry has no number to be written under, so the writer raises instead of
  // dropping it.
  nfe.Transp.Vol.New();
  EXPECT_THROW(Write(nfe), EVuroNFeException);
}

}  // namespace
}  // namespace orsel
