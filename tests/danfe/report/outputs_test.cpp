/*
 * Prints sample receipts to PDF, HTML, the spooler and a preview, and judges the results with
 * outside tools instead of the report's own code. A print to PDF leaves its path in ArquivoPDF(),
 * and the fixture's helpers read whatever file that names at the moment, so a print must come
 * before them. The tests change the settings of one shared component step by step, and a later
 * check builds on the earlier ones. Failures are compared by their message, which FailureOf
 * returns as text.
 */
#include <filesystem>

#include "danfe/picture.h"
#include "danfe/report/report_setup.h"
#include "foundation/binary.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "tests/danfe/report/report_test.h"
#include "tests/support/issuer.h"
#include "tests/support/print_server.h"

namespace orsel {
namespace {

using test::FailureOf;
using test::RunCommand;
using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

// The helpers take no path: they follow ArquivoPDF(), which is empty after a print to HTML or to
// the spooler.
class ReportOutput : public test::ReportTest {
 protected:
  static std::string TextOf(BytesView pdf) {
    // The two dashes make pdftotext read the PDF from its input and write to its output. With
    // -layout, columns stay on one line but are padded with blanks, hence the " +" in the patterns
    // of the tests.
    const test::CommandResult result = RunCommand({"pdftotext", "-layout", "-", "-"}, pdf);
    EXPECT_EQ(result.errors, "");
    return result.output;
  }
  std::string SavedText() const { return TextOf(ReadFileBytes(danfe.ArquivoPDF())); }
  std::string SavedInfo() const { return RunCommand({"pdfinfo", danfe.ArquivoPDF()}).output; }

  // As from the paper of a thermal printer.
  std::string ScanSaved() const {
    // With -singlefile only one page is drawn and no page number is added to the name, so the
    // picture is exactly scan.png.
    RunCommand({"pdftoppm", "-r", "203", "-png", "-singlefile", danfe.ArquivoPDF(), folder / "scan"});
    // The order of the two -S options matters: all kinds of code are switched off first, then QR
    // codes alone are switched on again.
    return RunCommand({"zbarimg", "--quiet", "--raw", "--oneshot", "-Sdisable", "-Sqrcode.enable", folder / "scan.png"})
        .output;
  }

