#include "tools/verify/zone_model.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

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

std::vector<Span> JoinSpans(std::vector<Span> spans) {
  std::sort(spans.begin(), spans.end(),
            [](const Span& x, const Span& y) { return x.start < y.start; });
  std::vector<Span> joined;
  for (const Span& s : spans) {
    if (!joined.empty() && s.start <= joined.back().end) {
      joined.back().end = std::max(joined.back().end, s.end);
    } else {
      joined.push_back(s);
    }
  }
  return joined;
}

ZoneModel::ZoneModel(const ZoneSettings& settings) : settings_(settings) {
  if (!settings.observesDaylight) return;
  const std::int64_t w = settings.standardOffsetWest;
  const std::int64_t b = settings.daylightBias;

  // Each rule year's start and end: the start time is read as standard time, the end time as
  // daylight time.
  std::vector<std::int64_t> starts;
  std::vector<std::int64_t> ends;
  for (int y = kFirstRuleYear; y <= kLastRuleYear + 1; ++y) {
    const std::int64_t startDay = RuleDate(settings.start, y).time_since_epoch().count();
    const std::int64_t endDay = RuleDate(settings.end, y).time_since_epoch().count();
    starts.push_back(startDay * 86400 + settings.start.time + w);
    ends.push_back(endDay * 86400 + settings.end.time + w + b);
  }

  // Year y's daylight time runs from its start to its end, or, when its end comes before its
  // start (southern hemisphere), to the end of year y + 1. Daylight time is the union of them all.
  std::vector<Span> periods;
  for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
    const std::int64_t end = ends[i] < starts[i] ? ends[i + 1] : ends[i];
    if (end > starts[i]) periods.push_back({starts[i], end});
  }
  // Offset east of UTC: -W in standard time, -W - B in daylight time.
  const std::int32_t startJump = static_cast<std::int32_t>(-b);
  for (const Span& p : JoinSpans(std::move(periods))) {
    allTransitions_.push_back({p.start, true, startJump});
    allTransitions_.push_back({p.end, false, -startJump});
  }
  for (const Transition& t : allTransitions_) {
    if (t.at > 0 && t.at <= LastValidInstant) transitions_.push_back(t);
  }

  // The C library computes a rule year's transitions only for times in the same UTC year, and
  // reads a year whose end comes first as daylight time from 1 January to the end and from the
  // start to 31 December, whatever the neighbouring years say.
  int firstOrder = 0;
  for (int y = 1969; y <= 2106 && libcCaveat_.empty(); ++y) {
    const std::size_t i = static_cast<std::size_t>(y - kFirstRuleYear);
    for (const auto& [at, what] : {std::pair{starts[i], "start"}, std::pair{ends[i], "end"}}) {
      const int utcYear = int{year_month_day{floor<days>(sys_seconds{seconds{at}})}.year()};
      if (utcYear != y && libcCaveat_.empty()) {
        libcCaveat_ = std::string("the ") + what + " of rule year " + std::to_string(y) +
                      " falls at " + UtcText(at) + ", in another UTC year";
      }
    }
    const int order = ends[i] < starts[i] ? -1 : ends[i] > starts[i] ? 1 : 0;
    if (y == 1969) firstOrder = order;
    if (order == 0) {
      libcCaveat_ = "rule year " + std::to_string(y) + " starts and ends at the same instant";
    } else if (order != firstOrder) {
      libcCaveat_ = "rule year " + std::to_string(y) +
                    (order < 0 ? " ends before it starts" : " starts before it ends") +
                    ", unlike 1969";
    }
  }
  if (transitions_.empty()) {
    libcCaveat_ = DaylightAt(0) ? "daylight saving all year" : "no daylight time in the range";
  }
}

bool ZoneModel::DaylightAt(std::int64_t s) const {
  const auto after = std::upper_bound(allTransitions_.begin(), allTransitions_.end(), s,
                                      [](std::int64_t v, const Transition& t) { return v < t.at; });
  if (after == allTransitions_.begin()) return false;
  return std::prev(after)->daylightAfter;
}

CalendarFields ZoneModel::FieldsAt(std::int64_t t) const {
  const bool daylight = DaylightAt(t);
  const std::int64_t wall =
      t - settings_.standardOffsetWest - (daylight ? settings_.daylightBias : 0);
  return FieldsOfWallSeconds(wall, daylight ? 1 : 0);
}

bool ZoneModel::InRepeatedInterval(std::int64_t t) const {
  // A repeated interval reaches as far as the bias on either side of its transition.
  const std::int64_t reach = std::abs(std::int64_t{settings_.daylightBias});
  auto it = std::lower_bound(allTransitions_.begin(), allTransitions_.end(), t - reach,
                             [](const Transition& x, std::int64_t v) { return x.at < v; });
  for (; it != allTransitions_.end() && it->at <= t + reach; ++it) {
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
