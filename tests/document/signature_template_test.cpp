/*
 * Checks the empty signature block that is appended to a document and the search for the Id it
 * refers to. One test lets openssl make a key and xmlsec1 fill the block in, so both programs must
 * be installed. The others compare the text itself and the errors for badly quoted attributes.
 */
#include "document/signature_template.h"

#include "document/dfe_exception.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "tests/support/environment.h"

namespace orsel {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;
using testing::ThrowsMessage;

// xmlsec1 knows the algorithms only by their exact identifiers, and finds the signed element only by a right reference.
TEST(SignatureTemplate, AnIndependentSignerFillsItIn) {
  const test::TempFolder folder;
  const std::string key = folder / "key.pem";
  ASSERT_EQ(test::RunCommand({"openssl", "genrsa", "-out", key, "1024"}).status, 0);

  // The lengths are those of the digest in Base64: 20 bytes give 28 characters, 32 give 44 and 64
  // give 88. MD5 would give 24, so the 28 shows that SHA-1 takes its place.
  const std::pair<TSSLDgst, size_t> digestLengths[] = {
      {TSSLDgst::dgstMD5, 28}, {TSSLDgst::dgstSHA256, 44}, {TSSLDgst::dgstSHA512, 88}};
  for (const auto& [digest, length] : digestLengths) {
    const std::string file =
        folder.Write("a.xml", R"(<NFe><infNFe Id="NFe1"/>)" + SignatureTemplate("NFe1", false, "", digest) + "</NFe>");
    // Without a DTD the tool cannot know that Id identifies infNFe, so it has to be told.
    const test::CommandResult result =
        test::RunCommand({"xmlsec1", "--sign", "--privkey-pem", key, "--id-attr:Id", "infNFe", file});
    ASSERT_EQ(result.status, 0) << result.errors;
    // Line breaks in the Base64 text would distort the length.
    EXPECT_EQ(RemoveAllOccurrences("\n", ReadElementText(result.output, "DigestValue")).size(), length);
  }
}

TEST(SignatureTemplate, CarriesTheCallersAttributesAndCertificatePlace) {
  // An empty Id gives an empty URI, which refers to the whole document.
  const std::string full = SignatureTemplate("", true, R"( Id="s1")");
  EXPECT_THAT(full, StartsWith(R"(<Signature xmlns="http://www.w3.org/2000/09/xmldsig#" Id="s1"><SignedInfo>)"));
  EXPECT_THAT(full, HasSubstr(R"(#rsa-sha1" /><Reference URI="">)"));
  EXPECT_THAT(full,
              EndsWith("<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>"));
  EXPECT_THAT(SignatureTemplate("NFe1", false),
              EndsWith("<SignatureValue></SignatureValue><KeyInfo></KeyInfo></Signature>"));
  EXPECT_TRUE(XmlHasSignature(full));
  EXPECT_FALSE(XmlHasSignature("<xMotivo>Signature</xMotivo>"));
}

TEST(ReadIdAttribute, NeedsDoubleQuotes) {
  EXPECT_EQ(ReadIdAttribute(R"(<infNFe versao="4.00" Id="NFe123">)"), "NFe123");
  // The attribute's name is matched with its case, so Id is passed over.
  EXPECT_EQ(ReadIdAttribute(R"(<a Id="1" id="2">)", "id"), "2");
  // An absent attribute gives an empty result, while one with wrong quotes raises.
  EXPECT_EQ(ReadIdAttribute(R"(<a id="2">)"), "");
  EXPECT_THAT([] { ReadIdAttribute("<a Id='1'>"); },
              ThrowsMessage<EVuroDFeException>("Não encontrei inicio do URI: aspas inicial"));
  EXPECT_THAT([] { ReadIdAttribute("<a Id=\"1>"); },
              ThrowsMessage<EVuroDFeException>("Não encontrei inicio do URI: aspas final"));
}

}  // namespace
}  // namespace orsel
