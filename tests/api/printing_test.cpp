/*
 * Prints an authorised invoice through the library's exports, as receipt text to a file, device or
 * network port and as a PDF, and checks what comes out. The fixture starts the local authority and
 * issues a model 65 invoice before each test body, so the tests print the invoice that the library
 * already holds.
 */
#include "foundation/files.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "platform/code_page.h"
#include "tests/api/host.h"

namespace orsel::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class Printing : public HostTest {
 protected:
  Printing() {
    StartAuthority();
    key = Issue(65)[4];
  }

  std::string PrintTo(const std::string& port, const char* model, const char* codePage = "",
                      const char* speed = "9600") {
    return FromAnsi(EXPORT(ImprimirNFCeESCPOS)(model, port.c_str(), speed, codePage));
  }

  // What the printer receives, or the export's failure.
  Bytes Receipt(const char* model, const char* codePage = "") {
    // A failure's text is returned in place of the bytes, so a mismatch in a test shows the
    // reason.
    const std::string answer = PrintTo(folder / "receipt.txt", model, codePage);
    return answer == "OK" ? ReadFileBytes(folder / "receipt.txt") : answer;
  }

  std::string key;
};

TEST_F(Printing, EveryPrinterModelPrintsTheTotal) {
  for (const char* model : {"ppTexto", "ppEscPosEpson", "ppEscBematech", "ppEscDaruma", "ppEscVox", "ppEscElgin",
                            "ppEscDiebold", "ppEscEpsonP2", "ppCustomPos"}) {
    EXPECT_THAT(Receipt(model), HasSubstr("1.234,50")) << model;
  }
}

TEST_F(Printing, AnEmptyCodePageKeepsTheLastOne) {
  EXPECT_THAT(Receipt("ppEscPosEpson"), HasSubstr("Eletr\x93nica"));  // 850
  // The letter ô is byte 93 in code page 850 and F4 in 1252, so this byte alone tells which page
  // was in force.
  EXPECT_THAT(Receipt("ppEscPosEpson", "pc1252"), HasSubstr("Eletr\xF4nica"));
  EXPECT_THAT(Receipt("ppEscPosEpson"), HasSubstr("Eletr\xF4nica"));
  EXPECT_EQ(Receipt("ppEscPosEpson", "pc999"), "ER|Valor inválido para paginaCodigo: \"pc999\".");
}

TEST_F(Printing, AfterAFailureTheNextReceiptIsClean) {
  const Bytes clean = Receipt("ppEscPosEpson");
  // The failures strike at different stages: reading the speed, connecting, and writing, since
  // /dev/full can be opened but refuses each write. The equal bytes at the end show that none left
  // anything behind.
  EXPECT_EQ(PrintTo(folder / "receipt.txt", "ppEscPosEpson", "", "fast"), "ER|'fast' is not a valid integer value");
  EXPECT_THAT(PrintTo("TCP:127.0.0.1:" + std::to_string(FreePort()), "ppEscPosEpson"), StartsWith("ER|"));
  EXPECT_THAT(PrintTo("/dev/full", "ppEscPosEpson"), StartsWith("ER|"));
  EXPECT_EQ(Receipt("ppEscPosEpson"), clean);
}

TEST_F(Printing, ThePdfHoldsTheQrCodeOfTheStoredInvoice) {
  EXPECT_THAT(FromAnsi(EXPORT(SalvarDANFE)((folder / "missing").c_str())), AllOf(Not("OK"), HasSubstr("missing")));

  CreateFolders(folder / "impressões");
  ASSERT_STREQ(EXPORT(SalvarDANFE)(ToAnsi(folder / "impressões").c_str()), "OK");
  // Writes page.pgm into the current folder, which is the scratch folder, where zbarimg reads it
  // below.
  RunCommand({"pdftoppm", "-r", "203", "-gray", "-singlefile", folder / ("impressões/" + key + "-nfe.pdf"), "page"});
  const Bytes proof = ReadFileBytes(StoredFiles(key + "-nfe.xml").at(0));
  const std::string_view qrText = TextBetween(proof, "<qrCode><![CDATA[", "]]>");
  EXPECT_THAT(qrText, HasSubstr(key));
  EXPECT_EQ(Trim(RunCommand({"zbarimg", "--quiet", "--raw", "page.pgm"}).output), qrText);
}

TEST_F(Printing, ThePreviewNeverAnswersOkWithNothingShown) {
  const ScopedVariable noDisplay("DISPLAY", "");
  const ScopedVariable noWayland("WAYLAND_DISPLAY", "");
  EXPECT_STRNE(EXPORT(ImprimirDANFE)(0), "OK");
}

}  // namespace
}  // namespace orsel::test
