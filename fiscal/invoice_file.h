// The automatic saves of an invoice, which never lose a signed text.
//
// An access key does not determine its invoice: a sale that is built again after a lost answer has the same key and
// another text, and only the authority knows which of the two it authorised. So when two texts meet under one name, the
// one that gives way is kept beside it, as "<name>-<8 hexadecimal digits>.xml".
#pragma once

#include <string>
#include <string_view>

namespace orsel {

class TVuroDFe;

enum class InvoiceStanding {
  signedOnly,     // never replaces a proof, not even with a protocol written again from the model
  consulted,      // replaces the proof of the same text only
  justProcessed,  // the authority has just been sent this very text
};

// Writes through the component's Gravar. A file that also holds events stays as it is.
void StoreInvoiceFile(const TVuroDFe& component, std::string fileName, std::string_view xml, InvoiceStanding standing);

}  // namespace orsel
