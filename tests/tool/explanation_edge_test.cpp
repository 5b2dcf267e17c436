// --explain at the edges of what the routines take: fields that carry past the years a date is
// written in, a year tested before its month carries, a repeated hour whose other occurrence lies
// before the first time value, a zone on daylight time all year or for less than its jump, a
// zone's own name for an offset of 0, differences whose calendar count fails in one part only,
// and the words for the ends of what they name. Over the fake module: an explanation that does
// not arrive at the module's result, a clock outside the time values, and what an explanation's
// result must match.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/zone_settings.h"
#include "tests/tool/explained_run.h"
#include "tests/tool/fake_module.h"
#include "tools/chronomark/explain/call.h"

namespace chronomark::tool {
namespace {

using testing::Case;
using testing::CheckCase;
using testing::Lines;

constexpr const char* kUtc = "UTC0";
constexpr const char* kPlusOne = "<+01>-1";

// Fields whose wall time has no date in the years 1 to 9999 name no date for it; the year is
// tested as given, before any month carries it.
const Case kCarries[] = {
    {kUtc,
     "MakeTime(2006, 1, 2147483647, 0, 0, 0)",
     "-1",
     {"The day and time given carry over to a date after the year 9999.",
      "That date is after 2106-02-07 06:28:14 UTC, the last time value, so the result is -1."},
     {"2005"}},
    {kUtc,
     "MakeTime(1969, 1, 1, -2147483648, 0, 0)",
     "-1",
     {"The day and time given carry over to a date before the year 1.",
      "That date is before 1970-01-01 00:00:00 UTC, where time values begin, so the result is "
      "-1."},
     {}},
    {kUtc,
     "MakeTime(3001, 0, 1, 0, 0, 0)",
     "-1",
     {"The year 3001 is outside 1969 to 3000, the years the module works with, so the result is "
      "-1.",
      "The year is tested before month 0 would carry it into 3000."},
     {}},
    {kUtc, "MakeTime(3001, 13, 1, 0, 0, 0)", "-1", {"The year 3001 is outside"}, {"tested before"}},
};

// Clocks that go back at the very start of the time values, never change, or jump by more than
// daylight time lasts; a zone's own name beside an offset of 0, and none.
const Case kClocks[] = {
    {"AAA0BBB-1,J300,J1/1:30",
     "MakeTime(1970, 1, 1, 0, 45, 0)",
     "2700",
     {"00:45 occurs twice on 1 January 1970 in this zone: the clocks go back from 01:30 to 00:30.",
      "You get the second 00:45, in standard time (AAA, UTC+00:00): 2700."},
     {"For the first"}},
    {"EST5EDT,0/0,J365/25",
     "MakeTime(2024, 1, 1, 0, 30, 0)",
     "1704083400",
     {"1704083400 is Monday 1 January 2024 00:30:00, daylight time (EDT, UTC-04:00)."},
     {"does not exist", "occurs twice"}},
    // Daylight time shorter than its jump: 01:00 lies in the times the clocks skip and in those
    // they repeat, and occurs once.
    {"XST0XDT-3,J90/0,J90/2",
     "MakeTime(2024, 3, 31, 1, 0, 0)",
     "1711836000",
     {"1711836000 is Sunday 31 March 2024 01:00:00, daylight time (XDT, UTC+03:00)."},
     {"does not exist", "occurs twice"}},
    {"GMT0",
     "YearOf(0)",
     "1970",
     {"1970 is the year of 0: Thursday 1 January 1970 00:00:00, GMT (UTC+00:00)."},
     {}},
    {"<+00>0",
     "YearOf(0)",
     "1970",
     {"1970 is the year of 0: Thursday 1 January 1970 00:00:00 UTC."},
     {}},
};

// A count that fails in one part: a's reading placed before the first time value.
const Case kFailedCounts[] = {
    {kPlusOne,
     "DiffYears(MakeTime(1975, 1, 1, 0, 30, 0), MakeTime(1970, 1, 2, 0, 30, 0))",
     "-1",
     {"is a whole number of days; the years, months and days cannot be counted here.",
      "DiffYears fails here: its -1 is not a count."},
     {}},
    {kPlusOne,
     "DiffMonths(MakeTime(1975, 3, 1, 0, 30, 0), MakeTime(1970, 1, 1, 6, 0, 0))",
     "-1",
     {"is 18 hours and 30 minutes beyond the whole days; the years, months and days cannot be "
      "counted here.",
      "DiffMonths fails here: its -1 is not a count.",
      "a's day and time placed in b's month, 1 January 1970 00:30, is before 1970-01-01 00:00:00 "
      "UTC"},
     {}},
    {kPlusOne,
     "DiffDays(MakeTime(1975, 1, 1, 0, 30, 0), MakeTime(1970, 1, 1, 6, 0, 0))",
     "-1",
     {"DiffDays fails here: its -1 is not a count.",
      "a's time of day placed in b's date, 1 January 1970 00:30, is before 1970-01-01 00:00:00 "
      "UTC"},
     {}},
};

TEST(ExplainEdge, FieldsCarriedPastTheWrittenYearsNameNoDate) {
  for (const Case& c : kCarries) CheckCase(c);
}

TEST(ExplainEdge, ClocksAtTheStartOfTimeOrThatNeverChange) {
  for (const Case& c : kClocks) CheckCase(c);
}

TEST(ExplainEdge, ACountThatFailsInOnePart) {
  for (const Case& c : kFailedCounts) CheckCase(c);
}

// The words of a wall time at either end of the years 1 to 9999, the error marker as a number,
// and fields with a month outside 0-11, which name no month end and no proper reading.
TEST(ExplainEdge, WordsAtTheEndsOfWhatTheyName) {
  const std::pair<std::int64_t, const char*> walls[] = {
      {-62135596801, "a date before the year 1"},
      {-62135596800, "1 January 1 00:00"},
      {253402300799, "31 December 9999 23:59:59"},
      {253402300800, "a date after the year 9999"},
  };
  for (const auto& [wall, words] : walls) EXPECT_EQ(WallDateTimeWords(wall), words) << wall;
  EXPECT_EQ(NumberWords(InvalidTime), "-1");
  EXPECT_EQ(NumberWords(4294967294u), "-2 (as a time value 4294967294)");
  const CalendarFields february30{0, 0, 12, 30, 1, 124, 0, 0, -1};
  ASSERT_TRUE(MonthEndOf(february30).has_value());
  EXPECT_EQ(MonthEndOf(february30)->rolled, "1 March 2024");
  EXPECT_FALSE(IsProperReading(february30));
  for (const std::int32_t month : {-1, 12}) {
    CalendarFields f = february30;
    f.month = month;
    f.monthDay = 31;
    EXPECT_FALSE(MonthEndOf(f).has_value()) << month;
    f.monthDay = 1;
    EXPECT_FALSE(IsProperReading(f)) << month;
  }
}

struct FakeRun {
  std::string output;
  std::string errors;
  int status = -1;
  std::vector<bool> ran;  // what Run gave for each line
};

// Lines through a session over the fake module, explained, all of them.
FakeRun RunFake(const std::vector<std::string>& lines) {
  UseTz(kUtc);
  std::unique_ptr<ModuleHost> host;
  FakeRun run;
  testing::LoadFake(host);
  if (host == nullptr) return run;
  std::ostringstream out;
  std::ostringstream err;
  Session session(*host, out, err, false, ExplainMode::Answers);
  for (const std::string& line : lines) run.ran.push_back(session.Run(line));
  run.output = out.str();
  run.errors = err.str();
  run.status = session.ExitStatus();
  return run;
}

// An explanation that does not arrive at the module's result is reported, and ends the command
// with status 2: the fake module's DayOf(5) gives 5, where 5 seconds after 1970 is day 1. Of a
// line with more than one, the first is reported.
TEST(ExplainEdge, AResultThatDiffersFromItsExplanationEndsTheRun) {
  testing::ResetFake();
  const FakeRun run = RunFake({"DayOf(5)", "DayOf(6)"});
  EXPECT_EQ(run.ran, (std::vector<bool>{false, false}));
  EXPECT_EQ(run.status, ExitModuleFailure);
  EXPECT_EQ(Lines(run.output).front(), "5");
  EXPECT_EQ(run.errors,
            "chronomark: the explanation of DayOf arrives at 1, but the module returned 5\n");
  testing::ResetFake();
  EXPECT_EQ(RunFake({"YearOf(DayOf(5))"}).errors,
            "chronomark: the explanation of DayOf arrives at 1, but the module returned 5\n");
}

// The clock is not read again, so a clock the tests cannot set is the fake's.
TEST(ExplainEdge, AClockOutsideTheTimeValues) {
  testing::ResetFake();
  testing::Fake().integerResult[7] = -1;  // CurrentTime
  const FakeRun run = RunFake({"CurrentTime"});
  EXPECT_EQ(run.status, ExitEvaluated) << run.errors;
  EXPECT_EQ(run.output,
            "-1\n"
            "  CurrentTime = -1\n"
            "    The clock stands before 1970-01-01 00:00:00 UTC or after 2106-02-07 06:28:14 UTC, "
            "so the result is -1.\n");
  testing::ResetFake();
}

// A result matches the module's only where both kind and value are the same: a float flagged as
// a text too is no float, and an integer is neither.
TEST(ExplainEdge, AResultMatchesOnlyItsKindAndValue) {
  const char text[] = "20240331";
  const char otherText[] = "20240401";
  const auto address = [](const char* s) {
    return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(s));
  };
  const std::int32_t oneAndHalf = std::bit_cast<std::int32_t>(1.5f);
  const HostResult integer{5, 0, {}};
  const HostResult floating{oneAndHalf, ResultIsFloat, {}};
  const HostResult textual{address(text), ResultIsText, {}};
  const HostResult both{oneAndHalf, static_cast<std::uint16_t>(ResultIsFloat | ResultIsText), {}};
  struct Row {
    ResultValue value;
    const HostResult& returned;
    bool matches;
  };
  const Row rows[] = {
      {ResultValue::Integer(5), integer, true},
      {ResultValue::Integer(6), integer, false},
      {ResultValue::Integer(oneAndHalf), floating, false},
      {ResultValue::Integer(address(text)), textual, false},
      {ResultValue::Float(oneAndHalf), floating, true},
      {ResultValue::Float(oneAndHalf + 1), floating, false},
      {ResultValue::Float(5), integer, false},
      {ResultValue::Float(oneAndHalf), both, false},
      {ResultValue::Text(text), textual, true},
      {ResultValue::Text(otherText), textual, false},
      {ResultValue::Text(text), integer, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.value.Matches(row.returned), row.matches)
        << row.value.Printed() << " against " << row.returned.value << " of type "
        << row.returned.resultType;
  }
}

}  // namespace
}  // namespace chronomark::tool
