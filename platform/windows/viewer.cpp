// The preview is a modal window of our own: a PDF reader may be missing, and would not tell when it is closed.
#include "platform/viewer.h"

#include <algorithm>
#include <cmath>

#include "platform/message_box.h"
#include "platform/spooler.h"
#include "platform/windows/page_drawing.h"

namespace orsel {
namespace {

constexpr double kZoom = 1.5;  // the receipts' letters are too small to read at their true size
constexpr int kLineDots = 40;
// Must differ from IDCANCEL, since both reach Handle as the low word of a WM_COMMAND.
constexpr UINT_PTR kPrintCommand = 100;

// A dialog without controls, so that the system runs the modal loop and no window class is registered.
struct alignas(DWORD) EmptyDialog {
  DLGTEMPLATE header{.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VSCROLL};
  // The system reads these right behind the header: a zero word each for no menu, the standard
  // dialog class and an empty title.
  WORD menuClassAndTitle[3] = {};
};

class PreviewWindow {
 public:
  explicit PreviewWindow(const Preview& preview) : FPreview(preview) {}

  // WM_INITDIALOG brings the PreviewWindow as its parameter, which is kept in DWLP_USER for later
  // messages. Those sent before it find null there and get the default handling.
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM first, LPARAM second) {
    if (message == WM_INITDIALOG) SetWindowLongPtrW(window, DWLP_USER, second);
    auto* self = reinterpret_cast<PreviewWindow*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!self) return false;
    self->FWindow = window;
    try {
      return self->Handle(message, first);
    } catch (const std::exception& error) {  // must not cross the system's frames
      Current<MessageBoxService>().Show(error.what());
      return true;
    }
  }

 private:
  bool Handle(UINT message, WPARAM argument) {
    switch (message) {
      case WM_INITDIALOG: Arrange(); return false;
      case WM_PAINT: Paint(); return true;
      // A new height changes the page size of the bar, so the present position is set again and
      // may be pulled back.
      case WM_SIZE: ScrollTo(FScroll); return true;
      case WM_VSCROLL: Scroll(LOWORD(argument)); return true;
      case WM_MOUSEWHEEL:
        // A full notch is 120 and moves 3 * 40 * 120 / 120 = 120 dots. Multiplying first lets a
        // finer wheel's 30 still move 30.
        ScrollTo(FScroll - 3 * kLineDots * GET_WHEEL_DELTA_WPARAM(argument) / WHEEL_DELTA);
        return true;
      case WM_COMMAND:
        // The system also sends IDCANCEL for Esc and for the caption's close button.
        if (LOWORD(argument) == IDCANCEL) EndDialog(FWindow, IDCANCEL);
        if (LOWORD(argument) == kPrintCommand) {
          Current<Spooler>().Print(
              {.title = FPreview.title, .format = PrintFormat::pdf, .pages = FPreview.pages, .showDialog = true});
        }
        return true;
      default: return false;
    }
  }

