/*
 * Runs the signing, verification and schema validation of the dispatcher against xmlsec1 and
 * xmllint as independent judges. The Signer tests repeat each case for four signing kinds: they
 * sign kInvoice or let xmlsec1 sign it, alter the text with ReplaceAll, and compare the verdicts
 * and messages. The Xml tests work below and beside that, on the limits of the parser, the loading
 * and reuse of compiled schemas, and the choice of the signed element.
 */
#include <fmt/format.h>

#include "document/signature_template.h"
#include "foundation/binary.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "security/xml_schema.h"
#include "tests/security/dispatcher_fixture.h"
#include "tests/support/local_authority.h"
#include "tests/support/sample_invoices.h"

namespace orsel {
namespace {

using namespace test;
using enum TSSLDgst;
using enum TSSLXmlSignLib;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// With an unused namespace and an xml: attribute, both of which infNFe and SignedInfo inherit.
constexpr char kStart[] =
    R"(<NFe xmlns="urn:nfe" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xml:lang="pt">)";
// Each detail here has another canonical form: Id sorts before versao, the empty e becomes a pair
// of tags, and the line break has to stay a character reference. The tests edit this text by exact
// match, so a change here can turn a ReplaceAll further down into one that replaces nothing.
constexpr char kContent[] = R"(<infNFe versao="4.00" Id="NFe1"><x>Ação 中 &amp; a&#10;b</x><v>10.00</v><e/></infNFe>)";
// infNFeSupl lies outside infNFe, so a signature covers it only when it refers to the whole
// document.
const std::string kInvoice =
    fmt::format("{}{}{}<infNFeSupl><![CDATA[a&b]]></infNFeSupl></NFe>", kUtf8Declaration, kStart, kContent);

class Signer : public DispatcherTest, public testing::WithParamInterface<TSSLXmlSignLib> {
 protected:
  // The xsMsXmlCapicom kind refuses to sign unless the cryptographic library is Capicom as well,
  // so both are set for it.
  Signer() {
    if (GetParam() == xsMsXmlCapicom) ssl.SetSSLCryptLib(TSSLCryptLib::cryCapicom);
    ssl.SetSSLXmlSignLib(GetParam());
  }

