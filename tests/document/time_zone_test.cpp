/*
 * Checks which UTC offset belongs to a state at a given moment, and how the shared configuration
 * switches between offsets by state, from the system and set by hand. Tests that touch the shared
 * configuration hold a scoped zone for their duration; the one on malformed offsets uses an object
 * of its own. The last test changes the shared configuration from a second thread while the first
 * one reads it.
 */
#include "document/time_zone.h"

#include <thread>

#include "tests/support/environment.h"
#include "tests/support/time_zone.h"

namespace orsel {
namespace {

using enum TTimeZoneModoDeteccao;
using namespace std::chrono_literals;

TEST(TimeZone, StatesFollowTheirOffsetsAndSummerTime) {
  const test::ScopedTimeZone zone(tzZDL);
  const DateTime summer = DateTime::FromParts(2019, 1, 15, 12);
  // Summer time starts with the first second of its day, but midnight of the last day still
  // belongs to it and 00:00:01 does not. An unknown sigla gets -03:00 even in summer, whereas an
  // empty one follows the same rule as SP.
  const struct {
    std::string_view uf;
    DateTime moment;
    std::string_view offset;
  } cases[] = {
      {"SP", summer, "-02:00"},
      {"MT", summer, "-03:00"},
      {"AM", summer, "-04:00"},
      {"AC", summer, "-05:00"},
      {"BA", summer, "-03:00"},
      {"EX", summer, "-03:00"},
      {"S", summer, "-03:00"},
      {"91", summer, "-02:00"},
      {"", summer, "-02:00"},
      {"SP", DateTime::FromParts(2017, 10, 14, 23, 59, 59), "-03:00"},
      {"SP", DateTime::FromParts(2017, 10, 15), "-02:00"},
      {"SP", DateTime::FromParts(2018, 11, 3, 23, 59, 59), "-03:00"},
      {"SP", DateTime::FromParts(2018, 11, 4), "-02:00"},
      {"SP", DateTime::FromParts(2019, 2, 17), "-02:00"},
      {"SP", DateTime::FromParts(2019, 2, 17, 0, 0, 1), "-03:00"},
      {"SP", DateTime::FromParts(2012, 2, 25), "-02:00"},  // Carnival put the end off by a week
      {"SP", DateTime::FromParts(2012, 2, 27), "-03:00"},
      {"SP", DateTime::FromParts(2019, 12, 1), "-03:00"},  // abolished
      {"MS", DateTime::FromParts(2024, 1, 31), "-04:00"},
      {"SP", DateTime::FromParts(1, 1, 1), "-03:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeZoneOffset(c.uf, c.moment), c.offset) << c.uf << " " << testing::PrintToString(c.moment);
  }
  EXPECT_EQ(EasterSunday(2024), DateTime::FromParts(2024, 3, 31));
  // Carnival is 47 days before Easter, which fell on 21 April in 2019.
  EXPECT_EQ(CarnivalTuesday(2019), DateTime::FromParts(2019, 3, 5));
}

TEST(TimeZone, TheOtherModesIgnoreTheState) {
  // The half hour checks that the sign survives when the hours are 0.
  const test::FakeClock clock(DateTime::FromParts(2024, 1, 1), -30min);
  const test::ScopedTimeZone zone(tzSistema);
  TTimeZoneConf& conf = TimeZoneConfInstance();
  // Outside the manual mode the text is ignored, not checked, so nothing is raised.
  conf.SetTimeZoneStr("nonsense");
  EXPECT_EQ(conf.TimeZoneStr(), "");
  EXPECT_EQ(TimeZoneOffset("AC", {}), "-00:30");

  conf.SetModoDeteccao(tzManual);
  // Entering the manual mode without an offset adopts the system's; entering it again below keeps
  // +14:00.
  EXPECT_EQ(conf.TimeZoneStr(), "-00:30");
  conf.SetTimeZoneStr("+14:00");
  conf.SetModoDeteccao(tzManual);
  EXPECT_EQ(TimeZoneOffset("AC", {}), "+14:00");
  // A blank text goes back to the system's offset.
  conf.SetTimeZoneStr(" ");
  EXPECT_EQ(conf.TimeZoneStr(), "-00:30");
  conf.SetModoDeteccao(tzZDL);
  EXPECT_EQ(conf.TimeZoneStr(), "");
}

TEST(TimeZone, AMalformedOffsetIsRefusedAndChangesNothing) {
  TTimeZoneConf conf;
  conf.SetModoDeteccao(tzManual);
  conf.SetTimeZoneStr("-11:59");
  // Each text breaks one rule. The é takes two bytes, yet the hour is blamed and not the length,
  // so characters are counted.
  const std::pair<std::string, std::string> cases[] = {
      {"03:00", "Tamanho de TimeZone deve ser 6. Ex: -03:00"},
      {"003:00", R"(Primeiro caractere deve ser "+,-". Ex: -03:00)"},
      {"+3:000", R"(Quarto caractere deve ser ":". Ex: -03:00)"},
      {"-12:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
      {"+15:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
      {"-é3:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
      {"-03:60", "Minuto deve estar entre 0 a 59. Ex: -03:00"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { conf.SetTimeZoneStr(c.first); }, testing::ThrowsMessage<std::runtime_error>(c.second));
  }
  EXPECT_EQ(conf.TimeZoneStr(), "-11:59");
}

TEST(TimeZone, AThreadNeverSeesHalfOfAnAssignment) {
  const test::ScopedTimeZone zone(tzZDL);
  const TTimeZoneConf byState = TimeZoneConfInstance();
  TTimeZoneConf manual;
  manual.SetModoDeteccao(tzManual);
  manual.SetTimeZoneStr("+01:00");

  std::thread other([&] {
    for (int i = 0; i < 2000; ++i) TimeZoneConfInstance().Assign(i % 2 ? manual : byState);
  });
  // The two configurations give +01:00 and -05:00 for AC; a mode from one combined with the offset
  // of the other could give something else.
  for (int i = 0; i < 2000; ++i) EXPECT_THAT(TimeZoneOffset("AC", {}), testing::AnyOf("+01:00", "-05:00"));
  // A failed EXPECT does not leave the function, so the join is reached before the objects used by
  // the thread go away.
  other.join();
}

}  // namespace
}  // namespace orsel
