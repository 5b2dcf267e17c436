/*
 * Joins the shared expression signatures with one help text each into a single table indexed by
 * slot, and finds entries in it by exact name, by alias or by likeness. Table builds the vector on
 * its first call and returns the same one afterwards, so the spans and pointers handed out by
 * Expressions and FindExpression stay valid while the program runs. SuggestName is for a name that
 * FindExpression did not find.
 */
#include "tools/chronomark/input/expression_catalog.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <tuple>

#include "tools/chronomark/wording/edit_distance.h"

namespace chronomark::tool {
namespace {

// Rows carry their slot, so their order in the list does not matter.
struct Summary {
  std::size_t slot;
  std::string_view text;
};

// What each expression gives, for --help expressions and help NAME.
constexpr Summary kSummaries[] = {
    {SlotOf("MakeTime"),
     "the time value of a local date and time (month 1-12); out-of-range fields carry"},
    {SlotOf("YearOf"), "local year of t (1969-2106)"},
    {SlotOf("MonthOf"), "local month of t (1-12)"},
    {SlotOf("DayOf"), "local day of the month of t (1-31)"},
    {SlotOf("HourOf"), "local hour of t (0-23)"},
    {SlotOf("MinuteOf"), "local minute of t (0-59)"},
    {SlotOf("SecondOf"), "local second of t (0-59)"},
    {SlotOf("CurrentTime"), "the system clock as a time value"},
    {SlotOf("WeekdayOf"), "local day of the week of t (0 = Sunday ... 6)"},
    {SlotOf("TimeText"), "t as \"Www Mmm DD hh:mm:ss YYYY\" and a line feed"},
    {SlotOf("AddYears"), "t moved by n years on the local calendar"},
    {SlotOf("AddMonths"), "t moved by n months on the local calendar"},
    {SlotOf("AddWeeks"), "t moved by n weeks on the local calendar"},
    {SlotOf("AddDays"), "t moved by n days on the local calendar"},
    {SlotOf("AddHours"), "t moved by n hours of the local clock"},
    {SlotOf("AddMinutes"), "t moved by n minutes of the local clock"},
    {SlotOf("AddSeconds"), "t moved by n seconds of the local clock"},
    {SlotOf("ZoneOffsetHours"), "standard-time offset east of UTC in hours; re-reads the zone"},
    {SlotOf("DateDigits"), "local date of t as \"YYYYMMDD\""},
    {SlotOf("TimeDigits"), "local time of day of t as \"hhmmss\""},
    {SlotOf("DiffYears"), "whole years from b to a"},
    {SlotOf("DiffMonths"), "months from b to a beyond the whole years"},
    {SlotOf("DiffDays"), "days from b to a beyond the whole months"},
    {SlotOf("DiffHours"), "whole hours of a - b, modulo 24"},
    {SlotOf("DiffMinutes"), "whole minutes of a - b, modulo 60"},
    {SlotOf("DiffSeconds"), "seconds of a - b, modulo 60"},
    {SlotOf("ValueText"), "t as unsigned decimal text"},
    {SlotOf("ValueFromText"), "the time value of decimal text"},
};
// Only the counts are compared, so each slot must have its own row: a second row for a slot would
// overwrite the first.
static_assert(std::size(kSummaries) == ExpressionCount, "one summary per expression");

// The branches left open where the table is made are the compiler's: the static's guard, for a
// second thread that finds it being made, and temporaries destroyed on a throw.
const std::vector<ExpressionInfo>& Table() {
  static const std::vector<ExpressionInfo> table = [] {
    // Sized up front so that each signature can be written at its own slot, whatever the order of
    // the list; every slot must be below ExpressionCount.
    std::vector<ExpressionInfo> entries(ExpressionCount);
    for (const ExpressionSignature& e : ExpressionList) {
      // Only the first parameterCount elements are taken, because the parser compares the number
      // of arguments with the size of this vector.
      const auto parameters = std::span(e.parameters).first(e.parameterCount);
      entries[e.slot] = {e.name, static_cast<int>(e.slot),
                         std::vector<ParameterInfo>(parameters.begin(), parameters.end()), e.result,
                         ""};
    }
    // This must follow the loop above, which assigns whole entries and would clear a summary set
    // earlier.
    for (const Summary& s : kSummaries) entries[s.slot].summary = s.text;
    return entries;
  }();
  return table;
}

}  // namespace

std::string_view KindName(ValueKind kind) {
  // The branch left open is for no kind: every ValueKind is named.
  switch (kind) {
    case ValueKind::Integer:
      return "integer";
    case ValueKind::Float:
      return "float";
    case ValueKind::Text:
      return "text";
  }
  return "?";  // not taken: the switch names every kind
}

std::span<const ExpressionInfo> Expressions() {
  return Table();
}

const ExpressionInfo* FindExpression(std::string_view name) {
  for (const ExpressionInfo& e : Table()) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

std::span<const ExpressionAlias> ExpressionAliases() {
  // Static, because the returned span refers to the array after the function has ended.
  static constexpr ExpressionAlias aliases[] = {
      {"Now", "CurrentTime"},     {"Today", "CurrentTime"}, {"Time", "CurrentTime"},
      {"Year", "YearOf"},         {"Format", "TimeText"},   {"ToString", "TimeText"},
      {"Parse", "ValueFromText"},
  };
  return aliases;
}

std::optional<std::string_view> SuggestName(std::string_view name,
                                            std::span<const std::string_view> otherWords) {
  // An alias wins without a closeness test: "now" gives CurrentTime, which is far too many edits
  // away to pass the limit below.
  for (const ExpressionAlias& alias : ExpressionAliases()) {
    if (EqualsIgnoringCase(alias.name, name)) {
      return alias.meaning;
    }
  }
  std::optional<std::string_view> best;
  std::tuple<std::size_t, std::size_t> bestScore;
  const auto consider = [&](std::string_view candidate) {
    // Tuples compare left to right, so the exact-case distance only breaks ties of the first. The
    // strict "<" below keeps the earlier candidate when both are equal.
    const std::tuple score{EditDistance(name, candidate, true), EditDistance(name, candidate)};
    if (!best || score < bestScore) {
      best = candidate;
      bestScore = score;
    }
  };
  for (const ExpressionInfo& e : Table()) consider(e.name);
  for (const std::string_view word : otherWords) consider(word);
  // The table is not empty, so best is set here even without otherWords.
  const std::size_t edits = std::get<0>(bestScore);
  const std::size_t longer = std::max(name.size(), best->size());
  // Three edits pass when the longer name has 9 characters (9 > 9 is false) and fail when it has
  // 8.
  if (edits > 2 && edits * 3 > longer) return std::nullopt;
  return best;
}

}  // namespace chronomark::tool
