#include "platform/spooler.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/windows/page_drawing.h"
// After <windows.h>.
#include <commdlg.h>
#include <winspool.h>

namespace orsel {
namespace {

using win32::Narrow;
using win32::Wide;
using DevicePtr = Handle<HDC__, DeleteDC>;

ESpoolerError NotFound(const std::string& printer) {
  return ESpoolerError(fmt::format("Impressora não encontrada [{}]", printer));
}

// The reason is read before `cancel` can replace it.
template <class Cancel>
[[noreturn]] void Abandon(const std::string& printer, Cancel cancel) {
  const std::string reason = win32::ErrorText(GetLastError());
  cancel();
  throw ESpoolerError(fmt::format("Erro ao imprimir em [{}]: {}", printer, reason));
}

void PrintRaw(const std::string& name, const PrintJob& job) {
  HANDLE opened = nullptr;
  if (!OpenPrinterW(Wide(name).data(), &opened, nullptr)) throw NotFound(name);
  const Handle<void, ClosePrinter> printer(opened);

  std::wstring title = Wide(job.title);
  wchar_t dataType[] = L"RAW";
  DOC_INFO_1W document{.pDocName = title.data(), .pDatatype = dataType};
  if (!StartDocPrinterW(opened, 1, reinterpret_cast<BYTE*>(&document))) Abandon(name, [] {});
  bool accepted = true;
  for (int copy = 0; accepted && copy < std::max(job.copies, 1); ++copy) {
    DWORD written = 0;
    accepted =
        WritePrinter(opened, const_cast<char*>(job.data.data()), static_cast<DWORD>(job.data.size()), &written) &&
        written == job.data.size();
  }
  if (!accepted || !EndDocPrinter(opened)) Abandon(name, [&] { AbortPrinter(opened); });
}

// The user's settings for the printer; empty when its driver gives none.
std::vector<BYTE> SettingsOf(const std::string& name) {
  std::wstring wideName = Wide(name);
  HANDLE opened = nullptr;
  if (!OpenPrinterW(wideName.data(), &opened, nullptr)) return {};
  const Handle<void, ClosePrinter> printer(opened);
  const LONG size = DocumentPropertiesW(nullptr, opened, wideName.data(), nullptr, nullptr, 0);
  std::vector<BYTE> settings(std::max(size, 0L));
  auto* output = reinterpret_cast<DEVMODEW*>(settings.data());
  if (size <= 0 || DocumentPropertiesW(nullptr, opened, wideName.data(), output, nullptr, DM_OUT_BUFFER) != IDOK)
    return {};
  return settings;
}

// A driver that has no custom sizes keeps its own paper.
void AskForPaper(HDC device, DEVMODEW& settings, const Page& page) {
  const auto tenthsOfMillimetre = [](double pixels) {
    return static_cast<short>(std::clamp<double>(std::round(10 * pixels / kPixelsPerMillimetre), 1, SHRT_MAX));
  };
  // The edges that the printer cannot reach come on top of the length, so that the last line needs no second sheet.
  const int edges = GetDeviceCaps(device, PHYSICALHEIGHT) - GetDeviceCaps(device, VERTRES);
  const double spare =
      kPixelsPerMillimetre + std::max(edges, 0) * 96.0 / std::max(GetDeviceCaps(device, LOGPIXELSY), 1);
  settings.dmFields =
      (settings.dmFields & ~DM_FORMNAME) | DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
  settings.dmOrientation = DMORIENT_PORTRAIT;
  settings.dmPaperSize = DMPAPER_USER;
  settings.dmPaperWidth = tenthsOfMillimetre(page.width);
  settings.dmPaperLength = tenthsOfMillimetre(page.height + spare);
  ResetDCW(device, &settings);
}

// On the paper that the printer gives: made smaller when that is too narrow, and continued when it is too short.
bool PrintPage(HDC device, const Page& page) {
  const double dotsPerPixel = GetDeviceCaps(device, LOGPIXELSX) / 96.0;
  const double fit = std::min(1.0, GetDeviceCaps(device, HORZRES) / (page.width * dotsPerPixel));
  win32::PageView view{.dotsPerPixelX = fit * dotsPerPixel,
                       .dotsPerPixelY = fit * GetDeviceCaps(device, LOGPIXELSY) / 96.0};
  const double sheetHeight = GetDeviceCaps(device, VERTRES) / view.dotsPerPixelY;
  if (!(sheetHeight >= 1)) return false;
  for (; view.top < page.height; view.top = view.bottom) {
    view.bottom = win32::SheetBottom(page, view.top, sheetHeight);
    if (StartPage(device) <= 0 || !win32::DrawPage(device, page, view) || EndPage(device) <= 0) return false;
  }
  return true;
}

void PrintPages(const std::string& name, const DevicePtr& device, void* settings, const PrintJob& job, int copies) {
  if (!device) throw NotFound(name);
  if (settings && !job.pages.empty()) AskForPaper(device.get(), *static_cast<DEVMODEW*>(settings), *job.LongestPage());
  const std::wstring title = Wide(job.title);
  const DOCINFOW document{.cbSize = sizeof document, .lpszDocName = title.c_str()};
  if (StartDocW(device.get(), &document) <= 0) Abandon(name, [] {});
  bool accepted = true;
  for (int copy = 0; copy < std::max(copies, 1); ++copy) {
    for (const Page& page : job.pages) accepted = accepted && PrintPage(device.get(), page);
  }
  if (!accepted || EndDoc(device.get()) <= 0) Abandon(name, [&] { AbortDoc(device.get()); });
}

// A user who cancels has asked for nothing to be printed, which is no failure.
void PrintThroughDialog(const PrintJob& job) {
  PRINTDLGW dialog{.lStructSize = sizeof dialog,
                   .hwndOwner = GetActiveWindow(),
                   .Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE,
                   .nCopies = static_cast<WORD>(std::clamp(job.copies, 1, 9999))};
  const bool confirmed = PrintDlgW(&dialog);
  const Handle<void, GlobalFree> settings(dialog.hDevMode), names(dialog.hDevNames);
  const DevicePtr device(dialog.hDC);
  if (!confirmed) {
    const DWORD error = CommDlgExtendedError();
    if (error != 0) throw ESpoolerError(fmt::format("Erro ao selecionar a impressora: {:04X}", error));
    return;
  }
  const auto* chosen = static_cast<const DEVNAMES*>(GlobalLock(names.get()));
  const std::string name = chosen ? Narrow(reinterpret_cast<const wchar_t*>(chosen) + chosen->wDeviceOffset) : "";
  PrintPages(name, device, GlobalLock(settings.get()), job, dialog.nCopies);
}

class WindowsSpooler final : public Spooler {
 public:
  std::vector<std::string> Printers() override {
    std::vector<BYTE> buffer;
    DWORD size = 0;
    DWORD count = 0;
    // Level 4 asks no print server.
    while (!EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, buffer.data(),
                          static_cast<DWORD>(buffer.size()), &size, &count)) {
      if (size <= buffer.size()) return {};
      buffer.resize(size);
    }
    std::vector<std::string> names;
    for (const auto& printer : std::span(reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data()), count)) {
      names.push_back(Narrow(printer.pPrinterName));
    }
    return names;
  }

  std::string DefaultPrinter() override {
    wchar_t name[1024];
    DWORD size = std::size(name);
    return GetDefaultPrinterW(name, &size) ? Narrow(name) : "";
  }

  void Print(const PrintJob& job) override {
    const bool drawn = job.format == PrintFormat::pdf;
    if (drawn && job.showDialog && win32::HasDesktop() && !Printers().empty()) return PrintThroughDialog(job);
    const std::string name = job.printer.empty() ? DefaultPrinter() : job.printer;
    if (name.empty()) throw ESpoolerError("Erro Nenhuma impressora Padrão foi detectada");
    if (!drawn) return PrintRaw(name, job);
    const DevicePtr device(CreateDCW(nullptr, Wide(name).c_str(), nullptr, nullptr));
    std::vector<BYTE> settings = SettingsOf(name);
    PrintPages(name, device, settings.empty() ? nullptr : settings.data(), job, job.copies);
  }
};

}  // namespace

Spooler& Spooler::System() {
  static WindowsSpooler spooler;
  return spooler;
}

}  // namespace orsel
