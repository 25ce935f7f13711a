/*
 * Checks the providers that hand requests and documents to a separately loaded library. The
 * fixture stands in as the module loader and supplies an echo module, so each answer shows exactly
 * which arguments crossed the boundary and how the text was converted on the way.
 */
#include "platform/module.h"
#include "tests/security/dispatcher_fixture.h"

namespace orsel {
namespace {

using namespace test;

class ExternalLibrary : public DispatcherTest, public ModuleLoader {
 protected:
  ExternalLibrary() {
    ssl.SetSSLHttpLib(TSSLHttpLib::httpOrsel);
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsOrsel);
  }

  // Checks the name asked for, then loads whatever "installed" holds, so a test can swap the
  // library by assigning that field before its first call.
  std::unique_ptr<Module> Load(const std::string& fileName) override {
    EXPECT_EQ(fileName, "libOrselDFeLib.so");
    return ModuleLoader::System().Load(installed);
  }

  std::string Post(std::string_view xml) { return ssl.Enviar(xml, "url", "action"); }
  std::string Sign(std::string_view xml) { return ssl.Assinar(xml, "NFe", "infNFe"); }

  std::string installed = ORSEL_ECHO_LIBRARY;
  // Declared last, so the fixture is replaced as loader only once "installed" has its value.
  Override<ModuleLoader> loader{*this};
};

TEST_F(ExternalLibrary, CarriesTheRequest) {
  // "Á" and "Í" hold the bytes 81 and 8D, which Windows-1252 leaves undefined.
  EXPECT_EQ(Post("ÁÍ中"), "ÁÍ中|url|action|1A2B3C4D5E6F7081|0");
  ssl.SSLType = TSSLType::LT_TLSv1_2;
  EXPECT_EQ(Post("ex:"), "ex:|url|action|1A2B3C4D5E6F7081|1");
  // A leading "EX:" in capitals marks an error, and the rest becomes the message. The lower-case
  // form above is an ordinary answer.
  EXPECT_EQ(FailureOf([&] { return Post("EX:falha"); }), "falha|url|action|1A2B3C4D5E6F7081|1");
}

TEST_F(ExternalLibrary, ItsAnswerCountsOnlyWhenItIsSigned) {
  // The echo of "ç" shows that it goes in as two characters and comes back as ordinary text.
  EXPECT_EQ(Sign("ç<SignatureValue>A B</SignatureValue></KeyInfo>"),
            "Ã§<SignatureValue>AB</SignatureValue></KeyInfo>|1A2B3C4D5E6F7081|infNFe");
  // Signing passes on only the serial number and does not load the certificate.
  EXPECT_FALSE(ssl.CertificadoLido());
  // The document loses its line break before the call, while the one added by the echo survives in
  // the message.
  EXPECT_EQ(FailureOf([&] { return Sign("<a>\r\n</a>"); }),
            "Assinatura Falhou.\r\n<a></a>\r\n|1A2B3C4D5E6F7081|infNFe");
  EXPECT_THROW(Sign("<SignatureValue> </SignatureValue>"), EVuroDFeException);
}

TEST_F(ExternalLibrary, WithoutItsExportsThereIsNoAnswer) {
  // This library loads but lacks both exports. Sending then yields an empty answer, whereas
  // signing raises an error.
  installed = "libm.so.6";
  EXPECT_EQ(Post("<a/>"), "");
  EXPECT_EQ(FailureOf([&] { return Sign("<a/>"); }), "Assinatura Falhou.");
}

}  // namespace
}  // namespace orsel
