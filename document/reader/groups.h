// Internal to the invoice reader: its stages, in the order of the layout.
#pragma once

#include "document/model/nfe.h"
#include "document/reader/group_reader.h"

namespace orsel {

// From ide to autXML, out of the document.
void ReadHeaderGroups(GroupReader& in, TNFe& nfe);

// Out of one det element, which is the whole text of `in`.
void ReadProduct(GroupReader& in, TProd& prod);
void ReadItemTaxes(GroupReader& in, TDetCollectionItem& item, TzdlTipoNFe direction);

// From total to protNFe, out of the document.
void ReadClosingGroups(GroupReader& in, TNFe& nfe);

}  // namespace orsel
