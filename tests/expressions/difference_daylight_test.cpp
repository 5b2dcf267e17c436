// The six difference expressions where daylight saving differs between A and B: A read on the
// clock of B, a minute apart across a transition, across the seasons, a month end and near
// midnight, and the breakdown summed on B's clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

#include "core/time_core.h"
#include "core/zone_state.h"
#include "tests/expressions/difference_fixture.h"

namespace chronomark {
namespace {

using testing::At;
using testing::Components;
using testing::DifferenceTest;
using testing::kDublin;
using testing::kNewYork;
using testing::kSydney;
using testing::kTwoHour;
using testing::Wall;
using testing::ZoneScope;

// Half-hour daylight saving: UTC+10:30 standard, UTC+11 daylight, B = -1800.
constexpr const char* kHalfHour = "LHST-10:30LHDT-11,M10.1.0,M4.1.0";
// Central European rules: daylight saving from the last Sunday of March to that of October.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

// --- Daylight saving between A and B ---------------------------------------------------------

// A wall time with the daylight-saving flag that tells which of its readings is meant.
struct Stamp {
  Wall wall;
  int daylight;
};

struct DaylightCase {
  const char* name;
  const char* zone;
  Stamp a, b;
  Components expected;

  friend void PrintTo(const DaylightCase& c, std::ostream* os) {
    *os << c.name << " in " << c.zone;
  }
};

class DifferenceDaylightTest : public DifferenceTest,
                               public ::testing::WithParamInterface<DaylightCase> {
 protected:
  // The instant of a stamp, checked against the zone so that a mistyped row cannot pass.
  std::int64_t Instant(const Stamp& s) {
    const std::int64_t t = At(s.wall, s.daylight);
    CalendarFields f{};
    EXPECT_TRUE(ToLocalFields(static_cast<TimeValue>(t), f));
    EXPECT_EQ(f.daylight, s.daylight) << s.wall << " is not in the row's daylight saving";
    EXPECT_EQ(f.hour * 3600 + f.minute * 60 + f.second,
              s.wall.hour * 3600 + s.wall.minute * 60 + s.wall.second)
        << s.wall << " does not read as itself";
    return t;
  }
};

// A converted, and A's fields from the cache (the differences never write it, so it holds A
// throughout), which are moved onto B's clock from what they say.
TEST_P(DifferenceDaylightTest, CountsOnTheClockOfB) {
  const DaylightCase& c = GetParam();
  ZoneScope zone(c.zone);
  const std::int64_t a = Instant(c.a);
  const std::int64_t b = Instant(c.b);
  EXPECT_EQ(Diff(a, b), c.expected) << "A converted";
  Eval(HourOf, {a});
  EXPECT_EQ(Diff(a, b), c.expected) << "A cached";
}

// A across a transition from B, a minute apart: every calendar component is 0 whatever the bias
// and its sign. Shifting A's time of day by a flat hour, or carrying the shifted time through the
// normaliser (which re-reads it at the daylight saving of its own instant), makes B's date show
// A's time of day before B and gives a month's worth of days here.
constexpr Components kMinuteLater{0, 0, 0, 0, 1, 0};
constexpr Components kMinuteEarlier{0, 0, 0, 0, -1, 0};

INSTANTIATE_TEST_SUITE_P(
    AMinuteAcrossATransition, DifferenceDaylightTest,
    ::testing::Values(DaylightCase{"NewYorkSpring",
                                   kNewYork,
                                   {{2006, 3, 12, 3, 0, 30}, 1},
                                   {{2006, 3, 12, 1, 59, 30}, 0},
                                   kMinuteLater},
                      DaylightCase{"NewYorkSpringSwapped",
                                   kNewYork,
                                   {{2006, 3, 12, 1, 59, 30}, 0},
                                   {{2006, 3, 12, 3, 0, 30}, 1},
                                   kMinuteEarlier},
                      DaylightCase{"NewYorkAutumn",
                                   kNewYork,
                                   {{2006, 11, 5, 1, 0, 30}, 0},
                                   {{2006, 11, 5, 1, 59, 30}, 1},
                                   kMinuteLater},
                      DaylightCase{"NewYorkAutumnSwapped",
                                   kNewYork,
                                   {{2006, 11, 5, 1, 59, 30}, 1},
                                   {{2006, 11, 5, 1, 0, 30}, 0},
                                   kMinuteEarlier},
                      DaylightCase{"TwoHourSpring",
                                   kTwoHour,
                                   {{2006, 3, 12, 4, 0, 30}, 1},
                                   {{2006, 3, 12, 1, 59, 30}, 0},
                                   kMinuteLater},
                      DaylightCase{"TwoHourSpringSwapped",
                                   kTwoHour,
                                   {{2006, 3, 12, 1, 59, 30}, 0},
                                   {{2006, 3, 12, 4, 0, 30}, 1},
                                   kMinuteEarlier},
                      DaylightCase{"TwoHourAutumn",
                                   kTwoHour,
                                   {{2006, 11, 5, 0, 0, 30}, 0},
                                   {{2006, 11, 5, 1, 59, 30}, 1},
                                   kMinuteLater},
                      DaylightCase{"TwoHourAutumnSwapped",
                                   kTwoHour,
                                   {{2006, 11, 5, 1, 59, 30}, 1},
                                   {{2006, 11, 5, 0, 0, 30}, 0},
                                   kMinuteEarlier},
                      // Daylight time behind standard time: it starts in October and ends in March.
                      DaylightCase{"DublinOctober",
                                   kDublin,
                                   {{2006, 10, 29, 1, 0, 30}, 1},
                                   {{2006, 10, 29, 1, 59, 30}, 0},
                                   kMinuteLater},
                      DaylightCase{"DublinOctoberSwapped",
                                   kDublin,
                                   {{2006, 10, 29, 1, 59, 30}, 0},
                                   {{2006, 10, 29, 1, 0, 30}, 1},
                                   kMinuteEarlier},
                      DaylightCase{"DublinMarch",
                                   kDublin,
                                   {{2006, 3, 26, 2, 0, 30}, 0},
                                   {{2006, 3, 26, 0, 59, 30}, 1},
                                   kMinuteLater},
                      DaylightCase{"DublinMarchSwapped",
                                   kDublin,
                                   {{2006, 3, 26, 0, 59, 30}, 1},
                                   {{2006, 3, 26, 2, 0, 30}, 0},
                                   kMinuteEarlier},
                      DaylightCase{"HalfHourOctober",
                                   kHalfHour,
                                   {{2006, 10, 1, 2, 30, 30}, 1},
                                   {{2006, 10, 1, 1, 59, 30}, 0},
                                   kMinuteLater},
                      DaylightCase{"HalfHourOctoberSwapped",
                                   kHalfHour,
                                   {{2006, 10, 1, 1, 59, 30}, 0},
                                   {{2006, 10, 1, 2, 30, 30}, 1},
                                   kMinuteEarlier},
                      DaylightCase{"HalfHourApril",
                                   kHalfHour,
                                   {{2006, 4, 2, 1, 30, 30}, 0},
                                   {{2006, 4, 2, 1, 59, 30}, 1},
                                   kMinuteLater},
                      DaylightCase{"HalfHourAprilSwapped",
                                   kHalfHour,
                                   {{2006, 4, 2, 1, 59, 30}, 1},
                                   {{2006, 4, 2, 1, 30, 30}, 0},
                                   kMinuteEarlier},
                      DaylightCase{"SydneyOctober",
                                   kSydney,
                                   {{2006, 10, 1, 3, 0, 30}, 1},
                                   {{2006, 10, 1, 1, 59, 30}, 0},
                                   kMinuteLater},
                      DaylightCase{"SydneyApril",
                                   kSydney,
                                   {{2006, 4, 2, 2, 0, 30}, 0},
                                   {{2006, 4, 2, 2, 59, 30}, 1},
                                   kMinuteLater}),
    [](const auto& info) { return std::string(info.param.name); });

// A and B in different seasons, A just past midnight by its own clock: on B's clock A reads 23:30
// of the day before, so 9 days beyond 6 months, not 10. The decomposition adds up on B's clock:
// 10 January 12:00 + 6 months + 9 days + 11:30 = 19 July 23:30 = A.
INSTANTIATE_TEST_SUITE_P(AcrossTheSeasons, DifferenceDaylightTest,
                         ::testing::Values(DaylightCase{"NewYork",
                                                        kNewYork,
                                                        {{2006, 7, 20, 0, 30, 0}, 1},
                                                        {{2006, 1, 10, 12, 0, 0}, 0},
                                                        {0, 6, 9, 11, 30, 0}},
                                           DaylightCase{"NewYorkSwapped",
                                                        kNewYork,
                                                        {{2006, 1, 10, 12, 0, 0}, 0},
                                                        {{2006, 7, 20, 0, 30, 0}, 1},
                                                        {0, -6, -9, -11, -30, 0}},
                                           DaylightCase{"TwoHour",
                                                        kTwoHour,
                                                        {{2006, 7, 20, 1, 30, 0}, 1},
                                                        {{2006, 1, 10, 12, 0, 0}, 0},
                                                        {0, 6, 9, 11, 30, 0}},
                                           DaylightCase{"Dublin",
                                                        kDublin,
                                                        {{2006, 7, 20, 0, 30, 0}, 0},
                                                        {{2006, 1, 10, 12, 0, 0}, 1},
                                                        {0, 6, 9, 11, 30, 0}},
                                           // B's clock is the summer one: A, 12:00 in winter, reads
                                           // 12:30 on it, short of B's 12:40.
                                           DaylightCase{"HalfHourSummerB",
                                                        kHalfHour,
                                                        {{2006, 7, 20, 12, 0, 0}, 0},
                                                        {{2006, 1, 10, 12, 40, 0}, 1},
                                                        {0, 6, 9, 23, 50, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A in winter, B in summer: on B's clock A lies an hour later, on the same day or, from 23:00 on,
// on the next (from 31 January, in February). A's cached fields take that move themselves, keeping
// their date where the moved time stays within the day and carrying into the next day where it
// reaches midnight: 1 July 12:00 less 5 months is 1 February 12:00, 12 hours (11:30) after A on
// B's clock, and 20 days and 12 hours after A on 10 January.
INSTANTIATE_TEST_SUITE_P(OntoTheClockOfB, DifferenceDaylightTest,
                         ::testing::Values(DaylightCase{"AtMidnightAtAMonthEnd",
                                                        kNewYork,
                                                        {{2006, 1, 31, 23, 0, 0}, 0},
                                                        {{2006, 7, 1, 12, 0, 0}, 1},
                                                        {0, -5, 0, -12, 0, 0}},
                                           DaylightCase{"PastMidnightAtAMonthEnd",
                                                        kNewYork,
                                                        {{2006, 1, 31, 23, 30, 0}, 0},
                                                        {{2006, 7, 1, 12, 0, 0}, 1},
                                                        {0, -5, 0, -11, -30, 0}},
                                           DaylightCase{"AtMidnightInAMonth",
                                                        kNewYork,
                                                        {{2006, 1, 10, 23, 0, 0}, 0},
                                                        {{2006, 7, 1, 12, 0, 0}, 1},
                                                        {0, -5, -20, -12, 0, 0}},
                                           DaylightCase{"WithinTheDay",
                                                        kNewYork,
                                                        {{2006, 1, 15, 12, 0, 0}, 0},
                                                        {{2006, 7, 15, 13, 30, 0}, 1},
                                                        {0, -6, 0, 0, -30, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A just past a local midnight at a month or year boundary by its own clock, B with the other flag:
// on B's clock A still lies in the month (or year) before, and all three calendar components count
// to that reading. Reading A by its own clock in DiffMonths gives a month too many in the first:
// 31 January 12:00 + 5 months + 30 days would pass A.
INSTANTIATE_TEST_SUITE_P(AcrossAMonthEnd, DifferenceDaylightTest,
                         ::testing::Values(DaylightCase{"MonthOnAsClock",
                                                        kBerlin,
                                                        {{2006, 7, 1, 0, 30, 0}, 1},
                                                        {{2006, 1, 31, 12, 0, 0}, 0},
                                                        {0, 4, 30, 11, 30, 0}},
                                           DaylightCase{"YearOnAsClock",
                                                        kSydney,
                                                        {{2007, 1, 1, 0, 30, 0}, 1},
                                                        {{2006, 7, 1, 0, 40, 0}, 0},
                                                        {0, 5, 30, 22, 50, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where B's date and the target date differ in daylight saving, the date counted is the one the
// fields name on B's clock. Reading A's time of day, close to midnight, at the other date's
// daylight saving would land on the next day (one day too many) and, on the last day of a month,
// step into the month after next.
INSTANTIATE_TEST_SUITE_P(
    NearMidnight, DifferenceDaylightTest,
    ::testing::Values(
        // 20 March 23:30 + 7 months + 21 days = 10 November 23:30, 15 minutes short of A.
        DaylightCase{"IntoSummer",
                     kBerlin,
                     {{2013, 11, 10, 23, 45, 0}, 0},
                     {{2013, 3, 20, 23, 30, 0}, 0},
                     {0, 7, 21, 0, 15, 0}},
        DaylightCase{"IntoSummerSwapped",
                     kBerlin,
                     {{2013, 3, 20, 23, 30, 0}, 0},
                     {{2013, 11, 10, 23, 45, 0}, 0},
                     {0, -7, -21, 0, -15, 0}},
        // B on the day daylight saving starts (31 March 2013), A's time of day late in it: the
        // count runs to 10 April, not 10 May.
        DaylightCase{"FromTheLastDayOfAMonth",
                     kBerlin,
                     {{2013, 12, 10, 23, 30, 0}, 0},
                     {{2013, 3, 31, 1, 30, 0}, 0},
                     {0, 8, 10, 22, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Less than a day apart, A and B differ by no whole day, month or year, on whichever side of a
// transition either lies and whatever the bias. Swept around both transitions of each zone.
TEST_F(DifferenceTest, LessThanADayApartIsNoCalendarDistanceAroundTransitions) {
  const std::int64_t spans[] = {1, 60, 1799, 1801, 3599, 3601, 7199, 7201, 43200, 86399};
  for (const char* tz : {kNewYork, kTwoHour, kDublin, kHalfHour, kSydney, kBerlin}) {
    ZoneScope zone(tz);
    const Transitions year2006 = CurrentZone().table[2006 - ActiveZone::FirstTableYear];
    for (const std::int64_t transition : {year2006.start, year2006.end}) {
      for (std::int64_t b = transition - 26 * 3600; b <= transition + 2 * 3600; b += 300) {
        for (const std::int64_t span : spans) {
          for (const std::int64_t a : {b + span, b - span}) {
            ASSERT_EQ(CalendarOnly(a, b), (Components{0, 0, 0, 0, 0, 0}))
                << tz << ": A " << a << ", B " << b;
          }
        }
      }
    }
  }
}

// The breakdown adds up on B's clock: from B's date, DiffYears years and DiffMonths months, then
// DiffDays days and the clock components reach a later A as B's clock shows it (an earlier A counts
// its days in the month before B's date, backwards, and is not a sum of this kind). Pairs whose A
// lies within the bias of a local midnight at a month or year boundary while B has the other flag,
// where A's own clock and B's show different months. Left out where the month-end carry breaks the
// sum: the month reached by the years and months lacks B's day (31 January + 1 month), or is not as
// long as B's month, in which DiffDays counts (30 January + 1 month + 30 days is 1 March, not
// 29 February + 30 days).
TEST_F(DifferenceTest, BreakdownReachesAOnTheClockOfB) {
  using namespace std::chrono;
  for (const char* tz : {kNewYork, kSydney, kDublin, kTwoHour, kHalfHour}) {
    ZoneScope zone(tz);
    const ZoneSettings& settings = CurrentZone().settings;
    const std::int64_t bias = settings.daylightBias;
    const std::int64_t reach = bias < 0 ? -bias : bias;
    // The wall time of an instant on the clock with the given flag.
    const auto wallOn = [&](std::int64_t t, int daylight) {
      return t - settings.standardOffsetWest - (daylight != 0 ? bias : 0);
    };
    int pairs = 0;
    for (int yearA = 2005; yearA <= 2007; ++yearA) {
      for (unsigned month = 1; month <= 12; ++month) {
        for (const int flagA : {0, 1}) {
          const std::int64_t midnight = At({yearA, month, 1, 0, 0, 0}, flagA);
          for (const std::int64_t k : {-reach, -reach / 2, std::int64_t{-1}, std::int64_t{0},
                                       std::int64_t{1}, reach / 2, reach - 1}) {
            const std::int64_t a = midnight + k;
            CalendarFields fa{};
            ASSERT_TRUE(ToLocalFields(static_cast<TimeValue>(a), fa));
            if (fa.daylight != flagA) continue;
            for (const int dayB : {1, 15, 28, 30}) {
              for (const int hourB : {0, 12, 23}) {
                for (const unsigned monthB : {1u, 4u, 7u, 10u}) {
                  for (const int yearB : {yearA - 1, yearA, yearA + 1}) {
                    const std::int64_t b = At({yearB, monthB, static_cast<unsigned>(dayB), hourB,
                                               hourB == 23 ? 50 : 10, 0},
                                              1 - flagA);
                    CalendarFields fb{};
                    ASSERT_TRUE(ToLocalFields(static_cast<TimeValue>(b), fb));
                    if (fb.daylight == flagA || b >= a) continue;
                    const Components c = Diff(a, b);
                    const year_month_day dateB{year{fb.year + 1900} / (fb.month + 1) / fb.monthDay};
                    const year_month_day stepped = dateB + years{c.years} + months{c.months};
                    if (!stepped.ok()) continue;  // the month-end carry
                    // DiffDays counts in the month after (before) B's date; stepping the months
                    // first counts in the month reached, which must be as long.
                    const auto lastDay = [](const year_month_day& d) {
                      return (d.year() / d.month() / last).day();
                    };
                    if (lastDay(stepped) != lastDay(dateB)) continue;
                    const std::int64_t reached =
                        (sys_days{stepped} + days{c.days}).time_since_epoch().count() *
                            std::int64_t{86400} +
                        (fb.hour * 3600 + fb.minute * 60 + fb.second) +
                        (c.hours * 3600 + c.minutes * 60 + c.seconds);
                    ASSERT_EQ(reached, wallOn(a, fb.daylight))
                        << tz << ": A " << a << " (" << fa << "), B " << b << " (" << fb
                        << "): " << c;
                    ++pairs;
                  }
                }
              }
            }
          }
        }
      }
    }
    EXPECT_GT(pairs, 1000) << tz;
  }
}

}  // namespace
}  // namespace chronomark
