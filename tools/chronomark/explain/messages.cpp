/*
 * Keeps the wording of explanations in one constant table and builds sentences from it. A caller
 * passes an id and slot values to Say, which uses the id directly as the table index and copies
 * the text out, filling each named slot on the way. That indexing is sound only while rows and ids
 * line up, so two compile-time checks guard the table's length and order. Nothing here changes at
 * run time, so calls share no mutable state.
 */
#include "tools/chronomark/explain/messages.h"

#include <array>

namespace chronomark::tool {
namespace {

// The values spelled out in more than one message.
#define CHRONOMARK_FIRST "1970-01-01 00:00:00 UTC"
// One second short of the 32-bit maximum: 06:28:14 is 4294967294, because 4294967295 is the error
// marker -1.
#define CHRONOMARK_LAST "2106-02-07 06:28:14 UTC"
// These are macros because adjacent string literals join at compile time, which named constants
// would not do. This one has no closing punctuation, since the texts go on after it with a comma.
#define CHRONOMARK_YEARS "outside 1969 to 3000, the years the module works with"
// Carries the full stop, so it has to come last in a text.
#define CHRONOMARK_FAILS "so the result is -1."

// Slot names must match the callers' spelling exactly. A brace pair is always taken as a slot, so
// a text cannot show one literally.
constexpr MessageText kMessages[] = {
    {Msg::Gives, "{value} is {reading}."},
    {Msg::FieldOf, "{result} is the {field} of {value}: {reading}."},
    {Msg::TextOf, "That is the {kind} of {value}: {reading}."},
    {Msg::DecimalOf, "{value} written in decimal is {text}."},
    {Msg::NumberRead, "The text holds the number {number}, which gives {result}."},
    {Msg::NumberWraps,
     "The number {number} leaves 32 bits and wraps: only its low 32 bits count, which the host "
     "reads as {result}."},
    {Msg::NoNumber, "The text starts with no number{where}, which gives 0."},
    {Msg::ReadIsErrorMarker, "-1 is the error marker: the value read is no time value."},
    {Msg::Wrapped, "The {field} less {less} leaves 32 bits and wraps: it counts as {counted}."},
    {Msg::ZoneOffset,
     "The zone's standard time is {offset}, so the result is {result}; daylight saving is never "
     "included."},
    {Msg::ClockReads, "The clock reads {value}."},
    {Msg::MonthCarries, "Month {month} of {year} is {carried}."},
    {Msg::MonthEnd, "{asked} does not exist, so it rolls over to {rolled}."},
    {Msg::CarriesTo, "The day and time given carry over to {wall}."},
    {Msg::SumIs, "{start} {amount} is {wall}."},
    {Msg::SumMonthEnd,
     "{start} {amount} is {asked}, which does not exist, so it rolls over to {rolled}."},
    {Msg::YouGetFromSum, "You get {value}: {distance}."},
    {Msg::Skipped,
     "{time} does not exist on {date} in this zone: the clocks go from {from} straight to {to}."},
    {Msg::YouGetSkipped, "You get {got}, {move} than asked: {value}{distance}."},
    {Msg::Repeated,
     "{time} occurs twice on {date} in this zone: the clocks go back from {from} to {to}."},
    {Msg::YouGetRepeated, "You get the {which} {time}, in {clock}: {value}{distance}."},
    {Msg::OtherOccurrence, "For the {which} {time}, in {clock}, {operation} the value: {other}."},
    {Msg::DaylightBehind, "In this zone {daylight} is {amount} behind {standard}."},
    {Msg::HelpSkipped,
     "Help: for a date alone, 12:00 is safest, away from the night hours when clocks change."},
    {Msg::Breakdown, "From b ({b}) to a ({a}) is {parts}."},
    {Msg::BreakdownBack, "From b ({b}) back to a ({a}) is {parts}."},
    {Msg::BreakdownMixed,
     "From b ({b}) to a ({a}) the parts are {parts}: they do not add back, because the days are "
     "counted {counted}."},
    {Msg::BreakdownWithoutCalendar,
     "From b ({b}) to a ({a}) is {clock} beyond the whole days; the years, months and days cannot "
     "be counted here."},
    {Msg::WholeDaysWithoutCalendar,
     "From b ({b}) to a ({a}) is a whole number of days; the years, months and days cannot be "
     "counted here."},
    {Msg::ComponentGives, "{expression} gives the {part}: {value}."},
    {Msg::SameValue, "a and b are the same time value, so every part of the distance is 0."},
    {Msg::DaysCounted, "It counts from b's date, {from}, to {to}: {days}{adjustment}."},
    {Msg::ReadOnOtherClock, "a is read on b's clock, {clock}, where it shows {time}."},
    {Msg::ArgumentIsErrorMarker,
     "{name} is -1, the error marker (a call that failed, or -1 given), so the result is {error}."},
    {Msg::ErrorMarkerTakesPart,
     "{name} is -1, which {expression} does not test for: it takes part as the number "
     "4294967295."},
    {Msg::YearOutOfReach, "The year {year} is " CHRONOMARK_YEARS ", " CHRONOMARK_FAILS},
    {Msg::YearTestedBeforeCarry,
     "The year is tested before month {month} would carry it into {carried}."},
    {Msg::FallsOutsideYears,
     "{what} falls in the year {year}, " CHRONOMARK_YEARS ", " CHRONOMARK_FAILS},
    {Msg::BeforeFirst,
     "{what} is before " CHRONOMARK_FIRST ", where time values begin, " CHRONOMARK_FAILS},
    {Msg::AfterLast, "{what} is after " CHRONOMARK_LAST ", the last time value, " CHRONOMARK_FAILS},
    {Msg::SumBeyond, "{what} is beyond every date the module works with, " CHRONOMARK_FAILS},
    {Msg::CountFails, "{expression} fails here: its -1 is not a count."},
    {Msg::ClockOutOfRange, "The clock stands before " CHRONOMARK_FIRST " or after " CHRONOMARK_LAST
                           ", " CHRONOMARK_FAILS},
    {Msg::HelpRange, "Help: time values run from " CHRONOMARK_FIRST " to " CHRONOMARK_LAST "."},
    {Msg::HelpYears, "Help: give a year from 1969 to 3000; months outside 1-12 carry into it."},
    {Msg::StepValue, "{name} is {value}."},
    {Msg::StepSkipsSpace, "It skips {count} before the number."},
    {Msg::StepStopsAt, "It stops reading at {byte}."},
    {Msg::StepReadAs,
     "It reads {time} as {standard} first; daylight time is {state} then, so it takes {time} as "
     "{clock}."},
    {Msg::StepInstant, "That is the instant {instant}, {utc} UTC."},
    {Msg::StepPlaced, "{what} placed in {where}: {placed}, {comparison} b."},
    {Msg::StepWhole, "From b's {unit} to a's: {whole}{shortfall}."},
    {Msg::StepClockParts, "a - b is {seconds} seconds: {parts}."},
};

// Count stands last in Msg, so its value is the number of ids before it. An id added without a row
// stops the build here.
static_assert(std::size(kMessages) == static_cast<std::size_t>(Msg::Count));
// The length alone would miss two swapped rows: with the first two exchanged, row 0 would hold id
// 1 and this gives false.
static_assert(
    [] {
      for (std::size_t i = 0; i < std::size(kMessages); ++i) {
        if (static_cast<std::size_t>(kMessages[i].id) != i) return false;
      }
      return true;
    }(),
    "the table is in the order of Msg");

#undef CHRONOMARK_FIRST
#undef CHRONOMARK_LAST
#undef CHRONOMARK_YEARS
#undef CHRONOMARK_FAILS

}  // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const MessageText> Messages() {
  return kMessages;
}

