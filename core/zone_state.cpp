// The zone settings in use. TZ is read once, when the module is loaded, and kept: on Windows the
// host and the module share the C runtime's environment, and later changes to it are not seen.
// The settings are parsed at the first conversion and again at every RefreshZone; the tables are
// rebuilt only when the settings read differ from those in use.
#include "core/zone_state.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "core/time_core.h"

namespace chronomark {
namespace {

// The TZ value kept, copied into storage of the module's own (no heap). A value too long to keep
// is no TZ string and no zone name; its settings are worked out once, when it is kept.
class KeptTz {
 public:
  void Keep(std::optional<std::string_view> tz) {
    set_ = tz.has_value();
    length_ = 0;
    overlong_.reset();
    if (!tz) return;
    if (tz->size() > kCapacity) {
      overlong_ = ZoneSettingsFor(*tz);
      return;
    }
    std::memcpy(text_, tz->data(), tz->size());
    length_ = tz->size();
  }

  ZoneSettings Settings() const {
    if (overlong_) return *overlong_;
    if (!set_) return ZoneSettingsFor(std::nullopt);
    return ZoneSettingsFor(std::string_view(text_, length_));
  }

 private:
  // Far beyond the longest TZ string the parser accepts and the longest zone name.
  static constexpr std::size_t kCapacity = 1024;

  bool set_ = false;
  std::size_t length_ = 0;
  char text_[kCapacity] = {};
  std::optional<ZoneSettings> overlong_;
};

KeptTz ReadTzAtLoad() {
  KeptTz kept;
  const char* tz = std::getenv("TZ");
  kept.Keep(tz ? std::optional<std::string_view>(tz) : std::nullopt);
  return kept;
}

// Initialised while the module loads, before any entry point can be called.
KeptTz savedTz = ReadTzAtLoad();

ActiveZone activeZone;

void ReadZone() {
  const ZoneSettings settings = savedTz.Settings();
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
  if (!tz || tz->empty()) return ZoneFromOperatingSystem();
  return ZoneFromTz(*tz);
}

void UseTz(std::optional<std::string_view> tz) {
  savedTz.Keep(tz);
  zone_detail::readZone = nullptr;
}

std::int32_t RefreshZone() {
  ReadZone();
  return activeZone.settings.standardOffsetWest;
}

}  // namespace chronomark
