// The six difference expressions and the cache: A and B read through it, and never written.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include "core/time_core.h"
#include "tests/expressions/difference_fixture.h"

namespace chronomark {
namespace {

using testing::Components;
using testing::DifferenceTest;
using testing::kPlantedFields;
using testing::Utc;

// --- The cache -------------------------------------------------------------------------------

// Planted fields under A's key say 1996-06-24 13:22:11, where 1000 converts to 1970: the calendar
// components take them (B = 2006-08-30 13:22:10 UTC, A earlier as a value).
TEST_F(DifferenceTest, CalendarComponentsReadAThroughTheCache) {
  constexpr TimeValue kKey = 1000;
  Plant(kPlantedFields, kKey);
  const std::int64_t b = Utc(2006, 8, 30, 13, 22, 10);
  EXPECT_EQ(CalendarOnly(kKey, b), (Components{-10, -2, -5, 0, 0, 0}));
}

// The same with the planted fields under B's key: A = 2006-08-30 13:22:10 UTC lies 10 years,
// 2 months and 6 days after them (36 years after what 1000 converts to).
TEST_F(DifferenceTest, CalendarComponentsReadBThroughTheCache) {
  constexpr TimeValue kKey = 1000;
  Plant(kPlantedFields, kKey);
  const std::int64_t a = Utc(2006, 8, 30, 13, 22, 10);
  EXPECT_EQ(CalendarOnly(a, kKey), (Components{10, 2, 6, 0, 0, 0}));
}

struct CacheCase {
  const char* name;
  ExpressionRoutine routine;

  friend void PrintTo(const CacheCase& c, std::ostream* os) { *os << c.name; }
};

class DifferenceCacheTest : public DifferenceTest,
                            public ::testing::WithParamInterface<CacheCase> {};

// Empty, holding A, holding B and holding another value: the 40 bytes stay as they were.
TEST_P(DifferenceCacheTest, NeverWritesTheCache) {
  const std::int64_t a = Utc(2005, 3, 10, 8);
  const std::int64_t b = Utc(2004, 1, 15, 12);
  CalendarFields converted{};
  ASSERT_TRUE(ToLocalFields(static_cast<TimeValue>(a), converted));
  const auto check = [&](const char* state) {
    CalendarCache before;
    std::memcpy(&before, &Cache(), sizeof before);
    Eval(GetParam().routine, {a, b});
    EXPECT_EQ(std::memcmp(&before, &Cache(), sizeof before), 0) << state;
  };
  check("empty");
  Plant(converted, static_cast<TimeValue>(a));
  check("holding A");
  Plant(kPlantedFields, static_cast<TimeValue>(b));
  check("holding B");
  Plant(kPlantedFields, 1000);
  check("holding another value");
}

INSTANTIATE_TEST_SUITE_P(
    AllSix, DifferenceCacheTest,
    ::testing::Values(CacheCase{"DiffYears", DiffYears}, CacheCase{"DiffMonths", DiffMonths},
                      CacheCase{"DiffDays", DiffDays}, CacheCase{"DiffHours", DiffHours},
                      CacheCase{"DiffMinutes", DiffMinutes}, CacheCase{"DiffSeconds", DiffSeconds}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chronomark
