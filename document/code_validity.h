// Tests of the codes and document numbers in an invoice. None raises.
#pragma once

#include <string_view>

namespace orsel {

// The municipality code that stands for any place abroad.
inline constexpr int kForeignMunicipalityCode = 9999999;
// What a product without a GTIN carries in its place.
inline constexpr std::string_view kNoGtin = "SEM GTIN";
// The ANP product code of liquefied petroleum gas (GLP).
inline constexpr int kLiquefiedGas = 210203001;

bool IsAllDigits(std::string_view text);  // false when empty

// Year and month, two digits each.
bool IsValidAAMM(std::string_view aamm);
// 1 for a country in the central bank's table; for any other code 0 when its check digit holds, or else -1.
int CountryCodeStatus(int code);
// An IBGE code, or kForeignMunicipalityCode.
bool IsValidMunicipalityCode(int code);
// An item of the national list of services, without its point: 1401 for 14.01.
bool IsValidServiceListCode(int code);
// The model of a referenced paper invoice in that layout version.
bool IsValidRefModel(int model, double version);
// A SUFRAMA registration.
bool IsValidISUF(std::string_view registration);

// True when the document-number validator has no complaint.
bool IsValidCNPJ(std::string_view document);
bool IsValidCPF(std::string_view document);
bool IsValidCNPJOrCPF(std::string_view document);
bool IsValidGTIN(std::string_view gtin);
bool IsValidGTINPrefix(std::string_view gtin);
bool IsValidIE(std::string_view ie, std::string_view uf);

// Foreign-trade numbers. The year in each must lie within one year of today's, or two for a drawback concession.
bool IsValidDIWithDV(std::string_view nDI);  // an import declaration with its kind and check digit
bool IsValidDIYear(std::string_view nDI);    // twelve digits that begin with the year
bool IsValidNRE(std::string_view nRE);       // an export registration
bool IsValidNDraw(std::string_view nDraw);   // a drawback concession

// The registration of an operation with tax-exempt paper.
bool IsValidNRECOPI(std::string_view number);
// Two letters and four digits.
bool IsValidNVE(std::string_view code);

}  // namespace orsel