  // The stem shared by the PDF, the HTML file and, with .xml after it, the title of a print job.
  const std::string name = std::string(test::kKey) + "-nfe";
};

TEST_F(ReportOutput, PdfHoldsRealTextOnPaperOfTheRollsWidth) {
  danfe.ImprimirDANFEPDF(&nfe);
  EXPECT_EQ(danfe.ArquivoPDF(), folder / (name + ".pdf"));
  EXPECT_THAT(SavedText(), AllOf(ContainsRegex("VALOR TOTAL R\\$ +49,80"), HasSubstr(test::kGroupedKey),
                                 HasSubstr("CONSUMIDOR NÃO IDENTIFICADO"), HasSubstr("Pao de forma")));
  EXPECT_THAT(SavedInfo(), AllOf(ContainsRegex("Pages: +1\n"), ContainsRegex("size: +226\\.77")));  // 80 mm

  danfe.ImprimirEVENTOPDF(&nfe);
  // The slash binds before the plus, so the ending is joined to the finished path.
  EXPECT_EQ(danfe.ArquivoPDF(), folder / test::kKey + "-cancelado-nfe.pdf");
  EXPECT_THAT(SavedText(), HasSubstr("DOCUMENTO CANCELADO"));

  // The extension of a given document name is replaced, not kept in front of .pdf.
  danfe.NomeDocumento = "venda 7.xml";
  // 220 pixels at 96 to the inch are 58.2 mm; the page comes out at 58 mm, which is 58 / 25.4 * 72
  // = 164.4 points.
  danfe.LarguraBobina = 220;
  danfe.ImprimirDANFEResumidoPDF(&nfe);
  EXPECT_EQ(danfe.ArquivoPDF(), folder / "venda 7.pdf");
  EXPECT_THAT(SavedText(), Not(HasSubstr("Pao de forma")));
  EXPECT_THAT(SavedInfo(), ContainsRegex("size: +164\\.4"));  // 58 mm
}

TEST_F(ReportOutput, ScannerReadsExactlyTheQrText) {
  std::string longest = test::kQrText;  // the layout allows 600 characters
  // The squares modulo 23 give the letters a, b, e, j, q, c and so on, a mixed filling that stays
  // within a to w.
  for (int n = 0; longest.size() < 600; ++n) longest += static_cast<char>('a' + n * n % 23);
  for (const std::string& text : {std::string(test::kQrText), longest}) {
    nfe.infNFeSupl.qrCode = text;
    for (const bool beside : {false, true}) {
      danfe.ImprimeQRCodeLateral = beside;
      danfe.ImprimirDANFEPDF(&nfe);
      EXPECT_EQ(Trim(ScanSaved()), text);
    }
    danfe.ImprimirEVENTOPDF(&nfe);
    EXPECT_EQ(Trim(ScanSaved()), text);
  }
}

TEST_F(ReportOutput, ComponentSuppliesWhatTheCallLeavesOut) {
  constexpr char kUnlinked[] = "Componente VuroNFe não atribuído";
  // Without its own QR text and address the invoice depends on a linked component, so even a print
  // that is handed an invoice fails until SetVuroNFe is called.
  nfe.infNFeSupl = {};
  EXPECT_EQ(FailureOf([&] { danfe.ImprimirDANFEPDF(nullptr); }), kUnlinked);
  EXPECT_EQ(FailureOf([&] { danfe.ImprimirDANFEPDF(&nfe); }), kUnlinked);

  TVuroNFe component;
  danfe.SetVuroNFe(&component);
  // A null invoice means one from the component's list, which is still empty here.
  EXPECT_THROW(danfe.ImprimirDANFEPDF(nullptr), EListError);

  component.NotasFiscais.Add().NFe = nfe;
  // The second invoice is blank, so a matching QR text shows that the page was made from the
  // first.
  component.NotasFiscais.Add();
  danfe.ImprimirDANFEPDF(nullptr);
  EXPECT_EQ(Trim(ScanSaved()), component.GetURLQRCode(QrCodeData::Of(nfe)));
  EXPECT_THAT(SavedText(), HasSubstr("fazenda.sp.gov.br"));

  nfe.infNFe.SetVersao(3.10);  // whose code names the consumer
  nfe.Dest.CNPJCPF = "529.982.247-25";
  danfe.ImprimirDANFEPDF(&nfe);
  // The punctuation of the CPF is dropped before it goes into the code.
  EXPECT_THAT(ScanSaved(), HasSubstr("&cDest=52998224725&"));
}

TEST_F(ReportOutput, ReceiptLongerThanAPdfPageGoesOnWithoutLosingALine) {
  while (nfe.Det.Count() < 990) test::AddSampleItem(nfe);
  // A semicolon ends a line in this field, so this adds 2500 lines of one sign each. With "UN X"
  // once per item, the two counts below would show a line lost or repeated where one page ends and
  // the next begins.
  for (int line = 0; line < 2500; ++line) nfe.InfAdic.infCpl += "§;";
  danfe.ImprimirDANFEPDF(&nfe);
  const std::string text = SavedText();
  EXPECT_EQ(CountOccurrences(text, "UN X"), 990);
  EXPECT_EQ(CountOccurrences(text, "§"), 2500);
  EXPECT_THAT(SavedInfo(), ContainsRegex("Pages: +3\n"));
}

TEST_F(ReportOutput, FailureIsRaisedAndChangesNothing) {
  // This first print sets the state that must survive: the path, the file's bytes and a folder
  // holding nothing else.
  danfe.ImprimirDANFEPDF(&nfe);
  const std::string saved = danfe.ArquivoPDF();
  const Bytes content = ReadFileBytes(saved);
  // Each fault is undone before the next one is set, so a message can only come from the fault
  // just made.
  const auto failure = [&] { return FailureOf([&] { danfe.ImprimirEVENTOPDF(&nfe); }); };

  danfe.SetPathPDF(folder / "missing");
  EXPECT_THAT(failure(), HasSubstr("missing"));
  danfe.SetPathPDF(folder.Path());
  danfe.LarguraBobina = 0;
  EXPECT_THAT(failure(), HasSubstr("Largura da bobina"));
  danfe.LarguraBobina = 302;
  // Items and lines of text can go on to another page, but this single blank space is taller than
  // a page.
  danfe.EspacoFinal = 1'000'000;
  EXPECT_THAT(failure(), HasSubstr("não cabe na página"));
  danfe.EspacoFinal = 38;
  // The largest QR code holds 2953 bytes, so 3000 cannot be encoded.
  nfe.infNFeSupl.qrCode.assign(3000, 'x');
  EXPECT_THAT(failure(), HasSubstr("QR Code"));
  nfe.infNFeSupl.qrCode = test::kQrText;
  EXPECT_THAT(ListFilesByMask(folder / "*"), testing::ElementsAre(saved));

  // The file exists but is no picture, and that is an error; a Logo text that names no file is
  // merely ignored, as the receipt tests show.
  danfe.Logo = folder.Write("logo.png", "broken");
  EXPECT_THAT(FailureOf([&] { danfe.ImprimirDANFEPDF(&nfe); }), HasSubstr("logo.png"));
  EXPECT_EQ(danfe.ArquivoPDF(), saved);
  // The failed sale would have had the same file name as the first print, so an unchanged path
  // alone would prove little.
  EXPECT_EQ(ReadFileBytes(saved), content);
}

TEST_F(ReportOutput, PrintsThroughTheSpooler) {
  test::PrintServer server;
  // With the preview off, ImprimirDANFE sends its pages to the spooler.
  danfe.MostraPreview = false;
  danfe.Impressora = test::PrintServer::kRefusingPrinter;
  EXPECT_THROW(danfe.ImprimirDANFE(&nfe), ESpoolerError);

  danfe.Impressora = test::PrintServer::kOtherPrinter;
  danfe.SetNumCopias(2);
  danfe.ImprimirDANFE(&nfe);
  test::PrintedJob job = server.NextJob();
  EXPECT_EQ(job.printer, danfe.Impressora);
  EXPECT_EQ(job.title, name + ".xml");
  EXPECT_EQ(job.copies, 2);
  EXPECT_THAT(TextOf(job.data), HasSubstr("Pao de forma"));

  // An empty printer name selects the default printer of the server.
  danfe.Impressora = "";
  danfe.ImprimirEVENTO(&nfe);
  job = server.NextJob();
  EXPECT_EQ(job.printer, test::PrintServer::kDefaultPrinter);
  // A cancellation receipt carries its own heading; the other notice appears when Cancelada is
  // set.
  EXPECT_THAT(TextOf(job.data), AllOf(HasSubstr("DOCUMENTO CANCELADO"), Not(HasSubstr("NFC-e CANCELADA"))));
  EXPECT_EQ(danfe.ArquivoPDF(), "");
}

TEST_F(ReportOutput, PreviewWaitsForAReaderOrSaysThatNothingWasShown) {
  const auto preview = [&](const std::string& display) {
    // PATH holds just the test's own bin folder, so no reader installed on the machine can be
    // found, and TMPDIR makes the temporary files visible to the test. The variables last until
    // the lambda returns, which covers the whole preview.
    const test::ScopedVariable variables[] = {
        {"PATH", folder / "bin"}, {"TMPDIR", folder / "tmp"}, {"DISPLAY", display}, {"WAYLAND_DISPLAY", ""}};
    return FailureOf([&] { danfe.ImprimirDANFE(&nfe); });
  };
  const auto installReader = [&](const std::string& commands) {
    // The script inherits the narrowed PATH and must set a usual one before it can call cp or
    // stat. The owner's rights include the right to execute, without which it could not be
    // started.
    permissions(ToFsPath(folder.Write("bin/mupdf", "#!/bin/sh\nPATH=/usr/bin:/bin\n" + commands)),
                std::filesystem::perms::owner_all);
  };
  CreateFolders(folder / "tmp");
  EXPECT_THAT(preview(":9"), HasSubstr("nenhum leitor de PDF"));
  installReader("exit 1");
  EXPECT_THAT(preview(":9"), HasSubstr("mupdf terminou com erro"));

  // The reader copies what it was given, because the temporary file is gone once the preview
  // returns, and notes the rights of the folder around it. The raw string needs the delimiter sh
  // since the script itself contains a parenthesis followed by a quote.
  installReader(R"sh(cd "$TMPDIR/.." && cp "$1" shown.pdf && stat -c %a "$(dirname "$1")" >mode)sh");
  // A working reader is installed by now, so this failure comes from the missing display alone.
  EXPECT_THAT(preview(""), HasSubstr("ambiente gráfico"));
  EXPECT_EQ(preview(":9"), "");
  EXPECT_THAT(TextOf(ReadFileBytes(folder / "shown.pdf")), HasSubstr(test::kGroupedKey));
  EXPECT_EQ(ReadFileBytes(folder / "mode"), "700\n");
  // The call waits for the reader to end and then removes its temporary files.
  EXPECT_FALSE(AnyFileMatches(folder / "tmp/*"));
}

TEST_F(ReportOutput, HtmlEscapesItsTextAndEmbedsItsPictures) {
  nfe.Det[0].Prod.xProd = "<script>&\"ç\"";
  danfe.Logo = Logo();
  danfe.RunReport(&nfe, ReceiptKind::sale, TVuroNFeDANFCeFiltro::fiHTML);
  EXPECT_EQ(danfe.ArquivoPDF(), "");

  const auto query = [&](const std::string& path) {
    // xmllint parses the file as XML, so an unescaped < or & in the item's name would break the
    // query; it prints the text with the escapes resolved.
    return RunCommand({"xmllint", "--xpath", path, folder / (name + ".html")}).output;
  };
  EXPECT_THAT(query("string(//svg)"), HasSubstr("001 P0001 <script>&\"ç\""));
  const auto picture = [&](const std::string& position) {
    // Where the prefix is missing, substring-after gives an empty text and no picture can be
    // decoded from it.
    return DecodeBase64(query("substring-after(//image[" + position + "]/@href, 'data:image/bmp;base64,')"));
  };
  // The logo goes in as PPM and is embedded as BMP, so pixels are compared and not bytes. XPath
  // counts from 1 and pictures.at() from 0: the second image is the QR code.
  EXPECT_EQ(DecodePicture(picture("1")).rgb, DecodePicture(Logo()).rgb);
  EXPECT_EQ(DecodePicture(picture("2")).rgb, danfe.PreparePages(nfe, ReceiptKind::sale)[0].pictures.at(1).picture.rgb);
}

TEST_F(ReportOutput, SetupReadsAComponentsSettings) {
  PrintJob job{.printer = "anterior"};
  danfe.SetNumCopias(3);
  TDFeReportFortes::AjustarReport(job, danfe);
  // No printer was set on the component, so the job keeps its own. The dialog is shown only when
  // the preview is off.
  EXPECT_THAT(std::tie(job.printer, job.copies, job.showDialog), testing::FieldsAre("anterior", 3, false));
  danfe.MostraPreview = false;
  TDFeReportFortes::AjustarReport(job, danfe);
  EXPECT_TRUE(job.showDialog);
  EXPECT_DOUBLE_EQ(TDFeReportFortes::AjustarMargem(danfe).right, 5.1);

  // Blanks around the name are cut, and a name without a folder is placed in the folder of the
  // host program.
  EXPECT_EQ(TDFeReportFortes::AjustarFiltroPDF(" a.pdf "), HostExeFolder() + "a.pdf");
  TDFeReportFortes::AjustarFiltroPDF(folder / "new/a.pdf");
  EXPECT_TRUE(FolderExists(folder / "new"));
  EXPECT_EQ(FailureOf([] { TDFeReportFortes::AjustarFiltroPDF(" "); }), "Erro ao gerar PDF. Arquivo não informado");
  // "file" is a regular file, so no folder can be created below it.
  const std::string blocked = folder.Write("file", "x") + "/sub/";
  EXPECT_EQ(FailureOf([&] { TDFeReportFortes::AjustarFiltroPDF(blocked + "a.pdf"); }),
            "Erro ao gerar PDF. Diretório: " + blocked + " não pode ser criado");
}

}  // namespace
}  // namespace orsel
