/*
 * Writes dates through masks and reads them back from text typed in the order and with the
 * separators of the given settings. FormatDateTime walks the mask one run of equal letters at a
 * time, and the other writers only choose a mask and settings for it. Reading goes through a
 * Scanner that ScanDate and then ScanTime advance, both filling one DateTimeParts, which
 * DateTime::TryFromParts finally checks as a real moment. The compact form is read by fixed
 * positions instead.
 */
#include "foundation/date_text.h"

#include <fmt/format.h>

#include <algorithm>

#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace orsel {
namespace {

void AppendNumber(std::string& text, int value, size_t leastDigits) {
  // The min keeps the unsigned subtraction from wrapping when the number is longer than asked.
  // Digits are never cut: 7 in two digits is "07", 2024 stays "2024".
  const fmt::format_int digits(value);
  text.append(leastDigits - std::min(leastDigits, digits.size()), '0').append(digits.data(), digits.size());
}

// Takes numbers and marks off the front of a text; spaces between them do not count.
class Scanner {
 public:
  struct Number {
    int value = 0;
    int digits = 0;  // 0 when there was no number
  };

  // Holds only a view, so the text must outlive the scanner.
  explicit Scanner(std::string_view text) : FRest(Trim(text)) {}

  bool AtEnd() const { return FRest.empty(); }

  Number TakeNumber() {
    Number number;
    for (; number.digits < 4 && !FRest.empty() && IsDecimalDigit(FRest.front()); FRest.remove_prefix(1)) {
      number = {number.value * 10 + (FRest.front() - '0'), number.digits + 1};
    }
    // A fifth digit makes the whole number invalid. The four digits before it are already gone
    // from FRest, so the caller must give up or start again with a new scanner.
    if (!FRest.empty() && IsDecimalDigit(FRest.front())) return {};
    FRest = TrimLeft(FRest);
    return number;
  }

  bool Take(char mark) { return Take({&mark, 1}); }

  bool Take(std::string_view word) {
    // An empty word, such as a blank AM or PM setting, never matches. A failed match leaves FRest
    // untouched, so callers can try one alternative after another.
    if (word.empty() || !StartsWithNoCase(FRest, word)) return false;
    FRest = TrimLeft(FRest.substr(word.size()));
    return true;
  }

 private:
  std::string_view FRest;
};

// A year of two digits lies in the hundred years that begin `window` years ago.
int FullYear(Scanner::Number year, int window) {
  // Digits are counted, not the value, so "0024" is the year 24 while "24" gets a century. With a
  // window of 50 in 2024 the first year is 1974: "80" gives 1980, and "30" gives 1930, which is
  // too early and becomes 2030. A window of 0 keeps the current century.
  if (year.digits > 2) return year.value;
  const int firstYear = DateTime::Now().Parts().year - window;
  const int candidate = firstYear / 100 * 100 + year.value;
  return window > 0 && candidate < firstYear ? candidate + 100 : candidate;
}

// Three numbers in the order of the short date format, or day and month of the current year.
bool ScanDate(Scanner& scanner, const FormatSettings& settings, DateTimeParts& parts) {
  // `parts` is written only once all numbers are read, so after a failure it still holds the zero
  // date for a time alone. The scanner, however, may have moved.
  const Scanner::Number first = scanner.TakeNumber();
  if (first.digits == 0 || !scanner.Take(settings.DateSeparator)) return false;
  const Scanner::Number second = scanner.TakeNumber();
  const bool hasYear = scanner.Take(settings.DateSeparator);
  const Scanner::Number third = hasYear ? scanner.TakeNumber() : Scanner::Number{};
  if (second.digits == 0 || (hasYear && third.digits == 0)) return false;

  // Only the first of the letters d, m and y in the format decides the order.
  const size_t firstLetter = settings.ShortDateFormat.find_first_of("dmyDMY");
  const char leading = firstLetter == std::string::npos ? 'd' : AsciiLower(settings.ShortDateFormat[firstLetter]);
  if (leading == 'y' && hasYear) {
    parts.year = FullYear(first, settings.TwoDigitYearCenturyWindow);
    parts.month = second.value;
    parts.day = third.value;
  } else {
    // A format that begins with the year also comes here when the text has only two numbers; they
    // are then month and day, so "05/10" is 10 May.
    parts.year = hasYear ? FullYear(third, settings.TwoDigitYearCenturyWindow) : DateTime::Now().Parts().year;
    parts.month = (leading == 'd' ? second : first).value;
    parts.day = (leading == 'd' ? first : second).value;
  }
  return true;
}

// Hours and minutes, then optionally seconds, milliseconds and AM or PM.
bool ScanTime(Scanner& scanner, const FormatSettings& settings, DateTimeParts& parts) {
  const auto take = [&scanner](int& field) {
    const Scanner::Number number = scanner.TakeNumber();
    field = number.value;
    return number.digits > 0;
  };
  if (!take(parts.hour) || !scanner.Take(settings.TimeSeparator) || !take(parts.minute)) return false;
  if (scanner.Take(settings.TimeSeparator)) {
    if (!take(parts.second)) return false;
    if ((scanner.Take('.') || scanner.Take(settings.DecimalSeparator)) && !take(parts.millisecond)) return false;
  }

  const bool afternoon = scanner.Take(settings.TimePMString) || scanner.Take("PM");
  if (afternoon || scanner.Take(settings.TimeAMString) || scanner.Take("AM")) {
    // With a mark the hour must be on the twelve-hour clock. The remainder turns 12 into 0 first,
    // so 12 AM is 0, 12 PM is 12 and 1 PM is 13.
    if (parts.hour < 1 || parts.hour > 12) return false;
    parts.hour = parts.hour % 12 + (afternoon ? 12 : 0);
  }
  return true;
}

}  // namespace

