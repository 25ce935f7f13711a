// Runs in the folder and the Wine prefix that scripts/build-windows.sh has prepared.
#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509_vfy.h>

#include "foundation/files.h"
#include "platform/code_page.h"
#include "platform/device_file.h"
#include "platform/module.h"
#include "platform/ole_string.h"
#include "platform/pfx_certificate.h"
#include "platform/serial_port.h"
#include "platform/spooler.h"
#include "platform/trusted_roots.h"
#include "platform/user_formats.h"
#include "platform/windows/page_drawing.h"
#include "security/xml_schema.h"

namespace orsel {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

TEST(WindowsFiles, AreReplacedAndAppendedUnderNamesThatAnsiLacks) {
  fs::create_directory(L"emissão Ж");
  const char* path = "emissão Ж/nota.xml";
  ReplaceFileContent(path, "the longer old content");
  ReplaceFileContent(path, "a\n\x1A");
  AppendFileContent(path, "b");
  OpenDeviceFile(path, DeviceFileMode::append)->Write(Bytes(3000, 'c'), 30s);
  EXPECT_EQ(ReadFileBytes(path), "a\n\x1A" + ('b' + Bytes(3000, 'c')));
  EXPECT_THROW(ReadFileBytes("emissão Ж/missing"), EFileError);
  EXPECT_NO_THROW(ReplaceFileContent("NUL", "written in place"));

  const auto reader = win32::OpenPath(L"emissão Ж\\nota.xml", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  EXPECT_THROW(ReplaceFileContent(path, "refused"), EFileError);
  EXPECT_EQ(ReadFileBytes(path).size(), 3004U);
  EXPECT_EQ(std::distance(fs::directory_iterator(L"emissão Ж"), {}), 1);
}

TEST(WindowsFiles, AreKeptAndSchemasReadOnANetworkShare) {
  const std::string folder = R"(\\servidor\loja\emissão fiscal\NFe\)";
  ASSERT_TRUE(CreateFolders(folder));
  for (const std::string& name : ListFilesByMask(R"(\\servidor\loja\Schemas\NFe\*.xsd)", false)) {
    ReplaceFileContent(folder + name, ReadFileBytes("Schemas/NFe/" + name));
  }
  EXPECT_TRUE(FileExists("emissão fiscal/NFe/consStatServ_v4.00.xsd"));

  const auto schema = XmlSchema::Load(folder + "consStatServ_v4.00.xsd");  // which includes others
  ASSERT_TRUE(schema);
  EXPECT_EQ(XmlSchema::Load(folder + R"(..\NFe\consStatServ_v4.00.xsd)"), schema);
  // Whichever schema package is there, what the schema includes is damaged.
  for (const std::string& name : ListFilesByMask(folder + "*.xsd", false)) {
    if (name != "consStatServ_v4.00.xsd") ReplaceFileContent(folder + name, "damaged");
  }
  EXPECT_FALSE(XmlSchema::Load(folder + "consStatServ_v4.00.xsd"));
}

TEST(WindowsDevices, ReportWhatIsMissingOrStalled) {
  EXPECT_THROW(OpenSerialPort("COM200"), ESerialPortMissing);
  EXPECT_THROW(Spooler::System().Print({.printer = "Nenhuma", .data = "x"}), ESpoolerError);

  const win32::KernelHandle unread(
      CreateNamedPipeW(LR"(\\.\pipe\orsel)", PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE, 1, 0, 2048, 0, nullptr));
  const auto printer = OpenDeviceFile(R"(\\.\pipe\orsel)", DeviceFileMode::existing);
  EXPECT_THROW(printer->Write(Bytes(100000, 'x'), 100ms), EFileError);
}

TEST(WindowsText, AnsiKeepsEveryByteAndHasNoBestFit) {
  Bytes all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  EXPECT_EQ(FromAnsi(all), DecodeText(all, 1252));
  EXPECT_EQ(ToAnsi(FromAnsi(all)), all);
  EXPECT_EQ(ToAnsi("＜ã"), "?\xE3");
}

TEST(WindowsText, FormatsAreTheUsers) {
  SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, L"yyyy-MMM-dd");
  const FormatSettings formats = ReadUserFormats();
  SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, L"dd/MM/yyyy");
  EXPECT_EQ(formats.ShortDateFormat, "yyyy/mm/dd");
  EXPECT_EQ(formats.DateSeparator, '-');
}

