// The states of Brazil by IBGE code (cUF) and sigla. Siglas are case-sensitive. Nothing here raises.
#pragma once

#include <string>
#include <string_view>

namespace orsel {

// Stands for any place abroad. It is a valid sigla, but has no code.
inline constexpr char kSiglaAbroad[] = "EX";

// The national environment's codes, 90 and 91, are valid and give "DF". An unknown code gives an empty text.
std::string UFCodeToSigla(int cUF);
bool IsValidUFCode(int cUF);

// 0 for "EX" and for an unknown sigla.
int UFSiglaToCode(std::string_view sigla);
bool IsValidUFSigla(std::string_view sigla);

}  // namespace orsel
