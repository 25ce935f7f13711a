#pragma once

#include <cstdint>
#include <string>

namespace orsel {

// How the user writes numbers and dates. The defaults are the Brazilian ones.
struct FormatSettings {
  std::string CurrencyString = "R$";
  uint8_t CurrencyFormat = 2;
  uint8_t NegCurrFormat = 9;
  char ThousandSeparator = '.';
  char DecimalSeparator = ',';
  uint8_t CurrencyDecimals = 2;
  char DateSeparator = '/';
  std::string ShortDateFormat = "dd/mm/yyyy";
  std::string LongDateFormat = "dddd, d' de 'mmmm' de 'yyyy";
  char TimeSeparator = ':';
  std::string TimeAMString;
  std::string TimePMString;
  std::string ShortTimeFormat = "hh:nn";
  std::string LongTimeFormat = "hh:nn:ss";
  uint16_t TwoDigitYearCenturyWindow = 50;
  char ListSeparator = ';';
};

// The user's settings on Windows; the Brazilian ones elsewhere, whatever the C locale.
FormatSettings ReadUserFormats();

}  // namespace orsel
