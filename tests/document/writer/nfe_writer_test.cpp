/*
 * Checks the writer as a whole: the key, the identification, the signature and protocol around the
 * invoice, the alerts, and how text is escaped. Tests that need one writer over several runs, or
 * its settings, drive TNFeW directly; the others use Written and WriteInvoice for a single run.
 * The writer works on the caller's invoice, so a change made between runs counts in the next one,
 * and values it stores there can be read back. Most problems become alerts while the XML is still
 * written in full.
 */
#include "document/writer/nfe_writer.h"

#include "document/dfe_exception.h"
#include "tests/document/writer/written.h"

namespace orsel::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

// SP, May 2024, the issuer, model 55, series 1, number 123, normal emission, the code, and the check digit.
constexpr char kKey[] = "35240511222333000181550010000001231481516235";

class NFeWriter : public testing::Test {
 protected:
  // Fixes the time for the fixture's lifetime, as the expected dates and the 2405 in the key rely
  // on it.
  FakeClock clock{DateTime::FromParts(2024, 5, 15, 10, 30)};
  TNFe nfe = SampleNFeWithItems(1);
};

TEST_F(NFeWriter, SamplesConformToTheAuthoritysSchemas) {
  SKIP_WITHOUT_AUTHORITY_SCHEMAS();
  using enum TzdlCRT;
  for (const double versao : {3.10, 4.00}) {
    SCOPED_TRACE(versao);
    TNFe nfce = SampleNFCe(versao);
    EXPECT_TRUE(ConformsToLayout(nfce));
    EXPECT_TRUE(ConformsToLayout(SampleFullNFe(versao)));
    // 990 is the highest number of items that raises no alert.
    EXPECT_TRUE(ConformsToLayout(SampleNFeWithItems(990, versao)));
    // The regime decides whether an item's ICMS is given by CST or CSOSN, so the samples are
    // checked under each of the three.
    for (const TzdlCRT regime : {crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal}) {
      EXPECT_TRUE(ConformsToLayout(SampleNFe(regime, versao)));
    }
  }
}

