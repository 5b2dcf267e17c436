// The lookup tables behind the fast conversions against the plain definitions they replace: the
// daylight-saving buckets against the rule itself, and NormalizeFields, which keeps canonical
// fields instead of converting the instant back, against its steps done the long way (day count by
// 64-bit calendar arithmetic, the rule, then InstantToLocalFields of the instant).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>

#include "core/civil_calendar.h"
#include "tests/core/zone_fixture.h"

namespace chronomark {
namespace {

// Zones with rules at the edges: daylight behind standard, two-hour bias, rule times past 24 h
// and negative, day-of-year rules, one-day daylight saving, daylight saving all year, and daylight
// periods of neighbouring years that overlap.
const char* const kZones[] = {
    "UTC0",
    testing::kNewYork,
    testing::kSydney,
    testing::kDublin,
    testing::kTwoHour,
    "<-03>3<-02>,M3.5.0/-2,M10.5.0/-1",
    "XST3:25:10XDT,J60/1:30,J300/22",
    "YST4YDT,70,300/13",
    "OST-2ODT,J100/0,J101/0",
    "AST4ADT,J1/0,J365/25",
    "EST5EDT,M1.1.0/-100,M12.5.6/150",
    // Daylight periods of neighbouring rule years that overlap.
    "XXX3EDT4,0/0,365",
    "XXX3EDT4,J1/-167:59:59,J365/167:59:59",
    "EST5EDT,365/0,0/0",
    "AAA-24BBB24,M2.5.0,M2.5.1",
    "<+14>-14<+13>,M12.5.6/167,M1.1.0/-167",
    "<-2459>24:59:59<+2459>-24:59:59,J1/-167,J365/167",
};

class ConversionTables : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { UseTz(GetParam()); }
  void TearDown() override { UseTz("UTC0"); }
};

TEST_P(ConversionTables, BucketsAgreeWithTheRuleAroundEveryTransitionAndBetween) {
  const ActiveZone& zone = CurrentZone();
  auto expectAgreement = [&](std::int64_t s) {
    if (s < 0 || s > 0xFFFFFFFF) return true;
    const bool byRule = IsDaylightByRule(zone, s);
    EXPECT_EQ(IsDaylightAtValue(zone, static_cast<std::uint32_t>(s)), byRule) << "s=" << s;
    return IsDaylightAtValue(zone, static_cast<std::uint32_t>(s)) == byRule;
  };
  for (std::int64_t year = 1968; year <= 2107; ++year) {
    const Transitions tr = TransitionsOf(zone.settings, year);
    for (const std::int64_t at : {tr.start, tr.end}) {
      for (std::int64_t s = at - 2; s <= at + 2; ++s) {
        if (!expectAgreement(s)) return;
      }
    }
  }
  // Bucket edges and the ends of the range.
  for (std::int64_t k = 0; k <= ActiveZone::BucketCount; ++k) {
    const std::int64_t edge = k << ActiveZone::BucketShift;
    if (!expectAgreement(edge - 1) || !expectAgreement(edge)) return;
  }
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    if (!expectAgreement(random())) return;
  }
}

// NormalizeFields by its steps, with none of the tables or shortcuts.
std::optional<std::int64_t> NormalizeTheLongWay(CalendarFields& f) {
  std::int64_t year = f.year;
  if (year < 69 || year > 1100) return std::nullopt;
  if (f.month < 0 || f.month > 11) {
    year += f.month / 12;
    f.month %= 12;
    if (f.month < 0) f.month += 12, --year;
    if (year < 69 || year > 1100) return std::nullopt;
  }
  std::int64_t days = 0;
  for (std::int64_t y = 1970; y < year + 1900; ++y) days += IsLeapYear(y) ? 366 : 365;
  for (std::int64_t y = year + 1900; y < 1970; ++y) days -= IsLeapYear(y) ? 366 : 365;
  for (std::int32_t m = 0; m < f.month; ++m) days += DaysInMonth(year + 1900, m);
  days += f.monthDay - 1;
  const ActiveZone& zone = CurrentZone();
  std::int64_t s =
      ((days * 24 + f.hour) * 60 + f.minute) * 60 + f.second + zone.settings.standardOffsetWest;
  // Where daylight time is behind standard time (B > 0), a standard reading up to B before 1970
  // may still be a daylight reading at or after 1970.
  const std::int64_t lowest = std::min<std::int64_t>(0, -std::int64_t{zone.settings.daylightBias});
  if (s < lowest || s > LargestConvertibleInstant) return std::nullopt;
  if (f.daylight > 0 || (f.daylight < 0 && IsDaylightByRule(zone, s))) {
    s += zone.settings.daylightBias;
  }
  if (s < 0) return std::nullopt;
  if (!InstantToLocalFields(s, f)) return std::nullopt;
  return s;
}

