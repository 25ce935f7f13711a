/*
 * Checks that a signature element is written in its fixed form and survives being read back.
 * Fields are written through GerarXML into the signature's own Gerador, or through AppendTo into a
 * document's; a TLeitor then takes that text, and ReadFrom fills a second object for comparison.
 * One test covers long values, another values that contain markup.
 */
#include "document/model/signature.h"

#include "document/xml/leitor.h"
#include "tests/support/environment.h"

namespace orsel {
namespace {

TEST(Signature, WritesTheLayoutsFixedFormEachTime) {
  TSignature signature{.URI = "#NFe35", .DigestValue = "ZGln"};
  signature.GerarXML();
  // The second run must replace the text of the first. Empty values are no error here: their
  // elements are written empty and the result is still true.
  EXPECT_TRUE(signature.GerarXML());
  EXPECT_EQ(signature.Gerador.ArquivoFormatoXML,
            R"(<Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo>)"
            R"(<CanonicalizationMethod Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/>)"
            R"(<SignatureMethod Algorithm="http://www.w3.org/2000/09/xmldsig#rsa-sha1"/>)"
            R"(<Reference URI="#NFe35"><Transforms>)"
            R"(<Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/>)"
            R"(<Transform Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/></Transforms>)"
            R"(<DigestMethod Algorithm="http://www.w3.org/2000/09/xmldsig#sha1"/>)"
            "<DigestValue>ZGln</DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>"
            "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>");
}

TEST(Signature, ARealCertificateTravelsWholeWithoutFailingTheDocument) {
  // The line break in the value must survive the round trip.
  TSignature signature{.URI = "#ID1", .DigestValue = "ZGln", .SignatureValue = "c2ln\nc2ln"};
  signature.X509Certificate.assign(2400, 'A');
  // At 2400 characters the certificate makes the signature's own run return false. AppendTo must
  // nevertheless write it in full and add no alert to the document.
  EXPECT_FALSE(signature.GerarXML());

  TGerador document;
  // Indentation puts breaks and spaces between elements; the comparison at the end shows that none
  // of it gets into the values.
  document.Opcoes.IdentarXML = true;
  signature.AppendTo(document);
  EXPECT_THAT(document.ListaDeAlertas, testing::IsEmpty());
  EXPECT_THAT(document.ArquivoFormatoXML, testing::HasSubstr("\r\n   </SignedInfo>\r\n"));
  EXPECT_THAT(document.ArquivoFormatoXML, testing::EndsWith("\r\n</Signature>\r\n"));

  TLeitor leitor;
  leitor.SetArquivo(document.ArquivoFormatoXML);
  TSignature read;
  read.ReadFrom(leitor);
  // Tying the fields compares all four values in one check.
  EXPECT_EQ(std::tie(read.URI, read.DigestValue, read.SignatureValue, read.X509Certificate),
            std::tie(signature.URI, signature.DigestValue, signature.SignatureValue, signature.X509Certificate));
}

// Values read from a signed text come back decoded; written again, they must stay text.
TEST(Signature, WritesBackAsTextWhatItReadAsText) {
  TLeitor leitor;
  // Each of the four values holds escaped markup, two of them a closing tag that would end their
  // own element early if it were written back raw.
  leitor.SetArquivo(R"(<Signature><Reference URI="#a&amp;b"/><DigestValue>ZGln&lt;x/&gt;</DigestValue>)"
                    "<SignatureValue>c2ln&lt;/SignatureValue&gt;&lt;injected/&gt;</SignatureValue>"
                    "<X509Certificate>MII&amp;&lt;/X509Certificate&gt;</X509Certificate></Signature>");
  TSignature signature;
  signature.ReadFrom(leitor);
  // Stops here if decoding failed, because the checks below prove something only when the value
  // really contains tags.
  ASSERT_EQ(signature.SignatureValue, "c2ln</SignatureValue><injected/>");

  signature.GerarXML();
  const std::string& xml = signature.Gerador.ArquivoFormatoXML;
  EXPECT_TRUE(test::IsWellFormedXml(xml));
  EXPECT_THAT(xml, testing::Not(testing::HasSubstr("<injected/>")));
  leitor.SetArquivo(xml);
  TSignature again;
  again.ReadFrom(leitor);
  // Equal values after a second reading show that escaping happened exactly once: `&` in the URI
  // became `&amp;` and came back as `&`.
  EXPECT_EQ(std::tie(again.URI, again.DigestValue, again.SignatureValue, again.X509Certificate),
            std::tie(signature.URI, signature.DigestValue, signature.SignatureValue, signature.X509Certificate));
}

}  // namespace
}  // namespace orsel
