// Turns the settings of any report component into those of a drawn report.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "danfe/report/layout.h"
#include "fiscal/report/report.h"
#include "platform/page.h"
#include "platform/spooler.h"

namespace orsel {

struct TDFeReportFortes {
  // The printer, the copies and whether to ask the user; the rest of the job stays.
  static void AjustarReport(PrintJob& job, const TVuroDFeReport& config);
  // Reads the component's margins as centimetres.
  static Margins AjustarMargem(const TVuroDFeReport& config);
  // The full name for a PDF file, whose folder it creates: the host program's when the name has none. Raises
  // EReportError.
  static std::string AjustarFiltroPDF(std::string_view fileName);

  // `logo` is a file's name or a picture's bytes; any other text gives nothing. A file that is no picture raises
  // EVuroImage.
  static std::optional<Picture> CarregarLogo(std::string_view logo);
};

}  // namespace orsel