TEST_P(ConversionTables, NormalizeFieldsAgreesWithItsStepsTheLongWay) {
  std::mt19937 random(11);
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int i = 0; i < 20000; ++i) {
    CalendarFields in{};
    const int kind = i % 4;
    if (kind == 3) {
      // Fields that carry: out-of-range months, days, times, and flags of every kind.
      in = CalendarFields{pick(-4000, 4000),
                          pick(-200, 200),
                          pick(-50, 50),
                          pick(-40, 70),
                          pick(-30, 30),
                          pick(68, 210),
                          0,
                          0,
                          pick(-1, 2)};
    } else {
      // The fields of a value, with the flag as given, flipped or -1: the shortcut's cases.
      ToLocalFields(static_cast<TimeValue>(random()), in);
      if (kind == 1) in.daylight = -1;
      if (kind == 2) in.daylight = 1 - in.daylight;
      // Near a transition now and then: within a few hours of one in the value's year.
      if (i % 16 == 0) in.hour = pick(0, 23), in.minute = pick(0, 59);
    }
    CalendarFields fast = in;
    CalendarFields slow = in;
    const std::optional<std::int64_t> expected = NormalizeTheLongWay(slow);
    ASSERT_EQ(NormalizeFields(fast), expected) << in;
    if (expected) {
      ASSERT_EQ(fast, slow) << in;
    }
  }
}

TEST_P(ConversionTables, NormalizeFieldsAgreesAtEveryTransitionWallTime) {
  // The skipped and repeated wall times, read with every flag: where the shortcut must give way.
  const ActiveZone& zone = CurrentZone();
  if (!zone.settings.observesDaylight) GTEST_SKIP() << "no daylight saving";
  for (std::int64_t year = 1970; year <= 2105; year += 3) {
    const Transitions tr = TransitionsOf(zone.settings, year);
    for (const std::int64_t at : {tr.start, tr.end}) {
      for (std::int64_t s = at - 3 * 3600; s <= at + 3 * 3600; s += 1799) {
        if (s < 0 || s > 0xFFFFFFFF) continue;
        CalendarFields fields;
        ToLocalFields(static_cast<TimeValue>(s), fields);
        for (const int flag : {-1, 0, 1}) {
          CalendarFields fast = fields;
          fast.daylight = flag;
          CalendarFields slow = fast;
          const std::optional<std::int64_t> expected = NormalizeTheLongWay(slow);
          ASSERT_EQ(NormalizeFields(fast), expected) << fields << " flag " << flag;
          if (expected) {
            ASSERT_EQ(fast, slow) << fields << " flag " << flag;
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Zones, ConversionTables, ::testing::ValuesIn(kZones));

TEST(CivilTables, AgreeWithTheCalendarArithmeticOnEveryDayTheyCover) {
  for (std::int32_t day = -400; day <= 50100; ++day) {
    CivilDate fromTable{};
    const bool covered = TableCivilFromDays(day, fromTable);
    ASSERT_EQ(covered, day >= -365 && day <= 50037) << day;  // 1969-01-01 to 2106-12-31
    if (!covered) continue;
    const CivilDate computed = CivilFromDays(day);
    ASSERT_EQ(fromTable.year, computed.year) << day;
    ASSERT_EQ(fromTable.month, computed.month) << day;
    ASSERT_EQ(fromTable.monthDay, computed.monthDay) << day;
    ASSERT_EQ(fromTable.yearDay, computed.yearDay) << day;
    ASSERT_EQ(fromTable.weekDay, computed.weekDay) << day;
    std::int32_t firstOfMonth = 0;
    ASSERT_TRUE(TableDaysFromCivil(computed.year, computed.month, firstOfMonth));
    ASSERT_EQ(firstOfMonth, day - computed.monthDay + 1) << day;
  }
  std::int32_t unused = 0;
  EXPECT_FALSE(TableDaysFromCivil(1968, 11, unused));
  EXPECT_FALSE(TableDaysFromCivil(2107, 0, unused));
}

}  // namespace
}  // namespace chronomark
