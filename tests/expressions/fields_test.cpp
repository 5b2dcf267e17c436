// MakeTime, CurrentTime and the seven field getters, evaluated through the host stand-in.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>

#include "tests/expressions/expression_fixture.h"

namespace chronomark {
namespace {

using testing::ExpressionTest;
using testing::Host;
using testing::kNewYork;
using testing::Utc;
using testing::ZoneScope;

// The host's view of an expected time value: -1 for InvalidTime, 2^31 and up negative.
struct MakeTimeCase {
  const char* what;
  const char* zone;
  // The fields are 64-bit so that every literal can be written as it stands; Integers hands them
  // on by their low 32 bits, so INT_MIN and INT_MAX arrive unchanged.
  std::int64_t year, month, day, hour, minute, second;
  // Written as the unsigned value: 2147483648 stands here as it is, and Host turns it into
  // -2147483648 for the comparison.
  std::int64_t expected;  // -1: InvalidTime
};

// GoogleTest finds this overload through the argument's namespace and prints the name in place of
// the struct's raw bytes.
void PrintTo(const MakeTimeCase& c, std::ostream* os) {
  *os << c.what;
}

// Each case runs on a fresh fixture, so it starts with an empty cache whatever the case before it
// did.
class MakeTimeTest : public ExpressionTest, public ::testing::WithParamInterface<MakeTimeCase> {};

TEST_P(MakeTimeTest, BuildsTheValueOfLocalFields) {
  const MakeTimeCase& c = GetParam();
  // Must live until Eval has returned, since the fixture itself selects UTC0.
  ZoneScope zone(c.zone);
  EXPECT_EQ(Eval(MakeTime, {c.year, c.month, c.day, c.hour, c.minute, c.second}), Host(c.expected));
}

// Midnight of 1 January 1970 is -3600 s in CET-1, before the range, but 8 * 3600 = 28800 in PST8.
// The last valid value is 4294967294 because 4294967295 has the bits of -1, InvalidTime. Month 25
// of 1968 would carry to January 1970, a valid 0, so -1 shows that the year is tested first. The
// names must be unique and usable in a test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakeTimeTest,
    ::testing::Values(
        MakeTimeCase{"Epoch", "UTC0", 1970, 1, 1, 0, 0, 0, 0},
        MakeTimeCase{"EpochEastOfUtcIsBeforeTheRange", "CET-1", 1970, 1, 1, 0, 0, 0, -1},
        MakeTimeCase{"EpochWestOfUtc", "PST8", 1970, 1, 1, 0, 0, 0, 28800},
        MakeTimeCase{"LastValidValue", "UTC0", 2106, 2, 7, 6, 28, 14, 4294967294},
        MakeTimeCase{"OneSecondPastTheRangeIsNotWrapped", "UTC0", 2106, 2, 7, 6, 28, 15, -1},
        MakeTimeCase{"EndOf2106", "UTC0", 2106, 12, 31, 0, 0, 0, -1},
        MakeTimeCase{"NegativeToTheHost", "UTC0", 2038, 1, 19, 3, 14, 8, 2147483648},
        MakeTimeCase{"LastDayOfALeapFebruary", "UTC0", 2008, 2, 29, 23, 59, 59,
                     Utc(2008, 2, 29, 23, 59, 59)},
        MakeTimeCase{"February29OfACommonYearCarries", "UTC0", 2006, 2, 29, 0, 0, 0,
                     Utc(2006, 3, 1)},
        MakeTimeCase{"Month13IsJanuaryOfTheNextYear", "UTC0", 2006, 13, 1, 0, 0, 0,
                     Utc(2007, 1, 1)},
        MakeTimeCase{"Month0IsDecemberOfThePreviousYear", "UTC0", 2006, 0, 1, 0, 0, 0,
                     Utc(2005, 12, 1)},
        MakeTimeCase{"Day0IsTheLastDayOfThePreviousMonth", "UTC0", 2008, 3, 0, 0, 0, 0,
                     Utc(2008, 2, 29)},
        MakeTimeCase{"Hour24IsMidnightOfTheNextDay", "UTC0", 2006, 12, 31, 24, 0, 0,
                     Utc(2007, 1, 1)},
        MakeTimeCase{"NegativeSecondBorrows", "UTC0", 2006, 1, 1, 0, 0, -1,
                     Utc(2005, 12, 31, 23, 59, 59)},
        MakeTimeCase{"YearIsTestedBeforeTheMonthCarry", "UTC0", 1968, 25, 1, 0, 0, 0, -1},
        MakeTimeCase{"YearBelowTheWrapOfYearMinus1900", "UTC0", INT_MIN, 1, 1, 0, 0, 0, -1},
        MakeTimeCase{"MonthBelowTheWrapOfMonthMinus1", "UTC0", 2006, INT_MIN, 1, 0, 0, 0, -1},
        MakeTimeCase{"LargestFieldsCarryWithoutOverflow", "UTC0", 2006, 1, INT_MAX, INT_MAX,
                     INT_MAX, INT_MAX, -1},
        MakeTimeCase{"SummerWallTimeIsDaylightTime", kNewYork, 2007, 7, 1, 12, 0, 0,
                     Utc(2007, 7, 1, 16)},
        // Clocks go from 02:00 EST to 03:00 EDT: the missing 02:30 is 01:30 standard time.
        MakeTimeCase{"SkippedHourIsReadAsStandardTime", kNewYork, 2007, 3, 11, 2, 30, 0,
                     Utc(2007, 3, 11, 6, 30)},
        // Clocks go back from 02:00 EDT to 01:00 EST: 01:30 occurs twice; the second one counts.
        MakeTimeCase{"RepeatedHourGivesItsSecondOccurrence", kNewYork, 2007, 11, 4, 1, 30, 0,
                     Utc(2007, 11, 4, 6, 30)}),
    [](const auto& info) { return std::string(info.param.what); });

// The fields passed in are not those of the resulting instant: 06:30 UTC is 01:30 at five hours
// west, so storing the arguments would leave a wrong 02:30 in the cache.
TEST_F(ExpressionTest, MakeTimeInTheSkippedHourCachesTheFieldsOfTheChosenInstant) {
  ZoneScope zone(kNewYork);
  const std::int32_t t = Eval(MakeTime, {2007, 3, 11, 2, 30, 0});
  ASSERT_EQ(t, Host(Utc(2007, 3, 11, 6, 30)));
  // The key is unsigned, so the signed result is cast back before the comparison.
  EXPECT_EQ(Cache().key, static_cast<TimeValue>(t));
  EXPECT_EQ(Cache().fields, testing::Local(2007, 3, 11, 1, 30, 0, 0));
  // A getter asked about the same value answers 1, not the 2 passed to MakeTime.
  EXPECT_EQ(Eval(HourOf, {t}), 1);
}

// The seven getters of one value, in slot order, with WeekdayOf last.
struct GetterCase {
  const char* what;
  const char* zone;
  std::int64_t t;
  // Weekdays count from Sunday as 0: 1 January 1970, a Thursday, is 4.
  std::int32_t year, month, day, hour, minute, second, weekday;
};

void PrintTo(const GetterCase& c, std::ostream* os) {
  *os << c.what;
}

class FieldGetterTest : public ExpressionTest, public ::testing::WithParamInterface<GetterCase> {};

// All seven calls share one object and one value, so the later getters run with the cache as the
// first one left it.
TEST_P(FieldGetterTest, TakesTheValueApartInLocalTime) {
  const GetterCase& c = GetParam();
  ZoneScope zone(c.zone);
  EXPECT_EQ(Eval(YearOf, {c.t}), c.year);
  EXPECT_EQ(Eval(MonthOf, {c.t}), c.month);
  EXPECT_EQ(Eval(DayOf, {c.t}), c.day);
  EXPECT_EQ(Eval(HourOf, {c.t}), c.hour);
  EXPECT_EQ(Eval(MinuteOf, {c.t}), c.minute);
  EXPECT_EQ(Eval(SecondOf, {c.t}), c.second);
  EXPECT_EQ(Eval(WeekdayOf, {c.t}), c.weekday);
}

// Value 0 in PST8 is 28800 s before local midnight, hence 16:00 on 31 December 1969. In the
// repeated hour 05:30 and 06:30 UTC both read 01:30, at four and five hours west, so the getters
// cannot tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldGetterTest,
    ::testing::Values(
        GetterCase{"EpochAtUtc", "UTC0", 0, 1970, 1, 1, 0, 0, 0, 4},
        GetterCase{"EpochWestOfUtcIs1969", "PST8", 0, 1969, 12, 31, 16, 0, 0, 3},
        GetterCase{"EpochFarEastOfUtc", "LINT-14", 0, 1970, 1, 1, 14, 0, 0, 4},
        GetterCase{"NegativeToTheHostIs2038", "UTC0", 2147483648, 2038, 1, 19, 3, 14, 8, 2},
        GetterCase{"LastValidValue", "UTC0", 4294967294, 2106, 2, 7, 6, 28, 14, 0},
        GetterCase{"LeapDay", "UTC0", Utc(2008, 2, 29, 23, 59, 59), 2008, 2, 29, 23, 59, 59, 5},
        GetterCase{"NewYearsEve", "UTC0", Utc(2006, 12, 31, 23, 59, 59), 2006, 12, 31, 23, 59, 59,
                   0},
        GetterCase{"SummerIsDaylightTime", kNewYork, Utc(2007, 7, 1, 16), 2007, 7, 1, 12, 0, 0, 0},
        GetterCase{"FirstOfTheRepeatedHour", kNewYork, Utc(2007, 11, 4, 5, 30), 2007, 11, 4, 1, 30,
                   0, 0},
        GetterCase{"SecondOfTheRepeatedHour", kNewYork, Utc(2007, 11, 4, 6, 30), 2007, 11, 4, 1, 30,
                   0, 0},
        GetterCase{"FirstDaylightSecond", kNewYork, Utc(2007, 3, 11, 7), 2007, 3, 11, 3, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ExpressionTest, GettersAnswerMinusOneForInvalidTime) {
  for (const ExpressionRoutine getter :
       {YearOf, MonthOf, DayOf, HourOf, MinuteOf, SecondOf, WeekdayOf}) {
    // -1 cannot be mistaken for a real answer, not even from WeekdayOf, where Sunday is 0.
    EXPECT_EQ(Eval(getter, {-1}), -1);
  }
  // After all seven calls the cache still holds no valid time value as its key.
  EXPECT_EQ(Cache().key, InvalidTime);
}

TEST_F(ExpressionTest, InvalidTimePropagatesThroughNestedExpressions) {
  const std::int32_t failed = Eval(MakeTime, {2106, 12, 31, 0, 0, 0});
  // The checks below mean something only with a failed operand, so the test stops here otherwise.
  ASSERT_EQ(failed, -1);
  // Plain 32-bit addition would give 4294967295 + 86400 = 86399 after the wrap, a valid time on 1
  // January 1970, and DayOf would then answer 1.
  EXPECT_EQ(Eval(AddDays, {failed, 1}), -1);
  EXPECT_EQ(Eval(DayOf, {Eval(AddDays, {failed, 1})}), -1);
}

// The clock may tick during the call, so the result is held between two readings instead of being
// compared with one.
TEST_F(ExpressionTest, CurrentTimeReadsTheClock) {
  const std::int64_t before = ReadClock();
  // Taken as unsigned: from 2^31 on the signed result is negative and would fall below the first
  // reading.
  const auto now = static_cast<std::uint32_t>(Eval(CurrentTime));
  const std::int64_t after = ReadClock();
  EXPECT_GE(now, before);
  EXPECT_LE(now, after);
}

}  // namespace
}  // namespace chronomark
