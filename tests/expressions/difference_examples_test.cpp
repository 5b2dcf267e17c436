// The six difference expressions through the host stand-in: the calendar examples in zones with a
// fixed offset, and the invalid and extreme operands given as raw values.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/expressions/difference_fixture.h"

namespace chronomark {
namespace {

using testing::At;
using testing::Components;
using testing::DifferenceTest;
using testing::kLast;
using testing::Utc;
using testing::Wall;
using testing::ZoneScope;

// --- Calendar examples, A and B given as wall times in a zone without daylight saving ---------

struct ExampleCase {
  std::string name;
  std::string zone;
  Wall a, b;
  Components expected;

  friend void PrintTo(const ExampleCase& c, std::ostream* os) { *os << c.zone << ' ' << c.name; }
};

class DifferenceExampleTest : public DifferenceTest,
                              public ::testing::WithParamInterface<ExampleCase> {};

TEST_P(DifferenceExampleTest, BreaksTheDistanceIntoComponents) {
  const ExampleCase& c = GetParam();
  ZoneScope zone(c.zone);
  EXPECT_EQ(Diff(At(c.a), At(c.b)), c.expected) << "A " << c.a << ", B " << c.b;
}

std::vector<ExampleCase> ExampleCases() {
  struct Pair {
    const char* name;
    Wall a, b;
    Components expected;
  };
  // The same wall times give the same components at any fixed offset.
  const Pair anyOffset[] = {
      {"YearMonthDays", {2005, 3, 10, 8, 0, 0}, {2004, 1, 15, 12, 0, 0}, {1, 1, 25, 20, 0, 0}},
      {"YearMonthDaysSwapped",
       {2004, 1, 15, 12, 0, 0},
       {2005, 3, 10, 8, 0, 0},
       {-1, -1, -22, -20, 0, 0}},
      {"DaysOverTheYearEnd",
       {2006, 1, 10, 12, 0, 0},
       {2005, 12, 20, 12, 0, 0},
       {0, 0, 21, 0, 0, 0}},
      {"DaysOverTheYearEndSwapped",
       {2005, 12, 20, 12, 0, 0},
       {2006, 1, 10, 12, 0, 0},
       {0, 0, -21, 0, 0, 0}},
      {"MonthsOverTheYearEnd",
       {2006, 3, 10, 12, 0, 0},
       {2005, 12, 20, 12, 0, 0},
       {0, 2, 21, 0, 0, 0}},
      {"MonthsOverTheYearEndSwapped",
       {2005, 12, 20, 12, 0, 0},
       {2006, 3, 10, 12, 0, 0},
       {0, -2, -18, 0, 0, 0}},
      {"WholeMonths", {2005, 3, 15, 12, 0, 0}, {2004, 1, 15, 12, 0, 0}, {1, 2, 0, 0, 0, 0}},
      {"WholeMonthsSwapped",
       {2004, 1, 15, 12, 0, 0},
       {2005, 3, 15, 12, 0, 0},
       {-1, -2, 0, 0, 0, 0}},
      {"AnHourShortOfWholeMonths",
       {2005, 3, 15, 11, 0, 0},
       {2004, 1, 15, 12, 0, 0},
       {1, 1, 30, 23, 0, 0}},
      {"AnHourShortOfWholeMonthsSwapped",
       {2004, 1, 15, 12, 0, 0},
       {2005, 3, 15, 11, 0, 0},
       {-1, -1, -27, -23, 0, 0}},
      {"StepBackToFebruary31CarriesPastB",
       {2005, 12, 31, 12, 0, 0},
       {2006, 3, 1, 12, 0, 0},
       {0, -2, 2, 0, 0, 0}},
      {"StepBackToFebruary31CarriesPastBSwapped",
       {2006, 3, 1, 12, 0, 0},
       {2005, 12, 31, 12, 0, 0},
       {0, 2, 1, 0, 0, 0}},
      {"LeapDayInAYearWithout",
       {2008, 2, 29, 12, 0, 0},
       {2007, 3, 1, 12, 0, 0},
       {1, 11, 28, 0, 0, 0}},
      {"LeapDayInAYearWithoutSwapped",
       {2007, 3, 1, 12, 0, 0},
       {2008, 2, 29, 12, 0, 0},
       {0, -11, -28, 0, 0, 0}},
      {"TwoSecondsOverMidnight",
       {2006, 9, 10, 0, 0, 1},
       {2006, 9, 9, 23, 59, 59},
       {0, 0, 0, 0, 0, 2}},
      {"TwoSecondsOverMidnightSwapped",
       {2006, 9, 9, 23, 59, 59},
       {2006, 9, 10, 0, 0, 1},
       {0, 0, 0, 0, 0, -2}},
      {"Equal", {2006, 9, 10, 0, 0, 1}, {2006, 9, 10, 0, 0, 1}, {0, 0, 0, 0, 0, 0}},
  };
  std::vector<ExampleCase> cases;
  for (const char* zone : {"UTC0", "CET-1", "PST8"}) {
    for (const Pair& p : anyOffset) cases.push_back({p.name, zone, p.a, p.b, p.expected});
  }
  // Near the start of the range: east of UTC, A's fields placed in 1970 fall before the epoch.
  const Wall a1975{1975, 1, 1, 0, 30, 0};
  const Wall b1970{1970, 1, 1, 6, 0, 0};
  for (const char* zone : {"UTC0", "PST8"}) {
    cases.push_back({"StartOfTheRange", zone, a1975, b1970, {4, 11, 30, 18, 30, 0}});
  }
  cases.push_back(
      {"StartOfTheRangeFailsEastOfUtc", "CET-1", a1975, b1970, {-1, -1, -1, 18, 30, 0}});
  for (const char* zone : {"UTC0", "CET-1", "PST8"}) {
    cases.push_back({"StartOfTheRangeSwapped", zone, b1970, a1975, {-4, -11, -30, -18, -30, 0}});
  }
  // West of UTC the range starts on 31 December 1969; the step back reaches it exactly.
  cases.push_back({"StepBackInto1969",
                   "PST8",
                   {1969, 12, 31, 16, 0, 0},
                   {1970, 1, 1, 10, 0, 0},
                   {0, 0, 0, -18, 0, 0}});
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<ExampleCase>& info) {
  std::string zone;
  for (const char c : info.param.zone) {
    if (std::isalnum(static_cast<unsigned char>(c))) zone += c;
  }
  return zone + "_" + info.param.name;
}

INSTANTIATE_TEST_SUITE_P(FixedOffsets, DifferenceExampleTest, ::testing::ValuesIn(ExampleCases()),
                         CaseName);

// --- Operands given as raw values ----------------------------------------------------------------

struct RawCase {
  const char* name;
  std::int64_t a, b;
  Components expected;

