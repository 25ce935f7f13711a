/*
 * Draws pages into a PDF with the libHaru C library and returns the bytes of the file. RenderPdf
 * makes one PdfWriter, adds the pages in order and calls Finish. The library reports errors to a
 * callback that keeps the first code in FError, and Check turns it into an exception at points
 * where that is possible. Pixels from the top become points from the bottom, using the height that
 * Add stores for the current page.
 */
#include "danfe/report/pdf.h"

#include <fmt/format.h>
#include <hpdf.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <type_traits>

#include "danfe/report/layout.h"
#include "danfe/report/standard_fonts.h"
#include "platform/code_page.h"
#include "platform/handle.h"

namespace orsel {
namespace {

constexpr double kSharpDotsPerPixel = 4;  // 384 dpi

HPDF_REAL Points(double pixels) { return static_cast<HPDF_REAL>(pixels / kPixelsPerPoint); }

// Readers smooth a coarse picture even when told not to. With each pixel repeated there is nothing left to smooth.
Picture Enlarged(const Picture& picture, int factor) {
  Picture large{picture.width * factor, picture.height * factor};
  const size_t rowSize = static_cast<size_t>(picture.width) * 3;
  for (size_t start = 0; start < picture.rgb.size(); start += rowSize) {
    // Each row is widened once and then appended `factor` times: 2 by 1 pixels with a factor of 3
    // become 6 by 3. The data grows with the square of the factor.
    Bytes row;
    for (size_t pixel = start; pixel < start + rowSize; pixel += 3) {
      for (int copy = 0; copy < factor; ++copy) row.append(picture.rgb, pixel, 3);
    }
    for (int copy = 0; copy < factor; ++copy) large.rgb += row;
  }
  return large;
}

class PdfWriter {
 public:
  explicit PdfWriter(std::string_view title) : FDocument(HPDF_New(NoteError, &FError)) {
    // Without a document there is nothing that Check or the later calls could work on.
    if (!FDocument) throw std::bad_alloc();
    HPDF_SetCompressionMode(FDocument.get(), HPDF_COMP_ALL);
    HPDF_SetInfoAttr(FDocument.get(), HPDF_INFO_TITLE, EncodeText(title, kCodePageLatin1).c_str());
    Check();
  }

  void Add(const Page& page) {
    FPage = HPDF_AddPage(FDocument.get());
    // Needed before any drawing, because Y measures from it.
    FPageHeight = page.height;
    Check();
    HPDF_Page_SetWidth(FPage, Points(page.width));
    HPDF_Page_SetHeight(FPage, Points(page.height));
    // Rules come before the texts because DrawTexts changes the fill colour, which would also
    // colour them.
    for (const Box& rule : page.rules) DrawRule(rule);
    for (const PlacedPicture& placed : page.pictures) DrawPicture(placed.box, placed.picture);
    DrawTexts(page.texts);
    Check();
  }

  Bytes Finish() {
    HPDF_SaveToStream(FDocument.get());
    Check();
    HPDF_UINT32 size = HPDF_GetStreamSize(FDocument.get());
    Bytes file(size, '\0');
    // `size` goes in as the room available and comes back as the bytes read; a short read is
    // turned into an error below.
    HPDF_ReadFromStream(FDocument.get(), reinterpret_cast<HPDF_BYTE*>(file.data()), &size);
    if (size != file.size()) FError = HPDF_STREAM_EOF;
    Check();
    return file;
  }

 private:
  // An exception must not cross the C library, so the error waits for Check.
  static void HPDF_STDCALL NoteError(HPDF_STATUS error, HPDF_STATUS, void* first) {
    // Later errors are often consequences of the first, so only that one is kept.
    if (auto& noted = *static_cast<HPDF_STATUS*>(first); noted == HPDF_OK) noted = error;
  }

  void Check() const {
    if (FError != HPDF_OK) throw EReportError(fmt::format("Erro ao gerar PDF. Código {:#x}", FError));
  }

  // A PDF measures from the bottom.
  HPDF_REAL Y(double fromTop) const { return Points(FPageHeight - fromTop); }

  void DrawRule(const Box& box) {
    // The library wants the lower left corner, hence the bottom edge of the box.
    HPDF_Page_Rectangle(FPage, Points(box.x), Y(box.y + box.height), Points(box.width), Points(box.height));
    HPDF_Page_Fill(FPage);
  }

  void DrawPicture(const Box& box, const Picture& original) {
    // A picture of 100 pixels in a box 77 wide gives 3.08, so each pixel is repeated 3 times. The
    // limits keep a dense picture as it is and stop a tiny one from growing without bound.
    const int factor = static_cast<int>(box.width * kSharpDotsPerPixel / original.width);
    const Picture picture = Enlarged(original, std::clamp(factor, 1, 16));
    const HPDF_Image image = HPDF_LoadRawImageFromMem(FDocument.get(), UnsignedData(picture.rgb), picture.width,
                                                      picture.height, HPDF_CS_DEVICE_RGB, 8);
    // A failed load must raise before its handle is drawn.
    Check();
    HPDF_Page_DrawImage(FPage, image, Points(box.x), Y(box.y + box.height), Points(box.width), Points(box.height));
  }

  void DrawTexts(std::span<const TextRun> runs) {
    std::optional<Font> current;
    HPDF_Page_BeginText(FPage);
    for (const TextRun& run : runs) {
      // An empty `current` differs from every font, so the first run sets both font and colour;
      // later runs do so only on a change.
      if (run.font != current) {
        current = run.font;
        const HPDF_Font font = HPDF_GetFont(FDocument.get(), StandardFontName(run.font), kStandardFontEncoding);
        Check();
        HPDF_Page_SetFontAndSize(FPage, font, static_cast<HPDF_REAL>(run.font.size));
        HPDF_Page_SetRGBFill(FPage, run.font.red ? 1 : 0, 0, 0);
      }
      // Relative moves would add up their rounding errors down a long page.
      HPDF_Page_SetTextMatrix(FPage, 1, 0, 0, 1, Points(run.x), Y(run.baseline));
      HPDF_Page_ShowText(FPage, EncodeText(run.text, kStandardFontCodePage).c_str());
    }
    HPDF_Page_EndText(FPage);
  }

  // Declared before FDocument, so it is set before the library gets its address and outlives the
  // document. That address also means a writer must not be moved or copied.
  HPDF_STATUS FError = HPDF_OK;
  Handle<std::remove_pointer_t<HPDF_Doc>, HPDF_Free> FDocument;
  HPDF_Page FPage = nullptr;
  double FPageHeight = 0;
};

}  // namespace

Bytes RenderPdf(std::span<const Page> pages, std::string_view title) {
  PdfWriter writer(title);
  // If a page raises, the writer's destructor frees the document and no partial file is returned.
  for (const Page& page : pages) writer.Add(page);
  return writer.Finish();
}

}  // namespace orsel