std::string FormatDateTime(DateTime value, std::string_view mask, const FormatSettings& settings) {
  const DateTimeParts parts = value.Parts();
  std::string text;
  char previousField = '\0';
  while (!mask.empty()) {
    const char letter = AsciiLower(mask.front());
    if (letter == '"' || letter == '\'') {
      // A quote that is never closed runs to the end of the mask; the limits here and below keep
      // the positions inside it.
      const size_t close = std::min(mask.find(letter, 1), mask.size());
      text += mask.substr(1, close - 1);
      mask.remove_prefix(std::min(close + 1, mask.size()));
      continue;
    }

    size_t run = 1;
    while (run < mask.size() && AsciiLower(mask[run]) == letter) ++run;
    const size_t width = std::min<size_t>(run, 2);
    switch (letter) {
      case 'y': AppendNumber(text, run > 2 ? parts.year : parts.year % 100, run > 2 ? 4 : 2); break;
      // Quoted text and separators do not change previousField, so "hh:mm" writes minutes. In
      // "hh:mm mm" the second run follows an "m" and writes the month.
      case 'm': AppendNumber(text, previousField == 'h' ? parts.minute : parts.month, width); break;
      case 'd': AppendNumber(text, parts.day, width); break;
      case 'h': AppendNumber(text, parts.hour, width); break;
      case 'n': AppendNumber(text, parts.minute, width); break;
      case 's': AppendNumber(text, parts.second, width); break;
      case 'z': AppendNumber(text, parts.millisecond, run > 1 ? 3 : 1); break;
      case '/': text.append(run, settings.DateSeparator); break;
      case ':': text.append(run, settings.TimeSeparator); break;
      default: text += mask.substr(0, run);
    }
    if (IsAsciiLetter(letter)) previousField = letter;
    mask.remove_prefix(run);
  }
  return text;
}

std::string DateToText(DateTime value) { return FormatDateTime(value, UserFormats().ShortDateFormat); }

std::string TimeToText(DateTime value) { return FormatDateTime(value, UserFormats().LongTimeFormat); }

std::string DateTimeToText(DateTime value) {
  return value == value.Date() ? DateToText(value) : DateToText(value) + ' ' + TimeToText(value);
}

std::string FormatDateTimeBrazil(DateTime value, std::string_view mask) {
  // Default settings rather than UserFormats(), so the user's choices have no effect on this text.
  static const FormatSettings kBrazil;
  return FormatDateTime(value, mask.empty() ? "DD/MM/YYYY hh:nn:ss" : mask, kBrazil);
}

std::string FormatDateBrazil(DateTime value, std::string_view mask) {
  // The time is cut off first, so a mask that asks for hours writes midnight.
  return FormatDateTimeBrazil(value.Date(), mask.empty() ? "DD/MM/YYYY" : mask);
}

std::optional<DateTime> TryTextToDateTime(std::string_view text, const FormatSettings& settings) {
  Scanner scanner(text);
  DateTimeParts parts;
  const bool hasDate = ScanDate(scanner, settings, parts);
  // ScanDate has already taken the 10 of "10:30" before it misses the date separator, so the time
  // must be read from the start again.
  if (!hasDate) scanner = Scanner(text);
  // After a date the time is optional, but whatever text remains must be one. Without a date a
  // time is required, and it lands on the zero date that `parts` starts with.
  if ((!hasDate || !scanner.AtEnd()) && !ScanTime(scanner, settings, parts)) return std::nullopt;
  return scanner.AtEnd() ? DateTime::TryFromParts(parts) : std::nullopt;
}

DateTime TextToDateTime(std::string_view text, const FormatSettings& settings) {
  if (const auto value = TryTextToDateTime(text, settings)) return *value;
  throw EConvertError(fmt::format("'{}' is not a valid date and time", text));
}

DateTime TextToDateTimeAnySeparator(std::string_view text, std::string_view shortDateFormat) {
  if (text.empty() || text == "0") return {};
  FormatSettings settings = SnapshotFormatSettings();
  if (!shortDateFormat.empty()) settings.ShortDateFormat = shortDateFormat;

  // Works on a copy, since the scanner accepts only the settings' own separators. With "/" set,
  // "2024-05-10" becomes "2024/05/10"; the order of the parts still comes from the short date
  // format.
  std::string local(Trim(text));
  for (char& c : local) {
    if (c == '-' || c == '/') {
      c = settings.DateSeparator;
    } else if (c == ':') {
      c = settings.TimeSeparator;
    }
  }
  return TextToDateTime(local, settings);
}

std::string DateTimeToCompactText(DateTime value) { return FormatDateTime(value, "yyyymmddhhnnss"); }

DateTime CompactTextToDateTime(std::string_view text) {
  const auto field = [digits = Trim(text)](int position, int count) {
    // Positions count from 1, and a part that is no number becomes 0. "20240510" is therefore
    // midnight of that day, while "202405" has day 0, which TryFromParts refuses, giving the empty
    // date.
    return TextToIntOr(MidChars(digits, position, count), 0);
  };
  return DateTime::TryFromParts({field(1, 4), field(5, 2), field(7, 2), field(9, 2), field(11, 2), field(13, 2)})
      .value_or(DateTime());
}

}  // namespace orsel
