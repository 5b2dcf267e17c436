// The changes of the clocks as an explanation names them: the change whose skipped or repeated
// wall times hold a given wall time, the wall clock on either side of it, and the other
// occurrence of a repeated time. Questions a reader asks of the zone, answered by its
// transitions; what the module decided comes from the routines' own records.
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_CLOCK_CHANGE_H
#define CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_CLOCK_CHANGE_H

#include <cstdint>
#include <optional>

#include "core/time_core.h"
#include "tools/chronomark/explain/words.h"

namespace chronomark::tool {

struct ClockChange {
  std::int64_t at;      // the instant of the change
  bool toDaylight;      // the clock after it is daylight time
  std::int64_t before;  // the wall time `at` shows on the clock before it ("02:00")
  std::int64_t after;   // the wall time `at` shows on the clock after it ("03:00")

  bool Forward() const { return after > before; }  // a gap, else an overlap
  // Not taken for a gap: only the change of a repeated time is measured.
  std::int64_t Size() const { return Forward() ? after - before : before - after; }
  // Whether the wall time lies in the times skipped (a gap) or repeated (an overlap).
  bool Holds(std::int64_t wall) const {
    return Forward() ? wall >= before && wall < after : wall >= after && wall < before;
  }
};

// The change whose skipped or repeated times hold `wall`, if there is one.
std::optional<ClockChange> ChangeHolding(const ZoneClocks& clocks, std::int64_t wall);

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_CLOCK_CHANGE_H
