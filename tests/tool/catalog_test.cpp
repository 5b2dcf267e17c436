// The command's expression table and the nearest-name suggestion.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "tools/chronomark/input/expression_catalog.h"
#include "tools/chronomark/wording/edit_distance.h"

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

using Suggestion = std::optional<std::string_view>;

TEST(SuggestName, CaseFirstThenEditsThenSlot) {
  const std::pair<const char*, Suggestion> cases[] = {
      {"dayof", "DayOf"},  // case alone
      {"DAYOF", "DayOf"},
      {"WeekDayOf", "WeekdayOf"},
      {"AddSecond", "AddSeconds"},
      {"DiffSecond", "DiffSeconds"},
      {"ValueToText", "ValueText"},
      {"TimeFromText", "TimeText"},  // 4 edits from ValueFromText too: the lower slot wins
      {"ZoneOffset", "ZoneOffsetHours"},
      {"Hour", "HourOf"},
      {"Day", "DayOf"},  // two edits are close however short the name
  };
  for (const auto& [unknown, meant] : cases) {
    EXPECT_EQ(SuggestName(unknown), meant) << unknown;
  }
}

// A suggestion is made only when it is close: at most two edits, or a third of the longer name.
TEST(SuggestName, NothingFarAway) {
  const std::pair<const char*, Suggestion> cases[] = {
      {"Nw", std::nullopt},
      {"", std::nullopt},
      {"quit", std::nullopt},  // 4 edits from WeekdayOf, YearOf, ...
      {"QUIT", std::nullopt},
      {"Help", std::nullopt},
      {"exit", std::nullopt},
      {"Xyzzy", std::nullopt},
      {"DiffMin", std::nullopt},                  // 4 edits from DiffMinutes, a third is 3
      {"DiffMinut", "DiffMinutes"},               // 2 edits
      {"ZoneOffsetHoursNow", "ZoneOffsetHours"},  // 3 edits of 18 letters
  };
  for (const auto& [unknown, meant] : cases) {
    EXPECT_EQ(SuggestName(unknown), meant) << unknown;
  }
}

// Other words (the prompt's) are among the suggestions, after the expressions on a tie.
TEST(SuggestName, OtherWords) {
  constexpr std::string_view words[] = {"help", "quit", "exit"};
  const std::pair<const char*, Suggestion> cases[] = {
      {"qiut", "quit"}, {"QUITT", "quit"},  {"hlep", "help"},
      {"Exti", "exit"}, {"Dayof", "DayOf"}, {"Xyzzy", std::nullopt},
  };
  for (const auto& [unknown, meant] : cases) {
    EXPECT_EQ(SuggestName(unknown, words), meant) << unknown;
  }
  EXPECT_EQ(SuggestName("qiut"), std::nullopt);  // not without them
}

// What people type for these expressions leads to them, ignoring case; a near miss of an alias
// still goes by edit distance.
TEST(SuggestName, AliasesFromOtherLanguages) {
  const std::pair<const char*, Suggestion> cases[] = {
      {"Now", "CurrentTime"},  {"now", "CurrentTime"},   {"Today", "CurrentTime"},
      {"Time", "CurrentTime"}, {"TIME", "CurrentTime"},  {"Year", "YearOf"},
      {"Format", "TimeText"},  {"ToString", "TimeText"}, {"Parse", "ValueFromText"},
      {"Years", "YearOf"},     {"Timer", std::nullopt},
  };
  for (const auto& [unknown, meant] : cases) {
    EXPECT_EQ(SuggestName(unknown), meant) << unknown;
  }
  for (const ExpressionAlias& alias : ExpressionAliases()) {
    EXPECT_NE(FindExpression(alias.meaning), nullptr) << alias.meaning;
    EXPECT_EQ(FindExpression(alias.name), nullptr) << alias.name;
  }
}

}  // namespace
}  // namespace chronomark::tool