  void Arrange() {
    SetWindowTextW(FWindow, win32::Wide(FPreview.title).c_str());
    const HMENU menu = CreateMenu();  // the window owns it
    AppendMenuW(menu, MF_STRING, kPrintCommand, L"&Imprimir");
    AppendMenuW(menu, MF_STRING, IDCANCEL, L"&Fechar");
    SetMenu(FWindow, menu);

    const HDC screen = GetDC(nullptr);
    // One page pixel takes 1.5 dots at 96 dpi and 2.25 at 144. Dots uses the scale, so it is set
    // before the pages are measured.
    FScale = kZoom * GetDeviceCaps(screen, LOGPIXELSY) / 96;
    ReleaseDC(nullptr, screen);
    // Pages are stacked: the widest gives the width, the sum gives the height. Pages of 400 and
    // 500 pixels at a scale of 1.5 make 600 + 750 = 1350 dots.
    for (const Page& page : FPreview.pages) {
      FContent = {std::max<LONG>(FContent.cx, Dots(page.width)), FContent.cy + Dots(page.height)};
    }
    // AdjustWindowRect leaves out the scroll bar, so its width is added beforehand.
    RECT frame{0, 0, FContent.cx + GetSystemMetrics(SM_CXVSCROLL), FContent.cy};
    AdjustWindowRect(&frame, EmptyDialog().header.style, true);
    RECT desktop{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
    const int width = frame.right - frame.left;
    const int height = std::min(frame.bottom - frame.top, desktop.bottom - desktop.top);
    // The move sends WM_SIZE and thereby calls ScrollTo, so FContent must be complete by now.
    MoveWindow(FWindow, (desktop.left + desktop.right - width) / 2, (desktop.top + desktop.bottom - height) / 2, width,
               height, false);
  }

  int Dots(double pixels) const { return static_cast<int>(std::ceil(pixels * FScale)); }

  RECT Inside() const {
    RECT inside{};
    GetClientRect(FWindow, &inside);
    return inside;
  }

  void Paint() const {
    PAINTSTRUCT paint;
    const HDC device = BeginPaint(FWindow, &paint);
    const RECT inside = Inside();
    // ScrollTo invalidates without erasing, so the former picture is wiped here.
    PatBlt(device, 0, 0, inside.right, inside.bottom, WHITENESS);
    // How many dots of the current page lie above the window's top. Scrolled by 700 with a first
    // page of 600, the second gets 100; a negative value puts a page's start below the top.
    int above = FScroll;
    for (const Page& page : FPreview.pages) {
      const POINT origin{std::max<LONG>((inside.right - Dots(page.width)) / 2, 0), 0};
      win32::DrawPage(device, page, {above / FScale, (above + inside.bottom) / FScale, origin, FScale, FScale});
      above -= Dots(page.height);
    }
    EndPaint(FWindow, &paint);
  }

  void Scroll(WORD request) {
    // The message has just 16 bits for the thumb's position, so the full one is asked of the bar.
    SCROLLINFO bar{.cbSize = sizeof bar, .fMask = SIF_TRACKPOS};
    GetScrollInfo(FWindow, SB_VERT, &bar);
    switch (request) {
      case SB_LINEUP: return ScrollTo(FScroll - kLineDots);
      case SB_LINEDOWN: return ScrollTo(FScroll + kLineDots);
      case SB_PAGEUP: return ScrollTo(FScroll - Inside().bottom);
      case SB_PAGEDOWN: return ScrollTo(FScroll + Inside().bottom);
      case SB_THUMBTRACK: return ScrollTo(bar.nTrackPos);
    }
  }

  // The system limits the position to nMax - nPage + 1: content of 1350 dots in a window of 800
  // stops at 1349 - 800 + 1 = 550. FScroll takes the limited value, not the requested one.
  void ScrollTo(int position) {
    const SCROLLINFO bar{.cbSize = sizeof bar,
                         .fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                         .nMax = FContent.cy - 1,
                         .nPage = static_cast<UINT>(Inside().bottom),
                         .nPos = position};
    FScroll = SetScrollInfo(FWindow, SB_VERT, &bar, true);  // kept within the range
    InvalidateRect(FWindow, nullptr, false);
  }

  // Borrowed: the caller's preview must outlive the window, which holds because Show returns after
  // the modal loop ends.
  const Preview& FPreview;
  HWND FWindow = nullptr;
  double FScale = 1;
  SIZE FContent{};
  int FScroll = 0;
};

class WindowViewer final : public DocumentViewer {
 public:
  void Show(const Preview& preview) override {
    const auto failure = [](const std::string& reason) {
      return EViewerError("Não foi possível visualizar o documento: " + reason);
    };
    if (!win32::HasDesktop()) throw failure("não há ambiente gráfico");

    PreviewWindow window(preview);
    const EmptyDialog dialog;
    // EndDialog gives IDCANCEL on closing, so another result means that the dialog could not be
    // created.
    if (DialogBoxIndirectParamW(nullptr, &dialog.header, GetActiveWindow(), PreviewWindow::Procedure,
                                reinterpret_cast<LPARAM>(&window)) != IDCANCEL) {
      throw failure(win32::ErrorText(GetLastError()));
    }
  }
};

}  // namespace

DocumentViewer& DocumentViewer::System() {
  static WindowViewer viewer;
  return viewer;
}

}  // namespace orsel
