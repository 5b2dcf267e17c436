// The command's session over the fake module: one output line per expression line, nested calls
// as separate evaluations in the host's order, objects, the cache column and exit statuses.
#include "tools/chronomark/session.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <ostream>
#include <sstream>

#include "core/zone_settings.h"
#include "tests/tool/fake_module.h"
#include "tools/chronomark/host/linked_module.h"
#include "tools/chronomark/platform/standard_streams.h"

namespace chronomark::tool {
namespace {

using testing::Fake;
using Log = std::vector<std::string>;

// Feeds input lines to a Session over the fake module and compares the output, the error text, the
// exit status and the fake's call log. RunOnFake makes a host and a session, runs lines until
// Session::Run returns false, and takes the texts once both are gone, so the log also holds the
// objects' destruction. SessionTest resets the fake before each test, so a test arranges the fake
// first and calls Run afterwards. The ProtocolBreach cases make the fake misbehave in one routine
// and expect the session to stop there.
struct Outcome {
  std::string output;
  std::string errors;
  // Stays -1 when no session was made, which tells a failed load from a finished run.
  int status = -1;
};

// Runs the lines through a fresh host over the fake, which is unloaded afterwards. A fake that
// does not load fails the run fatally, so that the caller can stop (ASSERT_NO_FATAL_FAILURE).
void RunOnFake(const std::vector<std::string>& lines, bool showCache, Outcome& outcome) {
  std::ostringstream out;
  std::ostringstream err;
  {
    // Declared before the session, which works on this host, so that the session is destroyed
    // first.
    std::unique_ptr<ModuleHost> host;
    testing::LoadFake(host);
    if (host == nullptr) return;  // a fatal failure already
    Session session(*host, out, err, showCache);
    for (const std::string& line : lines) {
      if (!session.Run(line)) break;
    }
    outcome.status = session.ExitStatus();
  }
  outcome.output = out.str();
  outcome.errors = err.str();
}

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ResetFake(); }

  // Each test calls it under ASSERT_NO_FATAL_FAILURE: without a host there is nothing to test.
  void Run(const std::vector<std::string>& lines, bool showCache = false) {
    RunOnFake(lines, showCache, run);
  }

  Outcome run;
};

// A fake that does not load stops the run before a session is made over no host at all.
TEST_F(SessionTest, StopsWhenTheModuleDoesNotLoad) {
  Fake().registeredCount = 27;
  // EXPECT_FATAL_FAILURE runs its statement in a static function of a local class, which cannot
  // use the test's automatic variables; hence the static.
  static Outcome outcome;
  EXPECT_FATAL_FAILURE(RunOnFake({"DayOf(1)"}, false, outcome), "registers 27 expressions");
  EXPECT_EQ(outcome.status, -1);
  EXPECT_EQ(Fake().log, Log{});
}

// Seven lines give five output lines, because the empty line and the comment print nothing. The
// misspelt name is reported on the output, in its place among the results, and the line after it
// still runs, but the exit status keeps the input error.
TEST_F(SessionTest, OneLinePerExpressionLineOfEveryKind) {
  ASSERT_NO_FATAL_FAILURE(Run(
      {"DayOf(5)", "", "  # comment", "ZoneOffsetHours", "TimeText(7)", "Dayof(1)", "DayOf(-1)"}));
  EXPECT_EQ(run.output,
            "5\n"
            "5.5\n"
            "\"TimeText(7)\"\n"
            "error: unknown expression \"Dayof\" at column 1; did you mean \"DayOf\"?\n"
            "-1\n");
  EXPECT_EQ(run.status, ExitInputError);
  EXPECT_EQ(run.errors, "");
}

TEST_F(SessionTest, ExitZeroWhenEveryLineWasEvaluated) {
  ASSERT_NO_FATAL_FAILURE(Run({"# only valid lines", "CurrentTime", "", "ValueText(1)"}));
  EXPECT_EQ(run.output, "0\n\"ValueText(1)\"\n");
  EXPECT_EQ(run.status, ExitEvaluated);
  // A second Run in one test gets a new host and overwrites the outcome; no input at all also
  // counts as success.
  ASSERT_NO_FATAL_FAILURE(Run({}));
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.status, ExitEvaluated);
}

