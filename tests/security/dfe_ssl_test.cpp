/*
 * Drives the TDFeSSL dispatcher through the shared fixture, which selects cryWinCrypt and a
 * certificate of the test store before each test. The dispatcher forwards hashing, sending,
 * signing and schema checks to whichever provider is selected, so most cases switch providers and
 * compare either exact error texts or results computed by the openssl program. The last tests go
 * below the dispatcher and check the text handling of certificate names and signature markup.
 * Error texts are compared in full where callers would see them, so rewording a message breaks a
 * test here.
 */
#include "security/dfe_ssl.h"

#include "foundation/binary.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "security/provider.h"
#include "tests/security/dispatcher_fixture.h"

namespace orsel {
namespace {

using namespace test;
using enum TSSLDgst;
using enum TSSLHashOutput;
using testing::HasSubstr;
using testing::StartsWith;
using Dispatcher = DispatcherTest;

TEST_F(Dispatcher, RefusesWorkUntilProvidersAreChosen) {
  ssl.TimeOut = 1;
  ssl.Clear();
  EXPECT_EQ(ssl.TimeOut, 5000);
  // Clear also drops the serial number that the fixture had set, so the calls below meet the
  // unselected base classes, whose names appear in the messages.
  EXPECT_EQ(ssl.NumeroSerie(), "");
  EXPECT_EQ(FailureOf([&] { return ssl.CalcHash("a", dgstSHA1); }), "\"CalcHash\" não suportado em: TDFeSSLCryptClass");
  EXPECT_EQ(FailureOf([&] { return ssl.Enviar("a", "https://localhost", ""); }),
            "Método \"Enviar\" não implementado em: TDFeSSLHttpClass");
  EXPECT_EQ(FailureOf([&] { return ssl.Assinar("<a/>", "a", "a"); }), "TDFeSSLXmlSignClass.Assinar, não implementado");
  EXPECT_EQ(FailureOf([&] { return ssl.VerificarAssinatura("<a/>", "a"); }),
            "\"ValidarAssinatura\" não suportado em: TDFeSSLXmlSignClass");
  EXPECT_EQ(FailureOf([&] { return ssl.Validar("<a/>", ""); }), "Arquivo de Schema não especificado");
  EXPECT_EQ(FailureOf([&] { return ssl.Validar("<a/>", "none.xsd"); }), "Arquivo \r\nnone.xsd\r\nNão encontrado");

  ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsMsXml);
  // A refused selection must leave the earlier one in place. The two checks after it fail if the
  // setter discards the old signer before it knows that the new one exists.
  EXPECT_THAT(FailureOf([&] { ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsXmlSec); }), StartsWith("Suporte a \"xsXmlSec\""));
  EXPECT_EQ(ssl.SSLXmlSignLib(), TSSLXmlSignLib::xsMsXml);
  EXPECT_EQ(ssl.SSLXmlSignClass().ClassName(), "TDFeSSLXmlSignMsXml");
}

TEST_F(Dispatcher, OnlyARealChangeUnloadsTheCertificate) {
  UsePfxFile();
  // Loads the certificate first, so every call starts from a loaded state and reports only the
  // effect of its own change.
  const auto unloads = [&](auto change) {
    ssl.CarregarCertificado();
    change();
    return !ssl.CertificadoLido();
  };
  // Repeats the serial number, path and password that are already set. Assigning equal values must
  // keep the loaded certificate, as must selecting cryWinCrypt again.
  EXPECT_FALSE(unloads([&] { UsePfxFile(); }));
  EXPECT_FALSE(unloads([&] { ssl.SetSSLCryptLib(TSSLCryptLib::cryWinCrypt); }));
  EXPECT_TRUE(unloads([&] { ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL); }));
  // The number is stored without blanks and in capitals, so " 1a 2b" followed by a tab becomes
  // "1A2B". It also replaces the PFX file as the source, which is why DadosPFX is empty
  // afterwards.
  EXPECT_TRUE(unloads([&] { ssl.SetNumeroSerie(" 1a 2b\t"); }));
  EXPECT_EQ(ssl.NumeroSerie(), "1A2B");
  EXPECT_EQ(ssl.DadosPFX(), "");
  EXPECT_EQ(ssl.DadosCertificado().ThumbPrint, "");
  EXPECT_TRUE(unloads([&] { ssl.SetSenha("0123456789ção"); }));
  EXPECT_EQ(ssl.Senha(), "0123456789ção");
}

