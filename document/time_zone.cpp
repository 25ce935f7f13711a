/*
 * Determines the UTC offset, as text like -03:00, for a state and a moment. TimeZoneOffset takes a
 * copy of the shared configuration and, by its mode, returns the manual text, computes the offset
 * from the state and Brazil's summer time, or asks the system clock. One mutex guards the
 * configuration. It is not recursive, so a method that holds it must not call another that locks
 * it.
 */
#include "document/time_zone.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <mutex>
#include <stdexcept>

#include "foundation/numbers.h"
#include "foundation/text.h"
#include "platform/clock.h"

namespace orsel {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;

// One lock serves every configuration, so that assigning one to another needs no lock order.
std::mutex confMutex;

constexpr std::string_view kAmazonTimeStates[] = {"AM", "RR", "RO", "MT", "MS"};
// MT and MS are in both lists: their standard offset is -4, and summer time makes it -3.
constexpr std::string_view kSummerTimeStates[] = {"MT", "MS", "GO", "MG", "ES", "RJ", "SP", "PR", "SC", "RS", "DF"};
constexpr int kLastSummerTimeSeason = 2018;  // abolished by Decree 9.772 of 2019

template <size_t N>
bool IsAmong(std::string_view uf, const std::string_view (&states)[N]) {
  return std::find(std::begin(states), std::end(states), uf) != std::end(states);
}

std::string OffsetText(minutes offset) {
  // The sign is split off first, so that it is written once: -210 minutes gives 3 and 30, hence
  // "-03:30".
  const auto size = std::chrono::abs(offset).count();
  return fmt::format("{}{:02}:{:02}", offset.count() < 0 ? '-' : '+', size / 60, size % 60);
}

hours StateOffset(std::string_view uf, DateTime value) {
  if (uf.empty() || uf == "90" || uf == "91") uf = "DF";
  // Anything not listed, an unknown sigla included, gets -3.
  const int standard = uf == "AC" ? -5 : IsAmong(uf, kAmazonTimeStates) ? -4 : -3;
  return hours(IsDaylightSavingTime(uf, value) ? standard + 1 : standard);
}

void CheckOffsetText(std::string_view text) {
  const auto require = [](bool condition, const char* rule) {
    if (!condition) throw std::runtime_error(fmt::format("{}. Ex: -03:00", rule));
  };
  const auto isNumberUpTo = [](std::string_view digits, int most) {
    return AllDigits(digits) && TextToInt(digits) <= most;
  };
  // The length comes first because the later rules index into the text. MidChars counts from 1, so
  // in "-03:00" the colon is character 4, while text[0] is the sign.
  require(NativeLength(text) == 6, "Tamanho de TimeZone deve ser 6");
  require(text[0] == '+' || text[0] == '-', R"(Primeiro caractere deve ser "+,-")");
  require(MidChars(text, 4, 1) == ":", R"(Quarto caractere deve ser ":")");
  require(isNumberUpTo(MidChars(text, 2, 2), text[0] == '-' ? 11 : 14), "Hora deve estar entre -11 a +14");
  require(isNumberUpTo(MidChars(text, 5, 2), 59), "Minuto deve estar entre 0 a 59");
}

}  // namespace

void TTimeZoneConf::Assign(const TTimeZoneConf& source) {
  const std::lock_guard lock(confMutex);
  FModoDeteccao = source.FModoDeteccao;
  FTimeZoneStr = source.FTimeZoneStr;
}

TTimeZoneModoDeteccao TTimeZoneConf::ModoDeteccao() const {
  const std::lock_guard lock(confMutex);
  return FModoDeteccao;
}

void TTimeZoneConf::SetModoDeteccao(TTimeZoneModoDeteccao value) {
  const std::lock_guard lock(confMutex);
  // Setting the same mode again keeps a manual text. A real change replaces it, so the text is
  // empty in every mode but the manual one.
  if (value == FModoDeteccao) return;
  FModoDeteccao = value;
  FTimeZoneStr = value == TTimeZoneModoDeteccao::tzManual ? SystemUTCOffset() : std::string();
}