TEST_F(NFeWriter, StoresTheKeyItBuilt) {
  TNFeW writer(nfe);
  ASSERT_TRUE(writer.GerarXml());
  EXPECT_EQ(writer.ChaveNFe(), kKey);
  EXPECT_EQ(writer.ObterNomeArquivo(), kKey + std::string("-nfe.xml"));
  // Index 43 is the last of the key's 44 digits, the check digit 5, which the writer has stored
  // back in the invoice.
  EXPECT_EQ(nfe.Ide.cDV, kKey[43] - '0');
  EXPECT_THAT(writer.Gerador.ArquivoFormatoXML,
              StartsWith(R"(<NFe xmlns="http://www.portalfiscal.inf.br/nfe"><infNFe versao="4.00" Id="NFe)" +
                         std::string(kKey) + R"("><ide>)"));
  EXPECT_EQ(writer.Gerador.ArquivoFormatoTXT, "");

  // A blank CNPJ here is ignored. A filled one takes the place of the issuer's in the key, 14
  // digits from index 6, after the state and the year and month.
  nfe.Avulsa.CNPJ = "  ";
  writer.GerarXml();
  EXPECT_EQ(writer.ChaveNFe(), kKey);
  nfe.Avulsa.CNPJ = kSampleRecipientCnpj;
  writer.GerarXml();
  EXPECT_EQ(writer.ChaveNFe().substr(6, 14), kSampleRecipientCnpj);

  // The key has three digits for the series. 1000 does not fit, and unlike the problems tested
  // further down it throws instead of adding an alert.
  nfe.Ide.serie = 1000;
  EXPECT_THROW(writer.GerarXml(), EVuroDFeException);
}

TEST_F(NFeWriter, ASecondRunGivesTheSameBytes) {
  // Two numbers are ready, but a code of 0 must draw just the first. The second run has to reuse
  // it from the invoice; drawing 55667788 would change the key and the bytes.
  const FakeRandom random({11223344, 55667788});
  // 0 asks the writer to choose a code, so a code that really is zero needs kZeroNumericCode,
  // which is written as 00000000.
  for (const int cNF : {0, kZeroNumericCode}) {
    nfe = SampleFullNFe();
    nfe.Ide.cNF = cNF;
    nfe.infRespTec.idCSRT = 1;
    nfe.infRespTec.hashCSRT = "aWv6LeEM4X6u4+qBI2OYZ8grigw=";
    TNFeW writer(nfe);
    writer.GerarXml();
    const std::string first = writer.Gerador.ArquivoFormatoXML;
    EXPECT_THAT(first, HasSubstr(cNF == 0 ? "<cNF>11223344</cNF>" : "<cNF>00000000</cNF>"));
    writer.GerarXml();
    EXPECT_EQ(writer.Gerador.ArquivoFormatoXML, first);
  }
}

TEST_F(NFeWriter, IdentificationFollowsTheVersion) {
  TIde& ide = nfe.Ide;
  ide.NFref.New().refNFe = kKey;
  ide.dSaiEnt = ide.hSaiEnt = DateTime::FromParts(2024, 5, 16, 7, 45);
  // A contingency time without a reason, so an empty xJust is written. It also raises an alert in
  // 4.00.
  ide.dhCont = DateTime::FromParts(2024, 5, 15, 9);
  const std::string head = "cUF=35 cNF=48151623 natOp=Venda de mercadoria ";
  const std::string reference = "NFref refNFe=" + std::string(kKey);
  // kKey + 43 points at the last character, so this string is just the check digit.
  const std::string form = " tpImp=1 tpEmis=1 cDV=" + std::string(kKey + 43) + " tpAmb=2 finNFe=1 ";

  const Written current(nfe);
  EXPECT_EQ(current["ide"], head +
                                "mod=55 serie=1 nNF=123 dhEmi=2024-05-15T10:30:00-03:00 "
                                "dhSaiEnt=2024-05-16T07:45:00-03:00 tpNF=1 idDest=1 cMunFG=3550308" +
                                form +
                                "indFinal=0 indPres=1 procEmi=0 verProc=1.0 dhCont=2024-05-15T09:00:00-03:00 xJust/ " +
                                reference);
  EXPECT_THAT(current.alerts, ElementsAre("B29/xJust: Nenhum valor informado"));

  // A version of 0 is written as 2.00. There the dates have no time, the exit time is an element
  // of its own, dhCont has no zone, and the reference comes before tpImp instead of at the end.
  nfe.infNFe.SetVersao(0);
  const Written old(nfe);
  EXPECT_THAT(old.xml, HasSubstr(R"(<infNFe versao="2.00")"));
  EXPECT_EQ(old["ide"],
            head +
                "indPag=0 mod=55 serie=1 nNF=123 dEmi=2024-05-15 dSaiEnt=2024-05-16 hSaiEnt=07:45:00 tpNF=1 "
                "cMunFG=3550308 " +
                reference + form + "procEmi=0 verProc=1.0 dhCont=2024-05-15T09:00:00 xJust/");

  nfe.infNFe.SetVersao(4.00);
  // Model 65 leaves out the exit time although it is still filled.
  ide.modelo = 65;
  EXPECT_FALSE(Written(nfe).Has("dhSaiEnt"));
}

TEST_F(NFeWriter, WritesTheSupplementAndOnlyACompleteSignature) {
  // "]]>" would end the CDATA section early. The expected text therefore closes the section after
  // "]]" and puts the ">" into a new one. The address is ordinary text, so its "&" becomes
  // "&amp;".
  nfe.infNFeSupl = {std::string(100, 'q') + "&]]>", "www.example.com/consulta?a&b"};
  // A digest alone is not a complete signature, so no Signature element is written for it.
  nfe.signature.DigestValue = "ZGlnZXN0";
  EXPECT_THAT(Written(nfe).xml, EndsWith("</infNFe><infNFeSupl><qrCode><![CDATA[" + std::string(100, 'q') +
                                         "&]]]]><![CDATA[>]]></qrCode><urlChave>www.example.com/consulta?a&amp;b"
                                         "</urlChave></infNFeSupl></NFe>"));
  AddDummySignature(nfe);
  // A long certificate must not raise a length alert. The signature follows the supplement and
  // refers to the invoice by its key.
  nfe.signature.X509Certificate = std::string(2000, 'A');
  const Written written(nfe);
  EXPECT_THAT(written.xml, HasSubstr("</infNFeSupl><Signature "));
  EXPECT_THAT(written.xml, HasSubstr(R"(<Reference URI="#NFe)" + std::string(kKey)));
  EXPECT_THAT(written.alerts, ElementsAre());

  // 3.10 has no urlChave, although the supplement still holds the address.
  nfe.infNFe.SetVersao(3.10);
  EXPECT_FALSE(Written(nfe).Has("urlChave"));
}

TEST_F(NFeWriter, WrapsAnInvoiceThatHasAProtocol) {
  TProcNFe& protocol = nfe.procNFe;
  protocol.verAplic = "SP_1";
  protocol.chNFe = kKey;
  protocol.dhRecbto = DateTime::FromParts(2024, 5, 15, 10, 31);
  // The wrapper repeats the invoice's version on both nfeProc and protNFe. The protocol's
  // environment, not set here, comes out as 1 while the invoice itself says 2.
  protocol.nProt = "135240000000001";
  protocol.digVal = "2jmj7l5rSw0yVb/vlWAYkK/YBwk=";
  protocol.cStat = 100;
  protocol.xMotivo = "Autorização <A&B>";
  const std::string xml = WriteInvoice(nfe);
  EXPECT_THAT(xml, StartsWith(R"(<nfeProc versao="4.00" xmlns="http://www.portalfiscal.inf.br/nfe"><NFe )"));
  EXPECT_THAT(xml,
              EndsWith(R"(</NFe><protNFe versao="4.00"><infProt><tpAmb>1</tpAmb><verAplic>SP_1</verAplic><chNFe>)" +
                       std::string(kKey) +
                       "</chNFe><dhRecbto>2024-05-15T10:31:00-03:00</dhRecbto><nProt>135240000000001</nProt>"
                       "<digVal>2jmj7l5rSw0yVb/vlWAYkK/YBwk=</digVal><cStat>100</cStat>"
                       "<xMotivo>Autorização &lt;A&amp;B&gt;</xMotivo></infProt></protNFe></nfeProc>"));
  protocol.xMsg = "Aviso";
  // In 3.00 the receipt time loses its zone. With a message set, cMsg is written before it even
  // when it is 0.
  nfe.infNFe.SetVersao(3.00);
  EXPECT_THAT(Written(nfe)["infProt"], testing::ContainsRegex("T10:31:00 nProt=.* cMsg=0 xMsg=Aviso$"));
}

TEST_F(NFeWriter, HashesTheSecurityCodeOrPassesOnTheInvoicesHash) {
  nfe.infRespTec = {kSampleRecipientCnpj, "Suporte", "a@example.com", "1155556666", 0, ""};
  // An id of 0 means there is no security code, so the elements for it are left out.
  EXPECT_FALSE(Written(nfe).Has("idCSRT"));

  TNFeW writer(nfe);
  writer.IdCSRT = 1;
  writer.CSRT = "SEGREDO";
  ASSERT_TRUE(writer.GerarXml());
  // The expected hash is the SHA-1 of the code followed by the key, in Base64. The openssl program
  // works it out, so the writer's result is compared with an independent one.
  const Bytes digest = RunCommand({"openssl", "dgst", "-sha1", "-binary"}, writer.CSRT + kKey).output;
  // Trimming removes the line break that openssl puts after the Base64 text.
  const std::string hash(Trim(RunCommand({"openssl", "base64"}, digest).output));
  EXPECT_THAT(writer.Gerador.ArquivoFormatoXML, HasSubstr("<idCSRT>01</idCSRT><hashCSRT>" + hash + "</hashCSRT>"));

  // The invoice now carries the id and the finished hash, so the same XML results without giving
  // the writer the code.
  nfe.infRespTec.idCSRT = 1;
  nfe.infRespTec.hashCSRT = hash;
  EXPECT_EQ(WriteInvoice(nfe), writer.Gerador.ArquivoFormatoXML);
  // Another number means another key. The stored hash was made for the old key and must not be
  // written with the new one.
  ++nfe.Ide.nNF;
  EXPECT_FALSE(Written(nfe).Has("hashCSRT"));
}

TEST_F(NFeWriter, AnAlertNamesThePlaceAndTheField) {
  // One character over the limit of 60. An alert about length quotes the whole value in brackets,
  // one about a missing value has nothing to quote.
  nfe.Emit.xNome = std::string(61, 'x');
  nfe.Det[0].Prod.uCom = "";
  TNFeW writer(nfe);
  EXPECT_FALSE(writer.GerarXml());
  // GerarXml returns false when there are alerts. The second run must clear the first one's, or
  // the list below would hold each twice.
  EXPECT_FALSE(writer.GerarXml());
  EXPECT_THAT(writer.Gerador.ListaDeAlertas,
              ElementsAre("TAG:<emit> ID:C03/xNome(Razão Social ou Nome) - Tamanho maior que o máximo permitido [" +
                              nfe.Emit.xNome + "].",
                          R"(TAG:<det nItem="1"><prod> ID:I09/uCom(Unidade Comercial) - Nenhum valor informado.)"));
  EXPECT_THAT(writer.Gerador.ArquivoFormatoXML, EndsWith("</infNFe></NFe>"));
}

TEST_F(NFeWriter, AlertsOnCodesThatDoNotExist) {
  nfe = SampleFullNFe();
  nfe.Ide.cMunFG = 3550309;
  // Flipping the lowest bit turns a digit into its neighbour, 5 into 4 for instance, so the key
  // stays numeric and just its check digit is wrong.
  nfe.Ide.NFref[0].refNFe[43] ^= 1;
  // Year 24, month 13: the digits are well formed but the month does not exist.
  nfe.Ide.NFref[1].RefNF.AAMM = "2413";
  nfe.Ide.NFref[1].RefNF.modelo = 3;
  nfe.Ide.NFref[2].RefNFP.cUF = 34;
  nfe.Ide.NFref[4].RefECF.nECF = "A1";
  nfe.Emit.EnderEmit.UF = "XX";
  nfe.Retirada.cPais = 1059;
  nfe.Entrega.cMun = 1;
  TProd& prod = nfe.Det[0].Prod;
  prod.NVE[0].NVE = "A10001";
  prod.cEANTrib = "7891234567890";
  prod.DI[0].nDi = "1";
  prod.DI[0].UFTerceiro = "XX";
  prod.detExport[0].nDraw = "000000000";
  prod.detExport[0].nRE = "000000000000";
  nfe.Det[2].Prod.med[0].cProdANVISA = "ABCDEF";
  nfe.Det[4].Prod.comb.UFcons = "XX";
  nfe.Det[5].Prod.nRECOPI[19] ^= 1;
  nfe.Transp.Transporta.IE = "110042490115";
  nfe.Transp.Reboque[0].UF = "XX";
  nfe.InfAdic.obsCont[0].xCampo = std::string(21, 'x');
  // A field of blanks counts as empty and gets the alert for a missing value, not the one for
  // invalid content.
  nfe.InfAdic.obsFisco[0].xCampo = " ";
  nfe.exporta.UFSaidaPais = "XX";
  nfe.infRespTec.CNPJ = "11444777000162";

  TNFeW::TGeradorOpcoes options;
  // Turns on the check of state registrations, for the carrier's number changed above.
  options.ValidarInscricoes = true;
  std::vector<std::string> alerts = Written(nfe, options).alerts;
  // Drops the most common message, so the list below spells out just the alerts that say something
  // else.
  for (std::string& alert : alerts) alert = ReplaceFirst(alert, ": Conteúdo inválido", "");
  // The alerts come in the order of writing, not of their ids: L120 belongs to the fifth item and
  // so precedes L109 of the sixth.
  EXPECT_THAT(
      alerts,
      ElementsAre("B12/cMunFG", "B13/refNFe", "B16/AAMM: Periodo inválido", "B18/mod: Modelo de documento inválido",
                  "B20b/cUF", "B20l/nECF", "C12/UF", "F11/cPais", "G07/cMun", "I05a/NVE", StartsWith("I12/cEANTrib: "),
                  "I19/nDI", "I23e/UFTerceiro", "I51/nDraw", "I53/nRE", "K01a/cProdANVISA: Valor inválido.",
                  "L120/UFcons", "L109/nRECOPI", "X07/IE", "X24/UF", "ZO5/xCampo: Tamanho maior que o máximo permitido",
                  "ZO8/xCampo: Nenhum valor informado", "ZA02/UFSaidaPais", "#82/CNPJ"));
}

// With a list at its maximum there is no alert; one entry more is written too, and alerted once.
template <class List>
void ExpectLimit(TNFe& nfe, List& list, int max, const std::string& alert) {
  SCOPED_TRACE(alert);
  // The list must have at least one entry, since it grows by copies of its last. The copy kept
  // here is put back at the end, so a long list cannot raise alerts in the next check.
  const List original = list;
  while (list.Count() < max) list.New(list.Last());
  const Written full(nfe);
  EXPECT_THAT(full.alerts, ElementsAre());
  list.New(list.Last());
  const Written over(nfe);
  EXPECT_THAT(over.alerts, ElementsAre(alert + ": Número de ocorrências maior que o máximo permitido - Máximo " +
                                       std::to_string(max)));
  // The larger output shows that the surplus entry was written and not dropped.
  EXPECT_GT(over.xml.size(), full.xml.size());
  list = original;
}

TEST_F(NFeWriter, AlertsOnListsThatAreTooLong) {
  // The full sample has an entry in the lists below, which ExpectLimit needs. Items are looked up
  // anew for each call, because restoring Det replaces them.
  nfe = SampleFullNFe();
  ExpectLimit(nfe, nfe.Ide.NFref, 500, "B12a/NFref");
  ExpectLimit(nfe, nfe.autXML, 10, "G50/autXML");
  ExpectLimit(nfe, nfe.Det, 990, "H02/nItem");
  ExpectLimit(nfe, nfe.Det[0].Prod.NVE, 8, "I05a/NVE");
  ExpectLimit(nfe, nfe.Det[0].Prod.DI, 100, "I18/DI");
  ExpectLimit(nfe, nfe.Det[0].Prod.DI[0].adi, 100, "I25/adi");
  ExpectLimit(nfe, nfe.Det[0].Prod.detExport, 500, "I50/detExport");
  ExpectLimit(nfe, nfe.Det[2].Prod.rastro, 500, "I80/rastro");
  // With a maximum of 1 the list starts out full, so the first check runs on the sample as it is.
  ExpectLimit(nfe, nfe.Det[2].Prod.med, 1, "K01/med");
  ExpectLimit(nfe, nfe.Det[3].Prod.arma, 500, "L01/arma");
  ExpectLimit(nfe, nfe.Transp.Reboque, 5, "X22/reboque");
  ExpectLimit(nfe, nfe.Cobr.Dup, 120, "Y07/dup");
  ExpectLimit(nfe, nfe.pag, 100, "YA01/pag");
  ExpectLimit(nfe, nfe.InfAdic.obsCont, 10, "Z04/obsCont");
  ExpectLimit(nfe, nfe.InfAdic.obsFisco, 10, "Z07/obsFisco");
  ExpectLimit(nfe, nfe.cana.fordia, 31, "ZC04/forDia");
  ExpectLimit(nfe, nfe.cana.deduc, 10, "ZC10/deduc");
}

TEST_F(NFeWriter, TextCannotBecomeMarkup) {
  // The name would close the attribute and open a new tag, the text would close its element. Both
  // must come out as references, the quote in the attribute included.
  nfe.InfAdic.obsCont.New() = {R"(a"><b c="&)", "</xTexto>"};
  EXPECT_THAT(
      WriteInvoice(nfe),
      HasSubstr(R"(<obsCont xCampo="a&quot;&gt;&lt;b c=&quot;&amp;"><xTexto>&lt;/xTexto&gt;</xTexto></obsCont>)"));
}

// XML 1.0 has no form, not even a reference, for the C0 controls but TAB, LF and CR, nor for U+FFFE and U+FFFF.
TEST_F(NFeWriter, CharactersThatXmlForbidsReachNeitherTheXmlNorTheTxt) {
  // Removing accents is a separate option, so the forbidden characters must go whether it is on or
  // off.
  for (const bool stripAccents : {true, false}) {
    SCOPED_TRACE(stripAccents);
    TNFe invoice = SampleNFeWithItems(1);
    invoice.Det[0].Prod.xProd = "CADEIRA\x08 AZUL\x01\x1F\uFFFE\uFFFF";
    // 62 characters as given. The length must be measured after the cleaning, or this name would
    // raise an alert.
    invoice.Emit.xNome = std::string(30, 'N') + "\x02\x1B" + std::string(30, 'N');  // 60 once they are gone
    invoice.InfAdic.infCpl = "Linha\x7\tum\r\ndois";
    // Joined from parts because C is a hexadecimal digit: in one literal, "\x08C" would be read as
    // a single escape.
    invoice.InfAdic.obsCont.New(Observation{std::string(10, 'C') + "\x08" + std::string(10, 'C'), "Texto"});
    // The protocol number makes the writer add the protocol, so its text is covered too.
    invoice.procNFe.nProt = "135240000000001";
    invoice.procNFe.xMotivo = "Autorizado\x01 o uso";
    TNFeW writer(invoice);
    writer.Opcoes.GerarTXTSimultaneamente = true;
    writer.Gerador.Opcoes.RetirarAcentos = stripAccents;

    EXPECT_TRUE(writer.GerarXml()) << Join(writer.Gerador.ListaDeAlertas, "\n");
    const std::string& xml = writer.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(IsWellFormedXml(xml));
    EXPECT_THAT(xml, HasSubstr("<xProd>CADEIRA AZUL</xProd>"));
    EXPECT_THAT(xml, HasSubstr("<xNome>" + std::string(60, 'N') + "</xNome>"));
    // The tab is allowed in XML. It becomes a space just when accents are removed, while the line
    // break becomes a semicolon either way.
    EXPECT_THAT(xml, HasSubstr(stripAccents ? "<infCpl>Linha um;dois</infCpl>" : "<infCpl>Linha\tum;dois</infCpl>"));
    EXPECT_THAT(xml, HasSubstr(R"(<obsCont xCampo=")" + std::string(20, 'C') + R"(">)"));
    EXPECT_THAT(xml, HasSubstr("<xMotivo>Autorizado o uso</xMotivo>"));

    const std::string& txt = writer.Gerador.ArquivoFormatoTXT;
    EXPECT_THAT(txt, HasSubstr("|CADEIRA AZUL|"));
    // Looks for the six control characters placed in the invoice above. U+FFFE and U+FFFF take
    // several bytes in UTF-8 and need the search for whole strings that follows.
    EXPECT_EQ(ReplaceAll(txt, kCrLf, "").find_first_of("\x01\x02\x07\x08\x1B\x1F"), std::string::npos);
    EXPECT_FALSE(Contains(txt, "\uFFFE") || Contains(txt, "\uFFFF"));
  }
}

}  // namespace
}  // namespace orsel::test
