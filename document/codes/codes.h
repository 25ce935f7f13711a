// The enumerations of the layouts, and their conversions.
//
// XToStr(member) gives the member's code, or an empty text when it has none; XToDescription gives its printable name.
// The views point to constants and stay valid.
//
// StrToX(code) ignores letter case, trims nothing and never raises. An unknown code gives the first member, unless the
// declaration says otherwise; StrToX(code, &ok) also tells whether the code was known. Members named "Vazio", "Nenhum"
// or "NaoInformado" mostly have the empty code.
//
// A member's position is not its code. Hosts and settings files use the positions, so the order is fixed.
#pragma once

#include "document/codes/digest_kind.h"
#include "document/codes/format_options.h"
#include "document/codes/icms_codes.h"
#include "document/codes/invoice_codes.h"
#include "document/codes/payment_codes.h"
#include "document/codes/product_codes.h"
#include "document/codes/service_codes.h"
#include "document/codes/tax_codes.h"
#include "document/codes/versions.h"
#include "document/states.h"
