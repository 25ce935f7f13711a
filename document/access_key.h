// The 44-digit access key: cUF (2), year and month (4), the issuer's CNPJ or CPF (14), model (2), series (3), number
// (9), tpEmis (1), numeric code (8) and a modulo-11 check digit.
//
// Whatever reads a key first reduces it to its digits, so spaces, dots and the "NFe" of an Id do no harm. Only
// BuildAccessKey raises.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/date_time.h"

namespace orsel {

// `tpEmis` is the code, not the member's position. A `cNF` of 0 or -1 draws a random code and kZeroNumericCode stands
// for zeros; one of more than eight digits keeps the first eight. Raises EVuroDFeException for a lower `cNF`, and when
// cUF, the document, the model, the series or the number does not fit its place.
std::string BuildAccessKey(int cUF, DateTime issueDate, std::string_view cnpjCpf, int model, int serie, int nNF,
                           int tpEmis, int cNF);

// Empty unless the text holds exactly 43 digits.
std::optional<int> AccessKeyCheckDigit(std::string_view key43);
// Tests the length, the check digit, the state, the month and the issuer's document.
bool IsValidAccessKey(std::string_view key);

// "55" or "65"; empty when the key is not valid.
std::string AccessKeyModel(std::string_view key);

// These four do not validate the key, and give 0 for what it lacks. A valid key of model 59 has no tpEmis and a
// six-digit code.
int AccessKeyUFCode(std::string_view key);
int AccessKeyCNF(std::string_view key);
int AccessKeyTpEmis(std::string_view key);
int AccessKeyDV(std::string_view key);

// In groups of four digits, as printed.
std::string FormatAccessKey(std::string_view key);

// The hashCSRT of an invoice: Base64 of the SHA-1 digest of the software house's secret code and the key.
std::string CalcHashCSRT(std::string_view csrt, std::string_view key);

}  // namespace orsel
