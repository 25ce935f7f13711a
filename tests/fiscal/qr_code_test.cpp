/*
 * Compares the address of the consumer invoice's QR code with one put together by hand, for the
 * versions of the code and for on-line and off-line emission. Each test changes the common `data`
 * or the settings and asks the component for the address. The expected hash comes from an external
 * program, independent of the tested code.
 */
#include "foundation/text.h"
#include "tests/support/issuer.h"

namespace orsel {
namespace {

// The keys differ in one digit, the form of emission: 1 here, 9 below. It decides whether the
// short or the long list of parameters is used.
const std::string kOnLineKey = "35240311222333000181650010000000011123456780";
const std::string kOffLineKey = "35240311222333000181650010000000019123456780";

// By the openssl program.
std::string Sha1Hex(const std::string& text) {
  // With -r the digest comes first in the output, as 40 hexadecimal digits; the file mark after it
  // is cut off.
  return UpperCase(test::RunCommand({"openssl", "dgst", "-sha1", "-r"}, text).output.substr(0, 40));
}

class QrCode : public test::IssuerTest {
 protected:
  QrCode() {
    // The second state has a single address without a version, which already ends in "?p=".
    settings.WebServices.Params = {
        "[NFCe_SP_H]", "URL-QRCode=http://sp/0", "URL-QRCode_1.00=http://sp/1?a=b", "URL-QRCode_2.00=http://sp/2",
        "[NFCe_RS_H]", "URL-QRCode=http://rs?p="};
  }

  test::FakeClock clock{DateTime::FromParts(2024, 3, 7)};
  QrCodeData data{.cUF = 35,
                  .chNFe = "NFe" + kOnLineKey,
                  .dhEmi = DateTime::FromParts(2024, 3, 7, 9, 5, 0),
                  .vNF = 1234.5_cur,
                  .vICMS = 0,
                  .digVal = "Zz+="};
};

TEST_F(QrCode, Version2OnLine) {
  const std::string parameters = kOnLineKey + "|2|2|1";
  EXPECT_EQ(component.GetURLQRCode(data), "http://sp/2?p=" + parameters + "|" + Sha1Hex(parameters + test::kCsc));

  settings.Geral.SetCSC("");
  EXPECT_EQ(component.GetURLQRCode(data), "http://sp/2?p=" + parameters + "|" + Sha1Hex(parameters + "352403112200"));
}

TEST_F(QrCode, Version2OffLineCarriesDayTotalAndDigestInTheStatesLetterCase) {
  data.chNFe = kOffLineKey;
  // After the key, version and environment come the day 07, the total and the digest's characters
  // in hexadecimal: "Zz+=" gives 5a 7a 2b 3d.
  std::string parameters = kOffLineKey + "|2|2|07|1234.50|5a7a2b3d|1";
  EXPECT_EQ(component.GetURLQRCode(data), "http://sp/2?p=" + parameters + "|" + Sha1Hex(parameters + test::kCsc));

  data.cUF = 43;
  // The hash is taken over the upper-case text, so the case must change before hashing.
  parameters = UpperCase(parameters);
  EXPECT_EQ(component.GetURLQRCode(data), "http://rs?p=" + parameters + "|" + Sha1Hex(parameters + test::kCsc));
}

TEST_F(QrCode, Version1IsTheLeastForLayout4AndTheOnlyOneBefore) {
  const auto query = [](const std::string& recipient) {
    const std::string parameters =
        "chNFe=" + kOnLineKey + "&nVersao=100&tpAmb=2" + recipient +
        "&dhEmi=323032342d30332d30375430393a30353a30302d30333a3030"  // 2024-03-07T09:05:00-03:00
        "&vNF=1234.50&vICMS=0.00&digVal=5a7a2b3d&cIdToken=000001";
    return parameters + "&cHashQRCode=" + Sha1Hex(parameters + test::kCsc);
  };
  // The older layout uses the address without a version, although one for version 2 exists.
  data.Versao = 3.1;
  EXPECT_EQ(component.GetURLQRCode(data), "http://sp/0?" + query(""));

  data.Versao = 4;
  data.cDest = " 52998224725 ";
  // Version 0 is raised to 1 for layout 4. Its address already has a query, so the parameters
  // follow an "&"; the recipient loses its blanks.
  settings.Geral.VersaoQRCode = TzdlVersaoQrCode::veqr000;
  EXPECT_EQ(component.GetURLQRCode(data), "http://sp/1?a=b&" + query("&cDest=52998224725"));
}

}  // namespace
}  // namespace orsel
