#pragma once

#include <span>
#include <string_view>

#include "platform/bytes.h"
#include "platform/page.h"

namespace orsel {

// The content of a PDF file with real text, in the standard fonts. Raises EReportError.
Bytes RenderPdf(std::span<const Page> pages, std::string_view title);

}  // namespace orsel
