// Document and telephone numbers in their usual written form. Nothing here validates or raises: a short number is
// filled with zeros, and a long one is cut.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orsel {

// From the right, each "*" takes a character of the trimmed text, or "0" when none is left.
std::string ApplyStarMask(std::string_view text, std::string_view mask);

std::string MaskCpf(std::string_view text);        // 111.444.777-35
std::string MaskCnpj(std::string_view text);       // 11.222.333/0001-81
std::string MaskCnpjOrCpf(std::string_view text);  // a CNPJ for exactly 14 digits; empty for none
std::string MaskCheque(std::string_view text);     // 123456-7
std::string MaskPis(std::string_view text);        // 12.34567.890.1
std::string MaskCep(std::string_view text);        // 01310-100; up to five digits are the part before the hyphen
std::string MaskCepFromInt(int32_t value);
inline std::string MaskSuframa(std::string_view text) { return std::string(text); }

// By the number of digits; a local number gets the area code in front. Empty for no digits, or only zeros.
std::string MaskPhone(std::string_view phone, std::string_view defaultAreaCode = {});

// The star mask of a state registration. Some states have two, told apart by the length of `ie`.
std::string InscEstMaskForUF(std::string_view ie, std::string_view uf);
// "ISENTO" stays as it is.
std::string MaskInscEst(std::string_view ie, std::string_view uf);

}  // namespace orsel
