#pragma once

#include <string_view>

#include "platform/page.h"

namespace orsel {

// The text's bytes as a QR Code (ISO/IEC 18004) of level L: one pixel for each module, in a white border of one.
// Raises EReportError for a text that no QR Code holds.
Picture DrawQRCode(std::string_view text);

}  // namespace orsel
