#pragma once

#include <string>
#include <string_view>

namespace orsel {

// The records of the invoice's TXT form for "1.10", "2.00", "3.10" or "4.00"; empty for any other version.
//
// A line reads "<C01>     C02|CNPJ¨": the key of the group that produces the record, its name and its slots, all in
// upper case, and ends with LF and CR. A slot without the mark is a literal, and "^ID^" stands for the invoice's Id.
std::string LayoutTXTDaVersao(std::string_view version);

}  // namespace orsel
