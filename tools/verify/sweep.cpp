/*
 * Walks a span of instants one second at a time and tests the conversions mainly against each
 * other: the fields of t, advanced by hand, must match those of t + 1, and must normalise back to
 * t. The rule model is consulted where this chain starts and where the flag changes, with no model
 * lookup for ordinary seconds. Each sweep writes to its own findings, while the mismatch log and
 * the progress counter are shared between threads.
 */
#include "tools/verify/sweep.h"

#include <algorithm>
#include <cstdio>

namespace chronomark::verify {
namespace {

// Values are counted locally and added in batches, so the threads do not contend for the shared
// counter at every value; a span of 2^24 values makes 16 additions.
constexpr std::uint64_t kProgressStep = std::uint64_t{1} << 20;

bool IsLeap(std::int32_t fullYear) {
  return fullYear % 4 == 0 && (fullYear % 100 != 0 || fullYear % 400 == 0);
}

// Months count from 0, so month 1 is February.
std::int32_t MonthLength(std::int32_t fullYear, std::int32_t month) {
  static constexpr std::int32_t kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 1 && IsLeap(fullYear) ? 29 : kLength[month];
}

// The wall clock one second later, day of week and day of year included; the flag is kept.
void AdvanceOneSecond(CalendarFields& f) {
  if (++f.second < 60) return;
  f.second = 0;
  if (++f.minute < 60) return;
  f.minute = 0;
  if (++f.hour < 24) return;
  f.hour = 0;
  f.weekDay = f.weekDay == 6 ? 0 : f.weekDay + 1;
  // Raised before the month is looked at, so it runs on across month ends and is reset only when
  // the year turns.
  ++f.yearDay;
  if (++f.monthDay <= MonthLength(f.year + 1900, f.month)) return;
  f.monthDay = 1;
  if (++f.month < 12) return;
  f.month = 0;
  ++f.year;
  f.yearDay = 0;
}

bool SameWallClock(const CalendarFields& a, const CalendarFields& b) {
  return a.second == b.second && a.minute == b.minute && a.hour == b.hour &&
         a.monthDay == b.monthDay && a.month == b.month && a.year == b.year;
}

class ValueChecker {
 public:
  ValueChecker(const ZoneModel& model, SweepFindings& findings, MismatchLog& log)
      : model_(model), findings_(findings), log_(log) {}

  void CheckAgainstModel(std::int64_t t, const CalendarFields& f) {
    const CalendarFields expected = model_.FieldsAt(t);
    if (f != expected) {
      log_.Add({t, "ToLocalFields against the rule",
                "gave " + FieldsText(f) + ", the rule gives " + FieldsText(expected)});
    }
  }

  // cur = ToLocalFields(t), next = ToLocalFields(t + 1).
  void CheckStep(std::int64_t t, const CalendarFields& cur, const CalendarFields& next) {
    CalendarFields expected = cur;
    AdvanceOneSecond(expected);
    if (next == expected) return;
    if (next.daylight == cur.daylight || (next.daylight != 0 && next.daylight != 1)) {
      log_.Add({t + 1, "one second later",
                "gave " + FieldsText(next) + " after " + FieldsText(cur) + ", expected " +
                    FieldsText(expected)});
      return;
    }
    // The flag changed: the wall clock moves by the bias besides the second that passes.
    const std::int32_t bias = model_.Settings().daylightBias;
    // With a bias of -3600, turning daylight time on jumps +3600, so 01:59:59 is followed by
    // 03:00:00; turning it off jumps -3600, so 01:59:59 is followed by 01:00:00.
    const std::int32_t jump = next.daylight ? -bias : bias;
    const CalendarFields across = FieldsOfWallSeconds(WallSeconds(cur) + 1 + jump, next.daylight);
    // Recorded even if the wall clock then proves wrong, so that the later comparison with the
    // model's transitions still sees the change.
    findings_.transitions.push_back({t + 1, next.daylight == 1, jump});
    if (next != across) {
      log_.Add({t + 1, "one second later, across a transition",
                "gave " + FieldsText(next) + " after " + FieldsText(cur) + ", expected " +
                    FieldsText(across)});
    }
    CheckAgainstModel(t + 1, next);
  }

