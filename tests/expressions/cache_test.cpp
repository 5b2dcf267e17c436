// The object's calendar cache as the expressions use it, observed from outside: which routines
// answer from it, which write it and with what key, and which leave it alone. Fields planted with
// StoreResult, which no conversion gives, tell a hit from a conversion.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/expressions/expression_fixture.h"

namespace chronomark {
namespace {

using testing::ExpressionTest;
using testing::IntegerList;
using testing::Integers;
using testing::kNewYork;
using testing::kPlantedFields;
using testing::Local;
using testing::Utc;
using testing::ZoneScope;

constexpr TimeValue kPlantedKey = 1000;  // converts to 1970-01-01 00:16:40 at UTC

CalendarFields Converted(TimeValue t) {
  CalendarFields f{};
  EXPECT_TRUE(ToLocalFields(t, f));
  return f;
}

struct WriterCase {
  const char* what;
  const char* zone;
  ExpressionRoutine routine;
  std::vector<std::int64_t> parameters;
};

void PrintTo(const WriterCase& c, std::ostream* os) {
  *os << c.what;
}

class CacheWriterTest : public ExpressionTest, public ::testing::WithParamInterface<WriterCase> {};

// With the input's fields cached first, so that a key left at the input would show.
TEST_P(CacheWriterTest, LeavesTheResultAndItsNormalisedFields) {
  const WriterCase& c = GetParam();
  ZoneScope zone(c.zone);
  Eval(YearOf, {c.parameters[0]});
  std::vector<HostParameter> parameters;
  for (const std::int64_t p : c.parameters) parameters.push_back(HostParameter::Int(p));
  const auto result = static_cast<TimeValue>(Run(c.routine, parameters).value);
  ASSERT_NE(result, InvalidTime);
  EXPECT_EQ(Cache().key, result);
  EXPECT_EQ(Cache().fields, Converted(result));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CacheWriterTest,
    ::testing::Values(
        WriterCase{"MakeTime", "UTC0", MakeTime, {2006, 13, 1, 0, 0, 0}},
        WriterCase{"MakeTimeInTheSkippedHour", kNewYork, MakeTime, {2007, 3, 11, 2, 30, 0}},
        WriterCase{"AddYears", "UTC0", AddYears, {Utc(2008, 2, 29), 1}},
        WriterCase{"AddMonths", kNewYork, AddMonths, {Utc(2007, 3, 1, 17), 2}},
        WriterCase{"AddWeeks", "UTC0", AddWeeks, {Utc(2006, 1, 1), -1}},
        WriterCase{"AddDays", kNewYork, AddDays, {Utc(2007, 3, 10, 17), 1}},
        WriterCase{"AddHoursIntoTheSkippedHour", kNewYork, AddHours, {Utc(2007, 3, 11, 6, 30), 1}},
        WriterCase{"AddMinutes", "UTC0", AddMinutes, {2147483648, 1}},
        WriterCase{"AddSecondsZero", kNewYork, AddSeconds, {Utc(2007, 11, 4, 5, 30), 0}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ExpressionTest, GettersAndDigitsAnswerAHitFromTheCache) {
  Plant(kPlantedFields, kPlantedKey);
  const std::int64_t t = kPlantedKey;
  EXPECT_EQ(Eval(YearOf, {t}), 1996);
  EXPECT_EQ(Eval(MonthOf, {t}), 6);
  EXPECT_EQ(Eval(DayOf, {t}), 24);
  EXPECT_EQ(Eval(HourOf, {t}), 13);
  EXPECT_EQ(Eval(MinuteOf, {t}), 22);
  EXPECT_EQ(Eval(SecondOf, {t}), 11);
  EXPECT_EQ(Eval(WeekdayOf, {t}), 4);
  EXPECT_EQ(EvalText(DateDigits, {t}), "19960624");
  EXPECT_EQ(EvalText(TimeDigits, {t}), "132211");
  EXPECT_EQ(Cache().key, kPlantedKey);
  EXPECT_EQ(Cache().fields, kPlantedFields);
}

TEST_F(ExpressionTest, AMissConvertsOnceAndIsKeyedByTheInput) {
  const std::int64_t t = Utc(2006, 5, 17, 8, 9, 10);
  EXPECT_EQ(Eval(MonthOf, {t}), 5);
  EXPECT_EQ(Cache().key, static_cast<TimeValue>(t));
  EXPECT_EQ(Cache().fields, Local(2006, 5, 17, 8, 9, 10, 0));
  // A second conversion of t would give 17 again.
  Plant(kPlantedFields, static_cast<TimeValue>(t));
  EXPECT_EQ(Eval(DayOf, {t}), kPlantedFields.monthDay);
  // Another value replaces the entry.
  EXPECT_EQ(Eval(DayOf, {t + 86400}), 18);
  EXPECT_EQ(Cache().key, static_cast<TimeValue>(t + 86400));
  EXPECT_EQ(EvalText(TimeDigits, {t + 1}), "080911");
  EXPECT_EQ(Cache().key, static_cast<TimeValue>(t + 1));
}

// A changed zone tells an answer from the cache from a fresh conversion.
TEST_F(ExpressionTest, GettersOfAMakeTimeResultAnswerFromTheCache) {
  const std::int32_t r = Eval(MakeTime, {2006, 13, 1, 0, 0, 0});
  ZoneScope west("PST8");
  EXPECT_EQ(Eval(YearOf, {r}), 2007);
  EXPECT_EQ(Eval(MonthOf, {r}), 1);
  EXPECT_EQ(Eval(DayOf, {r + 1}), 31);
}

TEST_F(ExpressionTest, ArithmeticStartsFromCachedFields) {
  Plant(Local(2000, 6, 15, 12, 0, 0, 0), kPlantedKey);
  EXPECT_EQ(Eval(AddDays, {kPlantedKey, 1}), static_cast<std::int32_t>(Utc(2000, 6, 16, 12)));
  // The sum is now the key; the input, no longer cached, converts.
  EXPECT_EQ(Eval(AddDays, {kPlantedKey, 1}), static_cast<std::int32_t>(kPlantedKey + 86400));
}

TEST_F(ExpressionTest, AFailureLeavesTheCacheAsItWas) {
  const struct {
    const char* what;
    ExpressionRoutine routine;
    IntegerList parameters;
  } failures[] = {
      {"MakeTime past the range", MakeTime, {2106, 12, 31, 0, 0, 0}},
      {"MakeTime before the range", MakeTime, {1968, 25, 1, 0, 0, 0}},
      {"AddYears past the range from the cached fields", AddYears, {kPlantedKey, 200}},
      {"AddSeconds before the range", AddSeconds, {0, -1}},
      {"AddDays of InvalidTime", AddDays, {-1, 1}},
      {"YearOf of InvalidTime", YearOf, {-1}},
  };
  Plant(kPlantedFields, kPlantedKey);
  for (const auto& f : failures) {
    EXPECT_EQ(Eval(f.routine, f.parameters), -1) << f.what;
    EXPECT_EQ(Cache().key, kPlantedKey) << f.what;
    EXPECT_EQ(Cache().fields, kPlantedFields) << f.what;
  }
  for (const ExpressionRoutine digits : {DateDigits, TimeDigits}) {
    EXPECT_EQ(EvalText(digits, {-1}), ErrorText);
    EXPECT_EQ(Cache().key, kPlantedKey);
  }
}

// On a hit the additions work in the cache itself; every way they can fail puts the cached fields
// back as they were: the month carried out of the years, an instant one second or far past the
// range, before it, and fields no conversion gives, with a sum within 32 bits and past them.
TEST_F(ExpressionTest, AFailedAdditionOnAHitPutsTheCachedFieldsBack) {
  const CalendarFields lastValid = Local(2106, 2, 7, 6, 28, 14, 0);
  // 15 March 2006 with the month index 14 (March 2007), which the normaliser carries into the year.
  CalendarFields monthOutOfRange = Local(2006, 3, 15, 0, 0, 0, 0);
  monthOutOfRange.month = 14;
  const struct {
    const char* what;
    CalendarFields fields;
    TimeValue key;
    ExpressionRoutine routine;
    std::int64_t n;
  } failures[] = {
      {"months carried past the years", kPlantedFields, kPlantedKey, AddMonths, INT_MAX},
      {"a month carried into the year, days past the range", monthOutOfRange, 1142380800, AddDays,
       100000},
      {"months carried before the years", kPlantedFields, kPlantedKey, AddMonths, INT_MIN},
      {"years past 3000", kPlantedFields, kPlantedKey, AddYears, 1100},
      {"one second past the range", lastValid, 4294967294u, AddSeconds, 1},
      {"days far past the range", lastValid, 4294967294u, AddDays, 100000},
      {"weeks wrapping the day", lastValid, 4294967294u, AddWeeks, 306783378},
      {"hours before the range", kPlantedFields, kPlantedKey, AddHours, -300000},
      {"minutes before the range", Local(1970, 1, 1, 0, 0, 0, 0), 0, AddMinutes, -1},
      {"fields no conversion gives", CalendarFields{INT_MAX, 0, 0, 1, 0, 140, 0, 0, 1}, 7,
       AddSeconds, -1},
      {"a second past 32 bits, 68 years on", CalendarFields{INT_MAX, 0, 0, 1, 0, 140, 0, 0, 1}, 7,
       AddSeconds, 1},
  };
  for (const auto& f : failures) {
    Plant(f.fields, f.key);
    EXPECT_EQ(Eval(f.routine, {f.key, f.n}), -1) << f.what;
    EXPECT_EQ(Cache().key, f.key) << f.what;
    EXPECT_EQ(Cache().fields, f.fields) << f.what;
  }
}

TEST_F(ExpressionTest, ClockTextAndZoneRoutinesNeitherReadNorWriteTheCache) {
  Plant(kPlantedFields, kPlantedKey);
  Eval(CurrentTime);
  EXPECT_EQ(EvalText(TimeText, {kPlantedKey}), "Thu Jan 01 00:16:40 1970\n");
  EXPECT_EQ(EvalText(ValueText, {kPlantedKey}), "1000");
  EXPECT_EQ(Run(ValueFromText, {HostParameter::Str("1000")}).value, 1000);
  Run(ZoneOffsetHours, {});
  EXPECT_EQ(Cache().key, kPlantedKey);
  EXPECT_EQ(Cache().fields, kPlantedFields);
}

TEST_F(ExpressionTest, AnEntryOutlivesAZoneChangeButTimeTextDoesNot) {
  EXPECT_EQ(EvalText(DateDigits, {0}), "19700101");
  ZoneScope west("PST8");
  EXPECT_EQ(Run(ZoneOffsetHours, {}).Float(), -8.0f);
  EXPECT_EQ(EvalText(TimeText, {0}), "Wed Dec 31 16:00:00 1969\n");
  EXPECT_EQ(EvalText(DateDigits, {0}), "19700101");
  EXPECT_EQ(EvalText(TimeDigits, {0}), "000000");
  EXPECT_EQ(EvalText(TimeDigits, {1}), "160001");
}

TEST_F(ExpressionTest, EachObjectHasItsOwnCache) {
  ObjectRecord* other = host_.NewObject();
  MarkCacheEmpty(*other);
  Plant(kPlantedFields, kPlantedKey);
  const HostResult year = host_.Call(YearOf, other, Integers({kPlantedKey}));
  EXPECT_EQ(year.protocolError, "");
  EXPECT_EQ(year.value, 1970);
  EXPECT_EQ(other->cache.key, kPlantedKey);
  EXPECT_EQ(Cache().fields, kPlantedFields);
}

// Fields the host scribbled over in the cache area, which no conversion gives: every routine that
// reads the cache gives a defined answer from them (the sanitized build catches any overflow), and
// a writer replaces them. Extremes of every field, in a zone with daylight saving so that the
// differences move A onto B's clock.
TEST_F(ExpressionTest, ScribbledCacheFieldsGiveDefinedAnswers) {
  ZoneScope zone(kNewYork);
  constexpr std::int32_t kMin = INT32_MIN;
  constexpr std::int32_t kMax = INT32_MAX;
  const CalendarFields scribbles[] = {
      {kMax, kMax, kMax, kMax, kMax, kMax, kMax, kMax, kMax},
      {kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin},
      {kMin, kMax, kMin, kMax, kMin, kMax, kMin, kMax, kMin},
      {kMax, kMin, kMax, kMin, kMax, kMin, kMax, kMin, 1},
      {59, 59, 23, 31, 11, kMax, 6, 365, 1},
      {0, 0, 0, 1, 0, kMin, 0, 0, 0},
      {-1, -1, -1, 0, -1, 106, -1, -1, -1},
  };
  const ExpressionRoutine getters[] = {YearOf,   MonthOf,   DayOf,      HourOf,    MinuteOf,
                                       SecondOf, WeekdayOf, DateDigits, TimeDigits};
  const ExpressionRoutine arithmetic[] = {AddYears, AddMonths,  AddWeeks,  AddDays,
                                          AddHours, AddMinutes, AddSeconds};
  const ExpressionRoutine differences[] = {DiffYears, DiffMonths, DiffDays};
  const std::int64_t other = Utc(2006, 7, 1, 12);
  for (const CalendarFields& f : scribbles) {
    for (const ExpressionRoutine routine : getters) {
      Plant(f, kPlantedKey);
      Run(routine, Integers({kPlantedKey}));
    }
    for (const ExpressionRoutine routine : arithmetic) {
      for (const std::int64_t n : {1, -1, 2147483647}) {
        Plant(f, kPlantedKey);
        Run(routine, Integers({kPlantedKey, n}));
      }
    }
    for (const ExpressionRoutine routine : differences) {
      Plant(f, kPlantedKey);
      Run(routine, Integers({kPlantedKey, other}));
      Run(routine, Integers({other, kPlantedKey}));
    }
  }
  // A writer replaces the scribbled entry with a sound one.
  Plant(scribbles[0], kPlantedKey);
  EXPECT_EQ(Eval(YearOf, {other}), 2006);
  EXPECT_EQ(Cache().key, other);
}

}  // namespace
}  // namespace chronomark
