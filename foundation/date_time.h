#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>

namespace orsel {

struct DateTimeParts {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// A date and time on the wall clock, without a zone, to the millisecond. Zero is 1899-12-30 00:00, the empty date;
// a time of day alone is a time on that date.
class DateTime {
 public:
  constexpr DateTime() = default;

  // Empty unless the parts form a real moment of the years 1 to 9999.
  static std::optional<DateTime> TryFromParts(const DateTimeParts& parts);
  // Raises EConvertError instead.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0);
  // From the hosts' form: days since the zero date, the time as the fraction. Raises EConvertError outside the years
  // 1 to 9999.
  static DateTime FromDays(double days);
  // The wall clock of Greenwich at that instant.
  static DateTime FromUtc(std::chrono::system_clock::time_point instant);

  // Local time, from Current<Clock>().
  static DateTime Now();
  static DateTime Today() { return Now().Date(); }

  constexpr bool IsEmpty() const { return FSinceZero.count() == 0; }
  double ToDays() const;
  DateTimeParts Parts() const;
  std::chrono::weekday Weekday() const;
  DateTime Date() const;                        // midnight of the same day
  std::chrono::milliseconds TimeOfDay() const;  // since that midnight

  friend constexpr DateTime operator+(DateTime a, std::chrono::milliseconds b) { return DateTime(a.FSinceZero + b); }
  friend constexpr DateTime operator-(DateTime a, std::chrono::milliseconds b) { return DateTime(a.FSinceZero - b); }
  friend constexpr std::chrono::milliseconds operator-(DateTime a, DateTime b) { return a.FSinceZero - b.FSinceZero; }
  friend constexpr auto operator<=>(DateTime, DateTime) = default;

 private:
  constexpr explicit DateTime(std::chrono::milliseconds sinceZero) : FSinceZero(sinceZero) {}

  std::chrono::milliseconds FSinceZero{0};
};

}  // namespace orsel
