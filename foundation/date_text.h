// Dates as text.
//
// In a mask, whatever the letter case: d/dd day, m/mm month (minutes right after an hour), yy/yyyy year, h/hh hour,
// n/nn minute, s/ss second, z/zzz millisecond, "/" and ":" the settings' separators. Text in double or single quotes,
// and any other character, is copied.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/date_time.h"
#include "foundation/format_settings.h"

namespace orsel {

std::string FormatDateTime(DateTime value, std::string_view mask, const FormatSettings& settings = UserFormats());

// In the user's formats. DateTimeToText leaves out a time of exactly midnight.
std::string DateToText(DateTime value);
std::string TimeToText(DateTime value);
std::string DateTimeToText(DateTime value);

// With "/" and ":" whatever the user's formats. The masks default to "DD/MM/YYYY hh:nn:ss" and "DD/MM/YYYY".
std::string FormatDateTimeBrazil(DateTime value, std::string_view mask = {});
std::string FormatDateBrazil(DateTime value, std::string_view mask = {});

// A date in the order of the settings' short format, a time, or a date and a time.
std::optional<DateTime> TryTextToDateTime(std::string_view text, const FormatSettings& settings = UserFormats());
DateTime TextToDateTime(std::string_view text, const FormatSettings& settings = UserFormats());  // raises EConvertError

// Accepts "-" and "/" between the parts of the date; "" and "0" are the empty date. `shortDateFormat` replaces the
// user's order of day, month and year. Raises EConvertError.
DateTime TextToDateTimeAnySeparator(std::string_view text, std::string_view shortDateFormat = {});

// "yyyymmddhhnnss". Missing parts read as 0, and anything that is no real moment as the empty date.
std::string DateTimeToCompactText(DateTime value);
DateTime CompactTextToDateTime(std::string_view text);

}  // namespace orsel
