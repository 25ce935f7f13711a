/*
 * Converts between a count of milliseconds since the zero date and calendar parts, fractional day
 * counts and clock instants. Whole days are always split off by rounding down, so the time of day
 * is never negative, even before the zero date. Parts, Weekday and ToDays rely on that split, and
 * the two ways of building from parts share the checks in TryFromParts.
 */
#include "foundation/date_time.h"

#include <cmath>

#include "foundation/errors.h"
#include "platform/clock.h"

namespace orsel {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days kZeroDate = chrono::year(1899) / 12 / 30;
constexpr chrono::days kFirstDay = chrono::sys_days(chrono::year(1) / 1 / 1) - kZeroDate;
constexpr chrono::days kLastDay = chrono::sys_days(chrono::year(9999) / 12 / 31) - kZeroDate;
constexpr double kMillisecondsPerDay = 86'400'000;

constexpr bool InRange(int value, int low, int high) { return value >= low && value <= high; }

[[noreturn]] void RaiseInvalidDate() { throw EConvertError("Invalid argument to date encode"); }

}  // namespace

std::optional<DateTime> DateTime::TryFromParts(const DateTimeParts& parts) {
  // The ranges come first because chrono's month and day cannot hold every int. What they let
  // through, such as 30 February, is caught by ok() below.
  if (!InRange(parts.year, 1, 9999) || !InRange(parts.month, 1, 12) || !InRange(parts.day, 1, 31) ||
      !InRange(parts.hour, 0, 23) || !InRange(parts.minute, 0, 59) || !InRange(parts.second, 0, 59) ||
      !InRange(parts.millisecond, 0, 999)) {
    return std::nullopt;
  }
  const chrono::year_month_day date = chrono::year(parts.year) / parts.month / parts.day;
  if (!date.ok()) return std::nullopt;
  return DateTime(chrono::sys_days(date) - kZeroDate) + chrono::hours(parts.hour) + chrono::minutes(parts.minute) +
         chrono::seconds(parts.second) + chrono::milliseconds(parts.millisecond);
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  const auto value = TryFromParts({year, month, day, hour, minute, second, millisecond});
  if (!value) RaiseInvalidDate();
  return *value;
}

// In the day count the fraction is the time of day even before the zero date: -1.25 is 1899-12-29 06:00.
DateTime DateTime::FromDays(double days) {
  double whole = 0;
  const double fraction = std::abs(std::modf(days, &whole));
  // Written as a negated range so that NaN, which fails every comparison, raises too. It must
  // precede the cast to int, which is undefined for values that do not fit.
  if (!(whole >= static_cast<double>(kFirstDay.count()) && whole <= static_cast<double>(kLastDay.count()))) {
    RaiseInvalidDate();
  }
  return DateTime(chrono::days(static_cast<int>(whole))) +
         chrono::milliseconds(std::llround(fraction * kMillisecondsPerDay));
}

double DateTime::ToDays() const {
  const auto whole = static_cast<double>(chrono::floor<chrono::days>(FSinceZero).count());
  // The fraction takes the sign of the day, mirroring FromDays. 1899-12-29 06:00 is day -1 with
  // 0.25 of a day gone, so the result is -1.25 and not -0.75.
  return whole + std::copysign(static_cast<double>(TimeOfDay().count()) / kMillisecondsPerDay, whole);
}

DateTime DateTime::FromUtc(chrono::system_clock::time_point instant) {
  return DateTime(chrono::floor<chrono::milliseconds>(instant) - kZeroDate);
}

DateTime DateTime::Now() {
  Clock& clock = Current<Clock>();
  return FromUtc(clock.UtcNow()) + clock.UtcOffset();
}

DateTimeParts DateTime::Parts() const {
  const chrono::year_month_day date(kZeroDate + chrono::floor<chrono::days>(FSinceZero));
  // Less than 86,400,000, so it fits an int. For 22,028,009 the divisions below give 06:07:08.009.
  const auto time = static_cast<int>(TimeOfDay().count());
  return {.year = static_cast<int>(date.year()),
          .month = static_cast<int>(static_cast<unsigned>(date.month())),
          .day = static_cast<int>(static_cast<unsigned>(date.day())),
          .hour = time / 3'600'000,
          .minute = time / 60'000 % 60,
          .second = time / 1000 % 60,
          .millisecond = time % 1000};
}

chrono::weekday DateTime::Weekday() const {
  return chrono::weekday(kZeroDate + chrono::floor<chrono::days>(FSinceZero));
}

// Rounding toward zero would put noon of 1899-12-29, half a day before zero, on the wrong date;
// floor gives day -1 and leaves twelve hours for TimeOfDay.
DateTime DateTime::Date() const { return DateTime(chrono::floor<chrono::days>(FSinceZero)); }

chrono::milliseconds DateTime::TimeOfDay() const { return *this - Date(); }

}  // namespace orsel
