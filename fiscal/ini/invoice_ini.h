// The INI form of an invoice: one section for each group of the model. Numbers and dates are in the user's formats.
//
// Hosts reach it through TNotasFiscais::LoadFromIni and GerarIni; docs/invoice-ini.md describes the text.
#pragma once

#include <string>
#include <string_view>

#include "document/model/nfe.h"

namespace orsel {

// What stands for the keys whose default is a setting.
struct InvoiceIniDefaults {
  TzdlVersaoDF versao = TzdlVersaoDF::ve400;
  TzdlTipoEmissao tpEmis = TzdlTipoEmissao::teNormal;
  TzdlTipoAmbiente tpAmb = TzdlTipoAmbiente::taHomologacao;
};

// Reads an INI text, or the file it names, over `nfe`: lists grow, and an optional group that is absent stays as it is.
// Raises EVuroNFeException for input that is not blank yet holds no section, and EConvertError for an unreadable date
// or mandatory integer; what was read by then stays.
void ReadInvoiceIni(std::string_view fileOrText, const InvoiceIniDefaults& defaults, TNFe& nfe);

// Raises EVuroNFeException for an invoice without a valid access key, or with a list of more than 999 entries.
std::string WriteInvoiceIni(TNFe nfe);

}  // namespace orsel
