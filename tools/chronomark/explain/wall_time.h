// The words for where a wall time landed, shared by MakeTime and the Add expressions: the
// routine's reading of it (core's WallTimeReading) and the value it gave, worded as an answer:
// the time as given, whether it is skipped or repeated in this zone, what you get and how far
// that is from what was asked; or why there is no value.
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_WALL_TIME_H
#define CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_WALL_TIME_H

#include <optional>
#include <string>

#include "core/time_core.h"
#include "tools/chronomark/explain/call.h"

namespace chronomark::tool {

struct Landing {
  const WallTimeReading& reading;
  const CalendarFields& given;  // the fields read, before any carry
  std::string what;  // the sum that gave them ("1 January 1970 00:00 + 2147483647 months"); empty
                     // for fields given as they are
  std::optional<TimeValue> t;  // the value an Add expression moved, to say how far it went
  bool helpForDates;           // MakeTime: a line of help for a skipped time
};

// Adds the answer and steps for the reading, and gives the time value it arrives at (InvalidTime
// where there is none).
TimeValue ExplainLanding(const ZoneClocks& clocks, const Landing& landing, CallExplanation& out);

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_WALL_TIME_H
