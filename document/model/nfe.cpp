/*
 * Formats the layout version as an attribute, 4 giving 4.00, and fills an invoice from XML by way
 * of TNFeR.
 */
#include "document/model/nfe.h"

#include "document/reader/nfe_reader.h"
#include "foundation/encoding.h"
#include "foundation/numbers.h"

namespace orsel {

std::string TInfNFe::VersaoStr() const { return "versao=\"" + FormatFixed(Versao(), 2) + '"'; }

void TNFe::SetXMLString(BytesView xml) {
  TNFeR reader(*this);
  reader.Leitor.SetArquivo(Utf8BytesToNative(xml));
  reader.LerXml();
}

}  // namespace orsel
