// Pages drawn through GDI, for printers and for the screen.
#pragma once

#include "platform/page.h"
#include "platform/windows/win32.h"

namespace orsel::win32 {

// A band across a page, and where it goes on the device.
struct PageView {
  double top = 0;  // in the page's pixels
  double bottom = 0;
  POINT origin{};  // of the band's top left corner, in the device's dots
  double dotsPerPixelX = 1;
  double dotsPerPixelY = 1;
};

// Draws whatever reaches into the band. False when the device refuses something.
bool DrawPage(HDC device, const Page& page, const PageView& view);

// Where a sheet that starts at `top` and has room for `height` ends, so that it cuts through no text or picture.
double SheetBottom(const Page& page, double top, double height);

}  // namespace orsel::win32