std::string TTimeZoneConf::TimeZoneStr() const {
  const std::lock_guard lock(confMutex);
  return FTimeZoneStr;
}

void TTimeZoneConf::SetTimeZoneStr(std::string_view value) {
  const std::lock_guard lock(confMutex);
  // Outside manual mode the value is silently ignored, so set the mode first. A text that fails
  // the check raises and leaves the old one in place.
  if (FModoDeteccao != TTimeZoneModoDeteccao::tzManual || value == FTimeZoneStr) return;
  if (Trim(value).empty()) {
    FTimeZoneStr = SystemUTCOffset();
    return;
  }
  CheckOffsetText(value);
  FTimeZoneStr = value;
}

TTimeZoneConf& TimeZoneConfInstance() {
  static TTimeZoneConf instance;
  return instance;
}

std::string TimeZoneOffset(std::string_view uf, DateTime value) {
  const TTimeZoneConf conf = TimeZoneConfInstance();  // a copy, whose mode and text belong together
  switch (conf.ModoDeteccao()) {
    case TTimeZoneModoDeteccao::tzManual: return conf.TimeZoneStr();
    case TTimeZoneModoDeteccao::tzZDL: return OffsetText(StateOffset(uf, value));
    default: return SystemUTCOffset();
  }
}

std::string SystemUTCOffset() { return OffsetText(Current<Clock>().UtcOffset()); }

bool IsDaylightSavingTime(std::string_view uf, DateTime value) {
  const DateTimeParts parts = value.Parts();
  // A season is named after the year it starts in, so January to September belong to the previous
  // year's: January 2018 is in season 2017.
  const int season = parts.month < 10 ? parts.year - 1 : parts.year;
  if (season < 1 || season > kLastSummerTimeSeason || !IsAmong(uf, kSummerTimeStates)) return false;
  return value >= DaylightSavingStart(season) && value <= DaylightSavingEnd(season + 1);
}

DateTime DaylightSavingStart(int year) {
  return year < 2018 ? ThirdSundayOfMonth(year, 10) : FirstSundayOfMonth(year, 11);
}

DateTime DaylightSavingEnd(int year) {
  const DateTime end = ThirdSundayOfMonth(year, 2);
  // In 2015 both dates were 15 February, so the season ended on the 22nd. In 2018 Carnival Sunday
  // was the 11th and the end stayed on the 18th.
  const DateTime carnivalSunday = CarnivalTuesday(year) - days(2);
  return end == carnivalSunday ? end + days(7) : end;
}

DateTime FirstSundayOfMonth(int year, int month) {
  const DateTime first = DateTime::FromParts(year, month, 1);
  // Weekday subtraction wraps around and gives 0 to 6 days: none if the 1st is a Sunday, 3 if it
  // is a Thursday.
  return first + (std::chrono::Sunday - first.Weekday());
}

DateTime ThirdSundayOfMonth(int year, int month) { return FirstSundayOfMonth(year, month) + days(14); }

DateTime CarnivalTuesday(int year) { return EasterSunday(year) - days(47); }

// Gauss's formula, without its corrections for 25 and 26 April: a Carnival that late never moves the end of a season.
DateTime EasterSunday(int year) {
  // For 2018: (19 * 4 + 24) % 30 = 10, then (4 + 8 + 60 + 5) % 7 = 0, so Easter is 22 March plus
  // 10 days, 1 April.
  const int toFullMoon = (19 * (year % 19) + 24) % 30;
  const int toSunday = (2 * (year % 4) + 4 * (year % 7) + 6 * toFullMoon + 5) % 7;
  return DateTime::FromParts(year, 3, 22) + days(toFullMoon + toSunday);
}

}  // namespace orsel