  // f = ToLocalFields(t).
  void CheckNormalize(std::int64_t t, const CalendarFields& f) {
    CalendarFields g = f;
    std::optional<std::int64_t> r = NormalizeFields(g);
    if (!r || *r != t || g != f) {
      log_.Add({t, "NormalizeFields with its own flag", Outcome(f, r, g)});
    }
    g = f;
    g.daylight = -1;
    r = NormalizeFields(g);
    if (r && *r == t && g == f) return;
    // Inside a repeated interval both occurrences of a wall-clock time normalise alike; the one
    // not chosen comes back as the other.
    if (r && *r != t && *r >= 0 && *r <= LastValidInstant && model_.InRepeatedInterval(t)) {
      CalendarFields twin{};
      ToLocalFields(static_cast<TimeValue>(*r), twin);
      if (g == twin && SameWallClock(twin, f) && twin.daylight != f.daylight &&
          model_.InRepeatedInterval(*r)) {
        ++findings_.repeatedExceptions;
        return;
      }
    }
    // g has been overwritten by the call, so the input is rebuilt for the message.
    CalendarFields input = f;
    input.daylight = -1;
    log_.Add({t, "NormalizeFields with the flag -1", Outcome(input, r, g)});
  }

 private:
  static std::string Outcome(const CalendarFields& input, const std::optional<std::int64_t>& r,
                             const CalendarFields& output) {
    if (!r) return "failed for " + FieldsText(input);
    return "gave " + std::to_string(*r) + " and " + FieldsText(output) + " for " +
           FieldsText(input);
  }

  const ZoneModel& model_;
  SweepFindings& findings_;
  MismatchLog& log_;
};

}  // namespace

// The total goes on rising once the list is full; what is kept is the first to arrive from any
// thread, not the lowest t.
void MismatchLog::Add(Mismatch m) {
  ++count_;
  std::lock_guard<std::mutex> lock(mutex_);
  if (kept_.size() < kKept) kept_.push_back(std::move(m));
}

std::vector<Mismatch> MismatchLog::Sorted() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Mismatch> sorted = kept_;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Mismatch& a, const Mismatch& b) { return a.t < b.t; });
  return sorted;
}

std::string FieldsText(const CalendarFields& f) {
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d wd%d yd%d dst%d", f.year + 1900,
                f.month + 1, f.monthDay, f.hour, f.minute, f.second, f.weekDay, f.yearDay,
                f.daylight);
  return text;
}

void SweepRange(const ZoneModel& model, std::int64_t first, std::int64_t end,
                SweepFindings& findings, MismatchLog& log, std::atomic<std::uint64_t>& progress) {
  ValueChecker checker(model, findings, log);
  CalendarFields cur{};
  ToLocalFields(static_cast<TimeValue>(first), cur);
  checker.CheckAgainstModel(first, cur);
  std::uint64_t unreported = 0;
  // On entry to each pass cur holds the fields of t, so each instant is converted only once for
  // the chain. The last pass looks at end itself: a transition there is recorded by this span, and
  // one at first by the span before, so adjoining spans neither miss nor repeat it.
  for (std::int64_t t = first; t < end; ++t) {
    checker.CheckNormalize(t, cur);
    if (++unreported == kProgressStep) progress += unreported, unreported = 0;
    // The last valid instant has no successor to convert, but its own normalisation has been
    // checked by now.
    if (t == LastValidInstant) break;
    CalendarFields next{};
    ToLocalFields(static_cast<TimeValue>(t + 1), next);
    checker.CheckStep(t, cur, next);
    cur = next;
  }
  progress += unreported;
  findings.values += static_cast<std::uint64_t>(end - first);
}

}  // namespace chronomark::verify
