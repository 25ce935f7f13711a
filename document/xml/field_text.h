// A value as the text of its field, by the field's kind.
#pragma once

#include <string>
#include <string_view>

#include "document/xml/field.h"

namespace orsel {

struct DecimalStyle {
  char separator = '.';
  bool suppressWhenWhole = false;
};

class FieldText {
 public:
  // Raises EConvertError when a date or boolean field is given another kind of value.
  FieldText(const Field& field, const FieldValue& value, DecimalStyle style);
  FieldText(const FieldText&) = delete;
  FieldText& operator=(const FieldText&) = delete;

  std::string_view text;   // views the value or this object
  bool isEmpty = false;    // as the kind understands it: no text, no date, an optional zero
  bool isInvalid = false;  // not the digits or the number that the kind calls for
  int min;                 // the field's limits, with room for a decimal separator
  int max;

 private:
  void SetText(const FieldValue& value);
  void SetInteger(const Field& field, const FieldValue& value);
  void SetDecimal(const Field& field, const FieldValue& value, int decimals, DecimalStyle style);
  void SetDate(const FieldValue& value, std::string_view mask);
  void SetTime(const FieldValue& value, std::string_view mask);
  void Hold(std::string formatted);
  void PadWithZeros();

  std::string FHeld;
};

// The value as it was given, the way an alert quotes it.
std::string FieldValueToText(const FieldValue& value);

}  // namespace orsel
