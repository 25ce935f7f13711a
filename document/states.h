// The states of Brazil by IBGE code (cUF) and sigla. Siglas are case-sensitive. Nothing here raises.
#pragma once

#include <string>
#include <string_view>

#include "document/codes/code_table.h"

namespace orsel {

// The 27 federative units: `member` is the IBGE code and `code` the sigla.
inline constexpr CodeEntry<int> kStates[] = {
    {11, "RO"}, {12, "AC"}, {13, "AM"}, {14, "RR"}, {15, "PA"}, {16, "AP"}, {17, "TO"}, {21, "MA"}, {22, "PI"},
    {23, "CE"}, {24, "RN"}, {25, "PB"}, {26, "PE"}, {27, "AL"}, {28, "SE"}, {29, "BA"}, {31, "MG"}, {32, "ES"},
    {33, "RJ"}, {35, "SP"}, {41, "PR"}, {42, "SC"}, {43, "RS"}, {50, "MS"}, {51, "MT"}, {52, "GO"}, {53, "DF"}};

// Stands for any place abroad. It is a valid sigla, but has no code.
inline constexpr char kSiglaAbroad[] = "EX";

// By that table alone: empty for any other code.
constexpr std::string_view UFSiglaFromCode(int code) { return LookupCodeByEnum(code, kStates); }

// For these two the national environment's codes, 90 and 91, are valid too, and give "DF".
std::string UFCodeToSigla(int cUF);
bool IsValidUFCode(int cUF);

// 0 for "EX" and for an unknown sigla.
int UFSiglaToCode(std::string_view sigla);
bool IsValidUFSigla(std::string_view sigla);

}  // namespace orsel