TEST_F(Dispatcher, ComparesOnlyTheCompanyRootOfACnpj) {
  // The first two share the root 11222333 and differ only in the branch, 0001 against 0002. A CPF
  // of eleven digits and an empty text are accepted without a comparison.
  for (const char* accepted : {"11.222.333/0001-81", "11222333000262", "52998224725", ""}) {
    EXPECT_NO_THROW(ssl.ValidarCNPJCertificado(accepted)) << accepted;
  }
  // Same root, but the check digits should be 81 and not 80, so the number is refused before any
  // comparison. The next number has valid check digits and fails only because its root differs.
  EXPECT_THAT(FailureOf([&] { ssl.ValidarCNPJCertificado("11222333000180"); }), StartsWith("Erro CNPJ Documento: "));
  EXPECT_EQ(FailureOf([&] { ssl.ValidarCNPJCertificado("99999999000191"); }),
            "O CNPJ do Documento é diferente do CNPJ do Certificado Digital");
}

TEST_F(Dispatcher, DigestsAndSignaturesAgreeWithOpenSsl) {
  UsePfxFile();
  const std::string file = folder.Write("data", "abc");
  for (const auto kind : {TSSLCryptLib::cryWinCrypt, TSSLCryptLib::cryCapicom, TSSLCryptLib::cryOpenSSL}) {
    ssl.SetSSLCryptLib(kind);
    EXPECT_EQ(ssl.CalcHash("abc", dgstMD4), "A448017AAF21D8525FC10AE87AA6729D");  // RFC 1320
    EXPECT_EQ(ssl.CalcHashArquivo(file, dgstSHA1, outBase64), "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
    // A list is hashed as if each line ended in CR LF, the last one included.
    EXPECT_EQ(ssl.CalcHash(std::vector<std::string>{"a", "b"}, dgstMD5), ssl.CalcHash("a\r\nb\r\n", dgstMD5));
    // The expected digest may be raw bytes and may have other characters around it.
    EXPECT_TRUE(ssl.ValidarHash("abc", dgstSHA1, "<" + OpenSsl({"sha1", "-binary", file}) + ">"));
    EXPECT_FALSE(ssl.ValidarHash("abd", dgstSHA1, OpenSsl({"sha1", "-binary", file})));

    // RSA signing with PKCS #1 v1.5 padding is deterministic, so the signature from openssl can be
    // compared byte for byte with the one CalcHash makes. The final true turns both calls from
    // digests to signatures.
    const Bytes signature = OpenSsl({"sha256", "-sign", PkiPath("client.key"), file});
    EXPECT_TRUE(ssl.ValidarHash("abc", dgstSHA256, signature, true));
    EXPECT_FALSE(ssl.ValidarHash("abd", dgstSHA256, signature, true));
    EXPECT_EQ(ssl.CalcHash("abc", dgstSHA256, outBinary, true), signature);
  }
  // Relies on the loop having ended with cryOpenSSL, which offers RIPEMD-160. The switch to
  // cryWinCrypt further down shows the provider that refuses it.
  EXPECT_EQ(ssl.CalcHash("abc", dgstRMD160), "8EB208F7E05D987A9B044A8E98C6B087F15A0BFC");
  EXPECT_EQ(FailureOf([&] { return ssl.CalcHash("abc", dgstSHA); }), "Erro ao carregar Digest: sha");
  EXPECT_EQ(FailureOf([&] { return ssl.CalcHash("", dgstSHA1); }), "Stream vazio");
  EXPECT_EQ(FailureOf([&] { return ssl.ValidarHash("abc", dgstSHA1, ""); }), "Hash vazio");
  ssl.SetSSLCryptLib(TSSLCryptLib::cryWinCrypt);
  EXPECT_EQ(FailureOf([&] { return ssl.CalcHash("abc", dgstRMD160); }),
            "Digest dgstRMD160 não suportado em TDFeWinCrypt");
}

TEST_F(Dispatcher, HmacAgreesWithOpenSslAroundTheBlockSize) {
  for (const auto& [digest, name] : {std::pair{dgstSHA1, "sha1"}, {dgstSHA512, "sha512"}}) {
    // HMAC hashes a key first when it is longer than the block, which is 64 bytes for SHA-1 and
    // 128 for SHA-512. These sizes lie on both sides of each limit.
    for (const size_t size : {64, 65, 128, 129}) {
      const std::string key(size, 'k');
      EXPECT_EQ(ssl.CalcHMAC("text", key, digest), OpenSsl({name, "-binary", "-hmac", key}, "text")) << name << size;
    }
  }
}

TEST_F(Dispatcher, AHandlerThatChangesTheTextReplacesTheSigner) {
  ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  const std::string xml = R"(<?xml version='1.0' encoding='utf-8'?><a><b Id="x"/></a>)";
  // A handler that leaves the text as it was lets the normal signature go ahead. Once it changes
  // the text, its result is returned as it stands, here "a" and "b" joined.
  ssl.AntesDeAssinar = [](std::string&, auto, auto, const auto&) {};
  EXPECT_THAT(ssl.Assinar(xml, "a", "b"),
              testing::AllOf(StartsWith("<?xml version='1.0' encoding='utf-8'?><a>"), HasSubstr("<SignatureValue>")));
  ssl.AntesDeAssinar = [](std::string& text, auto doc, auto inf, const auto&) { (text = doc) += inf; };
  EXPECT_EQ(ssl.Assinar(xml, "a", "b"), "ab");
}

TEST(CertificateNames, GiveHolderNumberAndAuthority) {
  // The name runs to the colon and may itself contain a comma. A number with a wrong check digit
  // is dropped while the name stays, and one outside CN is ignored. One object serves every row,
  // so values left over from the previous row would show.
  const struct {
    const char *subject, *name, *number;
  } cases[] = {{"C=BR, CN=AÇÃO, LTDA:11222333000181, O=X", "AÇÃO, LTDA", "11222333000181"},
               {"CN=FULANO:52998224725", "FULANO", "52998224725"},
               {"CN=FULANO:52998224726", "FULANO", ""},
               {"CN=LOJA, O=X", "LOJA", ""},
               {"O=X:11222333000181", "", ""}};
  TDadosCertificado data;
  for (const auto& expected : cases) {
    data.SetSubjectName(expected.subject);
    EXPECT_EQ(data.RazaoSocial, expected.name);
    EXPECT_EQ(data.CNPJ, expected.number);
  }
  data.SetIssuerName("OU=RFB, CN=AC Exemplo RFB v5, O=X");
  EXPECT_EQ(data.Certificadora, "AC Exemplo");
}

TEST(SignedText, IsBroughtIntoTheAuthoritiesForm) {
  const auto certificate = [](std::string text) { return "<X509Certificate>" + text + "</X509Certificate>"; };
  const auto key = [](std::string content) { return "<KeyInfo>" + content + "</KeyInfo>"; };
  const auto data = [](std::string content) { return "<X509Data>" + content + "</X509Data>"; };
  // The line break and the blanks inside SignatureValue must go, while the blank in "b c" is
  // content and must stay.
  const std::string loose = "<a>b c\r\n<SignatureValue>A B\nC</SignatureValue> ";
  const std::string tight = "<a>b c<SignatureValue>ABC</SignatureValue>";
  const std::string chain = key(data(certificate("1") + certificate("2") + certificate("3 3")));

  const auto adjust = TDFeSSLXmlSignClass::AdjustSignedXml;
  // Without a certificate of its own the call keeps the last one of the chain, "3 3", and strips
  // its blank. With one given, that certificate replaces whatever KeyInfo held.
  EXPECT_EQ(adjust(loose + chain + " </a>", ""), tight + key(data(certificate("33"))) + " </a>");
  EXPECT_EQ(adjust(loose + chain, "own"), tight + key(data(certificate("own"))));
  EXPECT_EQ(adjust(loose + key("<KeyValue/>"), "own"), tight + key(data(certificate("own"))));
  // A text without a signature gets no certificate, and a declaration without an encoding is
  // removed. The UTF-8 declaration in the next check stays.
  EXPECT_EQ(adjust("<?xml version=\"1.0\"?>\n<a> </a>", "own"), "<a> </a>");
  EXPECT_EQ(adjust(kUtf8Declaration + tight, ""), kUtf8Declaration + tight);
}

TEST_F(Dispatcher, TheTemplateGoesBeforeTheLastEndTagAndNamesItsDigest) {
  ssl.SSLDgst = dgstSHA512;
  const auto& signer = ssl.SSLXmlSignClass();
  // The inner element has the same name, so taking the first end tag would put the template inside
  // it.
  const std::string xml = signer.InsertSignatureTemplate(R"(<a Id="x"><a></a></a>)", false, "a");
  EXPECT_THAT(xml, StartsWith(R"(<a Id="x"><a></a><Signature )"));
  EXPECT_EQ(signer.DigestFromSignatureMethod(xml), dgstSHA512);
  EXPECT_EQ(FailureOf([&] { return signer.DigestFromSignatureMethod(ReplaceAll(xml, "sha512", "SHA384")); }),
            "Digest Algorithm, \"rsa-sha384\" não suportado");
  EXPECT_EQ(FailureOf([&] { return signer.DigestFromSignatureMethod("<a/>"); }),
            "Não foi possivel recuperar o \"Digest Algorithm\" do XML");
  // A self-closing element has no end tag before which the template could go.
  EXPECT_EQ(FailureOf([&] { return signer.InsertSignatureTemplate("<a/>", false, "a"); }),
            "Não encontrei final do elemento: </a>");
}

}  // namespace
}  // namespace orsel
