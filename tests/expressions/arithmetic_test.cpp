// AddYears ... AddSeconds: calendar arithmetic on the local wall clock, through the host stand-in.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "tests/expressions/expression_fixture.h"

namespace chronomark {
namespace {

using testing::ExpressionTest;
using testing::Host;
using testing::kDublin;
using testing::kNewYork;
using testing::kSydney;
using testing::kTwoHour;
using testing::Utc;
using testing::ZoneScope;

struct AddCase {
  const char* what;
  const char* zone;
  ExpressionRoutine routine;
  std::int64_t t;
  std::int64_t n;
  std::int64_t expected;  // -1: InvalidTime
};

void PrintTo(const AddCase& c, std::ostream* os) {
  *os << c.what;
}

class AddTest : public ExpressionTest, public ::testing::WithParamInterface<AddCase> {};

// Each case twice: t's fields converted, and t's fields already in the cache.
TEST_P(AddTest, MovesTheWallClockWhetherOrNotTheFieldsAreCached) {
  const AddCase& c = GetParam();
  ZoneScope zone(c.zone);
  EXPECT_EQ(Eval(c.routine, {c.t, c.n}), Host(c.expected)) << "converted";
  Eval(YearOf, {c.t});
  EXPECT_EQ(Eval(c.routine, {c.t, c.n}), Host(c.expected)) << "cached";
}

// New York: clocks go from 02:00 EST to 03:00 EDT on 2007-03-11 (07:00 UTC) and back from
// 02:00 EDT to 01:00 EST on 2007-11-04 (06:00 UTC).
INSTANTIATE_TEST_SUITE_P(
    Cases, AddTest,
    ::testing::Values(
        AddCase{"MonthsFrom31JanuaryCarryIntoMarch", "UTC0", AddMonths, Utc(2006, 1, 31, 12), 1,
                Utc(2006, 3, 3, 12)},
        AddCase{"MonthsFrom31JanuaryOfALeapYear", "UTC0", AddMonths, Utc(2008, 1, 31), 1,
                Utc(2008, 3, 2)},
        AddCase{"MonthsBackOverTheYear", "UTC0", AddMonths, Utc(2006, 1, 15), -1,
                Utc(2005, 12, 15)},
        AddCase{"YearsFromALeapDay", "UTC0", AddYears, Utc(2008, 2, 29), 1, Utc(2009, 3, 1)},
        AddCase{"YearsInto2100WhichIsNoLeapYear", "UTC0", AddYears, Utc(2096, 2, 29), 4,
                Utc(2100, 3, 1)},
        AddCase{"YearsPast2106", "UTC0", AddYears, Utc(2000, 6, 15), 200, -1},
        AddCase{"YearsBackInto1969", "UTC0", AddYears, Utc(2000, 6, 15), -31, -1},
        AddCase{"YearsBackInto1970", "UTC0", AddYears, Utc(2000, 6, 15), -30, Utc(1970, 6, 15)},
        AddCase{"YearsWrapBelowTheRange", "UTC0", AddYears, Utc(2000, 6, 15), INT_MAX, -1},
        AddCase{"YearsMostNegative", "UTC0", AddYears, Utc(2000, 6, 15), INT_MIN, -1},
        AddCase{"Weeks", "UTC0", AddWeeks, Utc(2006, 1, 1), 2, Utc(2006, 1, 15)},
        AddCase{"WeeksMinusOneIsAnOrdinaryAmount", "UTC0", AddWeeks, Utc(2006, 1, 1), -1,
                Utc(2005, 12, 25)},
        // 7 x 613566757 = 2^32 + 3 days and 7 x -613566756 = -2^32 + 4: millions of years, not
        // the 3 or 4 days of a product wrapped at 32 bits.
        AddCase{"WeeksPast32BitsFail", "UTC0", AddWeeks, Utc(2006, 1, 1), 613566757, -1},
        AddCase{"WeeksBackPast32BitsFail", "UTC0", AddWeeks, Utc(2006, 1, 1), -613566756, -1},
        AddCase{"DaysMinusOneIsAnOrdinaryAmount", "UTC0", AddDays, Utc(2006, 3, 1), -1,
                Utc(2006, 2, 28)},
        AddCase{"DaysIntoALeapDay", "UTC0", AddDays, Utc(2008, 2, 28), 1, Utc(2008, 2, 29)},
        AddCase{"DaysOverTheYear", "UTC0", AddDays, Utc(2006, 12, 31, 8), 1, Utc(2007, 1, 1, 8)},
        AddCase{"DaysFromAValueNegativeToTheHost", "UTC0", AddDays, 2147483648, 1,
                2147483648 + 86400},
        AddCase{"HoursToTheLastValidValue", "UTC0", AddHours, 4294967294 - 3600, 1, 4294967294},
        AddCase{"SecondsPastTheLastValidValue", "UTC0", AddSeconds, 4294967294, 1, -1},
        AddCase{"SecondsBackFromTheLastValidValue", "UTC0", AddSeconds, 4294967294, -1, 4294967293},
        AddCase{"SecondsToNegativeToTheHost", "UTC0", AddSeconds, 2147483647, 1, 2147483648},
        AddCase{"SecondsBeforeTheRange", "UTC0", AddSeconds, 0, -1, -1},
        AddCase{"SecondsCarryAsDays", "UTC0", AddSeconds, Utc(2006, 5, 5, 5), 86400,
                Utc(2006, 5, 6, 5)},
        // second 1 + INT_MAX is 2^31, past 32 bits: 68 years on, never 68 years back.
        AddCase{"SecondsPast32BitsForwardFail", "UTC0", AddSeconds, Utc(2100, 1, 1, 0, 0, 1),
                INT_MAX, -1},
        AddCase{"SecondsPast32BitsForward", "UTC0", AddSeconds, Utc(1970, 1, 1, 0, 0, 30), INT_MAX,
                Utc(2038, 1, 19, 3, 14, 37)},
        AddCase{"MinutesBackOverTheYear", "UTC0", AddMinutes, Utc(2006, 1, 1, 0, 0, 30), -1,
                Utc(2005, 12, 31, 23, 59, 30)},
        AddCase{"ZeroKeepsTheValue", "UTC0", AddHours, Utc(2006, 5, 5, 5, 5, 5), 0,
                Utc(2006, 5, 5, 5, 5, 5)},
        AddCase{"DayOverTheSpringChangeIs23Hours", kNewYork, AddDays, Utc(2007, 3, 10, 17), 1,
                Utc(2007, 3, 11, 16)},
        AddCase{"DayOverTheAutumnChangeIs25Hours", kNewYork, AddDays, Utc(2007, 11, 3, 16), 1,
                Utc(2007, 11, 4, 17)},
        AddCase{"ThreeWallHoursOverTheSpringChangeAreTwo", kNewYork, AddHours,
                Utc(2007, 3, 11, 5, 30), 3, Utc(2007, 3, 11, 7, 30)},
        AddCase{"ThreeWallHoursOverTheAutumnChangeAreFour", kNewYork, AddHours,
                Utc(2007, 11, 4, 4, 30), 3, Utc(2007, 11, 4, 8, 30)},
        // 01:30 EST + 1 hour is the missing 02:30, read as standard time and moved back an hour.
        AddCase{"HourIntoTheSkippedHourGivesTheSameValue", kNewYork, AddHours,
                Utc(2007, 3, 11, 6, 30), 1, Utc(2007, 3, 11, 6, 30)},
        AddCase{"MinuteIntoTheSkippedHourGoesBack", kNewYork, AddSeconds, Utc(2007, 3, 11, 6, 59),
                60, Utc(2007, 3, 11, 6)},
        // 01:30 EDT + 0 is read again and becomes the second 01:30, in standard time.
        AddCase{"ZeroInTheRepeatedHourGivesItsSecondOccurrence", kNewYork, AddHours,
                Utc(2007, 11, 4, 5, 30), 0, Utc(2007, 11, 4, 6, 30)},
        AddCase{"MonthsFromStandardIntoDaylightTime", kNewYork, AddMonths, Utc(2007, 3, 1, 17), 2,
                Utc(2007, 5, 1, 16)},
        AddCase{"MonthsFromDaylightIntoStandardTime", kNewYork, AddMonths, Utc(2007, 10, 15, 16), 1,
                Utc(2007, 11, 15, 17)}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ExpressionTest, AddingToInvalidTimeFailsForEveryAmount) {
  for (const ExpressionRoutine add :
       {AddYears, AddMonths, AddWeeks, AddDays, AddHours, AddMinutes, AddSeconds}) {
    for (const std::int64_t n : {0, 1, -1}) EXPECT_EQ(Eval(add, {-1, n}), -1);
  }
}

TEST_F(ExpressionTest, ADayForwardAndBackReturnsTheValue) {
  ZoneScope zone(kNewYork);
  for (const std::int64_t t :
       {std::int64_t{0}, Utc(2007, 3, 10, 17), Utc(2007, 11, 3, 16), Utc(2008, 2, 29, 12),
        Utc(2007, 12, 31, 23, 59, 59), std::int64_t{2147483648}}) {
    const std::int32_t next = Eval(AddDays, {t, 1});
    EXPECT_EQ(Eval(AddDays, {next, -1}), Host(t)) << t << " with the next day cached";
    const std::int32_t again = Eval(AddDays, {t, 1});
    MarkCacheEmpty(Object());
    EXPECT_EQ(Eval(AddDays, {again, -1}), Host(t)) << t << " with the next day converted";
  }
}

TEST_F(ExpressionTest, WeeksAreSevenDays) {
  ZoneScope zone(kNewYork);
  const std::int64_t t = Utc(2007, 3, 1, 17);
  for (const std::int64_t n : {-52, -1, 1, 2, 52, 1000}) {
    EXPECT_EQ(Eval(AddWeeks, {t, n}), Eval(AddDays, {t, 7 * n})) << n;
  }
}

// The amounts at the edges of 32 bits: n in the 2^31 region, and 7n just inside and just outside
// 32 bits (7 x 306783378 = 2^31 - 2, 7 x -306783378 = -2^31 + 2) or past them by 2^32 and a few.
constexpr std::int64_t kEdgeAmounts[] = {
    INT_MAX,   INT_MAX - 1, INT_MAX - 59, INT_MIN,    INT_MIN + 1, INT_MIN + 59,
    306783378, 306783379,   -306783378,   -306783379, 613566757,   -613566756,
};

struct LinearRow {
  ExpressionRoutine routine;
  std::int64_t secondsPerStep;
};
constexpr LinearRow kLinearRows[] = {
    {AddWeeks, 7 * 86400}, {AddDays, 86400}, {AddHours, 3600}, {AddMinutes, 60}, {AddSeconds, 1},
};

// In UTC a linear row moves t by exactly n steps of its unit, or fails where that leaves the
// range; converted and cached alike. Field sums near the end of a minute or a day, and values
// whose move by -2^31 seconds lands on 0 and on 2^31 - 2.
TEST_F(ExpressionTest, LinearSumsAreExactAtTheEdgesOf32Bits) {
  const std::int64_t values[] = {0,
                                 30,
                                 59,
                                 86399,
                                 Utc(2000, 1, 1, 23, 59, 59),
                                 2147483647,
                                 2147483648,
                                 4294967294 - 7 * 86400,
                                 4294967294};
  for (const LinearRow& row : kLinearRows) {
    for (const std::int64_t t : values) {
      for (const std::int64_t n : kEdgeAmounts) {
        const std::int64_t moved = t + n * row.secondsPerStep;
        const std::int64_t expected = moved < 0 || moved > 4294967294 ? -1 : moved;
        MarkCacheEmpty(Object());
        EXPECT_EQ(Eval(row.routine, {t, n}), Host(expected)) << "t " << t << " n " << n;
        Eval(YearOf, {t});
        EXPECT_EQ(Eval(row.routine, {t, n}), Host(expected)) << "cached: t " << t << " n " << n;
      }
    }
  }
}

// Every row, in zones with daylight saving too: converted and cached agree, and a result other
// than -1 lies on n's side of t, as far from it as every edge amount is (the years and the
// months fail for all of them).
TEST_F(ExpressionTest, EdgeAmountsNeverLandOnTheWrongSideOfT) {
  for (const char* tz : {"UTC0", kNewYork, kSydney, kDublin}) {
    ZoneScope zone(tz);
    for (const ExpressionRoutine add :
         {AddYears, AddMonths, AddWeeks, AddDays, AddHours, AddMinutes, AddSeconds}) {
      for (const std::int64_t t : {std::int64_t{0}, std::int64_t{45}, Utc(2006, 7, 1, 12, 0, 30),
                                   std::int64_t{2147483648}, std::int64_t{4294967294}}) {
        for (const std::int64_t n : kEdgeAmounts) {
          MarkCacheEmpty(Object());
          const auto converted = static_cast<TimeValue>(Eval(add, {t, n}));
          Eval(YearOf, {t});
          const auto cached = static_cast<TimeValue>(Eval(add, {t, n}));
          EXPECT_EQ(converted, cached) << tz << " t " << t << " n " << n;
          if (converted == InvalidTime) continue;
          EXPECT_TRUE(n > 0 ? converted > t : converted < t)
              << tz << " t " << t << " n " << n << " gave " << converted;
        }
      }
    }
  }
}

// A hit adds to the cached fields, whatever they hold: the exact sum carries into the next field
// where it leaves 32 bits, and a day, month or year that leaves them fails. Fields planted with
// sums that wrap at 32 bits to a date near 2000, which the exact sum is not (or is only through
// the carry); a failure leaves the cache as it was. Expected values worked out with Python's
// datetime.
TEST_F(ExpressionTest, ExactSumsOfCachedFieldsCarryOrFail) {
  constexpr std::int32_t kMin = INT32_MIN;
  constexpr std::int32_t kMax = INT32_MAX;
  constexpr TimeValue kKey = 7;
  const struct {
    const char* what;
    CalendarFields fields;  // second, minute, hour, day, month, year, weekday, yearday, flag
    ExpressionRoutine routine;
    std::int64_t n;
    std::int64_t expected;
  } cases[] = {
      {"years INT_MIN + (INT_MIN + 100): wrapped, 2000",
       {0, 0, 12, 15, 5, kMin, 0, 0, 0},
       AddYears,
       std::int64_t{kMin} + 100,
       -1},
      {"months INT_MIN + (INT_MIN + 5): wrapped, June",
       {0, 0, 12, 15, kMin, 100, 0, 0, 0},
       AddMonths,
       std::int64_t{kMin} + 5,
       -1},
      {"days INT_MAX + INT_MAX: wrapped, 28 April",
       {0, 0, 12, kMax, 4, 100, 0, 0, 0},
       AddDays,
       kMax,
       -1},
      {"weeks INT_MAX x 7 on day 1", {0, 0, 12, 1, 4, 100, 0, 0, 0}, AddWeeks, kMax, -1},
      {"hours INT_MAX + INT_MAX: wrapped, two hours back",
       {0, 0, kMax, 15, 5, 100, 0, 0, 0},
       AddHours,
       kMax,
       -1},
      // Hour 1 + INT_MAX = 2^31 hours carry into the day: 89478485 days and 8 hours, which day
      // -89478485 takes back to 1999-12-31 08:00.
      {"hours carry into the day",
       {0, 0, 1, -89478485, 0, 100, 0, 0, 0},
       AddHours,
       kMax,
       946627200},
      // Minute 1 + INT_MAX = 2^31 minutes: 35791394 hours and 8 minutes, hour -35791394.
      {"minutes carry into the hour",
       {0, 1, -35791394, 1, 0, 100, 0, 0, 0},
       AddMinutes,
       kMax,
       946685280},
      // Second -10 + INT_MIN: 2^31 + 10 seconds back from 2100-01-01, 2031-12-13 20:45:42.
      {"seconds below 32 bits carry back",
       {-10, 0, 0, 1, 0, 200, 0, 0, 0},
       AddSeconds,
       kMin,
       1954961142},
      // Second INT_MAX + INT_MAX carries into a minute of INT_MAX, which carries into the hour:
      // 2000-01-01 00:35:14.
      {"seconds carry through the minute into the hour",
       {kMax, kMax, -36984440, 1, 0, 100, 0, 0, 0},
       AddSeconds,
       kMax,
       946686914},
      {"seconds carry into a day that leaves 32 bits",
       {kMax, kMax, kMax, kMax, 0, 100, 0, 0, 0},
       AddSeconds,
       kMax,
       -1},
  };
  for (const auto& c : cases) {
    Plant(c.fields, kKey);
    EXPECT_EQ(Eval(c.routine, {kKey, c.n}), Host(c.expected)) << c.what;
    if (c.expected == -1) {
      EXPECT_EQ(Cache().key, kKey) << c.what;
      EXPECT_EQ(Cache().fields, c.fields) << c.what;
    } else {
      CalendarFields converted{};
      ToLocalFields(static_cast<TimeValue>(c.expected), converted);
      EXPECT_EQ(Cache().key, static_cast<TimeValue>(c.expected)) << c.what;
      EXPECT_EQ(Cache().fields, converted) << c.what;
    }
  }
}

// On a miss, the day, week, hour, minute and second additions work from t itself; on a hit they
// add to the cached fields. Both must give the same value and leave the same cache, for values
// around every daylight-saving change of a few years, near both range ends and at random, and for
// amounts small, large and close to the 32-bit wrap of the field sum.
class LinearAddTest : public ExpressionTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // Values within a few hours of each transition of 2005-2008 and 2037-2038, in steps that are
  // no whole number of minutes.
  static std::vector<std::int64_t> ValuesNearTransitions() {
    std::vector<std::int64_t> values;
    for (const int year : {2005, 2006, 2007, 2008, 2037, 2038}) {
      const Transitions change = TransitionsOf(CurrentZone().settings, year);
      for (const std::int64_t at : {change.start, change.end}) {
        for (std::int64_t d = -3 * 3600; d <= 3 * 3600; d += 1013) values.push_back(at + d);
      }
    }
    return values;
  }
};

TEST_P(LinearAddTest, MissAndHitAgree) {
  ZoneScope zone(GetParam());
  std::vector<std::int64_t> values = ValuesNearTransitions();
  values.insert(values.end(), {0, 1, 3599, 86399, 4294967294 - 86400, 4294967293, 4294967294});
  std::mt19937 random(20261218);
  for (int i = 0; i < 400; ++i) values.push_back(random() % 4294967295u);

  const std::int64_t amounts[] = {0,
                                  1,
                                  -1,
                                  2,
                                  -3,
                                  30,
                                  -100,
                                  4000,
                                  1000000,
                                  -1000000,
                                  INT_MAX,
                                  INT_MAX - 1,
                                  INT_MAX - 23,
                                  INT_MAX - 31,
                                  INT_MAX - 58,
                                  INT_MAX - 59,
                                  INT_MAX - 60,
                                  INT_MIN,
                                  INT_MIN + 1,
                                  613566757,
                                  -613566757,
                                  306783378,
                                  306783379,
                                  -306783378,
                                  -306783379};
  for (const LinearRow& row : kLinearRows) {
    for (const std::int64_t t : values) {
      for (const std::int64_t n : amounts) {
        MarkCacheEmpty(Object());
        const std::int32_t converted = Eval(row.routine, {t, n});
        const CalendarCache afterMiss = Cache();
        Eval(YearOf, {t});
        const std::int32_t cached = Eval(row.routine, {t, n});
        ASSERT_EQ(converted, cached) << "t " << t << " n " << n;
        if (converted == -1) {
          ASSERT_EQ(afterMiss.key, InvalidTime) << "a failure leaves the cache alone";
          continue;
        }
        ASSERT_EQ(afterMiss.key, Cache().key) << "t " << t << " n " << n;
        ASSERT_EQ(afterMiss.fields, Cache().fields) << "t " << t << " n " << n;
        // A move of more than two days outruns any daylight-saving shift: it lies on n's side.
        const std::int64_t seconds = n * row.secondsPerStep;
        if (seconds > 2 * 86400 || seconds < -2 * 86400) {
          ASSERT_EQ(afterMiss.key > t, seconds > 0) << "t " << t << " n " << n;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Zones, LinearAddTest,
                         ::testing::Values("UTC0", kNewYork, kSydney, kDublin, kTwoHour,
                                           "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0",
                                           "<-0344>3:44:30<-0244>2:44:30,M3.5.0/-1,M10.5.0/25",
                                           "XXX3EDT4,0/0,J365/25"),
                         [](const auto& info) { return "zone" + std::to_string(info.index); });

}  // namespace
}  // namespace chronomark
