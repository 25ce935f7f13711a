// The groups of the INI form. Each function names its sections and keys once, in the order they are written, and
// serves both directions (see ini_section.h).
#pragma once

#include "document/model/nfe.h"
#include "fiscal/ini/ini_section.h"
#include "fiscal/ini/invoice_ini.h"

namespace orsel::ini {

void MapIdentification(const IniSection& root, TNFe& nfe, const InvoiceIniDefaults& defaults);
void MapParties(const IniSection& root, TNFe& nfe);
void MapItems(const IniSection& root, TNFe& nfe);
void MapItemTaxes(const IniSection& item, TImposto& imposto);
void MapTotals(const IniSection& root, TTotal& total);
void MapTransport(const IniSection& root, TTransp& transp);
void MapBilling(const IniSection& root, TCobr& cobr);
void MapPayments(const IniSection& root, TpagCollection& payments);
// From the additional information to the protocol.
void MapClosingGroups(const IniSection& root, TNFe& nfe);

}  // namespace orsel::ini
