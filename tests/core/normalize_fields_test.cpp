// NormalizeFields: the year tests before and after the month carry, the linear carry of the other
// fields, the 2^44 bound, the daylight-saving flag, and the skipped and repeated hours.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <ostream>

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

// Input fields: weekday and day of year are never read, so they carry junk.
CalendarFields In(int yearsSince1900, int month, int day, int h, int mi, int s, int flag) {
  return CalendarFields{s, mi, h, day, month, yearsSince1900, 77, -5, flag};
}

struct NormalizeCase {
  const char* name;
  const char* tz;
  CalendarFields in;
  std::optional<std::int64_t> instant;  // nullopt: fails
  CalendarFields out;                   // the rewritten fields on success
};

void PrintTo(const NormalizeCase& c, std::ostream* os) {
  *os << c.name;
}

class NormalizeFieldsTable : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeFieldsTable, GivesTheInstantAndRewritesTheFields) {
  const NormalizeCase& c = GetParam();
  ZoneScope zone(c.tz);
  // The instant-only form gives the same instant and the same failures.
  EXPECT_EQ(NormalizedInstant(c.in), c.instant);
  CalendarFields f = c.in;
  const std::optional<std::int64_t> instant = NormalizeFields(f);
  ASSERT_EQ(instant, c.instant);
  if (instant) {
    EXPECT_EQ(f, c.out);
  }
}

