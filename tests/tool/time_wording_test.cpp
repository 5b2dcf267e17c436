// How the zone's report writes offsets and a daylight-saving rule, and the names of months and
// weekdays.
#include "tools/chronomark/wording/time_wording.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>

#include "core/zone_settings.h"

namespace chronomark::tool {
namespace {

// The argument is seconds east of UTC, so the sign is the reverse of the one in a TZ rule, where
// EST5 lies west.
TEST(FormatUtcOffset, SignHoursMinutesAndSecondsOnlyWhenThere) {
  // Hours, minutes and seconds come from the size of the offset, with the sign put in front: -7199
  // is 1 h 59 min 59 s west, where rounding down would give hour -2.
  const std::pair<std::int32_t, const char*> cases[] = {
      {0, "UTC+00:00"},      {3600, "UTC+01:00"},
      {-18000, "UTC-05:00"}, {20700, "UTC+05:45"},
      {-34200, "UTC-09:30"}, {30, "UTC+00:00:30"},
      {-86400, "UTC-24:00"}, {-(3600 + 59 * 60 + 59), "UTC-01:59:59"},
  };
  for (const auto& [east, text] : cases) EXPECT_EQ(FormatUtcOffset(east), text) << east;
}

TEST(DescribeRule, InWords) {
  // A time outside the day is also given as a clock time and a number of days, rounded down: 50 =
  // 2 * 24 + 2 is 02:00 two days later, -30 = -2 * 24 + 18 is 18:00 two days earlier.
  const std::pair<const char*, const char*> cases[] = {
      {"EST5EDT,M3.2.0,M11.1.0",
       "from the second Sunday of March, 02:00 standard time, to the first Sunday of November, "
       "02:00 daylight time"},
      {"EST5EDT",  // the default rule
       "from the second Sunday of March, 02:00 standard time, to the first Sunday of November, "
       "02:00 daylight time"},
      {"CET-1CEST,M3.5.0,M10.5.0/3",
       "from the last Sunday of March, 02:00 standard time, to the last Sunday of October, "
       "03:00 daylight time"},
      {"XST3XDT,J60/1:30:15,300/0",
       "from day 60 of the year (29 February not counted), 01:30:15 standard time, to day 300 "
       "of the year counted from 0 (29 February counted), 00:00 daylight time"},
      {"EST5EDT,M3.2.0/24,M11.1.0",  // 24:00 is the next day's midnight
       "from the second Sunday of March, 24:00 (00:00 1 day later) standard time, to the first "
       "Sunday of November, 02:00 daylight time"},
      {"EST5EDT,M3.2.0/50,M11.1.0/-30",
       "from the second Sunday of March, 50:00 (02:00 2 days later) standard time, to the first "
       "Sunday of November, -30:00 (18:00 2 days earlier) daylight time"},
      {"IST-2IDT,M3.4.4/26,M10.5.0/-1",
       "from the fourth Thursday of March, 26:00 (02:00 1 day later) standard time, to the last "
       "Sunday of October, -01:00 (23:00 1 day earlier) daylight time"},
  };
  for (const auto& [tz, words] : cases) {
    const std::optional<ZoneSettings> zone = ParsePosixTz(tz);
    // Fatal, since the next line dereferences the optional; a rule that does not parse ends the
    // test and leaves the later cases unrun.
    ASSERT_TRUE(zone.has_value()) << tz;
    EXPECT_EQ(DescribeRule(*zone), words) << tz;
  }
}

// Names for the numbers of fields in range, and nothing for any other.
TEST(MonthAndWeekdayNames, InRangeOnly) {
  // Months count from 0 here, but from 1 in a TZ rule, where M3 is March.
  EXPECT_EQ(MonthName(0), "January");
  EXPECT_EQ(MonthName(11), "December");
  EXPECT_EQ(WeekdayName(0), "Sunday");
  EXPECT_EQ(WeekdayName(6), "Saturday");
  for (const std::int32_t n : {-1, 12, 2147483647}) EXPECT_EQ(MonthName(n), "") << n;
  // The lowest 32-bit value is written as a difference because 2147483648 does not fit an int, and
  // the list needs elements of one type.
  for (const std::int32_t n : {-1, 7, -2147483647 - 1}) EXPECT_EQ(WeekdayName(n), "") << n;
}

}  // namespace
}  // namespace chronomark::tool
