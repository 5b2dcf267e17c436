// An independent reading of a zone's daylight-saving rule for the verifier: the daylight period of
// every rule year, computed with std::chrono rather than the core's own calendar, and their union.
// From it come the instants at which the daylight-saving flag really changes (the transitions), the
// repeated wall-clock intervals after each clock change backwards, and the expected local fields
// of any instant.
#ifndef CHRONOMARK_TOOLS_VERIFY_ZONE_MODEL_H
#define CHRONOMARK_TOOLS_VERIFY_ZONE_MODEL_H

#include <cstdint>
#include <string>
#include <vector>

#include "core/time_core.h"
#include "core/zone_settings.h"

namespace chronomark::verify {

// An instant at which the daylight-saving state changes: the first second of the new state.
// A span of instants, [start, end) in UTC seconds.
struct Span {
  std::int64_t start;
  std::int64_t end;
};

// The spans sorted by start, with those that overlap or touch joined into one.
std::vector<Span> JoinSpans(std::vector<Span> spans);

struct Transition {
  std::int64_t at;
  bool daylightAfter;
  // Seconds the wall clock moves at `at` beyond the one second that passes: +3600 when an hour is
  // skipped, -3600 when one is repeated.
  std::int32_t wallJump;
};

// Seconds of local wall time since 1970-01-01 00:00:00, from the date and time fields alone.
std::int64_t WallSeconds(const CalendarFields& f);

// The fields of a wall-clock second count, with the given flag; day of week and day of year filled.
CalendarFields FieldsOfWallSeconds(std::int64_t wall, std::int32_t daylight);

class ZoneModel {
 public:
  explicit ZoneModel(const ZoneSettings& settings);

  const ZoneSettings& Settings() const { return settings_; }

  // Transitions in (0, LastValidInstant]: those a sweep of the whole range can see.
  const std::vector<Transition>& Transitions() const { return transitions_; }

  bool DaylightAt(std::int64_t s) const;

  // Local fields of t by the rule.
  CalendarFields FieldsAt(std::int64_t t) const;

  // Whether t lies in either occurrence of a repeated wall-clock interval: [T - L, T + L) for a
  // transition T whose wall clock moves back by L seconds.
  bool InRepeatedInterval(std::int64_t t) const;

  // Seconds of repeated wall time whose both occurrences lie in [0, LastValidInstant]; each gives
  // exactly one value for which normalising with the flag -1 does not come back.
  std::int64_t RepeatedSecondsInRange() const;

  // Why the C library's conversion cannot serve as an oracle for this zone (it computes a rule
  // year's transitions only for times in the same UTC year), or empty when it can.
  const std::string& LibcCaveat() const { return libcCaveat_; }

 private:
  ZoneSettings settings_;
  std::vector<Transition> allTransitions_;  // over every rule year modelled, in time order
  std::vector<Transition> transitions_;     // those in (0, LastValidInstant]
  std::string libcCaveat_;
};

}  // namespace chronomark::verify

#endif  // CHRONOMARK_TOOLS_VERIFY_ZONE_MODEL_H
