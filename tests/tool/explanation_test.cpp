// --explain over the real routines, linked in: the sentences that matter for each kind of result
// (the guide's surprising results, each cause of -1, month ends, the two clocks of a difference),
// input errors without an explanation, a planted difference between an explanation and the
// module's result, and random calls whose explained result must be the module's.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/zone_settings.h"
#include "tests/tool/fake_module.h"
#include "tools/chronomark/linked_module.h"
#include "tools/chronomark/session.h"

namespace chronomark::tool {
namespace {

// Standard time is UTC+01:00, as offsets in this notation have their sign inverted, and daylight
// time defaults to one hour more. The clocks change on the last Sunday of March at the default
// 02:00 and on the last Sunday of October at 03:00, both in wall time. In 2024 those are 31 March
// and 27 October, the days many cases turn on.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* kUtc = "UTC0";

// `status` stays -1 when the module does not load, because RunExplained then returns before a
// session exists to give one.
struct Outcome {
  std::string output;
  std::string errors;
  int status = -1;
};

// Runs the lines in order through one session, so what an earlier line leaves in an object is
// there for the later ones. Results, explanations and input errors arrive in `output`, the report
// of a module failure in `errors`.
Outcome RunExplained(const char* tz, const std::vector<std::string>& lines) {
  Outcome run;
  std::unique_ptr<ModuleHost> host = LinkedModuleHost(tz);
  if (host == nullptr) {
    // ADD_FAILURE, because the ASSERT macros work only in functions that return void. The caller
    // goes on with empty output.
    ADD_FAILURE() << "the linked module does not load";
    return run;
  }
  std::ostringstream out;
  std::ostringstream err;
  Session session(*host, out, err, false, true);
  for (const std::string& line : lines) {
    // Run gives false after a module failure and the rest is skipped. An input error does not stop
    // the loop, which InputErrorsHaveNoExplanation relies on.
    if (!session.Run(line)) break;
  }
  run.output = out.str();
  run.errors = err.str();
  run.status = session.ExitStatus();
  return run;
}

// `result` must equal the first line exactly, while `sentences` are looked up as substrings of the
// whole output. They can be fragments, such as "occurs twice", and their order is not checked.
struct Case {
  const char* tz;
  const char* line;
  const char* result;                  // the first output line
  std::vector<const char*> sentences;  // each on a line of the explanation
};

// In the first case, 01:00 standard time is 00:00 UTC, 1711843200. The hour is added to the wall
// clock, not to the time value, giving 02:00, which is skipped that day. Read at UTC+02:00 it is
// again 00:00 UTC, so the result equals t. The AddDays case from 30 March works the same way:
// 02:30 at UTC+02:00 is 00:30 UTC, 1711845000, only 23 hours after 02:30 on the day before. For a
// new case, work out the wall time first, then apply the offset that the explanation names.
const Case kCases[] = {
    // The guide's results that surprise, in Central Europe.
    {kCentralEurope,
     "AddHours(MakeTime(2024, 3, 31, 1, 0, 0), 1)",
     "1711843200",
     {"31 March 2024 01:00:00 + 1 hour = 31 March 2024 02:00:00",
      "02:00\u201303:00 does not exist on 31 March 2024: the clocks jump forward from 02:00 to "
      "03:00",
      "daylight time is in effect at that moment, so it takes 02:00:00 as daylight time "
      "(UTC+02:00)",
      "gives 1711843200 (Sunday 31 March 2024 01:00:00, standard time (UTC+01:00))",
      "that is the same time value as t"}},
    {kCentralEurope,
     "AddHours(MakeTime(2024, 3, 31, 3, 0, 0), -1)",
     "1711843200",
     {"31 March 2024 03:00:00 - 1 hour = 31 March 2024 02:00:00", "does not exist on 31 March 2024",
      "that is 1 hour earlier than t"}},
    {kCentralEurope,
     "AddDays(MakeTime(2024, 3, 30, 2, 30, 0), 1)",
     "1711845000",
     {"30 March 2024 02:30:00 + 1 day = 31 March 2024 02:30:00",
      "02:00\u201303:00 does not exist on 31 March 2024",
      "gives 1711845000 (Sunday 31 March 2024 01:30:00, standard time (UTC+01:00))",
      "that is 23 hours later than t"}},
    {kCentralEurope,
     "AddSeconds(MakeTime(2024, 3, 31, 1, 59, 0), 60)",
     "1711843200",
     {"31 March 2024 01:59:00 + 60 seconds = 31 March 2024 01:59:60, which rolls over to 31 "
      "March 2024 02:00:00",
      "that is 59 minutes earlier than t"}},
    {kCentralEurope,
     "MakeTime(2024, 10, 27, 2, 30, 0)",
     "1729992600",
     {"02:00\u201303:00 occurs twice on 27 October 2024: the clocks go back from 03:00 to 02:00",
      "daylight time is not in effect at that moment, so it takes 02:30:00 as standard time "
      "(UTC+01:00), the later of the two"}},
    {kCentralEurope,
     "AddHours(MakeTime(2024, 10, 27, 1, 30, 0), 1)",
     "1729992600",
     {"27 October 2024 01:30:00 + 1 hour = 27 October 2024 02:30:00", "occurs twice",
      "that is 2 hours later than t"}},
    {kCentralEurope,
     "AddDays(MakeTime(2024, 3, 30, 12, 0, 0), 1)",
     "1711879200",
     {"gives 1711879200 (Sunday 31 March 2024 12:00:00, daylight time (UTC+02:00))",
      "that is 23 hours later than t"}},
    // Each cause of -1.
    {kUtc, "AddDays(-1, 1)", "-1", {"t is -1, the error marker"}},
    {kUtc, "TimeText(-1)", "\"Error: Invalid Chronomark\"", {"t is -1, the error marker"}},
    {"CET-1", "MakeTime(1970, 1, 1, 0, 0, 0)", "-1", {"before 1970-01-01 00:00:00 UTC"}},
    {kUtc,
     "AddYears(MakeTime(2000, 6, 15, 0, 0, 0), -31)",
     "-1",
     {"15 June 2000 00:00:00 - 31 years = 15 June 1969 00:00:00",
      "before 1970-01-01 00:00:00 UTC"}},
    {kUtc, "MakeTime(2106, 3, 1, 0, 0, 0)", "-1", {"after 2106-02-07 06:28:14 UTC"}},
    {kUtc, "MakeTime(1968, 25, 1, 0, 0, 0)", "-1", {"the year 1968 is outside 1969 to 3000"}},
    {kUtc,
     "MakeTime(-2147483648, 1, 1, 0, 0, 0)",
     "-1",
     {"the year less 1900 leaves 32 bits and wraps: it counts as the year 2147483648",
      "the year 2147483648 is outside 1969 to 3000"}},
    {kUtc,
     "MakeTime(2006, 12000, 1, 0, 0, 0)",
     "-1",
     {"month 12000 of 2006 is December 3005, and the year 3005 is outside 1969 to 3000"}},
    {kUtc, "AddWeeks(0, 2147483647)", "-1", {"is beyond every date the module reckons with"}},
    {kUtc, "ValueFromText(\"abc\")", "0", {"not a number, which gives 0"}},
    {kUtc,
     "ValueFromText(\"  -1\")",
     "-1",
     {"skips 2 white-space bytes", "-1 is the error marker"}},
    {kUtc, "ValueFromText(\"4294967296\")", "0", {"only the low 32 bits count"}},
    {kUtc, "ValueFromText(\"4294967295\")", "-1", {"reads 4294967295", "-1 is the error marker"}},
    {"<+01>-1",
     "DiffYears(MakeTime(1975, 1, 1, 0, 30, 0), MakeTime(1970, 1, 1, 6, 0, 0))",
     "-1",
     {"A's date and time placed in B's year: 1 January 1970 00:30:00; that is before 1970-01-01 "
      "00:00:00 UTC, so the count fails: -1"}},
    // Month ends and a leap day.
    {kUtc,
     "AddMonths(MakeTime(2024, 1, 31, 0, 0, 0), 1)",
     "1709337600",
     {"31 January 2024 00:00:00 + 1 month = 31 February 2024 00:00:00, which rolls over to 2 "
      "March 2024 00:00:00"}},
    {kUtc,
     "AddYears(MakeTime(2024, 2, 29, 12, 0, 0), 1)",
     "1740830400",
     {"29 February 2024 12:00:00 + 1 year = 29 February 2025 12:00:00, which rolls over to 1 "
      "March 2025 12:00:00"}},
    {kUtc, "MakeTime(2006, 13, 1, 0, 0, 0)", "1167609600", {"month 13 of 2006 is January 2007"}},
    {kUtc,
     "DiffDays(MakeTime(2005, 12, 31, 12, 0, 0), MakeTime(2006, 3, 1, 12, 0, 0))",
     "2",
     {"A is earlier than B",
      "the first date back from B's date that carries A's day 31: 31 February 2006 12:00:00, which "
      "rolls over to 3 March 2006 12:00:00; from 1 March 2006 that is 2 days",
      "from B to A: 0 years, -2 months, 2 days, 0 hours, 0 minutes, 0 seconds"}},
    // The two clocks of a difference, and the whole breakdown.
    {kCentralEurope,
     "DiffDays(MakeTime(2024, 10, 27, 2, 30, 0), MakeTime(2024, 7, 1, 12, 0, 0))",
     "25",
     {"A is read on B's clock, daylight time (UTC+02:00), where it shows 27 October 2024 "
      "03:30:00",
      "less one as A's time of day falls short of B's: 25 days"}},
    {kCentralEurope,
     "DiffYears(MakeTime(2024, 7, 10, 8, 0, 0), MakeTime(2023, 7, 15, 12, 0, 0))",
     "0",
     {"A and B are read on the same clock, daylight time (UTC+02:00)",
      "A's date and time placed in B's year: 10 July 2023 08:00:00, earlier than B, so the last "
      "year is not whole: 0 whole years"}},
    {kUtc,
     "DiffMonths(MakeTime(2005, 3, 10, 8, 0, 0), MakeTime(2004, 1, 15, 12, 0, 0))",
     "1",
     {"from B to A: 1 year, 1 month, 25 days, 20 hours, 0 minutes, 0 seconds"}},
    {kUtc,
     "DiffMinutes(-1, 0)",
     "28",
     {"-1 is not tested here: it takes part as 4294967295",
      "A - B = 4294967295 seconds: 6 hours, 28 minutes, 15 seconds beyond the whole days"}},
    // Readings and the zone.
    {kCentralEurope,
     "WeekdayOf(MakeTime(2024, 7, 1, 12, 0, 0))",
     "1",
     {"t is 1719828000: Monday 1 July 2024 12:00:00, daylight time (UTC+02:00)",
      "its day of the week (0 = Sunday): 1"}},
    {kCentralEurope, "ZoneOffsetHours", "1.0", {"daylight saving is never included"}},
};

// getline yields no empty line after a final newline, so `back()` is the last line printed. Empty
// text gives an empty vector, which callers must rule out before indexing.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Explain, SaysWhyForEachKindOfResult) {
  for (const Case& c : kCases) {
    // All cases share the same assertions, so a failure needs this to name its zone and line.
    SCOPED_TRACE(std::string(c.tz) + ": " + c.line);
    const Outcome run = RunExplained(c.tz, {c.line});
    EXPECT_EQ(run.status, ExitEvaluated) << run.errors;
    const std::vector<std::string> lines = Lines(run.output);
    // Guards `lines[0]`. A failure here leaves the whole test, so the remaining cases do not run.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], c.result);
    for (std::size_t i = 1; i < lines.size(); ++i) {
      // With position 0, rfind can match only at the start, so this is a prefix test.
      EXPECT_EQ(lines[i].rfind("  ", 0), 0u) << "an explanation line is indented: " << lines[i];
      for (const char* internal : {"bucket", "normaliser", "cache key"}) {
        EXPECT_EQ(lines[i].find(internal), std::string::npos) << lines[i];
      }
    }
    for (const char* sentence : c.sentences) {
      EXPECT_NE(run.output.find(sentence), std::string::npos)
          << "missing: " << sentence << "\nin:\n"
          << run.output;
    }
  }
}

// Input errors are answered as without --explain; the deepest line allowed is explained, call
// by call, innermost first.
TEST(Explain, InputErrorsHaveNoExplanation) {
  // Exactly MaxNesting calls around a 0. One more YearOf around it, in the second line below, goes
  // over the limit.
  std::string deepest;
  for (int i = 0; i < MaxNesting; ++i) deepest += "YearOf(";
  deepest += "0" + std::string(MaxNesting, ')');
  const Outcome run = RunExplained(kUtc, {"Dayof(0)", "YearOf(" + deepest + ")", deepest});
  // The last line evaluates, yet the status still tells of the earlier input errors.
  EXPECT_EQ(run.status, ExitInputError);
  const std::vector<std::string> lines = Lines(run.output);
  // Two errors and one result, then three lines for each call: 303 with the limit of 100. The
  // indexes below depend on this.
  ASSERT_EQ(lines.size(), 3u + 3u * MaxNesting);
  EXPECT_EQ(lines[0].rfind("error: unknown expression \"Dayof\"", 0), 0u);
  EXPECT_EQ(lines[1].rfind("error: calls nested more than 100 deep", 0), 0u);
  EXPECT_EQ(lines[2], "1970");
  EXPECT_EQ(lines[3], "  YearOf(0) = 1970");
  EXPECT_EQ(lines.back(), "    its year: 1970");
  // The first line of the last block, at index 300, belongs to the outermost call. It shows the
  // argument as the value the inner call gave, and 1970 seconds after the start of 1970 is still
  // that year.
  EXPECT_EQ(lines[lines.size() - 3], "  YearOf(1970) = 1970");
}

// An explanation that does not arrive at the module's result is reported, and ends the command
// with status 2: the fake module's DayOf(5) gives 5, where 5 seconds after 1970 is day 1.
TEST(Explain, AResultThatDiffersFromItsExplanationEndsTheRun) {
  // The fake's state is shared by the whole process, so knobs and logs of another test must go
  // first.
  testing::ResetFake();
  // LoadFake takes no zone, unlike LinkedModuleHost. The expected day 1 depends on it: west of
  // UTC, 5 seconds after the start of 1970 is still 31 December.
  UseTz(kUtc);
  std::unique_ptr<ModuleHost> host;
  // A fatal failure inside LoadFake leaves only that function. This macro ends the test too,
  // before `host` is dereferenced.
  ASSERT_NO_FATAL_FAILURE(testing::LoadFake(host));
  std::ostringstream out;
  std::ostringstream err;
  Session session(*host, out, err, false, true);
  EXPECT_FALSE(session.Run("DayOf(5)"));
  // The failure is final. DayOf(6) would differ from its explanation as well, but the exact
  // comparison of `err` below leaves room for the first message only.
  EXPECT_FALSE(session.Run("DayOf(6)"));
  EXPECT_EQ(session.ExitStatus(), ExitModuleFailure);
  EXPECT_EQ(Lines(out.str()).front(), "5");
  EXPECT_EQ(err.str(),
            "chronomark: the explanation of DayOf arrives at 1, but the module returned 5\n");
}

// Random calls of all 28 expressions, nested one deep so that the object's calendar cache is
// both hit and missed, in four zones: every explanation arrives at the module's result.
TEST(Explain, ExplainedResultIsTheModulesForRandomCalls) {
  // A fixed seed with plain remainders, as the results of library distributions vary between
  // implementations. The operands of a `+` chain may still be evaluated in any order, so another
  // compiler can build different lines.
  std::mt19937 random(25);
  // The error marker, its neighbour, the ends of the signed range and two results from the
  // clock-change cases are among these; random 32-bit numbers would hardly ever hit them.
  const std::int64_t interesting[] = {
      -1,         0,          1,          59,        86399, 2147483647, -2147483648LL,
      4294967294, 1711843200, 1729992600, 951782400, 60,    -3600,      3600};
  auto integer = [&]() -> std::string {
    if (random() % 3 == 0) return std::to_string(interesting[random() % std::size(interesting)]);
    return std::to_string(static_cast<std::int32_t>(random()));
  };
  // From -1000 to 1000. The cast comes before the subtraction, which would wrap below zero in
  // unsigned arithmetic.
  auto smallInteger = [&]() { return std::to_string(static_cast<int>(random() % 2001) - 1000); };
  auto timeArgument = [&]() -> std::string {
    switch (random() % 4) {
      case 0:
        // Years 1965 to 2114 cross both ends of the module's range, in 1970 and 2106, and the wide
        // months, days and hours force rollovers.
        return "MakeTime(" + std::to_string(1965 + random() % 150) + ", " + smallInteger() + ", " +
               smallInteger() + ", " + smallInteger() + ", 0, 0)";
      case 1:
        return "AddHours(" + std::to_string(random()) + ", " + smallInteger() + ")";
      default:
        return integer();
    }
  };
  // The third zone shifts by half an hour and keeps daylight time across the new year. In the
  // fourth, daylight time is an hour behind standard time.
  for (const char* tz : {kCentralEurope, "EST5EDT,M3.2.0,M11.1.0",
                         "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", "IST-1GMT0,M10.5.0,M3.5.0/1"}) {
    std::vector<std::string> lines;
    // 400 rounds of 28 expressions make 11200 lines for each zone, all in one session.
    for (int i = 0; i < 400; ++i) {
      for (const ExpressionInfo& e : Expressions()) {
        // Appended a piece at a time: GCC 12 takes a sum of temporaries for an overlapping copy.
        std::string line = "@";
        line += std::to_string(1 + random() % 3);
        line += ' ';
        line += e.name;
        if (!e.parameters.empty()) {
          line += "(";
          for (std::size_t p = 0; p < e.parameters.size(); ++p) {
            if (p > 0) line += ", ";
            if (e.parameters[p].kind == ValueKind::Text) {
              // A negative number makes a double sign here, such as " +-1", so malformed numbers
              // occur as well.
              line +=
                  random() % 2 ? "ValueText(" + timeArgument() + ")" : "\" +" + integer() + "\"";
            } else {
              // Outside slot 0, counts get a time argument too, so they reach the 32-bit ends and
              // can be nested calls.
              line += e.slot == 0 ? smallInteger() : timeArgument();
            }
          }
          line += ")";
        }
        lines.push_back(line);
      }
    }
    const Outcome run = RunExplained(tz, lines);
    // The status is the whole check: a mismatch would end the run with ExitModuleFailure, and a
    // line the parser refuses would give ExitInputError.
    EXPECT_EQ(run.status, ExitEvaluated) << tz << ": " << run.errors;
  }
}

}  // namespace
}  // namespace chronomark::tool