// The id must be below Count, which has no row. In "The clock reads {value}." the braces stand at
// 16 and 22: the 16 characters before them are copied, the slot's value follows, and i becomes 23,
// leaving the full stop for the last pass.
std::string Say(Msg id, std::initializer_list<Slot> slots) {
  const std::string_view text = kMessages[static_cast<std::size_t>(id)].text;
  std::string out;
  std::size_t i = 0;
  // The loop leaves by its break: every message ends past its last slot.
  while (i < text.size()) {
    const std::size_t open = text.find('{', i);
    // With no opening brace left, close becomes npos too, so one test below covers both that and a
    // brace never closed; either way the rest is copied as it stands.
    const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
    if (close == std::string_view::npos) {
      out += text.substr(i);
      break;
    }
    out += text.substr(i, open - i);
    const std::string_view name = text.substr(open + 1, close - open - 1);
    const Slot* slot = nullptr;
    // There is no break, so the last of two slots with the same name wins. Slots the text does not
    // name are ignored.
    for (const Slot& s : slots) {
      if (s.first == name) slot = &s;
    }
    // The pointer tells a missing slot from an empty value: an empty {distance} simply adds
    // nothing.
    if (slot != nullptr) {
      out += slot->second;
    } else {
      out += '{';
      out += name;
      out += "?}";
    }
    // Scanning resumes in the table's text, not in the value just added, so braces inside a value
    // are never expanded.
    i = close + 1;
  }
  return out;
}

}  // namespace chronomark::tool
