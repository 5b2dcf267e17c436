#include "tools/chronomark/explain/clock_change.h"

namespace chronomark::tool {

std::optional<ClockChange> ChangeHolding(const ZoneClocks& clocks, std::int64_t wall) {
  if (!clocks.ObservesDaylight()) return std::nullopt;
  const ActiveZone& zone = *clocks.zone;
  for (const Transitions& year : zone.table) {
    for (const std::int64_t at : {year.start, year.end}) {
      // The clocks on either side, as the rule has them (a rule year's change may be no change
      // at all where the periods of two years meet).
      const bool daylightBefore = IsDaylightAt(zone, at - 1);
      const bool daylightAfter = IsDaylightAt(zone, at);
      if (daylightBefore == daylightAfter) continue;
      const ClockChange change{at, daylightAfter, at + clocks.OffsetEast(daylightBefore),
                               at + clocks.OffsetEast(daylightAfter)};
      if (change.Holds(wall)) return change;
    }
  }
  return std::nullopt;
}

}  // namespace chronomark::tool
