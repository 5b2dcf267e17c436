// Every sentence an explanation prints, in one table: an id, and a text whose named slots
// ({value}, {date}) the code that found the fact fills. Wording is changed here and nowhere else;
// code names a message and its slots, never a sentence.
//
//   Say(Msg::Gives, {{"value", "1711843200"}, {"reading", "Sunday 31 March 2024 01:00:00 CET"}})
//     -> "1711843200 is Sunday 31 March 2024 01:00:00 CET."
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_MESSAGES_H
#define CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_MESSAGES_H

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace chronomark::tool {

enum class Msg : std::uint8_t {
  // What a call gives.
  Gives,
  FieldOf,
  TextOf,
  DecimalOf,
  NumberRead,
  NumberWraps,
  NoNumber,
  ReadIsErrorMarker,
  Wrapped,
  ZoneOffset,
  ClockReads,
  // How a wall time came about and where it landed.
  MonthCarries,
  MonthEnd,
  CarriesTo,
  SumIs,
  SumMonthEnd,
  YouGetFromSum,
  Skipped,
  YouGetSkipped,
  Repeated,
  YouGetRepeated,
  OtherOccurrence,
  DaylightBehind,
  HelpSkipped,
  // Differences.
  Breakdown,
  BreakdownBack,
  BreakdownMixed,
  BreakdownWithoutCalendar,
  WholeDaysWithoutCalendar,
  ComponentGives,
  SameValue,
  DaysCounted,
  ReadOnOtherClock,
  // Failures: one sentence per cause, and what to do.
  ArgumentIsErrorMarker,
  ErrorMarkerTakesPart,
  YearOutOfReach,
  YearTestedBeforeCarry,
  FallsOutsideYears,
  BeforeFirst,
  AfterLast,
  SumBeyond,
  CountFails,
  ClockOutOfRange,
  HelpRange,
  HelpYears,
  // The steps, for whoever asks for them.
  StepValue,
  StepSkipsSpace,
  StepStopsAt,
  StepReadAs,
  StepInstant,
  StepPlaced,
  StepWhole,
  StepClockParts,
  Count
};

struct MessageText {
  Msg id;
  std::string_view text;
};

// The table, in the order of Msg.
std::span<const MessageText> Messages();

// A slot's value is a view: a call's words are the temporaries of the one expression that says
// them, alive until Say has copied them into its sentence.
using Slot = std::pair<std::string_view, std::string_view>;

// The message's text with each {name} replaced by its slot's value. A slot the text names and the
// call does not give is written "{name?}", which the tests look for.
std::string Say(Msg id, std::initializer_list<Slot> slots = {});

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_MESSAGES_H
