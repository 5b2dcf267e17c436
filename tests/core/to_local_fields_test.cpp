// ToLocalFields over zones east and west, with daylight saving north and south, behind standard
// time and two hours ahead, at the transitions and at the ends of the range.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "tests/core/zone_fixture.h"

namespace chronomark {
namespace {

using testing::kDublin;
using testing::kNewYork;
using testing::kSydney;
using testing::kTwoHour;
using testing::Local;
using testing::Utc;
using testing::ZoneScope;

struct LocalCase {
  const char* tz;
  std::int64_t t;
  CalendarFields expected;
};

void PrintTo(const LocalCase& c, std::ostream* os) {
  *os << c.t << " in " << c.tz;
}

class ToLocalFieldsTable : public ::testing::TestWithParam<LocalCase> {};

TEST_P(ToLocalFieldsTable, GivesTheLocalReading) {
  const LocalCase& c = GetParam();
  ZoneScope zone(c.tz);
  CalendarFields f{};
  ASSERT_TRUE(ToLocalFields(static_cast<TimeValue>(c.t), f));
  EXPECT_EQ(f, c.expected) << c.tz << " t=" << c.t;
  CalendarFields g{};
  ASSERT_TRUE(InstantToLocalFields(c.t, g));
  EXPECT_EQ(g, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ToLocalFieldsTable,
    ::testing::Values(
        // The start of the range east and west of UTC.
        LocalCase{"UTC0", 0, Local(1970, 1, 1, 0, 0, 0, 0)},
        LocalCase{"PST8", 0, Local(1969, 12, 31, 16, 0, 0, 0)},
        LocalCase{"CET-1", 84600, Local(1970, 1, 2, 0, 30, 0, 0)},
        LocalCase{"<+0545>-5:45", 0, Local(1970, 1, 1, 5, 45, 0, 0)},
        LocalCase{"<-0330>3:30", 0, Local(1969, 12, 31, 20, 30, 0, 0)},
        LocalCase{"<+14>-14", 0, Local(1970, 1, 1, 14, 0, 0, 0)},
        LocalCase{"SEC0:0:30", 0, Local(1969, 12, 31, 23, 59, 30, 0)},
        // Past 2^31 (negative to the host) and the last valid value.
        LocalCase{"UTC0", 2147483648, Local(2038, 1, 19, 3, 14, 8, 0)},
        LocalCase{"UTC0", 4294967294, Local(2106, 2, 7, 6, 28, 14, 0)},
        LocalCase{"<+14>-14", 4294967294, Local(2106, 2, 7, 20, 28, 14, 0)},
        LocalCase{kNewYork, 4294967294, Local(2106, 2, 7, 1, 28, 14, 0)},
        // Northern daylight saving: 12 March and 5 November 2006.
        LocalCase{kNewYork, Utc(2006, 7, 1, 16), Local(2006, 7, 1, 12, 0, 0, 1)},
        LocalCase{kNewYork, Utc(2006, 1, 15, 17), Local(2006, 1, 15, 12, 0, 0, 0)},
        LocalCase{kNewYork, Utc(2006, 3, 12, 7) - 1, Local(2006, 3, 12, 1, 59, 59, 0)},
        LocalCase{kNewYork, Utc(2006, 3, 12, 7), Local(2006, 3, 12, 3, 0, 0, 1)},
        LocalCase{kNewYork, Utc(2006, 11, 5, 6) - 1, Local(2006, 11, 5, 1, 59, 59, 1)},
        LocalCase{kNewYork, Utc(2006, 11, 5, 6), Local(2006, 11, 5, 1, 0, 0, 0)},
        LocalCase{kNewYork, Utc(2040, 7, 1, 16), Local(2040, 7, 1, 12, 0, 0, 1)},
        // Southern: daylight time over the new year, ends 2 April 2006 03:00 daylight time.
        LocalCase{kSydney, Utc(2006, 1, 1, 0), Local(2006, 1, 1, 11, 0, 0, 1)},
        LocalCase{kSydney, Utc(2006, 7, 1, 0), Local(2006, 7, 1, 10, 0, 0, 0)},
        LocalCase{kSydney, Utc(2006, 4, 1, 16) - 1, Local(2006, 4, 2, 2, 59, 59, 1)},
        LocalCase{kSydney, Utc(2006, 4, 1, 16), Local(2006, 4, 2, 2, 0, 0, 0)},
        LocalCase{kSydney, Utc(2006, 9, 30, 16), Local(2006, 10, 1, 3, 0, 0, 1)},
        // Daylight time behind standard time: winter is the "daylight" period.
        LocalCase{kDublin, Utc(2006, 1, 15, 12), Local(2006, 1, 15, 12, 0, 0, 1)},
        LocalCase{kDublin, Utc(2006, 7, 1, 12), Local(2006, 7, 1, 13, 0, 0, 0)},
        // Two hours of daylight saving.
        LocalCase{kTwoHour, Utc(2006, 7, 1, 12), Local(2006, 7, 1, 11, 0, 0, 1)},
        LocalCase{kTwoHour, Utc(2006, 3, 12, 5), Local(2006, 3, 12, 4, 0, 0, 1)},
        LocalCase{kTwoHour, Utc(2006, 3, 12, 5) - 1, Local(2006, 3, 12, 1, 59, 59, 0)},
        // Daylight saving all year: the end and the next start coincide.
        LocalCase{"EST5EDT,0/0,J365/25", Utc(2006, 1, 1, 5), Local(2006, 1, 1, 1, 0, 0, 1)},
        LocalCase{"EST5EDT,0/0,J365/25", Utc(2006, 7, 1, 5), Local(2006, 7, 1, 1, 0, 0, 1)},
        // Rule years whose daylight periods overlap or touch: daylight time is their union, so
        // daylight saving does not vanish for a year when one period starts before the last ends.
        LocalCase{"XXX3EDT4,0/0,J365/25", 1719792000, Local(2024, 6, 30, 20, 0, 0, 1)},
        LocalCase{"XXX3EDT4,0/0,J365/25", Utc(2025, 1, 1, 3), Local(2024, 12, 31, 23, 0, 0, 1)},
        LocalCase{"XXX3EDT4,0/0,365", 1735624799, Local(2024, 12, 31, 1, 59, 59, 1)},
        LocalCase{"XXX3EDT4,0/0,365", 1735624800, Local(2024, 12, 31, 3, 0, 0, 0)},
        LocalCase{"XXX3EDT4,0/0,365", Utc(2026, 7, 1), Local(2026, 6, 30, 20, 0, 0, 1)},
        LocalCase{"XXX3EDT4,J1/-167:59:59,J365/167:59:59", 1719792000,
                  Local(2024, 6, 30, 20, 0, 0, 1)},
        LocalCase{"EST5EDT,J1/-1,J365/25", 1719792000, Local(2024, 6, 30, 20, 0, 0, 1)},
        LocalCase{"EST5EDT,J1/-1,J365/25", Utc(2024, 1, 1, 5), Local(2024, 1, 1, 1, 0, 0, 1)},
        // An end before its year's start closes the period at the next year's end: 23 hours at
        // the end of a leap year, nothing in other years (day 365 is then 1 January).
        LocalCase{"EST5EDT,365/0,0/0", Utc(2024, 12, 31, 12), Local(2024, 12, 31, 8, 0, 0, 1)},
        LocalCase{"EST5EDT,365/0,0/0", Utc(2024, 12, 31, 5) - 1,
                  Local(2024, 12, 30, 23, 59, 59, 0)},
        LocalCase{"EST5EDT,365/0,0/0", Utc(2025, 1, 1, 4), Local(2024, 12, 31, 23, 0, 0, 0)},
        LocalCase{"EST5EDT,365/0,0/0", Utc(2025, 7, 1), Local(2025, 6, 30, 19, 0, 0, 0)},
        // The end falls on the start (02:00 standard time is 03:00 daylight time): each period
        // is empty, and there is no daylight time at all, as in the C library.
        LocalCase{"EST5EDT,M3.2.0/2,M3.2.0/3", Utc(2006, 7, 1), Local(2006, 6, 30, 19, 0, 0, 0)},
        LocalCase{"EST5EDT,M3.2.0/2,M3.2.0/3", Utc(2006, 3, 12, 7), Local(2006, 3, 12, 2, 0, 0, 0)},
        // Each period would start after the one that closes it: no daylight time at all.
        LocalCase{"<+14>-14<+13>,M12.5.6/167,M1.1.0/-167", Utc(2024, 7, 1),
                  Local(2024, 7, 1, 14, 0, 0, 0)},
        LocalCase{"<+14>-14<+13>,M12.5.6/167,M1.1.0/-167", Utc(2025, 1, 3),
                  Local(2025, 1, 3, 14, 0, 0, 0)},
        // Rule times past midnight carry into the next day.
        LocalCase{"EST5EDT,M3.2.0/26,M11.1.0/-1", Utc(2006, 3, 13, 7) - 1,
                  Local(2006, 3, 13, 1, 59, 59, 0)},
        LocalCase{"EST5EDT,M3.2.0/26,M11.1.0/-1", Utc(2006, 3, 13, 7),
                  Local(2006, 3, 13, 3, 0, 0, 1)},
        LocalCase{"EST5EDT,M3.2.0/26,M11.1.0/-1", Utc(2006, 11, 5, 3),
                  Local(2006, 11, 4, 22, 0, 0, 0)}));

// A rule near the new year: daylight saving starts on 31 December at 29:00, that is on 1 January
// at 05:00 standard time of the next year, and ends on 19 July (J200). The start must be found
// from the previous rule year.
TEST(ToLocalFieldsRules, TransitionPushedIntoTheNextYear) {
  ZoneScope zone("XST0XDT,J365/29,J200");
  CalendarFields f{};
  // Rule year 2005: J365/29 is 1 January 2006 05:00.
  ASSERT_TRUE(ToLocalFields(static_cast<TimeValue>(Utc(2006, 1, 1, 5) - 1), f));
  EXPECT_EQ(f.daylight, 0);
  ASSERT_TRUE(ToLocalFields(static_cast<TimeValue>(Utc(2006, 1, 1, 5)), f));
  EXPECT_EQ(f, Local(2006, 1, 1, 6, 0, 0, 1));
  ASSERT_TRUE(ToLocalFields(static_cast<TimeValue>(Utc(2006, 7, 19, 1)) - 1, f));
  EXPECT_EQ(f.daylight, 1);
  ASSERT_TRUE(ToLocalFields(static_cast<TimeValue>(Utc(2006, 7, 19, 1)), f));
  EXPECT_EQ(f.daylight, 0);
}

TEST(InstantToLocalFieldsRange, FailsOutsideZeroTo2Pow44) {
  ZoneScope zone("UTC0");
  CalendarFields f{};
  EXPECT_FALSE(InstantToLocalFields(-1, f));
  EXPECT_FALSE(InstantToLocalFields(LargestConvertibleInstant + 1, f));
  ASSERT_TRUE(InstantToLocalFields(LargestConvertibleInstant, f));
  // 2^44 s = 203,613,264 days and 34,816 s: 559444-03-08 09:40:16.
  EXPECT_EQ(f.year + 1900, 559444);
  EXPECT_EQ(f.month, 2);
  EXPECT_EQ(f.monthDay, 8);
  EXPECT_EQ(f.hour, 9);
  EXPECT_EQ(f.minute, 40);
  EXPECT_EQ(f.second, 16);
  ASSERT_TRUE(InstantToLocalFields(std::int64_t{1} << 32, f));
  EXPECT_EQ(f, Local(2106, 2, 7, 6, 28, 16, 0));
}

// Fields read on the other clock whose date is no proper one (a scribbled cache) carry into the
// date, day of week and day of year included, as the time of day does.
TEST(ReadOnClockOf, CarriesAnImproperDate) {
  ZoneScope zone(kNewYork);
  struct Case {
    CalendarFields in;  // 00:30 standard time, read on the daylight clock: 01:30
    CalendarFields expected;
  };
  const Case cases[] = {
      {{0, 30, 0, 32, 0, 106, 0, 0, 0}, Local(2006, 2, 1, 1, 30, 0, 1)},  // 32 January
      {{0, 30, 0, 0, 2, 106, 0, 0, 0}, Local(2006, 2, 28, 1, 30, 0, 1)},  // 0 March
      {{0, 30, 0, 1, 12, 106, 0, 0, 0}, Local(2007, 1, 1, 1, 30, 0, 1)},  // month 12
  };
  for (const Case& c : cases) {
    CalendarFields f = c.in;
    ReadOnClockOf(f, 1);
    EXPECT_EQ(f, c.expected) << c.in;
  }
}

}  // namespace
}  // namespace chronomark
