// The 27 federative units and their IBGE codes.
#pragma once

#include <string_view>

#include "document/codes/code_table.h"

namespace orsel {

// `member` is the IBGE code and `code` the sigla.
inline constexpr CodeEntry<int> kStates[] = {
    {11, "RO"}, {12, "AC"}, {13, "AM"}, {14, "RR"}, {15, "PA"}, {16, "AP"}, {17, "TO"}, {21, "MA"}, {22, "PI"},
    {23, "CE"}, {24, "RN"}, {25, "PB"}, {26, "PE"}, {27, "AL"}, {28, "SE"}, {29, "BA"}, {31, "MG"}, {32, "ES"},
    {33, "RJ"}, {35, "SP"}, {41, "PR"}, {42, "SC"}, {43, "RS"}, {50, "MS"}, {51, "MT"}, {52, "GO"}, {53, "DF"}};

// Empty for any other code, the national environment's 90 and 91 included.
constexpr std::string_view UFSiglaFromCode(int code) { return LookupCodeByEnum(code, kStates); }

}  // namespace orsel