  friend void PrintTo(const RawCase& c, std::ostream* os) { *os << c.name; }
};

class DifferenceRawTest : public DifferenceTest, public ::testing::WithParamInterface<RawCase> {};

// Both operands are fetched even when the first is invalid; Eval checks the fetch protocol.
TEST_P(DifferenceRawTest, BreaksTheDistanceIntoComponents) {
  const RawCase& c = GetParam();
  EXPECT_EQ(Diff(c.a, c.b), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Utc, DifferenceRawTest,
    ::testing::Values(
        RawCase{"BothInvalid", -1, -1, {-1, -1, -1, 0, 0, 0}},
        // 4294967295 s = 49710 days 6:28:15.
        RawCase{"InvalidAAgainstZero", -1, 0, {-1, -1, -1, 6, 28, 15}},
        RawCase{"ZeroAgainstInvalidB", 0, -1, {-1, -1, -1, -6, -28, -15}},
        RawCase{"InvalidAAgainstAValue", -1, Utc(2006, 1, 1, 12), {-1, -1, -1, 18, 28, 15}},
        RawCase{"EqualAbove2038", 2147483648 + 12345, 2147483648 + 12345, {0, 0, 0, 0, 0, 0}},
        // Negative to the host, later to the module.
        RawCase{"ComparedUnsigned", Utc(2040, 1, 1), Utc(2030, 1, 1), {10, 0, 0, 0, 0, 0}},
        RawCase{"ComparedUnsignedSwapped", Utc(2030, 1, 1), Utc(2040, 1, 1), {-10, 0, 0, 0, 0, 0}},
        RawCase{"WholeRange", kLast, 0, {136, 1, 6, 6, 28, 14}},
        RawCase{"WholeRangeSwapped", 0, kLast, {-136, -1, -6, -6, -28, -14}},
        // A's fields placed in B's year (3 March 2106) or month lie past the last valid value:
        // no range rule, so no failure.
        RawCase{"PlacedPastTheRange", Utc(2105, 12, 31), Utc(2106, 2, 7), {0, -1, -7, 0, 0, 0}},
        RawCase{"PlacedPastTheRangeInTheYearOfB",
                Utc(2105, 3, 1),
                Utc(2106, 2, 7),
                {0, -11, -6, 0, 0, 0}}),
    [](const auto& info) {
      std::string name;
      for (const char c : std::string(info.param.name)) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      }
      return name;
    });

}  // namespace
}  // namespace chronomark
