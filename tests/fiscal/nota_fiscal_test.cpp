/*
 * Drives invoices from their making through signing, saving, loading and checking to their export
 * as text, and compares the XML, the files and the error messages with what is expected. The
 * fixture's helpers return signed documents as plain strings; the tests alter, wrap or glue these
 * and feed them back through the loading calls. Helpers and tests share the collection `invoices`,
 * the `settings` and the `folder`. The helpers that sign also empty the collection, so a test
 * takes its strings first and adds its own invoices afterwards.
 */
#include <fmt/format.h>

#include <regex>

#include "foundation/files.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "platform/code_page.h"
#include "tests/support/issuer.h"
#include "tests/support/local_authority.h"
#include "tests/support/sample_invoices.h"

namespace orsel {
namespace {

using test::FailureOf;
using test::SampleNFCe;
using test::SampleNFe;
using test::SignatureVerifies;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class Invoice : public test::IssuerTest {
 protected:
  // The samples keep their key and their bytes while the time stands still.
  test::FakeClock clock{DateTime::Now()};

  // The name comes from the key at the moment of the call, so the key must have been generated,
  // and a changed number gives another path.
  std::string DefaultFile(const NotaFiscal& invoice) const { return folder / (invoice.NumID() + "-nfe.xml"); }

  // The NFe element of a signed invoice that leaves no trace in the component.
  std::string Bare(int32_t number) {
    // With saving on, signing would write a file that later checks of the folder would find. It is
    // put back to true, not to its former value.
    settings.Arquivos.Salvar = false;
    std::string xml = DropXmlDeclaration(AddInvoice(SampleNFe(), number).XMLAssinado());
    settings.Arquivos.Salvar = true;
    // Empties the whole collection, with whatever the calling test had added: references to
    // earlier invoices do not outlive a call.
    invoices.Clear();
    return xml;
  }

  // `number` is the invoice number and also the protocol number, so a test can tell by nProt which
  // document it has got: Processed(7) carries nProt 7. The NFe inside keeps its own namespace
  // declaration beside that of the wrapper.
  std::string Processed(int32_t number, std::string_view wrapper = "nfeProc") {
    return fmt::format(R"(<{0} versao="4.00" {1}>{2}<protNFe versao="4.00"><infProt Id="ID{3}"><tpAmb>2</tpAmb>)"
                       "<nProt>{3}</nProt><cStat>100</cStat><xMotivo>Autorização</xMotivo></infProt></protNFe></{0}>",
                       wrapper, kNFeNamespaceAttribute, Bare(number), number);
  }
};

TEST_F(Invoice, StartsFromTheConfiguration) {
  settings.Geral.ModeloDF = TzdlModeloDF::moNFCe;
  settings.Geral.VersaoDF = TzdlVersaoDF::ve310;
  settings.Geral.FormaEmissao = TzdlTipoEmissao::teOffLine;
  // Taken before the insertion in front of it, and still expected to be the same object
  // afterwards: growth of the collection must not move its invoices.
  const NotaFiscal& second = invoices.Add();
  NotaFiscal& first = invoices.Insert(0);
  EXPECT_EQ(&invoices[1], &second);
  EXPECT_EQ(FailureOf([&] { first.CalcularNomeArquivoCompleto(); }), "ID Inválido. Impossível Salvar XML");

  // Only the state and the issuer are filled in. Model 65, layout 3.10 and emission 9 follow from
  // the settings made before Add, and nothing here sets the address number or the country.
  first.NFe.Ide.cUF = 35;
  first.NFe.Emit.CNPJCPF = test::kSampleIssuerCnpj;
  for (const char* part : {R"(versao="3.10")", "<mod>65<", "<tpNF>1<", "<tpEmis>9<", "<tpAmb>2<", "<verProc>VuroNFe<",
                           "<nro>SEM NUMERO<", "<xPais>BRASIL<"}) {
    EXPECT_THAT(first.GerarXML(), HasSubstr(part));
  }
  // A missing natOp does not stop the XML from being written; it is reported as an alert.
  EXPECT_THAT(first.Alertas(), HasSubstr("natOp"));
}

TEST_F(Invoice, IsSignedSavedAndValid) {
  // With the accents removed, the "Pão" expected below would not be in the XML.
  settings.Geral.RetirarAcentos = false;
  for (const TNFe& sample : {SampleNFe(), SampleNFCe()}) {
    NotaFiscal& invoice = AddInvoice(sample);
    invoice.NFe.InfAdic.infCpl = "Pão & <café>";
    // Besides returning the text, this call signs, puts the signature's values into the model and
    // writes the default file, as the next checks show.
    const std::string xml = invoice.XMLAssinado();

    EXPECT_THAT(xml, StartsWith(kUtf8Declaration));
    EXPECT_THAT(xml, HasSubstr("Pão &amp; &lt;café&gt;"));
    EXPECT_TRUE(SignatureVerifies(xml, "infNFe"));
    EXPECT_EQ(invoice.NFe.signature.DigestValue, TextBetween(xml, "<DigestValue>", "<"));
    EXPECT_EQ(ReadFileBytes(DefaultFile(invoice)), xml);
    // The file written by signing does not become the invoice's own file name.
    EXPECT_EQ(invoice.NomeArq, "");
    EXPECT_NO_THROW(invoice.Validar());
    // GerarXML puts the stored signature around a newly written infNFe. It still verifies only if
    // the new element has the same canonical form as the signed one.
    EXPECT_TRUE(SignatureVerifies(invoice.GerarXML(), "infNFe")) << "written again from the model";
  }
  std::string errors;
  EXPECT_TRUE(invoices.VerificarAssinatura(errors)) << errors;
}

TEST_F(Invoice, AnNFCeGetsItsQrCodeWithoutBreakingTheSignature) {
  // Indentation is tried as well, since blanks added to infNFe after signing would change its
  // digest.
  for (const bool indented : {false, true}) {
    settings.Geral.IdentarXML = indented;
    NotaFiscal& invoice = AddInvoice(SampleNFCe());
    invoice.Assinar();
    // The new number changes the key, so the second signing must replace the signature and the QR
    // code, not add others: hence the counts of 1 below.
    invoice.NFe.Ide.nNF = 2;
    invoice.Assinar();

    const std::string& xml = invoice.XMLOriginal();
    EXPECT_TRUE(SignatureVerifies(xml, "infNFe")) << indented;
    EXPECT_EQ(CountOccurrences(xml, "<SignatureValue>"), 1);
    EXPECT_EQ(CountOccurrences(xml, "<qrCode>"), 1);
    EXPECT_THAT(xml, HasSubstr("sp.gov.br/qrcode?p=" + invoice.NumID() + "|2|2|1|"));
    EXPECT_THAT(xml, HasSubstr("<urlChave>https://"));
  }
  // Layout 3.10 takes the older QR code with named parameters, and has no urlChave.
  const std::string older = AddInvoice(SampleNFCe(3.10)).XMLAssinado();
  EXPECT_THAT(older, testing::AllOf(HasSubstr("&cHashQRCode="), Not(HasSubstr("urlChave"))));
}

TEST_F(Invoice, IsNotSignedForAnotherIssuerNorWithCodesThatWereMisread) {
  NotaFiscal& foreign = AddInvoice(SampleNFe());
  foreign.NFe.Emit.CNPJCPF = test::kSampleRecipientCnpj;
  EXPECT_THAT(FailureOf([&] { foreign.Assinar(); }), HasSubstr("CNPJ"));

  // The altered payment code is read without an exception; the refusal comes at signing and names
  // the field.
  invoices.LoadFromString(ReplaceFirst(AddInvoice(SampleNFCe()).GerarXML(), "<tPag>01<", "<tPag>17<"));
  EXPECT_THAT(FailureOf([&] { invoices.Last().Assinar(); }), HasSubstr("tPag"));
  // Both refusals come before anything is written.
  EXPECT_FALSE(AnyFileMatches(folder / "*"));
}

TEST_F(Invoice, SigningAgainNeverReplacesAStoredProof) {
  // Made first, because Processed empties the collection that `bare` is then added to.
  const std::string proof = kUtf8Declaration + Processed(1);
  NotaFiscal& bare = AddInvoice(SampleNFe());
  // Gives the invoice its key, so that DefaultFile names the very path to which signing would
  // save. The proof is laid there beforehand and must survive, as its protocol would be lost.
  bare.GerarXML();
  WriteBytesToFile(DefaultFile(bare), proof);
  bare.Assinar();
  EXPECT_EQ(ReadFileBytes(DefaultFile(bare)), proof);

  // The other way to the same file: here the invoice itself comes from the proof, and its
  // signature has to stay valid too.
  invoices.LoadFromFile(DefaultFile(bare));
  invoices.Last().Assinar();
  EXPECT_EQ(ReadFileBytes(DefaultFile(bare)), proof);
  EXPECT_TRUE(invoices.Last().VerificarAssinatura());
}

TEST_F(Invoice, ChecksNameTheInvoiceAndNeverSign) {
  std::string errors;
  // An empty collection counts as a failure here, with a message of its own.
  EXPECT_FALSE(invoices.VerificarAssinatura(errors));
  EXPECT_EQ(errors, "Nenhuma NFe carregada");

  // One more letter in natOp still fits the schema, so Validar passes, but it changes the digest.
  // This keeps the two checks apart.
  invoices.LoadFromString(ReplaceFirst(Processed(7), "<natOp>", "<natOp>x"));
  EXPECT_NO_THROW(invoices.Validar());
  NotaFiscal& notSigned = AddInvoice(SampleNFe(), 8);
  notSigned.NFe.Ide.natOp.clear();
  notSigned.GerarXML();
  // The check goes on after the first failure and gathers both: 7 for its altered data, 8 because
  // it has no signature.
  EXPECT_FALSE(invoices.VerificarAssinatura(errors));
  EXPECT_THAT(errors,
              testing::AllOf(StartsWith("Falha na validação da assinatura da nota: 7\r\n"), HasSubstr(": 8\r\n")));

  // The message starts with 8, for 7 is valid. After the alerts come the schema's details, which
  // the setting below takes away, so that the second comparison can be exact.
  const std::string brief = "Falha na validação dos dados da nota: 8\r\n" + notSigned.Alertas();
  EXPECT_THAT(FailureOf([&] { invoices.Validar(); }), StartsWith(brief + "\r\n"));
  settings.Geral.ExibirErroSchema = false;
  EXPECT_EQ(FailureOf([&] { invoices.Validar(); }), brief);
  EXPECT_FALSE(notSigned.IsSigned());
}

TEST_F(Invoice, ASignatureDoesNotVouchForDataPlantedAroundIt) {
  const std::string genuine = Processed(7);
  // Puts `planted` in front of the first `before` of the genuine text. The collection is emptied
  // each time, so Last is the document of this call.
  const auto verifiesWith = [&](const std::string& before, const std::string& planted) {
    invoices.Clear();
    invoices.LoadFromString(ReplaceFirst(genuine, before, planted + before));
    return invoices.Last().VerificarAssinatura();
  };
  // Neither planting touches the digest: the first lies outside infNFe, and canonical XML without
  // comments drops the second.
  EXPECT_TRUE(verifiesWith("<NFe ", "<!-- nota --><?estilo a?>"));
  EXPECT_TRUE(verifiesWith("<natOp>", "<!-- nota -->"));

  const std::string emit = "<emit><xNome>OUTRA</xNome></emit>";
  // None of these changes the digest of infNFe: they stand before it, inside the Signature, or in
  // a comment that canonical form drops. A comparison of digests alone would accept them, though a
  // reader that searches the text could take its data from there.
  const std::string cases[][2] = {{"<NFe ", emit},
                                  {"<infNFe ", emit},
                                  {"<infNFe ", "<?a " + emit + "?>"},
                                  {"</Signature>", "<Object><entrega><xLgr>OUTRA</xLgr></entrega></Object>"},
                                  {"<emit>", "<!-- - xmlns=\"http://www.portalfiscal.inf.br/nfe\"->" + emit + "-->"}};
  for (const auto& [before, planted] : cases) {
    EXPECT_FALSE(verifiesWith(before, planted)) << planted;
    EXPECT_THAT(invoices.Last().ErroValidacao(), HasSubstr("foi alterado"));
  }
  // A comment within a tag name is not well-formed XML, so this one fails in the parser. Were
  // comments cut out as text, the pieces would join into <emit>.
  EXPECT_FALSE(verifiesWith("<NFe ", "<em<!---->it><xNome>OUTRA</xNome></emit>"));
  EXPECT_THAT(invoices.Last().ErroValidacao(), HasSubstr("Falha ao interpretar o XML"));
}

// Other programs let NFe take its namespace from nfeProc, or give every element a prefix.
TEST_F(Invoice, AProcessedInvoiceIsCheckedWhereverItsNamespaceIsDeclared) {
  settings.Arquivos.Salvar = false;
  NotaFiscal& invoice = AddInvoice(SampleNFe(), 7);
  const std::string bare = DropXmlDeclaration(invoice.GerarXML());
  // Signs through the component's SSL object, past the invoice, so that XML of any shape can be
  // signed. The declaration is dropped since the result goes inside another element.
  const auto sign = [&](const std::string& xml) {
    return DropXmlDeclaration(component.SSL.Assinar(kUtf8Declaration + xml, "NFe", "infNFe"));
  };
  // The lookahead leaves "<?" and "<!" alone: <NFe becomes <n:NFe and </NFe> becomes </n:NFe>. It
  // has to run before signing, because the prefix is part of the canonical form that is digested.
  const auto prefixed = [](const std::string& xml) {
    return ReplaceAll(std::regex_replace(xml, std::regex("<(/?)(?=[A-Za-z])"), "<$1n:"), "xmlns=", "xmlns:n=");
  };
  // NFe without its own declaration, inside an nfeProc that declares `declaration`.
  const auto processed = [&](const std::string& nfe, const std::string& declaration, bool prefix) {
    const std::string protocol = fmt::format(
        R"(<protNFe versao="4.00"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>{}</chNFe>)"
        "<dhRecbto>2024-01-31T10:00:00-03:00</dhRecbto><nProt>135240000000001</nProt><digVal>{}</digVal>"
        "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>",
        invoice.NumID(), TextBetween(nfe, "<DigestValue>", "</DigestValue>"));
    const std::string root = prefix ? "n:nfeProc" : "nfeProc";
    // The declaration moves from NFe to the root. It is still in scope at infNFe, so the canonical
    // form and the digest stay the same.
    return fmt::format(R"({}<{} {} versao="4.00">{}{}</{}>)", kUtf8Declaration, root, declaration,
                       ReplaceFirst(nfe, " " + declaration, ""), prefix ? prefixed(protocol) : protocol, root);
  };
  const std::string inherited = processed(sign(bare), kNFeNamespaceAttribute, false);
  const std::string withPrefix = processed(sign(prefixed(bare)), fmt::format(R"(xmlns:n="{}")", kNFeNamespace), true);
  const std::string other = ReplaceAll(bare, kNFeNamespace, "urn:outro");

  // Both signature libraries must reach the same verdicts.
  for (const TSSLXmlSignLib kind : {TSSLXmlSignLib::xsLibXml2, TSSLXmlSignLib::xsOrsel}) {
    settings.Geral.SetSSLXmlSignLib(kind);
    for (const std::string& xml : {inherited, withPrefix}) {
      EXPECT_TRUE(SignatureVerifies(xml, "infNFe"));
      // The check against the schemas is left out where none are installed.
      if (!test::AuthoritySchemas().empty()) {
        EXPECT_TRUE(test::ValidatesAgainst(xml, "procNFe_v4.00.xsd"));
      }
      invoice.SetXMLOriginal(xml);
      EXPECT_NO_THROW(invoice.Validar()) << invoice.ErroValidacaoCompleto();
      EXPECT_TRUE(invoice.VerificarAssinatura()) << invoice.ErroValidacao();
    }

    // Sound as a signature, but not an invoice of the layout.
    const std::string foreign = processed(sign(other), R"(xmlns="urn:outro")", false);
    EXPECT_TRUE(SignatureVerifies(foreign, "infNFe"));
    invoice.SetXMLOriginal(foreign);
    EXPECT_THAT(FailureOf([&] { invoice.Validar(); }), HasSubstr(kNFeNamespace));
    EXPECT_FALSE(invoice.VerificarAssinatura());
    EXPECT_THAT(invoice.ErroValidacao(), HasSubstr(kNFeNamespace));

    // Nor does a foreign NFe in front of the layout's one pass for it.
    const std::string shadowed = ReplaceFirst(inherited, "<NFe>", R"(<NFe xmlns="urn:outro"/><NFe>)");
    // The replacement finds "<NFe>" only because the declaration was moved away. Without a match
    // the unchanged, valid text would be tested.
    ASSERT_NE(shadowed, inherited);
    invoice.SetXMLOriginal(shadowed);
    EXPECT_THAT(FailureOf([&] { invoice.Validar(); }), HasSubstr(kNFeNamespace));
    EXPECT_FALSE(invoice.VerificarAssinatura());
  }
}

TEST_F(Invoice, EscapedTextStaysTextWhenRead) {
  // Holds markup and an escape as plain text. Unescaping once too often would turn the "&lt;" into
  // "<" or the tags into a real protocol.
  const std::string description = "<protNFe><nProt>9</nProt></protNFe> &lt; l'a";
  NotaFiscal& source = AddInvoice(SampleNFe());
  source.NFe.Det[1].Prod.xProd = description + " X";
  NotaFiscal& invoice = invoices.Add();
  // The " X" only marks the place where &ccedil;, an entity that XML itself does not define, is
  // put into the finished text.
  invoice.LerXML(ReplaceFirst(source.GerarXML(), " X</xProd>", " &ccedil;</xProd>"));
  EXPECT_EQ(invoice.NFe.Det[1].Prod.xProd, description + " ç");
  EXPECT_EQ(invoice.NFe.procNFe.nProt, "");
}

TEST_F(Invoice, ATextIsCutIntoItsDocuments) {
  // Numbers 2, 5 and 7 have a protocol, and 5 has the other root name; the rest are bare.
  const std::vector<std::string> documents = {Bare(1), Processed(2), Bare(3), Bare(4), Processed(5, "procNFe"),
                                              Bare(6), Processed(7)};
  const std::string declaration = kUtf8Declaration;
  EXPECT_FALSE(invoices.LoadFromString("<nfe></nfe>"));
  // The joints differ on purpose: a line break, a declaration, nothing at all, a declaration
  // within a wrapper, and before the sixth document an opening nfeProc that is never closed and
  // must not swallow it.
  ASSERT_TRUE(invoices.LoadFromString(
      declaration + documents[0] + "\r\n" + declaration + ReplaceFirst(documents[1], "<NFe ", declaration + "<NFe ") +
      documents[2] + documents[3] + documents[4] + R"(<nfeProc versao="4.00">)" + documents[5] + documents[6] + "\n"));
  ASSERT_EQ(invoices.Count(), 7);
  std::string protocols;
  for (int i = 0; i < invoices.Count(); ++i) {
    // Each document comes out with one declaration in front, also the second, which had another
    // one inside.
    EXPECT_EQ(invoices[i].XMLOriginal(), declaration + documents[i]) << i;
    protocols += invoices[i].NFe.procNFe.nProt + ',';
  }
  EXPECT_EQ(protocols, ",2,,,5,,7,");
  EXPECT_EQ(invoices[1].Msg(), "Autorização");
}

TEST_F(Invoice, AFileInAnsiIsDecoded) {
  // The two bytes are "çã" in Latin-1. E7 opens a sequence of three bytes in UTF-8, which E3
  // cannot continue, so the file cannot be taken for UTF-8.
  const std::string file = folder.Write("a.xml", ReplaceFirst(Processed(1), "çã", "\xE7\xE3"));
  invoices.LoadFromFile(file);
  EXPECT_EQ(invoices[0].Msg(), "Autorização");
  EXPECT_EQ(invoices[0].NomeArq, file);
}

// A file is read in the encoding that it declares; without one, as UTF-8 unless its bytes are not UTF-8.
TEST_F(Invoice, AFileIsReadInTheEncodingItDeclares) {
  const std::string proof = Processed(1);
  // Encodes the whole document, so the two files differ in the reason and in whether they declare
  // their encoding. The second can be read rightly only by its declaration.
  const auto ansi = [&proof](std::string_view reason) { return ToAnsi(ReplaceFirst(proof, "Autorização", reason)); };
  // In Latin-1 "É" and a no-break space are C9 A0, which in UTF-8 is "ɠ".
  const std::pair<Bytes, std::string> files[] = {
      {ansi("Autorização"), "Autorização"},
      {R"(<?xml version="1.0" encoding="ISO-8859-1"?>)" + ansi("CAFÉ\u00A0BAR"), "CAFÉ\u00A0BAR"},
  };
  for (const auto& [content, reason] : files) {
    invoices.Clear();
    const std::string file = folder.Write("a.xml", content);
    invoices.LoadFromFile(file);
    EXPECT_EQ(invoices[0].Msg(), reason);
    EXPECT_EQ(invoices[0].NomeArq, file);
  }
}

TEST_F(Invoice, SeveralInvoicesNeverShareAFile) {
  const std::string content = Bare(1) + Bare(2);
  const std::string file = folder.Write("both.xml", content);
  invoices.LoadFromFile(file);
  // Signing would save each invoice to its file; with one file for two, the second would overwrite
  // the first.
  invoices.Assinar();
  EXPECT_EQ(ReadFileBytes(file), content);

  // For two invoices the given name serves only for its folder, and each file is named by its key.
  // With one invoice left, the name itself is used.
  EXPECT_TRUE(invoices.GravarXML(folder / "out/one.xml"));
  EXPECT_THAT(ListFilesByMask(folder / "out/*", false),
              testing::UnorderedElementsAre(invoices[0].NumID() + "-nfe.xml", invoices[1].NumID() + "-nfe.xml"));
  invoices.Delete(0);
  EXPECT_TRUE(invoices.GravarXML(folder / "out/one.xml"));
  EXPECT_EQ(ReadFileBytes(folder / "out/one.xml"), invoices[0].XMLOriginal());
}

TEST_F(Invoice, TheFileNameFollowsTheKeyAndTheFolderTheEmission) {
  settings.Arquivos.SetSepararPorMes(true);
  settings.Arquivos.EmissaoPathNFe = true;
  NotaFiscal& invoice = AddInvoice(SampleNFe());
  // The month folder 202403 comes from this date and not from the clock.
  invoice.NFe.Ide.dEmi = DateTime::FromParts(2024, 3, 7);
  EXPECT_TRUE(invoice.GravarXML());
  EXPECT_EQ(invoice.NomeArq, folder / ("202403/" + invoice.NumID() + "-nfe.xml"));
  EXPECT_EQ(invoice.CalcularNomeArquivoCompleto("/a/b.xml", "/c"), "/a/b.xml");

  // While the key stays the same, a name set by hand is kept. A new number changes the key, and
  // then the file name follows it while the folder /a/ remains.
  invoice.NomeArq = "/a/b.xml";
  invoice.GerarXML();
  EXPECT_EQ(invoice.NomeArq, "/a/b.xml");
  invoice.NFe.Ide.nNF = 2;
  invoice.GerarXML();
  EXPECT_EQ(invoice.NomeArq, "/a/" + invoice.NumID() + "-nfe.xml");
}

TEST_F(Invoice, TxtHasOneHeaderAndLeavesSignedXmlAlone) {
  // Nothing to export is reported as false.
  EXPECT_FALSE(invoices.GravarTXT());
  const std::string proof = Processed(1);
  invoices.LoadFromString(proof);
  AddInvoice(SampleNFe(TzdlCRT::crtRegimeNormal, 2.00), 2);

  ASSERT_TRUE(invoices.GravarTXT());
  const std::string txt = ReadFileBytes(folder / "NFe.TXT");
  // The header counts the invoices of the file, 2 here, and each invoice brings its own layout in
  // its A line.
  EXPECT_THAT(txt, StartsWith("NOTA FISCAL|2\r\nA|4.00|NFe" + invoices[0].NumID()));
  EXPECT_THAT(txt, HasSubstr("\r\nA|2.00|NFe" + invoices[1].NumID()));
  EXPECT_EQ(CountOccurrences(txt, "NOTA FISCAL|"), 1);
  EXPECT_EQ(invoices[0].XMLOriginal(), kUtf8Declaration + proof);

  // The extension given is replaced by .txt, and an invoice exported alone has a header that
  // counts 1.
  ASSERT_TRUE(invoices[1].GravarTXT("one.xml", folder.Path()));
  EXPECT_THAT(ReadFileBytes(folder / "one.txt"), StartsWith("NOTA FISCAL|1\r\nA|2.00|"));
}

}  // namespace
}  // namespace orsel
