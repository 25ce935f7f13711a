// The bands of the two NFC-e receipts.
#pragma once

#include "danfe/report/danfce_report.h"
#include "danfe/report/layout.h"
#include "document/model/nfe.h"

namespace orsel {

void ComposeSale(Report& report, const TVuroNFeDANFCeFortes& danfe, const TNFe& nfe, bool withItems);
void ComposeCancellation(Report& report, const TVuroNFeDANFCeFortes& danfe, const TNFe& nfe);

}  // namespace orsel
