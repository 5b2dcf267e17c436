// The normalisation of calendar fields as the expressions' description lays it down, step by step,
// with the verifier's rule model for the daylight-saving state: the reference fuzz_expressions
// holds MakeTime, the arithmetic, DiffYears and DiffMonths to.
#ifndef CHRONOMARK_FUZZERS_REFERENCE_NORMALIZER_H
#define CHRONOMARK_FUZZERS_REFERENCE_NORMALIZER_H

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

#include "core/time_core.h"
#include "core/zone_settings.h"
#include "tools/verify/zone_model.h"

namespace chronomark::fuzzing {

// Calendar fields of 64 bits: sums of a field and an amount that 32 bits may not hold, kept
// exactly.
struct WideFields {
  std::int64_t second;
  std::int64_t minute;
  std::int64_t hour;
  std::int64_t monthDay;
  std::int64_t month;
  std::int64_t year;
  std::int32_t daylight;
};

inline WideFields Widened(const CalendarFields& f) {
  return {f.second, f.minute, f.hour, f.monthDay, f.month, f.year, f.daylight};
}

class ReferenceNormalizer {
 public:
  explicit ReferenceNormalizer(const ZoneSettings& settings) : model_(settings) {}

  // The instant the fields name in the zone, before the range rule; nullopt where the
  // normalisation fails.
  std::optional<std::int64_t> operator()(const CalendarFields& f) const {
    return (*this)(Widened(f));
  }

  // The same for fields of any size up to 2^35 (so that the sums below stay within 64 bits).
  std::optional<std::int64_t> operator()(const WideFields& f) const {
    std::int64_t year = f.year;
    std::int64_t month = f.month;
    if (year < 69 || year > 1100) return std::nullopt;
    if (month < 0 || month > 11) {
      year += month / 12;
      month %= 12;
      if (month < 0) month += 12, --year;
      if (year < 69 || year > 1100) return std::nullopt;
    }
    using namespace std::chrono;
    const sys_days first{std::chrono::year{static_cast<int>(year + 1900)} /
                         std::chrono::month{static_cast<unsigned>(month + 1)} / 1};
    const std::int64_t days = first.time_since_epoch().count() + std::int64_t{f.monthDay} - 1;
    const std::int64_t wall = ((days * 24 + f.hour) * 60 + f.minute) * 60 + f.second;
    const ZoneSettings& zone = model_.Settings();
    std::int64_t s = wall + zone.standardOffsetWest;
    // Where daylight time is behind standard time, a standard reading up to B before 1970 may
    // still be a valid daylight reading.
    if (s < std::min<std::int64_t>(0, -std::int64_t{zone.daylightBias})) return std::nullopt;
    if (s > LargestConvertibleInstant) return std::nullopt;
    if (f.daylight > 0 || (f.daylight < 0 && model_.DaylightAt(s))) s += zone.daylightBias;
    if (s < 0) return std::nullopt;
    return s;
  }

 private:
  verify::ZoneModel model_;
};

}  // namespace chronomark::fuzzing

#endif  // CHRONOMARK_FUZZERS_REFERENCE_NORMALIZER_H
