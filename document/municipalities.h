// The caller's lists of municipalities: a text file for each state, "MunIBGE-UF35.txt", whose lines hold the
// seven-digit IBGE code, one separator and the name. An empty `folder` means "MunIBGE" beside the host program. A
// missing file has no municipalities.
#pragma once

#include <string>
#include <string_view>

namespace orsel {

// Empty when the code is not listed.
std::string MunicipalityNameFromCode(std::string_view uf, int code, std::string_view folder = {});

// Accents and letter case are ignored. Without an exact match, the first name that begins with `name` is taken; without
// that, the result is 0. Raises EConvertError when the line found does not begin with a number.
int MunicipalityCodeFromName(std::string_view name, std::string_view uf, std::string_view folder = {});

}  // namespace orsel
