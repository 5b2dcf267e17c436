// The ranges of the difference components: the day count's bounds around B's month, and every
// component within its bounds and of the sign of A - B over the whole range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "tests/expressions/difference_fixture.h"

namespace chronomark {
namespace {

using testing::At;
using testing::Components;
using testing::DifferenceTest;
using testing::kLast;
using testing::Utc;
using testing::ZoneScope;

// --- Ranges ------------------------------------------------------------------------------------

// Every day of B's month against every day of A's within 70 days, A's time of day a second short
// of B's, equal or a second past: the day count stays within 0..30 (A later) or -30..3 (A
// earlier) and reaches each bound. The non-leap February makes the step back to 29-31 February
// carry into March, past B.
TEST_F(DifferenceTest, DaysReachButNeverPassTheirBounds) {
  ZoneScope zone("CET-1");
  std::int32_t laterLow = 99, laterHigh = -99, earlierLow = 99, earlierHigh = -99;
  const std::int64_t firstB = At({2006, 12, 1, 12, 0, 0});
  const std::int64_t lastB = At({2007, 3, 31, 12, 0, 0});
  for (std::int64_t b = firstB; b <= lastB; b += 86400) {
    for (std::int64_t k = -70; k <= 70; ++k) {
      for (const std::int64_t second : {-1, 0, 1}) {
        const std::int64_t a = b + k * 86400 + second;
        if (a == b) continue;
        const std::int32_t months = Eval(DiffMonths, {a, b});
        const std::int32_t days = Eval(DiffDays, {a, b});
        if (a > b) {
          ASSERT_TRUE(months >= 0 && months <= 2 && days >= 0 && days <= 30)
              << months << " months, " << days << " days; A " << a << ", B " << b;
          laterLow = std::min(laterLow, days), laterHigh = std::max(laterHigh, days);
        } else {
          ASSERT_TRUE(months >= -2 && months <= 0 && days >= -30 && days <= 3)
              << months << " months, " << days << " days; A " << a << ", B " << b;
          earlierLow = std::min(earlierLow, days), earlierHigh = std::max(earlierHigh, days);
        }
      }
    }
  }
  EXPECT_EQ(laterLow, 0);
  EXPECT_EQ(laterHigh, 30);
  EXPECT_EQ(earlierLow, -30);
  EXPECT_EQ(earlierHigh, 3);
}

// Pairs anywhere in the range: every component within its bounds and of the sign of A - B (the
// days of an earlier A aside, which may carry past B).
TEST_F(DifferenceTest, ComponentsStayInTheirRangesWithTheSignOfTheDistance) {
  ZoneScope zone("CET-1");
  std::uint32_t seed = 12345;
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  const std::int64_t first = Utc(1971, 1, 1);
  for (int i = 0; i < 3000; ++i) {
    const std::int64_t b = first + next() % (kLast - first);
    const std::int64_t a = first + next() % (kLast - first);
    if (a == b) continue;
    const Components c = Diff(a, b);
    const bool clockInRange = c.hours >= -23 && c.hours <= 23 && c.minutes >= -59 &&
                              c.minutes <= 59 && c.seconds >= -59 && c.seconds <= 59;
    ASSERT_TRUE(clockInRange) << c;
    if (a > b) {
      ASSERT_TRUE(c.years >= 0 && c.months >= 0 && c.months <= 11 && c.days >= 0 && c.days <= 30 &&
                  c.hours >= 0 && c.minutes >= 0 && c.seconds >= 0)
          << c << "; A " << a << ", B " << b;
    } else {
      ASSERT_TRUE(c.years <= 0 && c.months <= 0 && c.months >= -11 && c.days >= -30 &&
                  c.days <= 3 && c.hours <= 0 && c.minutes <= 0 && c.seconds <= 0)
          << c << "; A " << a << ", B " << b;
    }
  }
}

}  // namespace
}  // namespace chronomark
