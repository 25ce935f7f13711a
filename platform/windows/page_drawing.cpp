#include "platform/windows/page_drawing.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace orsel::win32 {
namespace {

constexpr double kAscent = 0.85;  // of the font's size; the rest of it is below the baseline

Box BoxOf(const TextRun& run) {
  const double height = run.font.size * kPixelsPerPoint;
  return {run.x, run.baseline - height * kAscent, run.width, height};
}

// Rows from the bottom, padded to four bytes, blue first: the one form that every printer driver takes.
Bytes BitmapRows(const Picture& picture) {
  const size_t rowSize = static_cast<size_t>(picture.width) * 3;
  Bytes rows;
  for (size_t end = picture.rgb.size(); end > 0; end -= rowSize) {
    for (size_t red = end - rowSize; red < end; red += 3) {
      rows.append({picture.rgb[red + 2], picture.rgb[red + 1], picture.rgb[red]});
    }
    rows.append(-rowSize % 4, '\0');
  }
  return rows;
}

class Painter {
 public:
  Painter(HDC device, const PageView& view) : FDevice(device), FView(view) {}

  bool Draw(const Box& rule) const {
    if (!Shows(rule)) return true;
    const auto [x, y, width, height] = Place(rule);
    return PatBlt(FDevice, x, y, width, height, BLACKNESS);
  }

  bool Draw(const PlacedPicture& placed) const {
    if (!Shows(placed.box)) return true;
    const Picture& picture = placed.picture;
    const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), picture.width, picture.height, 1, 24, BI_RGB}};
    const auto [x, y, width, height] = Place(placed.box);
    SetStretchBltMode(FDevice, COLORONCOLOR);
    return StretchDIBits(FDevice, x, y, width, height, 0, 0, picture.width, picture.height, BitmapRows(picture).data(),
                         &format, DIB_RGB_COLORS, SRCCOPY) > 0;
  }

  bool Draw(const TextRun& run) const {
    if (run.text.empty() || !Shows(BoxOf(run))) return true;
    const Handle<HFONT__, DeleteObject> font(
        CreateFontW(-Place(BoxOf(run)).height, 0, 0, 0, run.font.bold ? FW_BOLD : FW_NORMAL, run.font.italic, false,
                    false, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    run.font.face == Typeface::mono ? FIXED_PITCH | FF_MODERN : VARIABLE_PITCH | FF_SWISS,
                    run.font.face == Typeface::mono ? L"Lucida Console" : L"Arial"));
    const std::wstring text = Wide(run.text);
    const HGDIOBJ previous = SelectObject(FDevice, font.get());
    const std::vector<int> advances = Advances(text, run.width * FView.dotsPerPixelX);
    SetBkMode(FDevice, TRANSPARENT);
    SetTextAlign(FDevice, TA_LEFT | TA_BASELINE);
    SetTextColor(FDevice, run.font.red ? RGB(255, 0, 0) : RGB(0, 0, 0));
    const bool drawn = ExtTextOutW(FDevice, X(run.x), Y(run.baseline), 0, nullptr, text.data(),
                                   static_cast<UINT>(text.size()), advances.empty() ? nullptr : advances.data());
    SelectObject(FDevice, previous);
    return drawn;
  }

 private:
  struct Dots {
    int x, y, width, height;
  };

  static int Round(double value) { return static_cast<int>(std::lround(value)); }
  int X(double x) const { return FView.origin.x + Round(x * FView.dotsPerPixelX); }
  int Y(double y) const { return FView.origin.y + Round((y - FView.top) * FView.dotsPerPixelY); }

  Dots Place(const Box& box) const {
    return {X(box.x), Y(box.y), std::max(Round(box.width * FView.dotsPerPixelX), 1),
            std::max(Round(box.height * FView.dotsPerPixelY), 1)};
  }
  bool Shows(const Box& box) const { return box.y < FView.bottom && box.y + box.height > FView.top; }

  // The device rounds each character's width to whole dots; these steps add up to the width that was measured.
  std::vector<int> Advances(const std::wstring& text, double width) const {
    std::vector<int> steps(text.size());
    SIZE whole{};
    GetTextExtentExPointW(FDevice, text.data(), static_cast<int>(text.size()), 0, nullptr, steps.data(), &whole);
    if (steps.back() <= 0) return {};
    const double scale = width / steps.back();
    int start = 0;
    for (int& step : steps) {
      const int end = Round(step * scale);
      step = end - std::exchange(start, end);
    }
    return steps;
  }

  HDC FDevice;
  PageView FView;
};

}  // namespace

bool DrawPage(HDC device, const Page& page, const PageView& view) {
  const Painter painter(device, view);
  const auto drawAll = [&](const auto& things) {
    return std::all_of(things.begin(), things.end(), [&](const auto& thing) { return painter.Draw(thing); });
  };
  return drawAll(page.rules) && drawAll(page.pictures) && drawAll(page.texts);
}

double SheetBottom(const Page& page, double top, double height) {
  const double limit = top + height;
  if (limit >= page.height) return page.height;

  std::vector<Box> boxes = page.rules;
  for (const TextRun& run : page.texts) boxes.push_back(BoxOf(run));
  for (const PlacedPicture& placed : page.pictures) boxes.push_back(placed.box);
  std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.y > b.y; });
  double bottom = limit;
  for (const Box& box : boxes) {
    if (box.y < bottom && box.y + box.height > bottom) bottom = box.y;
  }
  return bottom > top ? bottom : limit;  // something is taller than a sheet
}

}  // namespace orsel::win32
