// The calendar cache: who reads it, who writes it, and what an entry answers.
#include <gtest/gtest.h>

#include "tests/core/zone_fixture.h"

namespace chronomark {
namespace {

using testing::Local;
using testing::ZoneScope;

// Exercises a one-entry cache in which a 32-bit time value is the key and its converted local
// fields are the answer. The tests plant fields no conversion could yield, then read them back:
// PeekFields and ResolveFields both answer a hit from the entry and convert on a miss, but only
// ResolveFields stores the result. The record must be marked empty before its first use, because
// key 0 is itself a valid time. The last tests check the range rule and the clock.
class CalendarCacheTest : public ::testing::Test {
 protected:
  CalendarCacheTest() { MarkCacheEmpty(record_); }
  // An entry no conversion could give: a hit is told apart from a conversion by it.
  static constexpr CalendarFields kPlanted{1, 2, 3, 4, 5, 6, 0, 7, 0};
  ZoneScope zone_{"UTC0"};
  ObjectRecord record_{};
};

TEST_F(CalendarCacheTest, EmptyCacheMissesEveryValidValue) {
  EXPECT_EQ(record_.cache.key, InvalidTime);
  CalendarFields f{};
  ASSERT_TRUE(PeekFields(record_, 0, f));
  EXPECT_EQ(f, Local(1970, 1, 1, 0, 0, 0, 0));
  // The last valid value, one below the 4294967295 that the range rule rejects.
  ASSERT_TRUE(PeekFields(record_, 4294967294u, f));
  EXPECT_EQ(f, Local(2106, 2, 7, 6, 28, 14, 0));
}

TEST_F(CalendarCacheTest, ResolveFieldsConvertsOnAMissAndStoresTheEntry) {
  ZoneScope west("PST8");
  CalendarFields f{};
  ASSERT_TRUE(ResolveFields(record_, 0, f));
  EXPECT_EQ(f, Local(1969, 12, 31, 16, 0, 0, 0));
  // Weekdays count from Sunday as 0 and year days from 0: Wednesday 31 December of a 365-day year.
  EXPECT_EQ(f.weekDay, 3);
  EXPECT_EQ(f.yearDay, 364);
  EXPECT_EQ(record_.cache.key, 0u);
  EXPECT_EQ(record_.cache.fields, f);
}

TEST_F(CalendarCacheTest, ResolveFieldsAnswersAHitFromTheEntry) {
  StoreResult(record_, kPlanted, 1000);
  CalendarFields f{};
  ASSERT_TRUE(ResolveFields(record_, 1000, f));
  EXPECT_EQ(f, kPlanted);
  // Another value replaces the entry.
  ASSERT_TRUE(ResolveFields(record_, 2000, f));
  // 2000 s is 33 min 20 s, so these fields were converted, not planted.
  EXPECT_EQ(f, Local(1970, 1, 1, 0, 33, 20, 0));
  EXPECT_EQ(record_.cache.key, 2000u);
  EXPECT_EQ(record_.cache.fields, f);
}

TEST_F(CalendarCacheTest, PeekFieldsReadsButNeverWrites) {
  StoreResult(record_, kPlanted, 1000);
  CalendarFields f{};
  ASSERT_TRUE(PeekFields(record_, 1000, f));
  EXPECT_EQ(f, kPlanted);
  ASSERT_TRUE(PeekFields(record_, 2000, f));
  EXPECT_EQ(f, Local(1970, 1, 1, 0, 33, 20, 0));
  EXPECT_EQ(record_.cache.key, 1000u);
  EXPECT_EQ(record_.cache.fields, kPlanted);
}

TEST_F(CalendarCacheTest, AnEntryOutlivesAZoneChange) {
  CalendarFields f{};
  ASSERT_TRUE(ResolveFields(record_, 0, f));
  ZoneScope west("PST8");
  ASSERT_TRUE(ResolveFields(record_, 0, f));
  // A fresh conversion under PST8 would give 16:00 on 31 December 1969; the key holds no zone, so
  // the old answer stands.
  EXPECT_EQ(f, Local(1970, 1, 1, 0, 0, 0, 0));
}

TEST_F(CalendarCacheTest, MarkCacheEmptyTouchesOnlyTheKey) {
  StoreResult(record_, kPlanted, 1000);
  record_.hostHeader[0] = 0xAB;
  MarkCacheEmpty(record_);
  EXPECT_EQ(record_.cache.key, InvalidTime);
  EXPECT_EQ(record_.hostHeader[0], 0xAB);
  CalendarFields f{};
  ASSERT_TRUE(ResolveFields(record_, 1000, f));
  EXPECT_EQ(f, Local(1970, 1, 1, 0, 16, 40, 0));
}

TEST(RangeRule, AcceptsZeroToLastValidAndNothingElse) {
  static_assert(ApplyRangeRule(0) == 0);
  static_assert(ApplyRangeRule(4294967294) == 4294967294u);
  static_assert(ApplyRangeRule(4294967295) == InvalidTime);
  // Cut to 32 bits before the test, this would become the valid 0.
  static_assert(ApplyRangeRule(4294967296) == InvalidTime);
  static_assert(ApplyRangeRule(-1) == InvalidTime);
  static_assert(ApplyRangeRule(std::nullopt) == InvalidTime);
  SUCCEED();
}

TEST(ReadClock, IsAfter2020AndPast32BitTimeT) {
  // The clock is 64-bit: compare with a fixed date, not with a 32-bit time_t.
  EXPECT_GT(ReadClock(), 1577836800);  // 2020-01-01
}

}  // namespace
}  // namespace chronomark
