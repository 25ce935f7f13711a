/*
 * Turns a FieldValue into the text that a Field's kind calls for, and settles on the way whether
 * it is empty or malformed. The constructor picks one Set method by kind, and Hold keeps any newly
 * built text inside the object. Otherwise the text views the caller's value, which therefore has
 * to outlive the object. A malformed number only sets isInvalid, whereas a date or boolean kind
 * that is given another type throws.
 */
#include "document/xml/field_text.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <utility>

#include "foundation/date_text.h"
#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"

namespace orsel {
namespace {

template <class T>
T Expect(const FieldValue& value, std::string_view kind) {
  if (const T* held = std::get_if<T>(&value.held)) return *held;
  throw EConvertError(fmt::format("'{}' is not a valid {}", FieldValueToText(value), kind));
}

// A DateTime, a bool, an infinity or a NaN gives no number, which SetDecimal then marks as
// invalid.
std::optional<Decimal> ToNumber(const FieldValue& value) {
  if (const auto* money = std::get_if<Currency>(&value.held)) return Decimal(*money);
  if (const auto* integer = std::get_if<int64_t>(&value.held)) return Decimal(*integer);
  if (const auto* text = std::get_if<std::string_view>(&value.held)) return Decimal::TryParse(*text);
  const auto* real = std::get_if<double>(&value.held);
  return real && std::isfinite(*real) ? std::optional(Decimal(*real)) : std::nullopt;
}

// Text is parsed directly as an integer. A Currency or double is first formatted without decimals,
// so 2.6 becomes 3.
std::optional<int64_t> ToInteger(const FieldValue& value) {
  if (const auto* integer = std::get_if<int64_t>(&value.held)) return *integer;
  if (const auto* text = std::get_if<std::string_view>(&value.held)) return TryTextToInt64(Trim(*text));
  const std::optional<Decimal> number = ToNumber(value);
  return number ? TryTextToInt64(FormatFixed(*number, 0)) : std::nullopt;
}

// Separates a missing number from a malformed one: blank text is taken as zero without an alert,
// while "abc" sets isInvalid.
bool IsBlankText(const FieldValue& value) {
  const auto* text = std::get_if<std::string_view>(&value.held);
  return text && Trim(*text).empty();
}

}  // namespace

FieldText::FieldText(const Field& field, const FieldValue& value, DecimalStyle style) : min(field.min), max(field.max) {
  using enum TzdlTipoCampo;
  switch (field.Tipo) {
    case tcStrOrig:
      SetText(value);
      isEmpty = text.empty();
      break;
    case tcStr:
    case tcNumStr:
      SetText(value);
      text = Trim(text);
      isEmpty = text.empty();
      // Padding comes after isEmpty is settled: a blank value with min 4 becomes "0000" and still
      // counts as empty.
      if (field.Tipo == tcNumStr) PadWithZeros();
      break;
    case tcEsp:
      SetText(value);
      isEmpty = text.empty();
      text = Trim(text);
      isInvalid = !AllDigits(text);
      break;
    case tcInt: SetInteger(field, value); break;
    case tcDe2: SetDecimal(field, value, 2, style); break;
    case tcDe3: SetDecimal(field, value, 3, style); break;
    case tcDe4: SetDecimal(field, value, 4, style); break;
    case tcDe6: SetDecimal(field, value, 6, style); break;
    case tcDe10: SetDecimal(field, value, 10, style); break;
    case tcDat: SetDate(value, "yyyy-mm-dd"); break;
    case tcDatCFe: SetDate(value, "yyyymmdd"); break;
    case tcDatVcto: SetDate(value, "dd/mm/yyyy"); break;
    case tcDatHor: SetDate(value, "yyyy-mm-dd'T'hh:nn:ss"); break;
    case tcHor: SetTime(value, "hh:nn:ss"); break;
    case tcHorCFe: SetTime(value, "hhnnss"); break;
    // isEmpty keeps its default here, so an optional false is not mistaken for a missing value.
    case tcBoolStr: text = Expect<bool>(value, "boolean value") ? "true" : "false"; break;
    case tcDatHorCFe: break;  // has no text
  }
}

// Characters that XML forbids are dropped first, so that neither the size, nor the XML, nor the TXT counts them.
void FieldText::SetText(const FieldValue& value) {
  if (const auto* given = std::get_if<std::string_view>(&value.held)) {
    text = *given;
    if (HoldsNonXmlCharacters(text)) Hold(WithoutNonXmlCharacters(text));
  } else {
    Hold(FieldValueToText(value));
  }
}

void FieldText::SetInteger(const Field& field, const FieldValue& value) {
  const std::optional<int64_t> number = ToInteger(value);
  isInvalid = !number && !IsBlankText(value);
  // Zero counts as empty only in an optional field. A required 7 with min 3 becomes "007", and a
  // required blank becomes "000".
  isEmpty = number.value_or(0) == 0 && field.ocorrencias == kOptional;
  Hold(std::to_string(number.value_or(0)));
  PadWithZeros();
}

void FieldText::SetDecimal(const Field& field, const FieldValue& value, int decimals, DecimalStyle style) {
  const std::optional<Decimal> number = ToNumber(value);
  isInvalid = !number && !IsBlankText(value);
  isEmpty = (!number || number->IsZero()) && field.ocorrencias == kOptional;
  if (!style.suppressWhenWhole) {
    // The layout's limits leave out the separator, so a max of 15 becomes 16 here.
    ++min;
    ++max;
  } else if (!number || number->FractionDigits() == 0) {
    decimals = 0;
  }
  // Catches blanks and exact zeros. An optional 0.004 with two decimals gets past this point,
  // becomes "0.00" and is found empty by the digit search below.
  if (isEmpty) return;
  Hold(number ? FormatFixed(*number, decimals, style.separator) : decimals > 0 ? "0.00" : "0");
  // The schemas refuse a zero in most optional amounts, also one that comes from rounding.
  isEmpty = field.ocorrencias == kOptional && text.find_first_of("123456789") == text.npos;
  PadWithZeros();
}

void FieldText::SetDate(const FieldValue& value, std::string_view mask) {
  const auto moment = Expect<DateTime>(value, "date and time");
  // The text is formatted even when there is no date, so a caller has to look at isEmpty before
  // using it.
  isEmpty = moment.Date().IsEmpty();
  Hold(FormatDateTimeBrazil(moment, mask));
}

void FieldText::SetTime(const FieldValue& value, std::string_view mask) {
  const auto moment = Expect<DateTime>(value, "date and time");
  // Midnight cannot be told from a missing time, so it counts as empty.
  isEmpty = moment.TimeOfDay() < std::chrono::seconds(1);
  Hold(FormatDateTimeBrazil(moment, mask));
}

void FieldText::Hold(std::string formatted) {
  FHeld = std::move(formatted);
  // The view is set again because the assignment may have replaced the buffer it pointed into.
  text = FHeld;
}

void FieldText::PadWithZeros() {
  // FillLeft finishes its new string before Hold overwrites FHeld, which the text may be viewing.
  if (std::cmp_less(text.size(), min)) Hold(FillLeft(text, min, '0'));
}

std::string FieldValueToText(const FieldValue& value) {
  if (const auto* text = std::get_if<std::string_view>(&value.held)) return std::string(*text);
  if (const auto* moment = std::get_if<DateTime>(&value.held)) return DateTimeToText(*moment);
  if (const auto* flag = std::get_if<bool>(&value.held)) return *flag ? "true" : "false";
  const std::optional<Decimal> number = ToNumber(value);
  return number ? FormatFloat(*number, "") : "NaN";
}

}  // namespace orsel
