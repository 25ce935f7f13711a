/*
 * Builds, checks and takes apart the access key of a fiscal document. One table of positions and
 * widths serves both directions: BuildAccessKey pads each value to its field's width, and the
 * readers cut the same fields out of the digits. The fields are joined in the order of their
 * positions, so the table and BuildAccessKey must change together. Validation recomputes the check
 * digit and then tests the contents of single fields.
 */
#include "document/access_key.h"

#include <fmt/format.h>

#include "document/code_validity.h"
#include "document/dfe_exception.h"
#include "document/model/identification.h"
#include "document/states.h"
#include "foundation/binary.h"
#include "foundation/check_digit.h"
#include "foundation/date_text.h"
#include "foundation/digest.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "platform/code_page.h"
#include "platform/random.h"

namespace orsel {
namespace {

constexpr size_t kKeyLength = 44;

// A field's place in the key, counted from 1.
struct KeyField {
  int position;
  int width;
};

constexpr KeyField kUF{1, 2};
constexpr KeyField kYearMonth{3, 4};
constexpr KeyField kCnpj{7, 14};
// A CPF lies in the last 11 of the 14 places of kCnpj, positions 10 to 20, because a shorter
// document is padded with zeros on the left.
constexpr KeyField kCpf{10, 11};
constexpr KeyField kModel{21, 2};
constexpr KeyField kSerie{23, 3};
constexpr KeyField kNumber{26, 9};
constexpr KeyField kTpEmis{35, 1};
constexpr KeyField kCode{36, 8};
// The last six places of kCode, positions 38 to 43.
constexpr KeyField kModel59Code{38, 6};

std::string_view TextAt(std::string_view digits, KeyField field) {
  return MidChars(digits, field.position, field.width);
}

int NumberAt(std::string_view key, KeyField field) { return TextToIntOr(TextAt(DigitsOnly(key), field), 0); }

bool IsModel59(std::string_view key) { return AccessKeyModel(key) == "59"; }

// These series are reserved for issuers who have a CPF.
bool IsCpfSerie(int serie) { return serie >= 920 && serie <= 969; }

// A value cut to fit would give the key of another invoice.
std::string Fitted(std::string_view name, std::string_view value, KeyField field) {
  // Series 1 becomes "001", while 1000 is wider than three places and raises, as does any negative
  // value.
  if (value.starts_with('-') || NativeLength(value) > field.width) {
    throw EVuroDFeException(fmt::format("{} inválido ({}), Chave não Gerada", name, value));
  }
  return FillLeft(value, field.width, '0');
}

std::string Fitted(std::string_view name, int value, KeyField field) {
  return Fitted(name, std::to_string(value), field);
}

// kZeroNumericCode is itself negative, so it has to be recognised before the sign decides between
// the caller's code and a random one. The random range leaves out 0 and 99999999.
int NumericCode(int cNF) {
  if (cNF < kZeroNumericCode) throw EVuroDFeException("Código Numérico inválido, Chave não Gerada");
  if (cNF == kZeroNumericCode) return 0;
  return cNF > 0 ? cNF : Current<RandomSource>().Between(1, 99'999'998);
}

}  // namespace

std::string BuildAccessKey(int cUF, DateTime issueDate, std::string_view cnpjCpf, int model, int serie, int nNF,
                           int tpEmis, int cNF) {
  // Settled first, so a bad code raises before any part of the key is built.
  const int code = NumericCode(cNF);
  std::string key = Fitted("cUF", cUF, kUF);
  // An issue date in March 2024 gives "2403".
  key += FormatDateTime(issueDate, "yymm");
  key += Fitted("CNPJ/CPF", DigitsOnly(cnpjCpf), kCnpj);
  key += Fitted("mod", model, kModel);
  key += Fitted("serie", serie, kSerie);
  key += Fitted("nNF", nNF, kNumber);
  key += IntToZeroFilled(tpEmis, kTpEmis.width);
  key += IntToZeroFilled(code, kCode.width);
  // The digit covers all that was joined so far: 2 + 4 + 14 + 2 + 3 + 9 + 1 + 8 = 43 digits, and
  // it makes the 44th.
  return key + Modulo11Digit(key);
}

std::optional<int> AccessKeyCheckDigit(std::string_view key43) {
  const std::string digits = DigitsOnly(key43);
  if (digits.size() != kKeyLength - 1) return std::nullopt;
  return TextToInt(Modulo11Digit(digits));
}

bool IsValidAccessKey(std::string_view key) {
  const std::string digits = DigitsOnly(key);
  if (digits.size() != kKeyLength) return false;
  // The length is already known to be 44, so the first 43 digits always yield a check digit to
  // compare. The series then picks the document test: 925 reads a CPF from position 10, and 1
  // reads a CNPJ from position 7.
  return AccessKeyCheckDigit(digits.substr(0, kKeyLength - 1)) == AccessKeyDV(digits) &&
         IsValidUFCode(NumberAt(digits, kUF)) && IsValidAAMM(TextAt(digits, kYearMonth)) &&
         (IsCpfSerie(NumberAt(digits, kSerie)) ? IsValidCPF(TextAt(digits, kCpf)) : IsValidCNPJ(TextAt(digits, kCnpj)));
}

std::string AccessKeyModel(std::string_view key) {
  // The model itself is not tested, only the rest of the key, so whatever two digits stand there
  // are returned. IsModel59 relies on this and is false for an invalid key, which is then read
  // with the usual eight-digit code.
  return IsValidAccessKey(key) ? std::string(TextAt(DigitsOnly(key), kModel)) : std::string();
}

int AccessKeyUFCode(std::string_view key) { return NumberAt(key, kUF); }

int AccessKeyCNF(std::string_view key) { return NumberAt(key, IsModel59(key) ? kModel59Code : kCode); }

int AccessKeyTpEmis(std::string_view key) { return IsModel59(key) ? 0 : NumberAt(key, kTpEmis); }

// Takes the last digit of whatever is given, even when the key is too short.
int AccessKeyDV(std::string_view key) { return TextToIntOr(RightChars(DigitsOnly(key), 1), 0); }

std::string FormatAccessKey(std::string_view key) {
  constexpr size_t kGroup = 4;
  const std::string digits = DigitsOnly(key);
  std::string result;
  for (size_t offset = 0; offset < digits.size(); offset += kGroup) {
    if (offset > 0) result += ' ';
    // The last group may be shorter: ten digits print as "1234 5678 90".
    result.append(digits, offset, kGroup);
  }
  return result;
}

std::string CalcHashCSRT(std::string_view csrt, std::string_view key) {
  // The code comes before the key and both are turned into ANSI bytes first; another order or
  // encoding would change the digest.
  return EncodeBase64(Sha1(ToAnsi(csrt) + ToAnsi(key)));
}

}  // namespace orsel
