// The module-wide zone in use: its settings and, for the years a time value can reach, the
// instants of every daylight-saving transition, computed once when the settings are read.
#ifndef CHRONOMARK_CORE_ZONE_STATE_H
#define CHRONOMARK_CORE_ZONE_STATE_H

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/zone_settings.h"

namespace chronomark {

struct Transitions {
  std::int64_t start;  // UTC instant at which daylight saving starts
  std::int64_t end;    // UTC instant at which it ends
};

struct ActiveZone {
  static constexpr std::int32_t FirstTableYear = 1967;
  static constexpr std::int32_t LastTableYear = 2108;

  ZoneSettings settings;
  Transitions table[LastTableYear - FirstTableYear + 1];
};

// The transitions of a rule year, UTC instants.
Transitions TransitionsOf(const ZoneSettings& zone, std::int64_t year);

// Builds the zone in use from its settings.
void BuildActiveZone(const ZoneSettings& settings, ActiveZone& out);

// Whether the zone's rule puts the UTC instant s in daylight time. The latest transition at or
// before s decides; transitions of the previous and next years count too, so rule times past
// midnight of 31 December or before 1 January, and daylight saving all year, are handled.
bool IsDaylightAt(const ActiveZone& zone, std::int64_t s);

// The zone in use; the settings are read on first use after load or after UseTz.
const ActiveZone& CurrentZone();

// Replaces the TZ value kept from load time (nullopt: TZ unset, the operating system's zone
// applies) and forgets the settings read so far. For tools and tests that choose a zone in-process.
void UseTz(std::optional<std::string_view> tz);

// The zone settings a TZ value selects, the way the module reads them (empty: the OS zone).
ZoneSettings ZoneSettingsFor(std::optional<std::string_view> tz);

}  // namespace chronomark

#endif  // CHRONOMARK_CORE_ZONE_STATE_H