  std::string Sign(std::string_view xml) { return ssl.Assinar(xml, "NFe", "infNFe"); }
  XmlVerdict Verify(std::string_view xml) { return ssl.VerificarAssinatura(xml, "infNFe"); }
  bool IsLibXml2() const { return GetParam() == xsLibXml2; }
};

INSTANTIATE_TEST_SUITE_P(EveryKind, Signer, testing::Values(xsOrsel, xsMsXml, xsMsXmlCapicom, xsLibXml2));

TEST_P(Signer, XmlsecAcceptsWhatItSigns) {
  // MD5 is paired with #rsa-sha1 on purpose: asking for that digest gives a SHA-1 signature.
  for (const auto& [digest, name] : {std::pair{dgstSHA1, "#rsa-sha1"},
                                     {dgstSHA256, "#rsa-sha256"},
                                     {dgstSHA512, "#rsa-sha512"},
                                     {dgstMD5, "#rsa-sha1"}}) {
    ssl.SSLDgst = digest;
    const std::string xml = Sign(kInvoice);
    EXPECT_TRUE(SignatureVerifies(xml, "infNFe"));
    EXPECT_THAT(xml, testing::AllOf(StartsWith(std::string(kUtf8Declaration) + "<NFe "), HasSubstr(name),
                                    HasSubstr("Ação 中"), HasSubstr("</infNFeSupl><Signature ")));
    EXPECT_TRUE(Verify(xml));
  }

  // Puts a CRLF and two spaces between adjoining tags and a bare line feed before Id, to show that
  // signing takes such breaks out before the digest is made.
  const std::string indented = ReplaceAll(ReplaceAll(DropXmlDeclaration(kInvoice), "><", ">\r\n  <"), " Id", "\nId");
  const std::string xml = Sign(indented);
  EXPECT_TRUE(SignatureVerifies(xml, "infNFe"));
  EXPECT_THAT(xml, StartsWith("<NFe "));
  // The &#10; in the content does not count as a break, because it must still be written as a
  // reference. The Base64 text of the signature may not be wrapped either.
  EXPECT_EQ(xml.find_first_of("\r\n"), xml.npos);
}

TEST_P(Signer, SigningAgainLeavesOneSignature) {
  // The change from 10.00 to 20.00 makes the first signature stale. The second signing has to
  // replace it, certificate included, and not add another beside it.
  const std::string xml = Sign(ReplaceAll(Sign(kInvoice), "10.00", "20.00"));
  EXPECT_EQ(CountOccurrences(xml, "<Signature "), 1);
  EXPECT_EQ(CountOccurrences(xml, "<X509Certificate>"), 1);
  EXPECT_TRUE(SignatureVerifies(xml, "infNFe"));
}

TEST_P(Signer, WithoutAnIdTheWholeDocumentIsSigned) {
  const std::string xml = Sign(ReplaceAll(kInvoice, " Id=\"NFe1\"", ""));
  EXPECT_TRUE(SignatureVerifies(xml, "infNFe"));
  EXPECT_TRUE(Verify(xml));
  // The altered text is in infNFeSupl, outside infNFe. Without an Id the reference is URI="", so a
  // change there must break the digest too.
  EXPECT_FALSE(Verify(ReplaceAll(xml, "a&b", "a&c")));
}

TEST_P(Signer, AcceptsWhatXmlsecSigns) {
  // The line breaks around the template stay in the document, so the verifiers also have to cope
  // with a signature that has white space about it.
  const std::string form =
      ReplaceAll(kInvoice, "</NFe>", "\n" + SignatureTemplate("NFe1", true, "", dgstSHA256) + "\n</NFe>");
  const CommandResult made =
      RunCommand({"xmlsec1", "--sign", "--privkey-pem", PkiPath("server.key") + "," + PkiPath("server.pem"),
                  "--id-attr:Id", "infNFe", "-"},
                 form);
  ASSERT_EQ(made.status, 0) << made.errors;
  // The wrapper declares only the default namespace that NFe already declares, so infNFe inherits
  // the same context as before and its digest still holds.
  const XmlVerdict verdict =
      Verify("<nfeProc xmlns='urn:nfe'>" + DropXmlDeclaration(made.output) + "<protNFe/></nfeProc>");
  EXPECT_TRUE(verdict) << verdict.MsgErro;
  // Verifying used the certificate of the server inside the signature. Signing afterwards shows
  // that the dispatcher went back to its own.
  EXPECT_TRUE(SignatureVerifies(Sign(kInvoice), "infNFe")) << "the other certificate stayed loaded";
}

// xmlsec1 resolves "#4.00" through versao only when told to; so do the verifiers.
TEST_P(Signer, AReferenceResolvesOnlyThroughTheIdAttribute) {
  const std::string form = ReplaceAll(kInvoice, "</NFe>", SignatureTemplate("4.00", true, "", dgstSHA256) + "</NFe>");
  const CommandResult made =
      RunCommand({"xmlsec1", "--sign", "--privkey-pem", PkiPath("server.key") + "," + PkiPath("server.pem"),
                  "--id-attr:versao", "infNFe", "-"},
                 form);
  ASSERT_EQ(made.status, 0) << made.errors;
  const std::string& xml = made.output;
  EXPECT_FALSE(SignatureVerifies(xml, "infNFe"));
  const XmlVerdict verdict = Verify(xml);
  EXPECT_FALSE(verdict);
  // The libxml2 kind gives the bare message, and the others put their own prefix before it.
  EXPECT_EQ(verdict.MsgErro, std::string(IsLibXml2() ? "" : "Erro ao verificar assinatura do arquivo: ") +
                                 "DigestValue não confere. Conteúdo de \"infNFe\" foi alterado");

  // The same text passes once versao is named as the identifying attribute, which proves that the
  // refusal above came from the lookup and not from a bad signature.
  EXPECT_TRUE(SignatureVerifies(xml, "infNFe", "versao"));
  EXPECT_TRUE(ssl.VerificarAssinatura(xml, "infNFe", {.IdAttr = "versao"}));

  // Names are exact: "ID" is not the layout's "Id".
  const CommandResult upper =
      RunCommand({"xmlsec1", "--sign", "--privkey-pem", PkiPath("server.key") + "," + PkiPath("server.pem"),
                  "--id-attr:ID", "infNFe", "-"},
                 ReplaceAll(ReplaceAll(kInvoice, "Id=\"NFe1\"", "ID=\"NFe1\""), "</NFe>",
                            SignatureTemplate("NFe1", true, "", dgstSHA256) + "</NFe>"));
  ASSERT_EQ(upper.status, 0) << upper.errors;
  EXPECT_FALSE(SignatureVerifies(upper.output, "infNFe"));
  EXPECT_FALSE(Verify(upper.output));
}

TEST_P(Signer, RefusesForgeries) {
  const std::string xml = Sign(kInvoice);
  // The pieces for the forgeries: original is the signed element with its tags, forged has 99.00
  // in place of 10.00, and renamed also carries the Id NFe2. Signing the changed document again
  // yields newDigest, the DigestValue that would suit the forged content.
  const std::string original(TextBetween(xml, "<infNFe ", "</infNFe>", true));
  const std::string forged = ReplaceAll(original, "10.00", "99.00");
  const std::string renamed = ReplaceAll(forged, "NFe1", "NFe2");
  const std::string changed = ReplaceAll(xml, original, forged);
  const std::string newDigest(TextBetween(Sign(changed), "<DigestValue>", "</DigestValue>", true));

  // The first three keep only the forged element and offer its digest nowhere, in a comment, or
  // just before SignedInfo. The other five keep the signed element intact but add a forged one:
  // with the same Id before or after it, renamed with the original wrapped in w, or renamed with
  // the original moved into the signature. A verifier that digests whichever element suits it
  // would accept some of these.
  for (const std::string& forgery :
       {changed, ReplaceAll(changed, "<SignedInfo>", "<!--" + newDigest + "--><SignedInfo>"),
        ReplaceAll(changed, "<SignedInfo>", newDigest + "<SignedInfo>"), ReplaceAll(xml, original, forged + original),
        ReplaceAll(xml, original, original + forged), ReplaceAll(xml, original, renamed + "<w>" + original + "</w>"),
        ReplaceAll(xml, original, "<w>" + original + "</w>" + renamed),
        ReplaceAll(ReplaceAll(xml, original, renamed), "</Signature>",
                   "<Object>" + original + "</Object></Signature>")}) {
    const XmlVerdict verdict = Verify(forgery);
    EXPECT_FALSE(verdict) << forgery;
    EXPECT_EQ(verdict.MsgErro, std::string(IsLibXml2() ? "" : "Erro ao verificar assinatura do arquivo: ") +
                                   "DigestValue não confere. Conteúdo de \"infNFe\" foi alterado");
  }

  // Now the digest matches the forged content, but DigestValue is part of SignedInfo, so the
  // signature value no longer fits. The libxml2 kind reports this without a message.
  const XmlVerdict redigested =
      Verify(ReplaceAll(changed, TextBetween(xml, "<DigestValue>", "</DigestValue>", true), newDigest));
  EXPECT_FALSE(redigested);
  EXPECT_EQ(redigested.MsgErro.empty(), IsLibXml2());

  // The dispatcher's own certificate would verify this one.
  const XmlVerdict keyless = Verify(ReplaceAll(xml, ReadElementText(xml, "X509Certificate"), "AAAA"));
  EXPECT_FALSE(keyless);
  EXPECT_EQ(keyless.MsgErro, "Erro obter a Chave Publica de <X509Certificate>");
  EXPECT_EQ(Verify(kInvoice).MsgErro, IsLibXml2() ? "Erro: Falha ao localizar o nó de Assinatura"
                                                  : "Não foi possível ler o nó de Assinatura (.//ds:Signature)");
}

TEST_P(Signer, NeverReadsExternalEntitiesNorExpandsABomb) {
  const std::string text = folder.Write("canary.txt", "CANARY");
  const std::string dtd = folder.Write("canary.dtd", "<!ENTITY e 'CANARY'><!ATTLIST v leak CDATA 'CANARY'>");
  std::string bomb = "<!ENTITY e0 'CANARY'>";
  // Every level refers three times to the one below: e1 holds 3 copies of the word, e2 holds 9,
  // and e30 would hold 3 to the power of 30, about 206 million million.
  for (int i = 1; i <= 30; ++i) bomb += fmt::format("<!ENTITY e{0} '&e{1};&e{1};&e{1};'>", i, i - 1);
  const auto invoice = [](const std::string& doctype, const char* value) {
    return "<!DOCTYPE NFe " + doctype + ">" + ReplaceAll(DropXmlDeclaration(kInvoice), "10.00", value);
  };

  // In turn an external general entity, an external parameter entity whose file declares e, and
  // the bomb. Signing must throw, while verifying and validating report the failure in their
  // result.
  for (const std::string& xml :
       {invoice("[<!ENTITY e SYSTEM 'file://" + text + "'>]", "&e;"),
        invoice("[<!ENTITY % p SYSTEM '" + dtd + "'>%p;]", "&e;"), invoice("[" + bomb + "]", "&e30;")}) {
    EXPECT_THROW(Sign(xml), EVuroDFeException);
    EXPECT_THAT(Verify(xml).MsgErro, HasSubstr(IsLibXml2() ? "Falha ao interpretar" : "Não foi possível carregar"));
    EXPECT_THAT(ssl.Validar(xml, SourcePath("tests/support/schemas/nfe_v4.00.xsd")).MsgErro,
                HasSubstr(IsLibXml2() ? "Falha ao interpretar" : "Não foi possível carregar o arquivo.\r\nErr: "));
  }
  // A document that merely names an external DTD can be signed. Had the file been read, its
  // default attribute would have put the word on v.
  EXPECT_THAT(Sign(invoice("SYSTEM '" + dtd + "'", "1")), Not(HasSubstr("CANARY")));
  // An internal entity is allowed, and the signed text holds its value in place of the reference.
  EXPECT_THAT(Sign(invoice("[<!ENTITY e 'own'>]", "&e;")), HasSubstr("<v>own</v>"));
}

TEST_P(Signer, ASignedInvoiceIsValidByTheAuthoritysSchema) {
  SKIP_WITHOUT_AUTHORITY_SCHEMAS();
  TNFe nfe = SampleNFe();
  const std::string xml = Sign(WriteInvoice(nfe));
  EXPECT_TRUE(ValidatesAgainst(xml, "nfe_v4.00.xsd"));
  ssl.NameSpaceURI = "http://www.portalfiscal.inf.br/nfe";
  EXPECT_TRUE(ssl.Validar(xml, AuthoritySchemas() + "nfe_v4.00.xsd"));
  EXPECT_THAT(ssl.Validar(ReplaceAll(xml, "<mod>55", "<mod>56"), AuthoritySchemas() + "nfe_v4.00.xsd").MsgErro,
              HasSubstr("'56'"));
}

using Xml = DispatcherTest;

// Joins count copies of the pattern and puts the index where it has {}: two copies of " x{}='1'"
// give " x0='1' x1='1'". A pattern without {} is simply repeated, and a literal brace would have
// to be doubled.
std::string Times(int count, const std::string& pattern) {
  std::string text;
  for (int i = 0; i < count; ++i) text += fmt::format(fmt::runtime(pattern), i);
  return text;
}

// Left to itself, libxml2 takes from minutes to hours over each of the large ones.
TEST_F(Xml, WhatTakesQuadraticTimeIsRefusedEarly) {
  // The names all differ, so a check for duplicates has to compare each with those before it.
  // Thirty must still pass, to show that the limit leaves ordinary documents alone.
  for (const int count : {30, 300'000}) {
    for (const std::string& xml :
         {"<a" + Times(count, " x{}='1'") + "/>", "<a" + Times(count, " xmlns:p{}='urn:a'") + "/>",
          "<!DOCTYPE a [<!ATTLIST a x (" + Times(count, "v{}|") + "v) #IMPLIED>]><a/>"}) {
      EXPECT_EQ(static_cast<bool>(XmlDocument(xml)), count == 30) << xml.substr(0, 40);
    }
  }
  // No single tag is large here, but at the innermost element 100 prefixes are in scope.
  EXPECT_FALSE(XmlDocument(Times(100, "<a xmlns:p{}='urn:a'>") + Times(100, "</a>")));
  // The second "<!--" already puts two hyphens inside the first comment, so parsing can stop there
  // and need not scan the rest once per opening.
  EXPECT_THAT(XmlDocument("<a>" + Times(1'000'000, "<!--")).Error().message, HasSubstr("Double hyphen"));
}

TEST_F(Xml, ADocumentIsTheSameWhereverItsPiecesAreCut) {
  const std::string longText = Times(100, "ç€\r\n");
  const std::string content =
      fmt::format("<ação b='{0}&amp;'>{0}&#231;<![CDATA[{0}]]><!--{0}--><?p {0}?></ação\r\n>", longText);
  // A CRLF becomes a line feed in text and in the processing instruction but a single space in the
  // attribute. The CDATA section turns into plain text, the comment disappears, and the end tag
  // loses its line break.
  const std::string expected =
      fmt::format("<ação b=\"{1}&amp;\">{0}ç{0}<?p {0}?></ação></a>", Times(100, "ç€\n"), Times(100, "ç€ "));
  // Every pass moves the content on by one byte. For equal pieces of up to 4100 bytes, a cut
  // therefore falls at each place in turn, such as within the three bytes of € or between \r and
  // \n.
  for (int padding = 0; padding < 4100; ++padding) {
    const std::string start = "<a>" + std::string(padding, 'x');
    const XmlDocument document(start + content + "</a>");
    ASSERT_TRUE(document) << padding << document.Error().message;
    ASSERT_TRUE(CanonicalForm(document.Tree()) == start + expected) << padding;
  }
}

TEST_F(Xml, ADtdCannotMultiplyTheDocument) {
  const std::string value = "'urn:" + std::string(20'000, 'x') + "'";
  const std::string entity = "<!ENTITY e " + value + ">";
  const std::string attribute = "<!ATTLIST b x CDATA " + value + ">";
  // The value has about 20,000 characters. Three uses make some 60 KB and must pass, while 2000
  // make some 40 MB out of a far smaller text and must be refused.
  for (const int count : {3, 2000}) {
    // The value is multiplied through entity references in attributes, through default attributes
    // and a default namespace declaration, and through an entity that contains either of them.
    const std::pair<std::string, std::string> cases[] = {
        {entity, Times(count, "<b x='&e;'/>")},
        {entity, "<b" + Times(count, " x{}='&e;'") + "/>"},
        {attribute, Times(count, "<b/>")},
        {"<!ATTLIST b xmlns:p CDATA " + value + ">", Times(count, "<b/>")},
        {attribute + "<!ENTITY f '<b/>'>", Times(count, "&f;")},
        {attribute + "<!ENTITY f '" + Times(count, "<b/>") + "'>", "&f;"},
        {entity + "<!ENTITY f 'a&e;'>", Times(count, "&f;")}};
    for (const auto& [dtd, content] : cases) {
      const XmlDocument document(fmt::format("<!DOCTYPE a [{}]><a>{}</a>", dtd, content));
      EXPECT_EQ(static_cast<bool>(document), count == 3) << dtd.substr(0, 20) << content.substr(0, 20);
    }
  }
}

TEST_F(Xml, ASchemaDrawsOnNothingButSchemaFiles) {
  const auto load = [&](const char* name, const std::string& doctype, const std::string& content) {
    return XmlSchema::Load(
        folder.Write(name, doctype + "<schema xmlns='http://www.w3.org/2001/XMLSchema'>" + content + "</schema>"));
  };
  // The file holds just a space, which would be harmless inside a schema. The load below can
  // therefore fail only because the entity is refused, not because of what it contains.
  folder.Write("canary.txt", " ");
  EXPECT_NE(load("plain.xsd", "<!DOCTYPE schema SYSTEM 'unread.dtd'>", ""), nullptr);
  EXPECT_EQ(load("entity.xsd", "<!DOCTYPE schema [<!ENTITY e SYSTEM 'canary.txt'>]>", "&e;"), nullptr);
  // Relies on the line above, which has already written entity.xsd to the folder.
  EXPECT_EQ(load("outer.xsd", "", "<include schemaLocation='entity.xsd'/>"), nullptr);
  EXPECT_EQ(load("remote.xsd", "", "<import namespace='urn:a' schemaLocation='http://127.0.0.1:1/a.xsd'/>"), nullptr);
}

TEST_F(Xml, ASchemaIsCompiledAgainOnlyWhenOneOfItsFilesChanges) {
  const auto write = [&](const char* name, const std::string& content) {
    // The space, the accents and the percent sign in the folder name check that an include is
    // still found when paths are turned into URIs and back.
    return folder.Write(std::string("Configuração 100%/") + name,
                        "<schema xmlns='http://www.w3.org/2001/XMLSchema'>" + content + "</schema>");
  };
  const auto writeItems = [&](const char* type) {
    write("items.xsd", fmt::format("<element name='a'><complexType><sequence><element name='b' type='{}' "
                                   "maxOccurs='9'/></sequence></complexType></element>",
                                   type));
  };
  const std::string schema = write("main.xsd", "<include schemaLocation='items.xsd'/>");
  const std::string xml = "<a><b>first</b><b>last</b></a>";
  writeItems("int");
  ASSERT_NE(XmlSchema::Load(schema), nullptr);
  EXPECT_EQ(XmlSchema::Load(schema), XmlSchema::Load(schema));

  // Neither value of b is an int, so there are two errors. The xsMsXml kind reports the first and
  // the libxml2 kind the last, with its code.
  ssl.SetSSLXmlSignLib(xsMsXml);
  EXPECT_THAT(ssl.Validar(xml, schema).MsgErro, HasSubstr("'first'"));
  ssl.SetSSLXmlSignLib(xsLibXml2);
  EXPECT_THAT(ssl.Validar(xml, schema).MsgErro, testing::AllOf(StartsWith("1824 - "), HasSubstr("'last'")));

  // Only the included file is rewritten. The schema compiled earlier would still refuse both
  // values, so success means that the change was noticed.
  writeItems("string");
  EXPECT_TRUE(ssl.Validar(xml, schema));
  // A schema that no longer compiles must give an error and not fall back on the last good one.
  // The libxml2 kind, still selected, returns it, and xsMsXml throws it.
  writeItems("no such type");
  EXPECT_EQ(ssl.Validar(xml, schema).MsgErro, "Erro: Schema inválido");
  ssl.SetSSLXmlSignLib(xsMsXml);
  EXPECT_THAT(FailureOf([&] { return ssl.Validar(xml, schema); }), StartsWith("Erro: Schema inválido"));
}

TEST_F(Xml, AnXPathChoosesAmongSignatures) {
  ssl.SetSSLXmlSignLib(xsMsXml);
  const SignatureOptions outer{.SignatureNode = "/n:lote/ds:Signature",
                               .SelectionNamespaces = "xmlns:n='urn:nfe'",
                               .IdSignature = " Id=\"outer\"",
                               .IdAttr = "ref"};
  const std::string inner = DropXmlDeclaration(ssl.Assinar(kInvoice, "NFe", "infNFe"));
  // The signed invoice sits inside inf, so the outer signature covers the inner one as well.
  const std::string xml =
      ssl.Assinar("<lote xmlns='urn:nfe'><inf ref=\"L1\">1" + inner + "</inf></lote>", "lote", "inf", outer);
  EXPECT_TRUE(ssl.VerificarAssinatura(xml, "inf", outer));

  // Changes the 1 that stands in inf but outside infNFe. This breaks the outer digest and leaves
  // the inner one valid.
  const std::string changed = ReplaceAll(xml, "\"L1\">1", "\"L1\">2");
  EXPECT_FALSE(ssl.VerificarAssinatura(changed, "inf", outer));
  EXPECT_TRUE(ssl.VerificarAssinatura(changed, "infNFe"));
}

// Whatever else the text holds, the reference names the element whose digest it carries.
TEST_F(Xml, ASignatureNamesTheElementThatItDigests) {
  const std::string plain = DropXmlDeclaration(kInvoice);
  const std::string start = R"(<infNFe versao="4.00" Id="NFe1">)";
  const std::string noId = ReplaceAll(plain, start, R"(<infNFe versao="4.00">)");
  for (const TSSLXmlSignLib kind : {xsOrsel, xsLibXml2}) {
    ssl.SetSSLXmlSignLib(kind);
    const auto sign = [&](std::string_view xml) { return ssl.Assinar(xml, "NFe", "infNFe"); };
    // The variants are an Id in single quotes, a decoy attribute whose name ends in Id, and a
    // comment with an Id ahead of the document.
    for (const std::string& xml :
         {ReplaceAll(plain, start, R"(<infNFe Id='NFe1' versao="4.00">)"),
          ReplaceAll(plain, start, R"(<infNFe xId="a" Id="NFe1" versao="4.00">)"), R"(<!-- Id="zz" -->)" + plain}) {
      const std::string signedXml = sign(xml);
      EXPECT_THAT(signedXml, HasSubstr(R"(<Reference URI="#NFe1">)")) << xml;
      EXPECT_TRUE(SignatureVerifies(signedXml, "infNFe"));
      EXPECT_TRUE(ssl.VerificarAssinatura(signedXml, "infNFe"));
    }

    // The only Id left is in the comment and must not be taken, so the reference stays empty and
    // means the whole document.
    const std::string anonymous = sign(R"(<!-- Id="zz" -->)" + noId);
    EXPECT_THAT(anonymous, HasSubstr(R"(<Reference URI="">)"));
    EXPECT_TRUE(SignatureVerifies(anonymous, "infNFe"));
    // With NFe1 on two elements the reference would be ambiguous, so signing refuses and names the
    // Id.
    EXPECT_THAT(FailureOf([&] { return sign(ReplaceAll(plain, "<infNFeSupl>", R"(<infNFeSupl Id="NFe1">)")); }),
                HasSubstr("\"NFe1\""));
  }
}

TEST_F(Xml, TheSignersSayWhyTheyCannotSign) {
  const auto failure = [&](TSSLXmlSignLib kind, std::string_view xml) {
    ssl.SetSSLXmlSignLib(kind);
    return FailureOf([&] { return ssl.Assinar(xml, "NFe", "infNFe"); });
  };
  EXPECT_THAT(failure(xsMsXml, "<a></NFe>"), StartsWith("Não foi possível carregar XML\r\n<a>"));
  EXPECT_EQ(failure(xsMsXml, "<NFe><Signature/></NFe>"), "Erro ao encontrar nó para Assinatura");
  EXPECT_EQ(failure(xsMsXmlCapicom, kInvoice), "Erro de configuração. SSLCryptClass não é TDFeCapicom");
  EXPECT_EQ(failure(xsLibXml2, "<NFe Id=\"x\"/>"), "Erro ao selecionar os elementos do XML.");
  EXPECT_EQ(failure(xsLibXml2, "<infNFe/>"), "Nenhum elemento encontrado");
  // Comes last, because no certificate has this serial number and the kinds tested above would
  // then fail for that reason.
  ssl.SetNumeroSerie("AB");
  EXPECT_EQ(failure(xsOrsel, kInvoice), "Assinatura Falhou.\r\nCertificado \"AB\" não encontrado!");
}

}  // namespace
}  // namespace orsel
