#include "tools/verify/zone_model.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace chronomark::verify {
namespace {

using namespace std::chrono;

// Rule years modelled: wide enough that the events of the years around 1970 and 2106, which may
// lie a week or more away from their own year, are all present.
constexpr int kFirstRuleYear = 1960;
constexpr int kLastRuleYear = 2115;

sys_days RuleDate(const DateRule& rule, int y) {
  const year ruleYear{y};
  const sys_days jan1{ruleYear / January / 1};
  switch (rule.kind) {
    case DateRule::Kind::Julian:  // 29 February is never counted
      return jan1 + days{rule.day - 1 + (ruleYear.is_leap() && rule.day >= 60 ? 1 : 0)};
    case DateRule::Kind::ZeroBased:
      return jan1 + days{rule.day};
    case DateRule::Kind::MonthWeekDay:
      break;
  }
  const month m{static_cast<unsigned>(rule.month)};
  const weekday wd{static_cast<unsigned>(rule.weekDay)};
  if (rule.week == 5) return sys_days{ruleYear / m / wd[last]};
  return sys_days{ruleYear / m / wd[static_cast<unsigned>(rule.week)]};
}

struct RuleEvent {
  std::int64_t at;
  int ruleYear;
  bool isEnd;  // a start and an end of the same year at one instant: the end comes later
  bool daylightAfter;
};

std::string UtcText(std::int64_t s) {
  const sys_seconds t{seconds{s}};
  const sys_days d = floor<days>(t);
  const year_month_day ymd{d};
  const hh_mm_ss<seconds> tod{t - d};
  char text[64];
  std::snprintf(
      text, sizeof text, "%d-%02u-%02u %02lld:%02lld:%02lld UTC", int{ymd.year()},
      unsigned{ymd.month()}, unsigned{ymd.day()}, static_cast<long long>(tod.hours().count()),
      static_cast<long long>(tod.minutes().count()), static_cast<long long>(tod.seconds().count()));
  return text;
}

}  // namespace

std::int64_t WallSeconds(const CalendarFields& f) {
  const sys_days d{year{f.year + 1900} / month{static_cast<unsigned>(f.month + 1)} /
                   day{static_cast<unsigned>(f.monthDay)}};
  return std::int64_t{d.time_since_epoch().count()} * 86400 + f.hour * 3600 + f.minute * 60 +
         f.second;
}

CalendarFields FieldsOfWallSeconds(std::int64_t wall, std::int32_t daylight) {
  const sys_seconds t{seconds{wall}};
  const sys_days d = floor<days>(t);
  const year_month_day ymd{d};
  const std::int64_t secondOfDay = (t - d).count();
  CalendarFields f{};
  f.second = static_cast<std::int32_t>(secondOfDay % 60);
  f.minute = static_cast<std::int32_t>(secondOfDay / 60 % 60);
  f.hour = static_cast<std::int32_t>(secondOfDay / 3600);
  f.monthDay = static_cast<std::int32_t>(unsigned{ymd.day()});
  f.month = static_cast<std::int32_t>(unsigned{ymd.month()}) - 1;
  f.year = int{ymd.year()} - 1900;
  f.weekDay = static_cast<std::int32_t>(weekday{d}.c_encoding());
  f.yearDay = static_cast<std::int32_t>((d - sys_days{ymd.year() / January / 1}).count());
  f.daylight = daylight;
  return f;
}

ZoneModel::ZoneModel(const ZoneSettings& settings) : settings_(settings) {
  if (!settings.observesDaylight) return;
  const std::int64_t w = settings.standardOffsetWest;
  const std::int64_t b = settings.daylightBias;

  std::vector<RuleEvent> events;
  for (int y = kFirstRuleYear; y <= kLastRuleYear; ++y) {
    const std::int64_t startDay = RuleDate(settings.start, y).time_since_epoch().count();
    const std::int64_t endDay = RuleDate(settings.end, y).time_since_epoch().count();
    // The start time is read as standard time, the end time as daylight time.
    events.push_back({startDay * 86400 + settings.start.time + w, y, false, true});
    events.push_back({endDay * 86400 + settings.end.time + w + b, y, true, false});
  }
  // At one instant the later rule event decides: an end and the next year's start together keep
  // daylight saving on; a start and its own end together leave it off.
  std::stable_sort(events.begin(), events.end(), [](const RuleEvent& x, const RuleEvent& y) {
    if (x.at != y.at) return x.at < y.at;
    if (x.ruleYear != y.ruleYear) return x.ruleYear < y.ruleYear;
    return x.isEnd < y.isEnd;
  });

  bool daylight = daylightBeforeFirst_;
  for (std::size_t i = 0; i < events.size();) {
    const std::int64_t at = events[i].at;
    bool after = daylight;
    for (; i < events.size() && events[i].at == at; ++i) after = events[i].daylightAfter;
    if (after != daylight) {
      // Offset east of UTC: -W in standard time, -W - B in daylight time.
      const std::int32_t jump = static_cast<std::int32_t>(after ? -b : b);
      allTransitions_.push_back({at, after, jump});
      if (at > 0 && at <= LastValidInstant) transitions_.push_back({at, after, jump});
    }
    daylight = after;
  }

  for (const RuleEvent& e : events) {
    if (e.ruleYear < 1969 || e.ruleYear > 2106) continue;
    const int utcYear = int{year_month_day{floor<days>(sys_seconds{seconds{e.at}})}.year()};
    if (utcYear != e.ruleYear) {
      libcCaveat_ = "the " + std::string(e.isEnd ? "end" : "start") + " of rule year " +
                    std::to_string(e.ruleYear) + " falls at " + UtcText(e.at) +
                    ", in another UTC year";
      break;
    }
  }
  if (transitions_.empty()) libcCaveat_ = "daylight saving all year";
}

bool ZoneModel::DaylightAt(std::int64_t s) const {
  const auto after = std::upper_bound(allTransitions_.begin(), allTransitions_.end(), s,
                                      [](std::int64_t v, const Transition& t) { return v < t.at; });
  if (after == allTransitions_.begin()) return daylightBeforeFirst_;
  return std::prev(after)->daylightAfter;
}

CalendarFields ZoneModel::FieldsAt(std::int64_t t) const {
  const bool daylight = DaylightAt(t);
  const std::int64_t wall =
      t - settings_.standardOffsetWest - (daylight ? settings_.daylightBias : 0);
  return FieldsOfWallSeconds(wall, daylight ? 1 : 0);
}

bool ZoneModel::InRepeatedInterval(std::int64_t t) const {
  // Every repeated interval is shorter than a day on either side of its transition.
  auto it = std::lower_bound(allTransitions_.begin(), allTransitions_.end(), t - 86400,
                             [](const Transition& x, std::int64_t v) { return x.at < v; });
  for (; it != allTransitions_.end() && it->at <= t + 86400; ++it) {
    if (it->wallJump < 0 && t >= it->at + it->wallJump && t < it->at - it->wallJump) return true;
  }
  return false;
}

std::int64_t ZoneModel::RepeatedSecondsInRange() const {
  std::int64_t total = 0;
  for (const Transition& t : transitions_) {
    if (t.wallJump >= 0) continue;
    // Occurrence pairs (t.at - L + k, t.at + k), k in [0, L), with both inside the range.
    const std::int64_t length = -std::int64_t{t.wallJump};
    const std::int64_t lowest = std::max<std::int64_t>(0, length - t.at);
    const std::int64_t highest = std::min<std::int64_t>(length - 1, LastValidInstant - t.at);
    if (highest >= lowest) total += highest - lowest + 1;
  }
  return total;
}

}  // namespace chronomark::verify