// The fake's results can be followed by hand: MakeTime adds its arguments to 21, AddDays makes 23,
// AddYears(-1, 1) gives 0 and DiffDays(23, 0) gives 23. On the second line ValueFromText returns
// the length of "TimeText(7)", 11.
TEST_F(SessionTest, NestedCallsInnermostFirstLeftToRightThenTheOuterFetches) {
  ASSERT_NO_FATAL_FAILURE(Run({"DiffDays(AddDays(MakeTime(1, 2, 3, 4, 5, 6), 2), AddYears(-1, 1))",
                               "ValueFromText(TimeText(YearOf(7)))"}));
  EXPECT_EQ(run.output, "23\n11\n");
  EXPECT_EQ(Fake().log,
            (Log{"CreateRunObject #1", "#1 MakeTime(1, 2, 3, 4, 5, 6)", "#1 AddDays(21, 2)",
                 "#1 AddYears(-1, 1)", "#1 DiffDays(23, 0)", "#1 YearOf(7)", "#1 TimeText(7)",
                 "#1 ValueFromText(\"TimeText(7)\")", "DestroyRunObject #1"}));
}

// The raw string leaves the escapes for the session's parser to decode. The result 10 is the
// number of decoded bytes: two spaces, 4, a quote, 2, a backslash, a tab, 0xFF, a and b.
TEST_F(SessionTest, TextArgumentsReachTheRoutineByteForByte) {
  ASSERT_NO_FATAL_FAILURE(Run({R"~(ValueFromText("  4\"2\\\t\xFFab"))~"}));
  EXPECT_EQ(run.output, "10\n");
  // Entry 0 is the object's creation. The literal is split after \xFF because C++ would read the
  // following "ab" as more hex digits.
  EXPECT_EQ(Fake().log[1],
            "#1 ValueFromText(\"  4\"2\\\t\xFF"
            "ab\")");
}

// A line without a prefix uses object 1. The line for object 5 does not parse, so it creates
// nothing and object 64 becomes the third.
TEST_F(SessionTest, ObjectsAreCreatedOnFirstUseAndKeptToTheEnd) {
  ASSERT_NO_FATAL_FAILURE(
      Run({"@2 DayOf(1)", "DayOf(2)", "@2 DayOf(3)", "@5 Dayof(4)", "@64 CurrentTime"}));
  // Creation numbers: object 2 is the first created, object 1 the second, object 64 the third.
  EXPECT_EQ(Fake().log, (Log{"CreateRunObject #1", "#1 DayOf(1)", "CreateRunObject #2",
                             "#2 DayOf(2)", "#1 DayOf(3)", "CreateRunObject #3", "#3 CurrentTime()",
                             "DestroyRunObject #1", "DestroyRunObject #2", "DestroyRunObject #3"}));
}

// Object 2 stays empty while object 1's cache fills, so the column belongs to the object the line
// names. A line that fails to parse gets no cache column.
TEST_F(SessionTest, CacheColumnShowsTheEvaluatedObjectAfterTheWholeLine) {
  ASSERT_NO_FATAL_FAILURE(Run({"@2 TimeText(7)", "DayOf(MakeTime(1, 2, 3, 4, 5, 6))",
                               "@2 ValueText(9)", "DayOf(", "YearOf(8)"},
                              true));
  EXPECT_EQ(run.output,
            "\"TimeText(7)\"\tcache=empty\n"
            "21\tcache=21 3 0 0 1 0 70 4 0 0\n"  // DayOf (slot 3) stored last
            "\"ValueText(9)\"\tcache=empty\n"
            "error: expected an argument at column 7, found the end of the line\n"
            "8\tcache=8 1 0 0 1 0 70 4 0 0\n");
}

struct Breach {
  const char* name;
  void (*arrange)();
  const char* line;
  const char* message;  // after "the module broke the host protocol: "
};

void PrintTo(const Breach& b, std::ostream* os) {
  *os << b.name;
}

// WithParamInterface adds only the parameter, since SessionTest already derives from Test; its
// SetUp resets the fake before arrange runs.
class ProtocolBreach : public SessionTest, public ::testing::WithParamInterface<Breach> {};

TEST_P(ProtocolBreach, StopsWithStatusTwoAndAMessage) {
  GetParam().arrange();
  // The misspelt line first sets an input error, which the module failure must then override in
  // the exit status. DayOf(2) must never reach the module.
  ASSERT_NO_FATAL_FAILURE(Run({"DayOf(1)", "Dayof(1)", GetParam().line, "DayOf(2)"}));
  EXPECT_EQ(run.output,
            "1\nerror: unknown expression \"Dayof\" at column 1; did you mean \"DayOf\"?\n");
  EXPECT_EQ(run.status, ExitModuleFailure);
  const std::string expected =
      std::string("chronomark: the module broke the host protocol: ") + GetParam().message;
  EXPECT_NE(run.errors.find(expected), std::string::npos) << run.errors;
  EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1);
  EXPECT_EQ(std::count(Fake().log.begin(), Fake().log.end(), "#1 DayOf(2)"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Breaches, ProtocolBreach,
    ::testing::Values(
        Breach{"FetchTooFew", [] { Fake().extraFetches[4] = -1; }, "HourOf(5)",
               "HourOf (slot 4): fetched 0 of 1 parameters"},
        Breach{"FetchTooMany", [] { Fake().extraFetches[20] = 1; }, "DiffYears(1, 2)",
               "DiffYears (slot 20): parameter 3"},
        Breach{"WrongTypeCode", [] { Fake().wrongTypeCode[27] = true; }, R"~(ValueFromText("1"))~",
               "ValueFromText (slot 27): parameter 1: type code 0, expected 1"},
        Breach{"InnerCallStopsTheOuter", [] { Fake().extraFetches[10] = -1; },
               "HourOf(AddYears(1, 2))", "AddYears (slot 10): fetched 1 of 2 parameters"},
        Breach{"TextArgumentNotFlagged", [] { Fake().unflaggedText[26] = true; },
               "ValueFromText(ValueText(5))",
               "ValueText (slot 26) gave a result without ResultIsText where a text was "
               "expected"},
        Breach{"NullText", [] { Fake().nullText[9] = true; }, "TimeText(0)",
               "TimeText (slot 9) returned a null text"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, InnerBreachNeverCallsTheOuterRoutine) {
  Fake().extraFetches[10] = -1;
  ASSERT_NO_FATAL_FAILURE(Run({"HourOf(AddYears(1, 2))"}));
  // AddYears logs only the one parameter it fetched, HourOf is absent, and the object is still
  // destroyed after the breach.
  EXPECT_EQ(Fake().log, (Log{"CreateRunObject #1", "#1 AddYears(1)", "DestroyRunObject #1"}));
}

// A module that broke the protocol decides the exit status: an input error after it keeps 2.
TEST_F(SessionTest, AnInputErrorAfterABreachKeepsStatusTwo) {
  Fake().extraFetches[4] = -1;
  std::unique_ptr<ModuleHost> host;
  ASSERT_NO_FATAL_FAILURE(testing::LoadFake(host));
  std::ostringstream out;
  std::ostringstream err;
  Session session(*host, out, err, false);
  EXPECT_FALSE(session.Run("HourOf(5)"));
  session.ReportInputError("no expression is named \"Year\"");
  EXPECT_EQ(session.ExitStatus(), ExitModuleFailure);
  EXPECT_EQ(out.str(), "error: no expression is named \"Year\"\n");
}

// explain EXPR at the prompt explains at least the answers: the steps too where every line is
// explained with them.
TEST(Session, ExplainAtThePromptKeepsTheSessionsSteps) {
  constexpr char kLine[] = "explain MakeTime(2024, 3, 31, 2, 30, 0)";
  constexpr char kStep[] = "      It reads 02:30 as standard time (CET, UTC+01:00) first;";
  for (const ExplainMode mode : {ExplainMode::Off, ExplainMode::Answers, ExplainMode::Steps}) {
    std::unique_ptr<ModuleHost> host = LinkedModuleHost("CET-1CEST,M3.5.0,M10.5.0/3");
    ASSERT_NE(host, nullptr);
    std::ostringstream out;
    std::ostringstream err;
    Session session(*host, out, err, false, mode);
    EXPECT_TRUE(session.RunInputLine(kLine));
    EXPECT_EQ(out.str().rfind("1711845000\n  MakeTime(2024, 3, 31, 2, 30, 0) = 1711845000\n", 0),
              0u)
        << out.str();
    EXPECT_EQ(out.str().find(kStep) != std::string::npos, mode == ExplainMode::Steps) << out.str();
    EXPECT_EQ(err.str(), "");
  }
  UseTz("UTC0");
}

// Standard output that failed with no error from the system still says what failed.
TEST(StandardStreams, AFailureWithoutAReasonSaysSo) {
  EXPECT_EQ(StandardOutputFailure(), "");
  std::cout.setstate(std::ios::badbit);
  errno = 0;
  const std::string failure = StandardOutputFailure();
  std::cout.clear();
  EXPECT_EQ(failure, "cannot write the standard output: the system gave no reason");
}

}  // namespace
}  // namespace chronomark::tool
