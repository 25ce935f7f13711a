/*
 * Arranges texts, pictures and rules in bands, then stacks the bands on pages. A band keeps its
 * content in its own coordinates, and its height serves as the cursor: an addition is placed at
 * Height(), and Gap then moves that down. Report derives the band width from paper and margins,
 * and Pages shifts each band to its place with MoveTo. The functions at the end fit a text to a
 * width before it is added to a band.
 */
#include "danfe/report/layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "danfe/report/standard_fonts.h"
#include "foundation/text.h"
#include "foundation/text_layout.h"
#include "platform/unicode.h"

namespace orsel {
namespace {

constexpr double kCaptionGap = 6;
constexpr double kRuleThickness = 0.75;
constexpr double kRuleClearance = 3;

// Of the character at `offset`, which moves past it.
double NextCharWidth(std::string_view text, size_t& offset, const Font& font) {
  const size_t start = offset;
  NextCodePoint(text, offset);
  return TextWidth(text.substr(start, offset - start), font);
}

// Takes one line off the front of the text. Spaces at a break go; a word wider than the line is divided.
std::string_view TakeLine(std::string_view& text, const Font& font, double width) {
  // `end` counts the bytes that fit so far and `wordEnd` marks the latest end of a word. With room
  // for 8 equal characters, "abc defghij" overflows at the ninth, goes back to 3, and gives "abc"
  // with "defghij" left over.
  size_t end = 0;
  size_t wordEnd = 0;
  double used = 0;
  for (size_t next = 0; next < text.size(); end = next) {
    // Only the first space after a word marks a break, so leading spaces never do.
    if (end > 0 && text[end] == ' ' && text[end - 1] != ' ') wordEnd = end;
    used += NextCharWidth(text, next, font);
    // `end > 0` lets a character through even if it is wider than the line; otherwise Label would
    // loop forever.
    if (used > width && end > 0) {
      if (wordEnd > 0) end = wordEnd;
      break;
    }
  }
  const std::string_view line = text.substr(0, end);
  text = TrimLeft(text.substr(end));
  return line;
}

double MarginPixels(double millimetres) { return std::max(millimetres, 0.0) * kPixelsPerMillimetre; }

}  // namespace

Band::Band(double width) : FContent{.width = width} {
  // Written as a negation so that a NaN width is refused too.
  if (!(width >= kNarrowestBand && width <= kMaxPageLength)) {
    throw EReportError("Erro ao preparar o relatório. Largura da bobina ou margens inválidas");
  }
}

void Band::Label(std::string_view text, const Font& font, Align align) {
  const std::string drawable = DrawableText(text);
  for (std::string_view rest = drawable; !rest.empty();) Line(TakeLine(rest, font, Width()), font, align);
}

void Band::Memo(std::string_view text, const Font& font, Align align) {
  // A space in place of an empty paragraph makes Line take the height of a blank line.
  for (const std::string& paragraph : SplitLines(text)) Label(paragraph.empty() ? " " : paragraph, font, align);
}

void Band::Row(std::string_view caption, std::string_view amount, const Font& font) {
  // The minimum is what the Band constructor accepts. Once the amount needs no more than half the
  // width, the caption's column is at least as wide, so neither panel can be refused.
  const double amountWidth = std::max(std::ceil(TextWidth(amount, font)) + kCaptionGap, kNarrowestBand);
  if (amountWidth > Width() / 2) {
    Label(caption, font, Align::left);
    Label(amount, font, Align::right);
    return;
  }
  Band left(Width() - amountWidth);
  left.Label(caption, font, Align::left);
  Band right(amountWidth);
  right.Label(amount, font, Align::right);
  SideBySide(std::move(left), std::move(right));
}

void Band::Image(Picture picture, double boxWidth, double boxHeight, Align align) {
  if (boxWidth <= 0 || boxHeight <= 0) return;
  // A 100 by 50 picture in a 77 by 50 box gets the scale 0.77, becomes 77 by 38.5 and sits 5.75
  // below the top. Small pictures are enlarged in the same way.
  const double scale = std::min(std::min(boxWidth, Width()) / picture.width, boxHeight / picture.height);
  const double width = picture.width * scale;
  const double height = picture.height * scale;
  const Box box{LeftOf(width, align), Height() + (boxHeight - height) / 2, width, height};
  FContent.pictures.push_back({box, std::move(picture)});
  Gap(boxHeight);
}

void Band::Rule() {
  FContent.rules.push_back({0, Height() + kRuleClearance, Width(), kRuleThickness});
  Gap(kRuleThickness + 2 * kRuleClearance);
}

// A negative height counts as 0, so a band never shrinks.
void Band::Gap(double height) { FContent.height += std::max(height, 0.0); }

void Band::SideBySide(Band left, Band right) {
  const double height = std::max(left.Height(), right.Height());
  const double rightX = Width() - right.Width();
  // Both panels are placed before Gap moves the cursor, which keeps their tops level.
  std::move(left).MoveTo(FContent, 0, Height());
  std::move(right).MoveTo(FContent, rightX, Height());
  Gap(height);
}

// Leaves the page's height alone; SideBySide and Pages add it themselves.
void Band::MoveTo(Page& page, double x, double y) && {
  const auto moved = [&](const Box& box) { return Box{box.x + x, box.y + y, box.width, box.height}; };
  for (TextRun& run : FContent.texts) {
    page.texts.push_back({run.x + x, run.baseline + y, run.width, run.font, std::move(run.text)});
  }
  for (const Box& rule : FContent.rules) page.rules.push_back(moved(rule));
  for (PlacedPicture& placed : FContent.pictures)
    page.pictures.push_back({moved(placed.box), std::move(placed.picture)});
}

void Band::Line(std::string_view text, const Font& font, Align align) {
  // A blank line takes its height but leaves no text run.
  if (!Trim(text).empty()) {
    const double width = TextWidth(text, font);
    FContent.texts.push_back({LeftOf(width, align), Height() + Ascent(font), width, font, std::string(text)});
  }
  Gap(LineHeight(font));
}

double Band::LeftOf(double width, Align align) const {
  if (align == Align::left) return 0;
  return (Width() - width) / (align == Align::center ? 2 : 1);
}

// The smaller of the two widths keeps the content on the paper when rounding makes it narrower:
// 300 pixels are 79.4 mm, so the paper is 79 mm, or about 298.6 pixels. FBandWidth reads
// FPaperWidth and FLeft, so it must stay declared after them. Margins that leave too little room
// raise only in NewBand.
Report::Report(double width, const Margins& margins)
    : FPaperWidth(std::round(width / kPixelsPerMillimetre) * kPixelsPerMillimetre),
      FTop(MarginPixels(margins.top)),
      FBottom(MarginPixels(margins.bottom)),
      FLeft(MarginPixels(margins.left)),
      FBandWidth(std::min(width, FPaperWidth) - FLeft - MarginPixels(margins.right)) {}

std::vector<Page> Report::Pages() && {
  // A blank page is as high as its two margins. With 10 above and 5 below, a band of 40 goes to 10
  // and makes the page 55 high, and the next band goes to 50.
  const Page blank{.width = FPaperWidth, .height = FTop + FBottom};
  std::vector<Page> pages{blank};
  for (Band& band : FBands) {
    const double height = band.Height();
    // Bands are not divided, so one that is too tall even for a blank page has to fail here.
    if (!(blank.height + height <= kMaxPageLength)) {
      throw EReportError("Erro ao preparar o relatório. O conteúdo não cabe na página");
    }
    if (pages.back().height + height > kMaxPageLength) pages.push_back(blank);
    Page& page = pages.back();
    std::move(band).MoveTo(page, FLeft, page.height - FBottom);
    page.height += height;
  }
  return pages;
}

// The floor of 1 keeps the size positive. At the smallest size the text may still be too wide.
Font FitMemoFont(std::string_view text, Font font, double width, double smallest) {
  while (font.size > std::max(smallest, 1.0) && TextWidth(text, font) > width) font.size -= 1;
  return font;
}

std::string FitColumnsLine(std::string_view text, double width, const Font& font) {
  const int length = NativeLength(text);
  // Each further character is one more space.
  const double spare = width - TextWidth(JustifyAtSeparators(text, length, "|"), font);
  // Rounding up and taking one off keeps the line strictly narrower: with spaces of 5, a spare of
  // 20 gives 3 and a spare of 22 gives 4.
  const int spaces = static_cast<int>(std::ceil(spare / TextWidth(" ", font))) - 1;
  return JustifyAtSeparators(text, length + std::max(spaces, 0), "|");
}

std::string FillToWidth(std::string_view text, int shortest, double width, const Font& font) {
  const std::string drawable = DrawableText(text);
  int count = 0;
  // Counts characters, not bytes, and goes on with spaces once the text runs out. For "ab", a
  // width of 22 and 5 for each character, the count is 5.
  for (size_t offset = 0; count < shortest || width > 0; ++count) {
    width -= offset < drawable.size() ? NextCharWidth(drawable, offset, font) : TextWidth(" ", font);
  }
  return FillRight(drawable, count);
}

}  // namespace orsel
