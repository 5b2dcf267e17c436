// The zone settings in use. TZ is read once, when the module is loaded, and kept: on Windows the
// host and the module share the C runtime's environment, and later changes to it are not seen.
// The settings are parsed at the first conversion and again at every RefreshZone; the tables are
// rebuilt only when the settings read differ from those in use.
#include "core/zone_state.h"

#include <cstdlib>
#include <string>

#include "core/time_core.h"
#include "core/zone_reading.h"
#include "core/zone_sources.h"

namespace chronomark {
namespace {

std::optional<std::string> ReadTzAtLoad() {
  const char* tz = std::getenv("TZ");
  if (tz == nullptr) return std::nullopt;
  return std::string(tz);
}

// Initialised while the module loads, before any entry point can be called.
std::optional<std::string> savedTz = ReadTzAtLoad();

ActiveZone activeZone;

void ReadZone() {
  const ZoneSettings settings = ZoneSettingsFor(savedTz);
  if (zone_detail::readZone == nullptr || !(settings == activeZone.settings)) {
    BuildActiveZone(settings, activeZone);
  }
  zone_detail::readZone = &activeZone;
}

}  // namespace

namespace zone_detail {

const ActiveZone* readZone = nullptr;

const ActiveZone& ReadCurrentZone() {
  ReadZone();
  return activeZone;
}

}  // namespace zone_detail

ZoneSettings ZoneSettingsFor(std::optional<std::string_view> tz) {
  return ZoneSettingsFor(tz, nullptr);
}

ZoneSettings ZoneSettingsFor(std::optional<std::string_view> tz, ZoneReading* reading) {
  if (!tz || tz->empty()) return ZoneFromOperatingSystem(reading);
  return ZoneFromTz(*tz, kZoneinfoDirectory, reading);
}

void UseTz(std::optional<std::string_view> tz) {
  savedTz = tz ? std::optional<std::string>(std::string(*tz)) : std::nullopt;
  zone_detail::readZone = nullptr;
}

std::int32_t RefreshZone() {
  ReadZone();
  return activeZone.settings.standardOffsetWest;
}

}  // namespace chronomark
