/*
 * Pins down how texts are wrapped, measured and fitted to a width in pixels. A memo is laid into a
 * Band, the band is moved onto a Page, and the text runs found there are compared, while the
 * fitting functions are called on their own.
 */
#include "danfe/report/layout.h"

#include "danfe/report/standard_fonts.h"
#include "tests/support/environment.h"

namespace orsel {
namespace {

// Every character is 8 pixels wide, and a line 16 high.
constexpr Font kMono{.face = Typeface::mono, .size = 10};

TEST(ReportLayout, MemoWrapsAtSpacesAndBreaksAtEveryKindOfLineEnd) {
  const struct {
    std::string_view text;
    std::vector<std::string> lines;
    int height;
  } cases[] = {
      {"", {}, 0},
      {"pão  de queijo", {"pão  de", "queijo"}, 2},
      {"12345 7890   abc", {"12345 7890", "abc"}, 2},
      {"ÁÉÍÓÚÁÉÍÓÚçãõ x", {"ÁÉÍÓÚÁÉÍÓÚ", "çãõ x"}, 2},
      {"a\rb\nc\r\n\r\n  d", {"a", "b", "c", "  d"}, 5},
      {std::string_view("a\0b\x1B\t€日", 11), {"a b  €?"}, 1},
  };
  for (const auto& c : cases) {
    // Ten characters take 80 of the 81 pixels and an eleventh would need 88, so a longer word is
    // cut after ten, counted in characters and not in bytes.
    Band band(81);
    band.Memo(c.text, kMono);
    EXPECT_EQ(band.Height(), c.height * 16) << c.text;
    Page page;
    std::move(band).MoveTo(page, 0, 0);
    std::vector<std::string> lines;
    // An empty line adds 16 pixels of height but no run, so the case of five lines yields four
    // texts.
    for (const TextRun& run : page.texts) lines.push_back(run.text);
    EXPECT_EQ(lines, c.lines);
  }
}

TEST(ReportLayout, MeasuresByThePublishedWidthsOfHelvetica) {
  // At 750 points an em is 1000 pixels.
  EXPECT_NEAR(TextWidth("Wiç", {.size = 750}), 944 + 222 + 500, 0.01);
  EXPECT_NEAR(TextWidth("Wiç", {.size = 750, .bold = true}), 944 + 278 + 556, 0.01);
}

TEST(ReportLayout, FitsTextsToAWidthWithoutLosingAnAmount) {
  EXPECT_EQ(FitColumnsLine("|1|UN|9,90", 14 * 8 + 1, kMono), "  1  UN   9,90");
  EXPECT_EQ(FitColumnsLine("|1|UN|9,90", 14 * 8 - 1, kMono), "  1  UN  9,90");
  // Each column keeps one blank before it even when the line then takes 80 pixels where 30 were
  // given.
  EXPECT_EQ(FitColumnsLine("|1|UN|9,90", 30, kMono), " 1 UN 9,90");

  // Five characters take 40 pixels, still short of 41, so a sixth is added.
  EXPECT_EQ(FillToWidth("Pão", 2, 5 * 8 + 1, kMono), "Pão   ");
  EXPECT_EQ(FillToWidth("Pão de forma", 5, -100, kMono), "Pão d");

  EXPECT_EQ(FitMemoFont("1234567890", kMono, 81, 5).size, 10);
  // Size 8 would need 64 pixels; size 7 needs 56.
  EXPECT_EQ(FitMemoFont("1234567890", kMono, 60, 5).size, 7);
  EXPECT_EQ(FitMemoFont("1234567890", kMono, 10, 5).size, 5);
}

}  // namespace
}  // namespace orsel
