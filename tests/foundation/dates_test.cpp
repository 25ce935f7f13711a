#include <cmath>

#include "foundation/date_text.h"
#include "foundation/errors.h"
#include "tests/support/environment.h"

namespace orsel {
namespace {

const DateTime kMoment = DateTime::FromParts(2024, 1, 31, 14, 5, 9, 7);

TEST(DateTime, DayCountsRoundToTheMillisecond) {
  EXPECT_TRUE(DateTime::FromParts(1899, 12, 30).IsEmpty());
  EXPECT_EQ(DateTime::FromDays(25569.75), DateTime::FromParts(1970, 1, 1, 18));
  EXPECT_EQ(DateTime::FromDays(45322.9999999999), DateTime::FromParts(2024, 2, 1));
  EXPECT_EQ(DateTime::FromDays(-1.25), DateTime::FromParts(1899, 12, 29, 6));
  EXPECT_EQ(DateTime::FromParts(1899, 12, 29, 6).ToDays(), -1.25);
  EXPECT_EQ(kMoment.Weekday(), std::chrono::Wednesday);
  EXPECT_THROW(DateTime::FromDays(1e300), EConvertError);
  EXPECT_THROW(DateTime::FromDays(std::nan("")), EConvertError);
}

TEST(DateTime, NowIsTheLocalWallClock) {
  const test::FakeClock clock(kMoment);
  EXPECT_EQ(DateTime::Now(), kMoment);
  EXPECT_EQ(DateTime::FromUtc(Current<Clock>().UtcNow()).Parts().hour, 17);
}

TEST(DateText, Masks) {
  EXPECT_EQ(FormatDateTimeBrazil(kMoment), "31/01/2024 14:05:09");
  EXPECT_EQ(FormatDateBrazil(kMoment, "d/m/yy hh:nn"), "31/1/24 00:00");
  EXPECT_EQ(FormatDateTime(kMoment, R"(yyyy-MM-dd"T"hh:mm:ss.zzz 'dm')"), "2024-01-31T14:05:09.007 dm");
  EXPECT_EQ(FormatDateTime(kMoment, "dd/mm hh:nn", {.DateSeparator = '.', .TimeSeparator = '-'}), "31.01 14-05");
  EXPECT_EQ(DateTimeToCompactText(kMoment), "20240131140509");
  EXPECT_EQ(DateTimeToText(kMoment.Date()), "31/01/2024");
}

TEST(DateText, Reading) {
  const test::FakeClock clock(kMoment);
  const std::pair<const char*, DateTime> cases[] = {
      {"0", {}},
      {" 31-01-2024 ", kMoment.Date()},
      {"31/1/24 14:05:09.7", kMoment},
      {"31/01", kMoment.Date()},
      {"1/2/85 2:30 pm", DateTime::FromParts(1985, 2, 1, 14, 30)},
      {"14:05", DateTime::FromParts(1899, 12, 30, 14, 5)},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(TextToDateTimeAnySeparator(text), value) << text;
  EXPECT_EQ(TextToDateTimeAnySeparator("2024-01-31", "yyyy/mm/dd"), kMoment.Date());

  for (const char* bad : {" ", "30/02/2024", "2024-01-31", "31/01/2024 24:00", "31/01/2024x", "1/1/20245"}) {
    EXPECT_THROW(TextToDateTimeAnySeparator(bad), EConvertError) << bad;
  }
  EXPECT_THAT([] { TextToDateTime("ontem"); },
              testing::ThrowsMessage<EConvertError>("'ontem' is not a valid date and time"));

  EXPECT_EQ(CompactTextToDateTime(" 20240131 "), kMoment.Date());
  EXPECT_TRUE(CompactTextToDateTime("20241331000000").IsEmpty());
}

}  // namespace
}  // namespace orsel
