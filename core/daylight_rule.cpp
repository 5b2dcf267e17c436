// Daylight-saving transitions of a rule and the daylight-saving state of an instant.
#include "core/civil_calendar.h"
#include "core/zone_state.h"

namespace chronomark {

Transitions TransitionsOf(const ZoneSettings& zone, std::int64_t year) {
  const std::int64_t standardMidnight = zone.standardOffsetWest;  // local midnight read as standard
  return Transitions{
      RuleDay(zone.start, year) * SecondsPerDay + zone.start.time + standardMidnight,
      RuleDay(zone.end, year) * SecondsPerDay + zone.end.time + standardMidnight + zone.daylightBias,
  };
}

void BuildActiveZone(const ZoneSettings& settings, ActiveZone& out) {
  out.settings = settings;
  for (std::int32_t year = ActiveZone::FirstTableYear; year <= ActiveZone::LastTableYear; ++year) {
    out.table[year - ActiveZone::FirstTableYear] = TransitionsOf(settings, year);
  }
}

namespace {

Transitions TransitionsFor(const ActiveZone& zone, std::int64_t year) {
  if (year >= ActiveZone::FirstTableYear && year <= ActiveZone::LastTableYear) {
    return zone.table[year - ActiveZone::FirstTableYear];
  }
  return TransitionsOf(zone.settings, year);
}

// UTC calendar year of an instant in [0, 2^44 + 2 days].
std::int64_t UtcYearOf(std::int64_t s) {
  if (s >= 0 && s <= 0xFFFFFFFF) {  // 32-bit division on the common path
    return CivilYearOfDays(static_cast<std::int32_t>(static_cast<std::uint32_t>(s) / 86400u));
  }
  std::int64_t days = s / SecondsPerDay;
  if (s % SecondsPerDay < 0) --days;
  return CivilYearOfDays(static_cast<std::int32_t>(days));
}

}  // namespace

bool IsDaylightAt(const ActiveZone& zone, std::int64_t s) {
  if (!zone.settings.observesDaylight) return false;
  // Every transition of a rule year lies within ten days of that year (rule times reach 167 hours,
  // offsets a day), so no transition of the year after next can precede s, and the latest one at
  // or before s belongs to the UTC year of s, the one after it, or the two before (both
  // transitions of the previous year may follow s when its rule dates sit at the very end of the
  // year). Candidates are visited in rule
  // order, so at equal instants the later rule event wins: an end and the next start at the same
  // instant (daylight saving all year) leave daylight time on; a start and its own end at the same
  // instant leave it off.
  const std::int64_t year = UtcYearOf(s);
  bool daylight = false;
  std::int64_t latest = INT64_MIN;
  for (std::int64_t y = year - 2; y <= year + 1; ++y) {
    const Transitions t = TransitionsFor(zone, y);
    if (t.start <= s && t.start >= latest) latest = t.start, daylight = true;
    if (t.end <= s && t.end >= latest) latest = t.end, daylight = false;
  }
  return daylight;
}

}  // namespace chronomark
