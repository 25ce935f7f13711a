// Lays a report out as bands, one below the other, on a roll of paper. Lengths are pixels of 1/96 inch.
//
// Nothing is ever clipped: a text that is too wide wraps, and a picture shrinks. What cannot be laid out at all raises
// EReportError.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/page.h"

namespace orsel {

class EReportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Align { left, center, right };

inline constexpr double kNarrowestBand = 24;

// A strip of fixed width that grows downwards with whatever is added to it.
class Band {
 public:
  explicit Band(double width);

  double Width() const { return FContent.width; }
  double Height() const { return FContent.height; }

  // Both wrap at spaces, keep runs of spaces, and take no room for an empty text. In a memo CR, LF and CR LF begin a
  // new line; in a label they are spaces.
  void Label(std::string_view text, const Font& font, Align align = Align::center);
  void Memo(std::string_view text, const Font& font, Align align = Align::center);
  // The caption on the left and the amount on the right.
  void Row(std::string_view caption, std::string_view amount, const Font& font);

  // As large as fits the box, in its own proportions, and centred in the box's height.
  void Image(Picture picture, double boxWidth, double boxHeight, Align align = Align::center);
  void Rule();
  void Gap(double height);
  // Two panels, against the left and the right edge, with their tops level.
  void SideBySide(Band left, Band right);

  // Moves the content to that place of the page.
  void MoveTo(Page& page, double x, double y) &&;

 private:
  void Line(std::string_view text, const Font& font, Align align);
  double LeftOf(double width, Align align) const;

  Page FContent;
};

// In millimetres.
struct Margins {
  double top = 0;
  double bottom = 0;
  double left = 0;
  double right = 0;
};

// The longest side that PDF readers accept: 14,400 points.
inline constexpr double kMaxPageLength = 14'400 * kPixelsPerPoint;

class Report {
 public:
  // The paper is `width` rounded to whole millimetres.
  Report(double width, const Margins& margins);

  // The reference stays valid while more bands are added.
  Band& NewBand() { return FBands.emplace_back(FBandWidth); }

  // One page as long as the content. Only beyond kMaxPageLength another begins, between two bands.
  std::vector<Page> Pages() &&;

 private:
  double FPaperWidth;
  double FTop;
  double FBottom;
  double FLeft;
  double FBandWidth;
  std::deque<Band> FBands;
};

// The font, a point smaller at a time until the text fits the width on one line, but not below `smallest`.
Font FitMemoFont(std::string_view text, Font font, double width, double smallest);
// Widens each "|" with spaces as far as the line stays narrower than `width`. The text is never cut.
std::string FitColumnsLine(std::string_view text, double width, const Font& font);
// The fewest characters of the text, filled with spaces and at least `shortest`, that reach the width.
std::string FillToWidth(std::string_view text, int shortest, double width, const Font& font);

}  // namespace orsel
