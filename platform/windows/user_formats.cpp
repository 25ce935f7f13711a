#include "platform/user_formats.h"

#include <cstdlib>

#include "platform/windows/win32.h"

namespace orsel {
namespace {

std::string LocaleText(LCTYPE item) {
  wchar_t text[128] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, item, text, std::size(text));
  return win32::Narrow(text);
}

uint8_t LocaleNumber(LCTYPE item) { return static_cast<uint8_t>(std::atoi(LocaleText(item).c_str())); }

// `fallback` stands for a separator that is missing or not ASCII, such as the no-break space between thousands.
char LocaleSeparator(LCTYPE item, char fallback) {
  const char first = LocaleText(item)[0];
  return first > 0 ? first : fallback;
}

// A Windows date picture as one of our masks, which have digits only: "dd.MMM.yyyy" gives "dd/mm/yyyy".
std::string ShortDateMask(std::string_view picture, char separator) {
  std::string mask;
  bool quoted = false;
  for (char c : picture) {
    quoted ^= c == '\'';
    if (!quoted) {
      if (c == 'M') c = 'm';
      if (c == separator) c = '/';
      if ((c == 'm' && mask.ends_with("mm")) || (c == 'd' && mask.ends_with("dd"))) continue;
    }
    mask += c;
  }
  return mask;
}

}  // namespace

// Times keep the 24-hour masks: ours have no field for the half of the day.
FormatSettings ReadUserFormats() {
  const char dateSeparator = LocaleSeparator(LOCALE_SDATE, '/');
  return {
      .CurrencyString = LocaleText(LOCALE_SCURRENCY),
      .CurrencyFormat = LocaleNumber(LOCALE_ICURRENCY),
      .NegCurrFormat = LocaleNumber(LOCALE_INEGCURR),
      .ThousandSeparator = LocaleSeparator(LOCALE_STHOUSAND, ' '),
      .DecimalSeparator = LocaleSeparator(LOCALE_SDECIMAL, ','),
      .CurrencyDecimals = LocaleNumber(LOCALE_ICURRDIGITS),
      .DateSeparator = dateSeparator,
      .ShortDateFormat = ShortDateMask(LocaleText(LOCALE_SSHORTDATE), dateSeparator),
      .LongDateFormat = LocaleText(LOCALE_SLONGDATE),
      .TimeSeparator = LocaleSeparator(LOCALE_STIME, ':'),
      .TimeAMString = LocaleText(LOCALE_S1159),
      .TimePMString = LocaleText(LOCALE_S2359),
      .ListSeparator = LocaleSeparator(LOCALE_SLIST, ';'),
  };
}

}  // namespace orsel
