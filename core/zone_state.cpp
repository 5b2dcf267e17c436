// The zone settings in use. TZ is read once, when the module is loaded, from the process
// environment, and kept in fixed storage: later changes to the environment are not seen. The
// settings are read at the first conversion and again at every RefreshZone, unless the TZ value
// alone decides them (a TZ string); the tables are rebuilt only when the settings read differ from
// those in use. A read that fails keeps the settings in use (at the first read, UTC). Nothing here
// allocates.
#include "core/zone_state.h"

#include <cstring>

#include "core/zone_settings.h"

namespace chronomark {
namespace {

// The TZ value kept from load time. A value longer than any zone the module reads gives UTC.
struct SavedTz {
  enum class State : std::uint8_t { Unset, Kept, TooLong };
  State state = State::Unset;
  std::size_t length = 0;
  char text[kMaxTzLength];

  std::optional<std::string_view> Get() const {
    if (state == State::Unset) return std::nullopt;
    return std::string_view(text, length);
  }
  void Keep(std::optional<std::string_view> tz) {
    if (!tz) {
      state = State::Unset;
    } else if (tz->size() > kMaxTzLength) {
      state = State::TooLong;
    } else {
      std::memcpy(text, tz->data(), tz->size());
      length = tz->size();
      state = State::Kept;
    }
  }
};

SavedTz ReadTzAtLoad() {
  SavedTz saved;
  const std::size_t length = ReadTzVariable(saved.text, kMaxTzLength);
  if (length > kMaxTzLength) {
    saved.state = SavedTz::State::TooLong;
  } else if (length != 0) {
    saved.length = length;
    saved.state = SavedTz::State::Kept;
  }
  return saved;
}

// Initialised while the module loads, before any entry point can be called.
SavedTz savedTz = ReadTzAtLoad();

// Where zone names are looked up: the system's zoneinfo database unless a test chose another.
struct ZoneinfoDirectory {
  std::size_t length = 0;
  char text[kMaxZonePathLength];

  std::string_view Get() const {
    return length == 0 ? kZoneinfoDirectory : std::string_view(text, length);
  }
  void Keep(std::string_view directory) {
    length = directory.size() <= kMaxZonePathLength && directory != kZoneinfoDirectory
                 ? directory.size()
                 : 0;
    std::memcpy(text, directory.data(), length);
  }
};

ZoneinfoDirectory zoneinfoDirectory;

ActiveZone activeZone;

std::optional<ZoneSettings> ReadSavedZone() {
  if (savedTz.state == SavedTz::State::TooLong) return UtcZone;
  return ReadZoneSettings(savedTz.Get(), zoneinfoDirectory.Get());
}

// Whether the saved TZ value alone decides the settings (a TZ string, or a value too long to be
// one): reading them again gives the same settings, so a refresh has nothing to do.
bool TzAloneDecides() {
  if (savedTz.state == SavedTz::State::TooLong) return true;
  const std::optional<std::string_view> tz = savedTz.Get();
  return tz && !tz->empty() && tz->front() != ':' && ParsePosixTz(*tz).has_value();
}

bool settingsFromTzAlone = false;

void ReadZone() {
  const bool first = zone_detail::readZone == nullptr;
  if (!first && settingsFromTzAlone) return;
  if (first) settingsFromTzAlone = TzAloneDecides();
  const std::optional<ZoneSettings> read = ReadSavedZone();
  // A zone that cannot be read now keeps the settings read last; there are none at first.
  const ZoneSettings& settings = read ? *read : first ? UtcZone : activeZone.settings;
  if (first || !(settings == activeZone.settings)) BuildActiveZone(settings, activeZone);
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

std::optional<std::string_view> TzInUse() {
  if (savedTz.state == SavedTz::State::TooLong) return std::nullopt;
  return savedTz.Get();
}

void UseTz(std::optional<std::string_view> tz, std::string_view directory) {
  savedTz.Keep(tz);
  zoneinfoDirectory.Keep(directory);
  zone_detail::readZone = nullptr;
}

}  // namespace chronomark