const NormalizeCase kCases[] = {
    {"EpochAtUtc", "UTC0", In(70, 0, 1, 0, 0, 0, -1), 0, Local(1970, 1, 1, 0, 0, 0, 0)},
    {"EpochWest", "PST8", In(70, 0, 1, 0, 0, 0, -1), 28800, Local(1970, 1, 1, 0, 0, 0, 0)},
    {"EpochEastFails", "CET-1", In(70, 0, 1, 0, 0, 0, -1), std::nullopt, {}},
    {"LastInstant", "UTC0", In(206, 1, 7, 6, 28, 14, -1), 4294967294,
     Local(2106, 2, 7, 6, 28, 14, 0)},
    {"PastTheRangeIsNotTheNormalisersConcern", "UTC0", In(206, 11, 31, 0, 0, 0, -1),
     Utc(2106, 12, 31), Local(2106, 12, 31, 0, 0, 0, 0)},
    // Linear carries.
    {"Day31OfFebruary", "UTC0", In(106, 1, 31, 0, 0, 0, -1), Utc(2006, 3, 3),
     Local(2006, 3, 3, 0, 0, 0, 0)},
    {"Day31OfFebruaryInALeapYear", "UTC0", In(108, 1, 31, 0, 0, 0, -1), Utc(2008, 3, 2),
     Local(2008, 3, 2, 0, 0, 0, 0)},
    {"DayZero", "UTC0", In(106, 2, 0, 0, 0, 0, -1), Utc(2006, 2, 28),
     Local(2006, 2, 28, 0, 0, 0, 0)},
    {"Month12", "UTC0", In(106, 12, 1, 0, 0, 0, -1), Utc(2007, 1, 1),
     Local(2007, 1, 1, 0, 0, 0, 0)},
    {"MonthMinus1", "UTC0", In(106, -1, 15, 0, 0, 0, -1), Utc(2005, 12, 15),
     Local(2005, 12, 15, 0, 0, 0, 0)},
    {"MonthMinus12", "UTC0", In(106, -12, 15, 0, 0, 0, -1), Utc(2005, 1, 15),
     Local(2005, 1, 15, 0, 0, 0, 0)},
    {"Hour24", "UTC0", In(106, 0, 31, 24, 0, 0, -1), Utc(2006, 2, 1),
     Local(2006, 2, 1, 0, 0, 0, 0)},
    {"NegativeSeconds", "UTC0", In(106, 0, 1, 0, 0, -30, -1), Utc(2005, 12, 31, 23, 59, 30),
     Local(2005, 12, 31, 23, 59, 30, 0)},
    {"HugeMinutes", "UTC0", In(106, 0, 1, 0, 1000000, 0, -1), Utc(2006, 1, 1) + 60000000,
     Local(2007, 11, 26, 10, 40, 0, 0)},
    {"DaysCarryPastYear3000", "UTC0", In(1100, 11, 400, 0, 0, 0, -1), Utc(3002, 1, 4),
     Local(3002, 1, 4, 0, 0, 0, 0)},
    // The years tests, before and after the month carry.
    {"Year68FailsBeforeTheCarry", "UTC0", In(68, 24, 1, 0, 0, 0, -1), std::nullopt, {}},
    {"Year70MonthMinus13FailsAfterTheCarry", "UTC0", In(70, -13, 1, 0, 0, 0, -1), std::nullopt, {}},
    {"Year1101Fails", "UTC0", In(1101, 0, 1, 0, 0, 0, -1), std::nullopt, {}},
    {"Year1100Month12FailsAfterTheCarry", "UTC0", In(1100, 12, 1, 0, 0, 0, -1), std::nullopt, {}},
    {"Year69Is1969", "PST8", In(69, 11, 31, 16, 0, 0, -1), 0, Local(1969, 12, 31, 16, 0, 0, 0)},
    {"NegativeInstantFails", "UTC0", In(69, 11, 31, 23, 59, 59, -1), std::nullopt, {}},
    {"AllFieldsAtIntMinFails",
     "UTC0",
     In(INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, -1),
     std::nullopt,
     {}},
    {"AllButYearAtIntMaxFails",
     "UTC0",
     In(106, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, -1),
     std::nullopt,
     {}},
    // The flag: 0 reads standard time, positive daylight time, negative lets the rule decide.
    {"SummerFlaggedStandard", kNewYork, In(106, 6, 1, 12, 0, 0, 0), Utc(2006, 7, 1, 17),
     Local(2006, 7, 1, 13, 0, 0, 1)},
    {"SummerFlaggedDaylight", kNewYork, In(106, 6, 1, 12, 0, 0, 1), Utc(2006, 7, 1, 16),
     Local(2006, 7, 1, 12, 0, 0, 1)},
    {"SummerUndecided", kNewYork, In(106, 6, 1, 12, 0, 0, -1), Utc(2006, 7, 1, 16),
     Local(2006, 7, 1, 12, 0, 0, 1)},
    {"WinterFlaggedDaylight", kNewYork, In(106, 0, 15, 12, 0, 0, 5), Utc(2006, 1, 15, 16),
     Local(2006, 1, 15, 11, 0, 0, 0)},
    {"FlagIgnoredWithoutDaylightSaving", "UTC0", In(106, 6, 1, 12, 0, 0, 1), Utc(2006, 7, 1, 12),
     Local(2006, 7, 1, 12, 0, 0, 0)},
    // Skipped hour (12 March 2006, 02:00 -> 03:00): read as standard time, 01:30 EST.
    {"SkippedHour", kNewYork, In(106, 2, 12, 2, 30, 0, -1), Utc(2006, 3, 12, 6, 30),
     Local(2006, 3, 12, 1, 30, 0, 0)},
    // Repeated hour (5 November 2006, 02:00 -> 01:00): the second occurrence, standard time.
    {"RepeatedHour", kNewYork, In(106, 10, 5, 1, 30, 0, -1), Utc(2006, 11, 5, 6, 30),
     Local(2006, 11, 5, 1, 30, 0, 0)},
    {"RepeatedHourFlaggedDaylight", kNewYork, In(106, 10, 5, 1, 30, 0, 1), Utc(2006, 11, 5, 5, 30),
     Local(2006, 11, 5, 1, 30, 0, 1)},
    // Southern and inverted zones.
    {"SouthernSummer", kSydney, In(106, 0, 1, 11, 0, 0, -1), Utc(2006, 1, 1),
     Local(2006, 1, 1, 11, 0, 0, 1)},
    {"DaylightBehindStandard", kDublin, In(106, 0, 15, 12, 0, 0, -1), Utc(2006, 1, 15, 12),
     Local(2006, 1, 15, 12, 0, 0, 1)},
    // At the start of the range the standard-time reading lies before 1970, the daylight one not.
    {"DaylightBehindStandardAtTheStartOfTheRange", kDublin, In(70, 0, 1, 0, 30, 0, -1), 1800,
     Local(1970, 1, 1, 0, 30, 0, 1)},
    {"DaylightBehindStandardBeforeTheRangeFails",
     kDublin,
     In(69, 11, 31, 23, 59, 59, -1),
     std::nullopt,
     {}},
    {"DaylightBehindStandardFlaggedStandardAtTheStartFails",
     kDublin,
     In(70, 0, 1, 0, 30, 0, 0),
     std::nullopt,
     {}},
    {"DaylightBehindStandardFlaggedStandard", kDublin, In(106, 0, 15, 12, 0, 0, 0),
     Utc(2006, 1, 15, 11), Local(2006, 1, 15, 11, 0, 0, 1)},
    {"TwoHourDaylight", kTwoHour, In(106, 6, 1, 11, 0, 0, -1), Utc(2006, 7, 1, 12),
     Local(2006, 7, 1, 11, 0, 0, 1)},
    // Daylight reading that falls before 1970: fails at the second check.
    {"DaylightReadingBeforeEpochFails",
     "XST0XDT,0/0,J365/25",
     In(70, 0, 1, 0, 30, 0, -1),
     std::nullopt,
     {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, NormalizeFieldsTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the normaliser decided, as its record says it: which test refused the fields, or the clock
// the wall time was read on; the wall time named either way.
struct ReadingCase {
  const char* name;
  const char* tz;
  CalendarFields in;
  WallTimeReading::Outcome outcome;
  bool readAsDaylight;
  std::int64_t wall;  // checked where the outcome is not a year's
};

void PrintTo(const ReadingCase& c, std::ostream* os) {
  *os << c.name;
}

class WallTimeReadingTable : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(WallTimeReadingTable, SaysWhatTheNormaliserDecided) {
  using Outcome = WallTimeReading::Outcome;
  const ReadingCase& c = GetParam();
  ZoneScope zone(c.tz);
  const WallTimeReading r = ReadWallTime(c.in);
  EXPECT_EQ(r.outcome, c.outcome);
  if (c.outcome == Outcome::YearOutOfReach || c.outcome == Outcome::CarriedOutOfReach) return;
  EXPECT_EQ(r.wall, c.wall);
  EXPECT_EQ(r.readAsDaylight, c.readAsDaylight);
  // The instant is NormalizeFields's, and only a reading has one.
  CalendarFields f = c.in;
  EXPECT_EQ(r.Instant(), NormalizeFields(f));
}

using Outcome = WallTimeReading::Outcome;
const ReadingCase kReadings[] = {
    {"YearBeforeTheCarry", "UTC0", In(68, 24, 1, 0, 0, 0, -1), Outcome::YearOutOfReach, false, 0},
    {"YearAfterTheCarry", "UTC0", In(70, -13, 1, 0, 0, 0, -1), Outcome::CarriedOutOfReach, false,
     0},
    // 02:30 on 11 March 2007 in New York, skipped: read as daylight time.
    {"Skipped", kNewYork, In(107, 2, 11, 2, 30, 0, -1), Outcome::Read, true, 1173580200},
    {"Standard", kNewYork, In(107, 0, 15, 12, 0, 0, -1), Outcome::Read, false, 1168862400},
    {"BeforeTheRange", "CET-1", In(70, 0, 1, 0, 0, 0, -1), Outcome::BeforeReach, false, 0},
    // Sydney's summer holds 1970-01-01: the standard reading is in range, the daylight one not.
    {"BeforeTheRangeOnceDaylight", testing::kSydney, In(70, 0, 1, 10, 30, 0, -1),
     Outcome::BeforeReach, true, 37800},
    {"PastTheConversions", "UTC0", In(70, 0, 1 + 203613264, 0, 0, 34817, -1), Outcome::BeyondReach,
     false, (std::int64_t{1} << 44) + 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, WallTimeReadingTable, ::testing::ValuesIn(kReadings),
                         [](const auto& info) { return std::string(info.param.name); });

// 2^44 s is 203,613,264 days and 34,816 s after 1970-01-01: 559444-03-08 09:40:16.
TEST(NormalizeFieldsBound, AcceptsUpTo2Pow44AndFailsPastIt) {
  ZoneScope zone("UTC0");
  CalendarFields f = In(70, 0, 1 + 203613264, 0, 0, 34816, -1);
  EXPECT_EQ(NormalizeFields(f), std::int64_t{1} << 44);
  EXPECT_EQ(f.year + 1900, 559444);
  EXPECT_EQ(f.month, 2);
  EXPECT_EQ(f.monthDay, 8);
  EXPECT_EQ(f.hour, 9);
  f = In(70, 0, 1 + 203613264, 0, 0, 34817, -1);
  EXPECT_FALSE(NormalizeFields(f));
  // West of UTC the standard-time reading adds W before the bound is tested.
  ZoneScope west("PST8");
  f = In(70, 0, 1 + 203613264, 0, 0, 34816 - 28800, -1);
  EXPECT_EQ(NormalizeFields(f), std::int64_t{1} << 44);
  f = In(70, 0, 1 + 203613264, 0, 0, 34816 - 28800 + 1, -1);
  EXPECT_FALSE(NormalizedInstant(f));
  EXPECT_FALSE(NormalizeFields(f));
  // Where daylight time is behind (W = -3600, B = +3600), 1 s past the bound read as standard time
  // passes the first test, and read as daylight time (flag 1) lies 1 s past the bound.
  ZoneScope behind(testing::kDublin);
  f = In(70, 0, 1 + 203613264, 0, 0, 34816 + 1, 1);
  EXPECT_FALSE(NormalizedInstant(f));
  EXPECT_FALSE(NormalizeFields(f));
}

TEST(NormalizeFieldsCarry, FailureAfterTheMonthCarryKeepsTheCarriedMonth) {
  ZoneScope zone("UTC0");
  CalendarFields f = In(70, -13, 1, 0, 0, 0, -1);
  EXPECT_FALSE(NormalizeFields(f));
  EXPECT_EQ(f.month, 11);
  EXPECT_EQ(f.year, 70);  // only the month field is stored by the carry
}

// BeyondRange::Keep, for callers that apply the range rule: an instant past the last valid value
// comes back with the fields as given (the month carry aside); up to it they are rewritten as
// ever.
TEST(NormalizeFieldsBeyondRange, KeepLeavesTheFieldsOfAnInstantPastTheRange) {
  ZoneScope zone(kNewYork);
  const struct {
    const char* what;
    CalendarFields in;
    std::int64_t instant;
    int month;  // the month the fields keep
  } pastTheRange[] = {
      {"one second past", In(206, 1, 7, 1, 28, 15, -1), 4294967295, 1},
      {"a carried day past", In(206, 1, 40, 0, 0, 0, -1), Utc(2106, 3, 12, 5), 1},
      {"a carried month past, the month carried", In(205, 14, 1, 0, 0, 0, -1), Utc(2106, 3, 1, 5),
       2},
  };
  for (const auto& c : pastTheRange) {
    CalendarFields f = c.in;
    EXPECT_EQ(NormalizeFields(f, BeyondRange::Keep), c.instant) << c.what;
    CalendarFields expected = c.in;
    expected.month = c.month;
    EXPECT_EQ(f, expected) << c.what;
    CalendarFields rewritten = c.in;
    EXPECT_EQ(NormalizeFields(rewritten), c.instant) << c.what;
    EXPECT_NE(rewritten, expected) << c.what << ": rewritten without Keep";
  }
  CalendarFields last = In(206, 1, 7, 1, 28, 14, -1);
  EXPECT_EQ(NormalizeFields(last, BeyondRange::Keep), 4294967294);
  EXPECT_EQ(last, Local(2106, 2, 7, 1, 28, 14, 0)) << "the last valid value is rewritten";
}

TEST(NormalizeFieldsRoundTrip, EveryHourOfADaylightSavingYearComesBackWithItsOwnFlag) {
  for (const char* tz :
       {testing::kNewYork, testing::kSydney, testing::kDublin, testing::kTwoHour}) {
    ZoneScope zone(tz);
    for (std::int64_t t = Utc(2006, 1, 1); t < Utc(2007, 1, 1); t += 1800) {
      CalendarFields f{};
      ASSERT_TRUE(ToLocalFields(static_cast<TimeValue>(t), f));
      const CalendarFields original = f;
      EXPECT_EQ(NormalizeFields(f), t) << tz << " " << original;
      EXPECT_EQ(f, original);
    }
  }
}

}  // namespace
}  // namespace chronomark
