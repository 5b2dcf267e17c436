// Daylight-saving transitions of a rule, the daylight-saving state of an instant, and the tables
// that answer it in constant time.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/civil_calendar.h"
#include "core/zone_state.h"

namespace chronomark {

Transitions TransitionsOf(const ZoneSettings& zone, std::int64_t year) {
  const std::int64_t standardMidnight = zone.standardOffsetWest;  // local midnight read as standard
  return Transitions{
      RuleDay(zone.start, year) * SecondsPerDay + zone.start.time + standardMidnight,
      RuleDay(zone.end, year) * SecondsPerDay + zone.end.time + standardMidnight +
          zone.daylightBias,
  };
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
  if (FitsTimeValue(s)) {  // 32-bit division on the common path
    return CivilYearOfDays(
        static_cast<std::int32_t>(static_cast<std::uint32_t>(s) / std::uint32_t{SecondsPerDay}));
  }
  return CivilYearOfDays(
      static_cast<std::int32_t>(FloorDivide(s, std::int64_t{SecondsPerDay}).quotient));
}

// Every transition instant of the table years that a 32-bit instant can meet, ascending, without
// repeats. The years of the table cover the UTC years 1970-2106 and one year either side, which
// is every year IsDaylightByRule consults for such an instant.
struct ChangeCandidates {
  std::array<std::uint32_t, 2 * (ActiveZone::LastTableYear - ActiveZone::FirstTableYear + 1)> at;
  std::size_t count = 0;
};

ChangeCandidates CandidatesOf(const ActiveZone& zone) {
  ChangeCandidates c;
  for (const Transitions& t : zone.table) {
    for (const std::int64_t instant : {t.start, t.end}) {
      if (FitsTimeValue(instant)) c.at[c.count++] = static_cast<std::uint32_t>(instant);
    }
  }
  std::sort(c.at.begin(), c.at.begin() + c.count);
  c.count =
      static_cast<std::size_t>(std::unique(c.at.begin(), c.at.begin() + c.count) - c.at.begin());
  return c;
}

// The daylight period of a rule year, [start, end) in UTC instants, from its transitions and those
// of the year after: from the year's start to its own end, or to the next year's end when its end
// comes first (southern hemisphere). Empty when the end does not follow the start.
struct DaylightPeriod {
  std::int64_t start;
  std::int64_t end;
};

DaylightPeriod PeriodOf(const Transitions& year, const Transitions& next) {
  return DaylightPeriod{year.start, year.end < year.start ? next.end : year.end};
}

// DaylightBucket::states has a bit for each part of a bucket: its start, from the first change,
// from the second change. A state that holds from part k on sets the bits of part k and after.
constexpr std::uint32_t kEveryPart = 7;
constexpr std::uint32_t PartsFrom(int k) {
  return kEveryPart & (kEveryPart << k);
}
constexpr std::uint32_t PartsBefore(int k) {
  return kEveryPart & ~PartsFrom(k);
}

void BuildBuckets(ActiveZone& zone) {
  const ChangeCandidates candidates = CandidatesOf(zone);
  const std::uint32_t* next = candidates.at.data();
  const std::uint32_t* const last = next + candidates.count;
  for (std::uint32_t k = 0; k < ActiveZone::BucketCount; ++k) {
    const std::uint32_t first = k << ActiveZone::BucketShift;
    const std::uint32_t final = first + ((std::uint32_t{1} << ActiveZone::BucketShift) - 1);
    DaylightBucket& bucket = zone.buckets[k];
    bool state = zone.settings.observesDaylight && IsDaylightByRule(zone, first);
    bucket = DaylightBucket{first, first, state ? PartsFrom(0) : 0u};
    // The state changes only at a candidate; keep the candidates where it does.
    int changes = 0;
    for (; next != last && *next <= final; ++next) {
      if (*next == first) continue;  // the state at the start already counts it
      const bool after = IsDaylightByRule(zone, *next);
      if (after == state) continue;
      state = after;
      // Never more: a bucket spans 48 days, a rule's starts (and its ends) over 350 days apart.
      if (++changes > 2) {
        bucket.states = DaylightBucket::UseRule;
        continue;
      }
      if (changes == 1) {
        bucket.firstChange = bucket.secondChange = *next;
        bucket.states = (bucket.states & PartsBefore(1)) | (state ? PartsFrom(1) : 0u);
      } else {
        bucket.secondChange = *next;
        bucket.states = (bucket.states & PartsBefore(2)) | (state ? PartsFrom(2) : 0u);
      }
    }
  }
}

}  // namespace

void BuildActiveZone(const ZoneSettings& settings, ActiveZone& out) {
  out.settings = settings;
  out.standardOffsetEast = -settings.standardOffsetWest;
  out.daylightOffsetEast = -settings.standardOffsetWest - settings.daylightBias;
  // A wall time of day d lies in [d x 86400, d x 86400 + 86399]; its readings are at most
  // |W| + |B| away from it. The max below never gives 0: offsets of hours leave whole days (gcov
  // shows its branch on this line as well).
  const std::int64_t reach = std::abs(std::int64_t{settings.standardOffsetWest}) +
                             std::abs(std::int64_t{settings.daylightBias});
  const std::int64_t firstDay = (reach + SecondsPerDay - 1) / SecondsPerDay;
  const std::int64_t lastDay = (LastValidInstant - (SecondsPerDay - 1) - reach) / SecondsPerDay;
  out.firstWholeDay = static_cast<std::int32_t>(firstDay);
  out.wholeDayCount = static_cast<std::uint32_t>(std::max<std::int64_t>(0, lastDay - firstDay + 1));
  for (std::int32_t year = ActiveZone::FirstTableYear; year <= ActiveZone::LastTableYear; ++year) {
    out.table[year - ActiveZone::FirstTableYear] = TransitionsOf(settings, year);
  }
  BuildBuckets(out);
}

bool IsDaylightByRule(const ActiveZone& zone, std::int64_t s) {
  if (!zone.settings.observesDaylight) return false;
  // Every transition of a rule year lies within ten days of that year (rule times reach 167 hours,
  // offsets a day, the bias two), so a period containing s starts in the UTC year of s, the one
  // after it, or the two before (a southern period runs into the next year, and its start may sit
  // at the very end of its own year).
  const std::int64_t year = UtcYearOf(s);
  Transitions next = TransitionsFor(zone, year - 2);
  for (std::int64_t y = year - 2; y <= year + 1; ++y) {
    const Transitions current = next;
    next = TransitionsFor(zone, y + 1);
    const DaylightPeriod period = PeriodOf(current, next);
    if (period.start <= s && s < period.end) return true;
  }
  return false;
}

}  // namespace chronomark
