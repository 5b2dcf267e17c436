// The command's expression table and the nearest-name suggestion.
#include <gtest/gtest.h>

#include "tools/chronomark/edit_distance.h"
#include "tools/chronomark/expression_catalog.h"

namespace chronomark::tool {
namespace {

TEST(Expressions, TwentyEightInSlotOrderWithUniqueNames) {
  ASSERT_EQ(Expressions().size(), 28u);
  for (std::size_t k = 0; k < Expressions().size(); ++k) {
    const ExpressionInfo& e = Expressions()[k];
    EXPECT_EQ(e.slot, static_cast<int>(k));
    EXPECT_EQ(FindExpression(e.name), &e);
  }
  EXPECT_EQ(FindExpression("dayof"), nullptr);  // names are exact
}

TEST(EditDistance, Levenshtein) {
  EXPECT_EQ(EditDistance("", ""), 0u);
  EXPECT_EQ(EditDistance("", "abc"), 3u);
  EXPECT_EQ(EditDistance("kitten", "sitting"), 3u);
  EXPECT_EQ(EditDistance("DayOf", "dayof"), 2u);
  EXPECT_EQ(EditDistance("DayOf", "dayof", true), 0u);
  EXPECT_EQ(EditDistance("ab", "ba"), 2u);  // a transposition is two edits
}

TEST(NearestExpressionName, CaseFirstThenEditsThenSlot) {
  const std::pair<const char*, const char*> cases[] = {
      {"dayof", "DayOf"},  // case alone
      {"DAYOF", "DayOf"},
      {"WeekDayOf", "WeekdayOf"},
      {"Nw", "DayOf"},  // far from everything: some name is still offered
      {"AddSecond", "AddSeconds"},
      {"DiffSecond", "DiffSeconds"},
      {"ValueToText", "ValueText"},
      {"TimeFromText", "TimeText"},  // 4 edits from ValueFromText too: the lower slot wins
      {"ZoneOffset", "ZoneOffsetHours"},
      {"Hour", "HourOf"},
      {"", "DayOf"},  // the shortest name
  };
  for (const auto& [unknown, nearest] : cases) {
    EXPECT_EQ(NearestExpressionName(unknown), nearest) << unknown;
  }
}

// What people type for these expressions leads to them, ignoring case; a near miss of an alias
// still goes by edit distance.
TEST(NearestExpressionName, AliasesFromOtherLanguages) {
  const std::pair<const char*, const char*> cases[] = {
      {"Now", "CurrentTime"},  {"now", "CurrentTime"},   {"Today", "CurrentTime"},
      {"Time", "CurrentTime"}, {"TIME", "CurrentTime"},  {"Year", "YearOf"},
      {"Format", "TimeText"},  {"ToString", "TimeText"}, {"Parse", "ValueFromText"},
      {"Years", "YearOf"},     {"Timer", "TimeText"},
  };
  for (const auto& [unknown, meant] : cases) {
    EXPECT_EQ(NearestExpressionName(unknown), meant) << unknown;
  }
  for (const ExpressionAlias& alias : ExpressionAliases()) {
    EXPECT_NE(FindExpression(alias.meaning), nullptr) << alias.meaning;
    EXPECT_EQ(FindExpression(alias.name), nullptr) << alias.name;
  }
}

}  // namespace
}  // namespace chronomark::tool
