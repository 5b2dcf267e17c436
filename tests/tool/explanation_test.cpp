// --explain over the real routines, linked in: the answer each kind of result opens with (the
// skipped hour in zones whose clocks jump by different amounts and ways, the repeated hour, month
// ends, differences whose parts do not add back, each cause of -1, a value the host sees as
// negative), the steps under --explain=steps, and input errors without an explanation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tool/explained_run.h"
#include "tools/chronomark/explain/messages.h"

namespace chronomark::tool {
namespace {

using testing::Case;
using testing::CheckCase;
using testing::LastAnswer;
using testing::Lines;
using testing::Outcome;
using testing::RunLines;

// In a POSIX zone string the sign counts west of UTC, so -1 means UTC+01:00. Daylight time starts
// on the last Sunday of March at the default 02:00 and ends on the last Sunday of October at 03:00
// daylight time. In 2024 those days are 31 March and 27 October, the dates the cases use.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
// Here the daylight half is the winter one and lies an hour behind standard time. The clocks still
// go forward in March, but into standard time, so a skipped time lands later instead of earlier,
// and the first of two repeated times is the standard one.
constexpr const char* kIreland = "IST-1GMT0,M10.5.0,M3.5.0/1";
// A jump of two hours, from 01:00 to 03:00. It is wide enough that a skipped 01:30 lands on the
// evening before, at 23:30, so the answer has to name the day as well. The names in angle brackets
// are bare offsets, which the expected sentences do not repeat beside UTC+00:00.
constexpr const char* kTwoHours = "<+00>0<+02>-2,M3.5.0/1,M10.5.0/3";
// A half-hour jump in a zone whose daylight time runs over the turn of the year, from the first
// Sunday of October to the first Sunday of April. A skipped 02:15 moves by 30 minutes to 01:45,
// which an assumed jump of one hour would get wrong.
constexpr const char* kLordHowe = "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0";
// No daylight rule, so no time is skipped or repeated and a wall time maps straight to its value.
// Cases about month ends, wrapping and the year range use it to keep the zone out of their
// numbers.
constexpr const char* kUtc = "UTC0";

// A skipped time: the size and the way of the move depend on the zone.
const Case kSkipped[] = {
    {kCentralEurope,
     "MakeTime(2024, 3, 31, 2, 30, 0)",
     "1711845000",
     {"02:30 does not exist on 31 March 2024 in this zone: the clocks go from 02:00 straight to "
      "03:00.",
      "You get 01:30 standard time (CET, UTC+01:00), 1 hour earlier than asked: 1711845000.",
      "Help: for a date alone, 12:00 is safest"},
     {}},
    {kIreland,
     "MakeTime(2024, 3, 31, 1, 30, 0)",
     "1711848600",
     {"01:30 does not exist on 31 March 2024 in this zone: the clocks go from 01:00 straight to "
      "02:00.",
      "You get 02:30 standard time (IST, UTC+01:00), 1 hour later than asked: 1711848600.",
      "In this zone daylight time (GMT, UTC+00:00) is 1 hour behind standard time (IST, "
      "UTC+01:00)."},
     {"earlier than asked"}},
    {kTwoHours,
     "MakeTime(2024, 3, 31, 1, 30, 0)",
     "1711841400",
     {"the clocks go from 01:00 straight to 03:00.",
      "You get 23:30 on Saturday 30 March 2024, standard time (UTC+00:00), 2 hours earlier than "
      "asked: 1711841400."},
     {}},
    {kLordHowe,
     "MakeTime(2024, 10, 6, 2, 15, 0)",
     "1728141300",
     {"the clocks go from 02:00 straight to 02:30.",
      "You get 01:45 standard time (UTC+10:30), 30 minutes earlier than asked: 1728141300."},
     {}},
    {kCentralEurope,
     "AddSeconds(MakeTime(2024, 3, 31, 1, 59, 0), 60)",
     "1711843200",
     {"31 March 2024 01:59 + 60 seconds is 31 March 2024 02:00.",
      "02:00 does not exist on 31 March 2024",
      "You get 01:00 standard time (CET, UTC+01:00), 1 hour earlier than asked: 1711843200, 59 "
      "minutes earlier than t."},
     {}},
};

// The repeated hour, month ends, a leap day, and times of day that carry into the next day.
const Case kLandings[] = {
    {kCentralEurope,
     "AddHours(MakeTime(2024, 10, 27, 1, 30, 0), 1)",
     "1729992600",
     {"27 October 2024 01:30 + 1 hour is 27 October 2024 02:30.",
      "02:30 occurs twice on 27 October 2024 in this zone: the clocks go back from 03:00 to 02:00.",
      "You get the second 02:30, in standard time (CET, UTC+01:00): 1729992600, 2 hours later "
      "than t.",
      "For the first 02:30, in daylight time (CEST, UTC+02:00), subtract 3600 seconds from the "
      "value: 1729989000."},
     {}},
    {kIreland,
     "MakeTime(2024, 10, 27, 1, 30, 0)",
     "1729989000",
     {"You get the first 01:30, in standard time (IST, UTC+01:00): 1729989000.",
      "For the second 01:30, in daylight time (GMT, UTC+00:00), add 3600 seconds to the value: "
      "1729992600."},
     {}},
    {kUtc,
     "AddMonths(MakeTime(2024, 1, 31, 0, 0, 0), 1)",
     "1709337600",
     {"31 January 2024 00:00 + 1 month is 31 February 2024, which does not exist, so it rolls "
      "over to 2 March 2024.",
      "You get 1709337600 (Saturday 2 March 2024 00:00:00 UTC): 31 days later than t."},
     {}},
    {kUtc,
     "AddYears(MakeTime(2024, 2, 29, 12, 0, 0), 1)",
     "1740830400",
     {"29 February 2024 12:00 + 1 year is 29 February 2025, which does not exist, so it rolls "
      "over to 1 March 2025."},
     {}},
    {kUtc,
     "MakeTime(2006, 2, 29, 0, 0, 0)",
     "1141171200",
     {"29 February 2006 does not exist, so it rolls over to 1 March 2006.",
      "1141171200 is Wednesday 1 March 2006 00:00:00 UTC."},
     {}},
    {kUtc,
     "MakeTime(2006, 13, 1, 0, 0, 0)",
     "1167609600",
     {"Month 13 of 2006 is January 2007."},
     {}},
    {kUtc,
     "AddHours(MakeTime(2024, 1, 31, 23, 0, 0), 2)",
     "1706749200",
     {"31 January 2024 23:00 + 2 hours is 1 February 2024 01:00.",
      "You get 1706749200 (Thursday 1 February 2024 01:00:00 UTC): 2 hours later than t."},
     {"31 January 2024 01:00"}},
    {kUtc, "AddDays(0, 1)", "86400", {"1 day later than t."}, {"24 hours", "1 day 0"}},
    {kCentralEurope,
     "AddDays(MakeTime(2024, 3, 30, 12, 0, 0), 1)",
     "1711879200",
     {"You get 1711879200 (Sunday 31 March 2024 12:00:00, daylight time (CEST, UTC+02:00)): 23 "
      "hours later than t."},
     {}},
};

// Differences: the whole distance in words, the part the expression gives, and where the parts
// do not add back, why.
const Case kDifferences[] = {
    {kUtc,
     "DiffMonths(MakeTime(2005, 3, 10, 8, 0, 0), MakeTime(2004, 1, 15, 12, 0, 0))",
     "1",
     {"From b (Thursday 15 January 2004 12:00:00 UTC) to a (Thursday 10 March 2005 08:00:00 UTC) "
      "is 1 year, 1 month, 25 days and 20 hours.",
      "DiffMonths gives the months beyond the whole years: 1."},
     {}},
    {kUtc,
     "DiffDays(MakeTime(2004, 1, 15, 12, 0, 0), MakeTime(2005, 3, 10, 8, 0, 0))",
     "-22",
     {"back to a (Thursday 15 January 2004 12:00:00 UTC) is 1 year, 1 month, 22 days and 20 "
      "hours.",
      "DiffDays gives the days beyond the whole months: -22."},
     {}},
    {kUtc,
     "DiffDays(MakeTime(2005, 12, 31, 12, 0, 0), MakeTime(2006, 3, 1, 12, 0, 0))",
     "2",
     {"the parts are -2 months and 2 days: they do not add back, because the days are counted "
      "from 1 March 2006 to 31 February 2006, which rolls over to 3 March 2006.",
      "DiffDays gives the days beyond the whole months: 2."},
     {}},
    {kCentralEurope,
     "DiffDays(MakeTime(2024, 10, 27, 2, 30, 0), MakeTime(2024, 7, 1, 12, 0, 0))",
     "25",
     {"is 3 months, 25 days, 15 hours and 30 minutes.",
      "a is read on b's clock, daylight time (CEST, UTC+02:00), where it shows 03:30.",
      "DiffDays gives the days beyond the whole months: 25."},
     {}},
    {kUtc,
     "DiffMinutes(-1, 0)",
     "28",
     {"a is -1, which DiffMinutes does not test for: it takes part as the number 4294967295.",
      "is 49710 days 6 hours 28 minutes 15 seconds.",
      "DiffMinutes gives the minutes beyond the whole hours: 28."},
     {}},
    {kUtc,
     "DiffYears(MakeTime(2024, 1, 1, 0, 0, 0), MakeTime(2024, 1, 1, 0, 0, 0))",
     "0",
     {"a and b are the same time value, so every part of the distance is 0."},
     {}},
};

// Each cause of -1, in the one wording it has wherever it occurs.
const Case kFailures[] = {
    {kUtc,
     "AddDays(-1, 1)",
     "-1",
     {"t is -1, the error marker (a call that failed, or -1 given), so the result is -1."},
     {}},
    {kUtc,
     "TimeText(-1)",
     "\"Error: Invalid Chronomark\"",
     {"t is -1, the error marker (a call that failed, or -1 given), so the result is the error "
      "text."},
     {}},
    {"CET-1",
     "MakeTime(1970, 1, 1, 0, 0, 0)",
     "-1",
     {"1 January 1970 00:00 CET (UTC+01:00) is before 1970-01-01 00:00:00 UTC, where time values "
      "begin, so the result is -1.",
      "Help: time values run from 1970-01-01 00:00:00 UTC to 2106-02-07 06:28:14 UTC."},
     {}},
    {kUtc,
     "AddYears(MakeTime(2000, 6, 15, 0, 0, 0), -31)",
     "-1",
     {"15 June 2000 00:00 - 31 years is 15 June 1969 00:00.",
      "15 June 1969 00:00 UTC is before 1970-01-01 00:00:00 UTC, where time values begin, so the "
      "result is -1."},
     {}},
    {kUtc,
     "MakeTime(2106, 3, 1, 0, 0, 0)",
     "-1",
     {"1 March 2106 00:00 UTC is after 2106-02-07 06:28:14 UTC, the last time value, so the "
      "result is -1."},
     {}},
    {kUtc,
     "MakeTime(1968, 25, 1, 0, 0, 0)",
     "-1",
     {"The year 1968 is outside 1969 to 3000, the years the module works with, so the result is "
      "-1.",
      "The year is tested before month 25 would carry it into 1970."},
     {}},
    {kUtc,
     "MakeTime(-2147483648, 1, 1, 0, 0, 0)",
     "-1",
     {"The year less 1900 leaves 32 bits and wraps: it counts as 2147483648.",
      "The year 2147483648 is outside 1969 to 3000"},
     {}},
    {kUtc,
     "MakeTime(2006, 12000, 1, 0, 0, 0)",
     "-1",
     {"Month 12000 of 2006 falls in the year 3005, outside 1969 to 3000, the years the module "
      "works with, so the result is -1."},
     {}},
    {kUtc,
     "AddMonths(0, 2147483647)",
     "-1",
     {"1 January 1970 00:00 + 2147483647 months falls in the year 178958940, outside 1969 to "
      "3000"},
     {}},
    {kUtc,
     "AddYears(0, -2147483648)",
     "-1",
     {"1 January 1970 00:00 - 2147483648 years falls in the year -2147481678, outside 1969 to "
      "3000"},
     {}},
    {kUtc,
     "AddWeeks(0, 2147483647)",
     "-1",
     {"1 January 1970 00:00 + 2147483647 weeks is after 2106-02-07 06:28:14 UTC, the last time "
      "value, so the result is -1."},
     {}},
    {"<+01>-1",
     "DiffYears(MakeTime(1975, 1, 1, 0, 30, 0), MakeTime(1970, 1, 1, 6, 0, 0))",
     "-1",
     {"is 18 hours and 30 minutes beyond the whole days; the years, months and days cannot be "
      "counted here.",
      "DiffYears fails here: its -1 is not a count.",
      "a's date and time placed in b's year, 1 January 1970 00:30, is before 1970-01-01 00:00:00 "
      "UTC"},
     {"-1 year", "-1 month", "-1 day"}},
    {kUtc, "ValueFromText(\"abc\")", "0", {"The text starts with no number, which gives 0."}, {}},
    {kUtc,
     "ValueFromText(\"-\")",
     "0",
     {"The text starts with no number after its sign, which gives 0."},
     {}},
    {kUtc,
     "ValueFromText(\"  -1\")",
     "-1",
     {"The text holds the number -1, which gives -1.",
      "-1 is the error marker: the value read is no time value."},
     {}},
    {kUtc,
     "ValueFromText(\"4294967296\")",
     "0",
     {"The number 4294967296 leaves 32 bits and wraps"},
     {}},
    {kUtc,
     "ValueFromText(\"-2147483649\")",
     "2147483647",
     {"The number -2147483649 leaves 32 bits and wraps: only its low 32 bits count, which the "
      "host reads as 2147483647."},
     {}},
    {kUtc, "ValueFromText(\"-2147483648\")", "-2147483648", {"holds the number -2147483648"}, {}},
    {kUtc,
     "ValueFromText(\"123456789012345678901234567890123456789012345\")",
     "-236789895",
     {"The number 1234567890123456789012345678901234567890... leaves 32 bits and wraps"},
     {}},
};

// Values the host sees as negative are written both ways, once.
const Case kReadings[] = {
    {kUtc,
     "YearOf(-2)",
     "2106",
     {"2106 is the year of -2 (as a time value 4294967294): Sunday 7 February 2106 06:28:14 "
      "UTC."},
     {}},
    {kUtc,
     "ValueText(-2)",
     "\"4294967294\"",
     {"-2 (as a time value 4294967294) written in decimal is \"4294967294\"."},
     {}},
    {kCentralEurope,
     "WeekdayOf(MakeTime(2024, 7, 1, 12, 0, 0))",
     "1",
     {"1 is the day of the week (0 is Sunday) of 1719828000: Monday 1 July 2024 12:00:00, "
      "daylight time (CEST, UTC+02:00)."},
     {}},
    {kCentralEurope,
     "ZoneOffsetHours",
     "1.0",
     {"The zone's standard time is UTC+01:00, so the result is 1.0; daylight saving is never "
      "included."},
     {}},
};

// The last row steps onto the edge of the gap: 01:59 CET is 1711846740, and 60 seconds more is
// 02:00 on the wall, the first skipped minute. It lands at 01:00 CET, 1711843200, which is 3540
// seconds before t although time was added, hence "59 minutes earlier than t".
TEST(Explain, ASkippedTimeSaysWhereItLandsInEachZone) {
  // CheckCase loads a host and opens a session for each row with that row's zone, so rows do not
  // depend on their order. Its ASSERT leaves CheckCase alone, so the loop goes on to the next row
  // after a failure.
  for (const Case& c : kSkipped) CheckCase(c);
}

// Adding works on the wall time, so the elapsed time can differ from the amount added. From 01:30
// CEST, 1729985400, one hour more reads 02:30, and the second 02:30 is 1729992600, 7200 seconds
// on. Month ends roll over by the days that do not exist: 31 February 2024 is two days past the
// 29th, so 2 March.
TEST(Explain, RepeatedTimesAndMonthEndsSayWhatYouGet) {
  for (const Case& c : kLandings) CheckCase(c);
}

// The parts of a difference are counted separately and may differ in sign. From 1 March 2006 back
// to 31 December 2005 the months give -2, while the days run from 1 March to 31 February, that is
// 3 March, and give 2. In the row with -1, 4294967295 seconds are 49710 days and 23295 seconds, or
// 6:28:15, so the minutes are 28.
TEST(Explain, DifferencesGiveTheDistanceAndTheirPart) {
  for (const Case& c : kDifferences) CheckCase(c);
}

// Not each row ends in -1: the ValueFromText rows also cover texts without a number and numbers
// that wrap, where 4294967296 keeps low 32 bits of 0. The failed DiffYears row lists "-1 year" and
// its like as absent, because there -1 marks a failure and must not be worded as a distance.
TEST(Explain, EachCauseOfFailureHasItsSentence) {
  for (const Case& c : kFailures) CheckCase(c);
}

// A value of -2 has the same 32 bits as 4294967294, the last time value, since -1 is taken by the
// error marker. The nested WeekdayOf row checks the outer call's answer, which shows the inner
// result as 1719828000.
TEST(Explain, ReadingsWriteNegativeHostValuesBothWays) {
  for (const Case& c : kReadings) CheckCase(c);
}

// The common kinds of call answer in at most three lines; --explain=steps adds the steps, six
// spaces in, after the answer.
TEST(Explain, CommonCallsAnswerInThreeLinesAndStepsFollowOnRequest) {
  // The third line is the first row of kSkipped, whose three sentences must stand on three
  // separate lines, so it sits exactly at the limit checked below. A fourth line added to that
  // answer fails here.
  const std::vector<std::string> common = {
      "YearOf(1711843200)", "AddMonths(MakeTime(2024, 1, 31, 0, 0, 0), 1)",
      "MakeTime(2024, 3, 31, 2, 30, 0)",
      "DiffDays(MakeTime(2005, 12, 31, 12, 0, 0), MakeTime(2006, 3, 1, 12, 0, 0))"};
  for (const std::string& line : common) {
    SCOPED_TRACE(line);
    // Answers mode matters for the count: LastAnswer takes each trailing line that starts with
    // four spaces, and step lines, with six, would be counted too.
    const std::vector<std::string> answer =
        LastAnswer(Lines(RunLines(kCentralEurope, {line}, ExplainMode::Answers).output));
    // Without a lower bound, a run that printed nothing would pass the limit of three.
    EXPECT_GE(answer.size(), 1u);
    EXPECT_LE(answer.size(), 3u);
  }
  const Outcome steps =
      RunLines(kCentralEurope, {"MakeTime(2024, 3, 31, 2, 30, 0)"}, ExplainMode::Steps);
  const std::vector<std::string> lines = Lines(steps.output);
  // The result, the call line and three answer lines make five. Stopping here keeps lines[2] in
  // range.
  ASSERT_GE(lines.size(), 5u);
  // Index 2 follows the result and the call line, so this shows the answer comes ahead of the
  // steps.
  EXPECT_EQ(lines[2].rfind("    02:30 does not exist", 0), 0u) << steps.output;
  // Read as CET, 02:30 is 1711848600, after the change at 1711846800, so daylight time applies.
  // Read again as CEST it is 1711845000, before the change, which shows as 01:30 CET.
  EXPECT_NE(steps.output.find("      It reads 02:30 as standard time (CET, UTC+01:00) first; "
                              "daylight time is in effect then, so it takes 02:30 as daylight "
                              "time (CEST, UTC+02:00)."),
            std::string::npos)
      << steps.output;
}

// Every message's slots are written {name}, and a slot left unfilled shows.
TEST(Explain, MessagesNameTheirSlots) {
  for (const MessageText& m : Messages()) {
    int depth = 0;
    for (const char c : m.text) {
      depth += c == '{' ? 1 : c == '}' ? -1 : 0;
      // Tested after each character, so a nested opening brace (depth 2) and a closing brace with
      // no opening one (depth -1) both fail at the spot.
      EXPECT_TRUE(depth == 0 || depth == 1) << m.text;
    }
    // An unclosed slot stays at depth 1, which the test inside the loop accepts, so the end is
    // checked as well.
    EXPECT_EQ(depth, 0) << m.text;
  }
  // The reading is left out on purpose. It shows as its name with a question mark in braces, the
  // mark that the property test searches explanation lines for.
  EXPECT_EQ(Say(Msg::Gives, {{"value", "0"}}), "0 is {reading?}.");
}

// Input errors are answered as without --explain; the deepest line allowed is explained, call
// by call, innermost first.
TEST(Explain, InputErrorsHaveNoExplanation) {
  // Exactly MaxNesting calls, the deepest line accepted; wrapping it in one more YearOf below
  // gives the shallowest line refused.
  std::string deepest;
  for (int i = 0; i < MaxNesting; ++i) deepest += "YearOf(";
  deepest += "0" + std::string(MaxNesting, ')');
  // The valid line comes last, so its output also shows that the session carries on after two
  // input errors.
  const Outcome run =
      RunLines(kUtc, {"Dayof(0)", "YearOf(" + deepest + ")", deepest}, ExplainMode::Answers);
  // The status keeps the input error even though the last line evaluated.
  EXPECT_EQ(run.status, ExitInputError);
  const std::vector<std::string> lines = Lines(run.output);
  // Three lines of input give one result or error line each, and each of the MaxNesting calls adds
  // a call line and an answer line. The exact total leaves no room for explanation lines under the
  // two errors, and it guards the indexing below.
  ASSERT_EQ(lines.size(), 3u + 2u * MaxNesting);
  // Names are matched by case: DayOf exists, Dayof does not. Comparing the start leaves the rest
  // of the message free.
  EXPECT_EQ(lines[0].rfind("error: unknown expression \"Dayof\"", 0), 0u);
  EXPECT_EQ(lines[1].rfind("error: calls nested more than 100 deep", 0), 0u);
  EXPECT_EQ(lines[2], "1970");
  EXPECT_EQ(lines[3], "  YearOf(0) = 1970");
  EXPECT_EQ(lines[4], "    1970 is the year of 0: Thursday 1 January 1970 00:00:00 UTC.");
  // The outermost call is explained last, its call line just before its answer. From the second
  // call inwards out, the argument is 1970, taken as seconds; that is 00:32:50 on 1 January 1970,
  // so the year stays 1970 at each level.
  EXPECT_EQ(lines[lines.size() - 2], "  YearOf(1970) = 1970");
}

}  // namespace
}  // namespace chronomark::tool