TEST(WindowsModules, TakeAndReturnOleStrings) {
  EXPECT_FALSE(ModuleLoader::System().Load(ModuleFileName("missing")));
  const auto module = ModuleLoader::System().Load(ModuleFileName("oleaut32"));
  const auto join =
      reinterpret_cast<long(ORSEL_STDCALL*)(char16_t*, char16_t*, char16_t**)>(module->Symbol("VarBstrCat"));
  char16_t* joined = nullptr;
  ASSERT_EQ(join(MakeOleString({u"ã\0", 2}).get(), MakeOleString(u"o").get(), &joined), 0);
  EXPECT_EQ(OleStringView(OleString(joined).get()), std::u16string_view(u"ã\0o", 3));
}

TEST(WindowsModules, TheLibraryOutlivesItsRelease) {
  ASSERT_TRUE(ModuleLoader::System().Load("Orsel.NFe.dll"));
  EXPECT_TRUE(GetModuleHandleW(L"Orsel.NFe.dll"));
}

TEST(WindowsStore, SignsAsOpenSslDoesWithTheSameKey) {
  CertificateStore& store = CertificateStore::System();
  const CertificatePtr file = store.ImportPfx(ReadFileBytes("pki/store/My/client.pfx"), "").certificate;
  const auto stored = store.Open({.name = "My"}, "").value().certificates;
  ASSERT_EQ(stored.size(), 1U);
  EXPECT_EQ(stored[0]->Der(), file->Der());
  EXPECT_EQ(stored[0]->Key(), KeyLocation::software);
  for (const auto& [name, size] : {std::pair{"SHA1", 20}, {"SHA256", 32}, {"SHA512", 64}}) {
    EXPECT_EQ(stored[0]->SignDigest(name, Bytes(size, 'd')), file->SignDigest(name, Bytes(size, 'd'))) << name;
  }
  EXPECT_THROW(stored[0]->SignDigest("SHA256", "short"), ESigningError);
  EXPECT_TRUE(store.Open({.name = "Missing"}, "").value().certificates.empty());
}

TEST(WindowsStore, GivesOpenSslItsRoots) {
  const X509StorePtr roots(X509_STORE_new());
  AddSystemRoots(*roots);
  const Bytes pem = ReadFileBytes("pki/intermediate.pem");
  const X509Ptr issued(PEM_read_bio_X509(MemoryReader(pem).get(), nullptr, nullptr, nullptr));
  const Handle<X509_STORE_CTX, X509_STORE_CTX_free> check(X509_STORE_CTX_new());
  X509_STORE_CTX_init(check.get(), roots.get(), issued.get(), nullptr);
  EXPECT_EQ(X509_verify_cert(check.get()), 1);
}

TEST(WindowsPages, AreDrawnToScaleAndCutBetweenThings) {
  const Page page{.width = 50,
                  .height = 200,
                  .rules = {{0, 100, 50, 2}},
                  .pictures = {{{10, 110, 20, 20}, {1, 2, Bytes("\xFF\0\0\0\0\xFF", 6)}}}};
  EXPECT_EQ(win32::SheetBottom(page, 0, 120), 110);
  EXPECT_EQ(win32::SheetBottom(page, 110, 10), 120);
  EXPECT_EQ(win32::SheetBottom(page, 110, 120), 200);

  const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), 100, 100, 1, 32, BI_RGB}};
  const Handle<HBITMAP__, DeleteObject> paper(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, nullptr, nullptr, 0));
  const Handle<HDC__, DeleteDC> device(CreateCompatibleDC(nullptr));
  SelectObject(device.get(), paper.get());
  PatBlt(device.get(), 0, 0, 100, 100, WHITENESS);
  ASSERT_TRUE(win32::DrawPage(device.get(), page, {.top = 90, .bottom = 140, .dotsPerPixelX = 2, .dotsPerPixelY = 2}));
  EXPECT_EQ(GetPixel(device.get(), 99, 19), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(device.get(), 99, 23), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(device.get(), 20, 40), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(device.get(), 59, 79), RGB(0, 0, 255));
}

}  // namespace
}  // namespace orsel
