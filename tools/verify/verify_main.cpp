// chronomark_verify: checks the time core's conversions over every time value of a set of zones.
//
//   chronomark_verify [--full | --stride N] [--zone TZ]... [--threads N]
//
// Without --full each zone is checked at every N-th value (default 2^26) and in full over the
// hours around each of its transitions and at both ends of the range; --full checks every value
// from 0 to 4294967294. --zone replaces the built-in zone set (it may be given more than once).
// The C library's localtime_r serves as a second opinion at 0, at the last value, on both sides of
// every transition and at samples, except in zones where it is known to be wrong.
// Exit status: 0 no mismatch, 1 mismatches, 2 bad usage.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/time_core.h"
#include "core/zone_settings.h"
#include "core/zone_state.h"
#include "tools/verify/libc_oracle.h"
#include "tools/verify/progress.h"
#include "tools/verify/sweep.h"
#include "tools/verify/zone_model.h"

namespace chronomark::verify {
namespace {

struct ZoneEntry {
  std::string tz;
  std::string what;
};

const std::vector<ZoneEntry>& ZoneSet() {
  static const std::vector<ZoneEntry> set = {
      {"UTC0", "UTC"},
      {"<+0545>-5:45", "fixed offset east, with minutes"},
      {"<-0930>9:30", "fixed offset west, with minutes"},
      {"EST5EDT,M3.2.0,M11.1.0", "northern daylight saving"},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", "southern daylight saving"},
      {"XST3XDT1,M3.2.0,M11.1.0", "two hours of daylight saving"},
      {"IST-1GMT0,M10.5.0,M3.5.0/1", "daylight time behind standard time"},
      {"IST-2IDT,M3.4.4/26,M10.5.0", "rule time past 24 hours"},
      {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", "negative rule time"},
      {"XST5XDT,M12.5.0/50,M3.2.0/-3", "rule time past 24 hours across the new year"},
      {"EST5EDT,0/0,J365/25", "daylight saving all year"},
      // Rule years whose daylight periods overlap, touch or vanish: daylight time is their union.
      {"XXX3EDT4,0/0,J365/25", "daylight saving all year, periods touching"},
      {"XXX3EDT4,0/0,365", "periods ending on 31 December in leap years, overlapping otherwise"},
      {"XXX3EDT4,J1/-167:59:59,J365/167:59:59", "periods overlapping by two weeks"},
      {"EST5EDT,J1/-1,J365/25", "periods overlapping by an hour"},
      {"EST5EDT,365/0,0/0", "end first: 23 hours at the end of leap years, none otherwise"},
      {"AAA-24BBB24,M2.5.0,M2.5.1", "a 48-hour bias, the end first in some years only"},
      {"<+14>-14<+13>,M12.5.6/167,M1.1.0/-167", "end first, every period empty"},
      {"<-2459>24:59:59<+2459>-24:59:59,J1/-167,J365/167", "the widest offsets, overlapping"},
  };
  return set;
}

constexpr std::int64_t kRangeEnd = LastValidInstant + 1;
constexpr std::int64_t kChunk = std::int64_t{1} << 24;
constexpr std::int64_t kDefaultStride = std::int64_t{1} << 26;
constexpr std::int64_t kLibcSamples = 4096;
constexpr std::size_t kMismatchesShown = 5;

struct Options {
  bool full = false;
  std::int64_t stride = kDefaultStride;
  unsigned threads = 0;
  std::vector<ZoneEntry> zones;
};

// The spans of values to check, joined so that no value is checked twice.
std::vector<Span> RangesToSweep(const Options& options, const ZoneModel& model) {
  std::vector<Span> ranges;
  if (options.full) {
    for (std::int64_t first = 0; first < kRangeEnd; first += kChunk) {
      ranges.push_back({first, std::min(first + kChunk, kRangeEnd)});
    }
    return ranges;
  }
  for (std::int64_t t = 0; t < kRangeEnd; t += options.stride) ranges.push_back({t, t + 1});
  // In full around each transition and at the ends of the range, where the faults live.
  const std::int64_t window = std::abs(std::int64_t{model.Settings().daylightBias}) + 7200;
  ranges.push_back({0, window});
  ranges.push_back({kRangeEnd - window, kRangeEnd});
  for (const Transition& t : model.Transitions()) {
    ranges.push_back({std::max<std::int64_t>(0, t.at - window),
                      std::min<std::int64_t>(kRangeEnd, t.at + window)});
  }
  return JoinSpans(std::move(ranges));
}

std::vector<std::int64_t> LibcPoints(const Options& options, const ZoneModel& model) {
  std::vector<std::int64_t> points = {0, LastValidInstant};
  for (const Transition& t : model.Transitions()) {
    points.push_back(t.at - 1);
    points.push_back(t.at);
  }
  for (std::int64_t k = 0; k < kLibcSamples; ++k) {
    points.push_back(k * (kRangeEnd / kLibcSamples) + k * 7919 % 86400);
  }
  if (!options.full) {
    for (std::int64_t t = 0; t < kRangeEnd; t += options.stride) points.push_back(t);
  }
  return points;
}

struct ZoneOutcome {
  std::uint64_t values = 0;
  std::uint64_t mismatches = 0;
  bool libcCompared = false;
};

std::string TransitionText(const Transition& t) {
  return std::to_string(t.at) + (t.daylightAfter ? " (daylight on, wall clock " : " (off, ") +
         (t.wallJump >= 0 ? "+" : "") + std::to_string(t.wallJump) + " s)";
}

// The transitions the sweep found against those the rule gives.
void CompareTransitions(const std::vector<Transition>& expected, std::vector<Transition> found,
                        MismatchLog& log) {
  std::sort(found.begin(), found.end(),
            [](const Transition& a, const Transition& b) { return a.at < b.at; });
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < expected.size() || j < found.size()) {
    const bool takeExpected =
        j == found.size() || (i < expected.size() && expected[i].at < found[j].at);
    const bool takeFound =
        i == expected.size() || (j < found.size() && found[j].at < expected[i].at);
    if (takeExpected) {
      log.Add({expected[i].at, "transitions",
               "the rule has " + TransitionText(expected[i]) +
                   ", ToLocalFields does not change there"});
      ++i;
    } else if (takeFound) {
      log.Add({found[j].at, "transitions",
               "ToLocalFields changes at " + TransitionText(found[j]) +
                   ", the rule has no transition there"});
      ++j;
    } else {
      if (expected[i].daylightAfter != found[j].daylightAfter ||
          expected[i].wallJump != found[j].wallJump) {
        log.Add({found[j].at, "transitions",
                 "ToLocalFields changes at " + TransitionText(found[j]) + ", the rule gives " +
                     TransitionText(expected[i])});
      }
      ++i;
      ++j;
    }
  }
}

double SecondsSince(std::chrono::steady_clock::time_point started) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

std::uint64_t ValuesIn(const std::vector<Span>& ranges) {
  std::uint64_t values = 0;
  for (const Span& r : ranges) values += static_cast<std::uint64_t>(r.end - r.start);
  return values;
}

// The values the whole run checks, for its progress.
std::uint64_t ValuesToCheck(const Options& options) {
  std::uint64_t values = 0;
  for (const ZoneEntry& zone : options.zones) {
    values += ValuesIn(RangesToSweep(options, ZoneModel(ZoneSettingsFor(zone.tz))));
  }
  return values;
}

// Every range swept on `threads` worker threads, the progress shown meanwhile (`doneBefore` values
// of the run were checked before); what the sweeps found, merged.
SweepFindings SweepInParallel(const ZoneModel& model, const std::vector<Span>& ranges,
                              unsigned threads, MismatchLog& log, Progress& shown,
                              const std::string& label, std::uint64_t doneBefore) {
  const std::uint64_t total = ValuesIn(ranges);
  std::atomic<std::uint64_t> progress{0};
  std::atomic<std::size_t> nextRange{0};
  std::vector<SweepFindings> findings(threads);
  std::vector<std::thread> workers;
  for (unsigned k = 0; k < threads; ++k) {
    workers.emplace_back([&, k] {
      for (std::size_t i = nextRange++; i < ranges.size(); i = nextRange++) {
        SweepRange(model, ranges[i].start, ranges[i].end, findings[k], log, progress);
      }
    });
  }
  // Shown four times a second; the end of the sweeps is seen within a hundredth (every worker
  // has then taken an index past the last range).
  auto nextShow = std::chrono::steady_clock::now();
  while (progress.load() < total && nextRange.load() < ranges.size() + threads) {
    if (std::chrono::steady_clock::now() >= nextShow) {
      shown.Show(label, doneBefore + progress.load());
      nextShow += std::chrono::milliseconds(250);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  for (std::thread& w : workers) w.join();
  shown.Clear();

  SweepFindings merged;
  for (SweepFindings& f : findings) {
    merged.values += f.values;
    merged.repeatedExceptions += f.repeatedExceptions;
    merged.transitions.insert(merged.transitions.end(), f.transitions.begin(), f.transitions.end());
  }
  return merged;
}

// The sweeps' findings against the rule model: the transitions, and the values in repeated
// intervals that NormalizeFields gave back as their other occurrence.
void CheckFindings(const ZoneModel& model, const SweepFindings& merged, MismatchLog& log) {
  CompareTransitions(model.Transitions(), merged.transitions, log);
  const std::int64_t repeated = model.RepeatedSecondsInRange();
  if (merged.repeatedExceptions != static_cast<std::uint64_t>(repeated)) {
    log.Add({0, "repeated intervals",
             std::to_string(merged.repeatedExceptions) +
                 " values not given back by NormalizeFields with the flag -1, the rule repeats " +
                 std::to_string(repeated) + " seconds of wall-clock time"});
  }
}

// Why the C library cannot serve as a second opinion in the zone ("" where it can).
std::string LibcCaveat(const ZoneEntry& zone, const ZoneModel& model) {
  // A zone name makes the C library read the zone's whole history, the module only its rule.
  if (!ParsePosixTz(zone.tz)) {
    return "not a POSIX TZ value: the C library would read the zone's history";
  }
  return model.LibcCaveat();
}

// The C library, one value at a time on this thread, at the points LibcPoints chooses; the number
// of points compared.
std::size_t CompareWithLibc(const Options& options, const ZoneEntry& zone, const ZoneModel& model,
                            MismatchLog& log) {
  LibcUseTz(zone.tz);
  std::size_t points = 0;
  for (const std::int64_t t : LibcPoints(options, model)) {
    CalendarFields ours{};
    CalendarFields theirs{};
    ToLocalFields(static_cast<TimeValue>(t), ours);
    if (!LibcLocalFields(t, theirs)) {
      log.Add({t, "C library", "localtime_r failed"});
    } else if (ours != theirs) {
      log.Add({t, "C library",
               "ToLocalFields gave " + FieldsText(ours) + ", localtime_r " + FieldsText(theirs)});
    }
    ++points;
  }
  return points;
}

std::string SweepText(const Options& options) {
  return options.full ? "full" : "stride " + std::to_string(options.stride);
}

// The zone's line, then its first mismatches.
void PrintZoneReport(const Options& options, const ZoneEntry& zone, const ZoneModel& model,
                     const SweepFindings& merged, const std::string& libcNote,
                     const MismatchLog& log, double seconds) {
  std::printf(
      "%s (%s): %s, %llu values, %zu transitions, %lld repeated seconds, %s; "
      "%llu mismatches, %.1f s\n",
      zone.tz.c_str(), zone.what.c_str(), SweepText(options).c_str(),
      static_cast<unsigned long long>(merged.values), model.Transitions().size(),
      static_cast<long long>(model.RepeatedSecondsInRange()), libcNote.c_str(),
      static_cast<unsigned long long>(log.Count()), seconds);
  const std::vector<Mismatch> shown = log.Sorted();
  for (std::size_t i = 0; i < shown.size() && i < kMismatchesShown; ++i) {
    std::printf("  t=%lld %s: %s\n", static_cast<long long>(shown[i].t), shown[i].check.c_str(),
                shown[i].detail.c_str());
  }
  std::fflush(stdout);
}

ZoneOutcome VerifyZone(const Options& options, const ZoneEntry& zone, std::size_t index,
                       std::size_t count, unsigned threads, Progress& shown,
                       std::uint64_t doneBefore) {
  const auto started = std::chrono::steady_clock::now();
  UseTz(zone.tz);
  const ActiveZone& active = CurrentZone();  // loaded here, read only by the sweeps
  const ZoneModel model(active.settings);
  MismatchLog log;
  const std::string label =
      "[" + std::to_string(index + 1) + "/" + std::to_string(count) + "] " + zone.tz;
  const SweepFindings merged =
      SweepInParallel(model, RangesToSweep(options, model), threads, log, shown, label, doneBefore);
  CheckFindings(model, merged, log);

  const std::string caveat = LibcCaveat(zone, model);
  const std::string libcNote =
      caveat.empty() ? "C library agrees at " +
                           std::to_string(CompareWithLibc(options, zone, model, log)) + " values"
                     : "not compared with the C library (" + caveat + ")";
  PrintZoneReport(options, zone, model, merged, libcNote, log, SecondsSince(started));
  return ZoneOutcome{merged.values, log.Count(), caveat.empty()};
}

bool ParseCount(std::string_view text, std::int64_t& out) {
  if (text.empty() || text.size() > 12) return false;
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1) return false;
  out = value;
  return true;
}

int Usage() {
  std::fprintf(stderr,
               "usage: chronomark_verify [--full | --stride N] [--zone TZ]... [--threads N]\n"
               "  --full       every time value from 0 to 4294967294\n"
               "  --stride N   every N-th value and the hours around each transition (default "
               "67108864)\n"
               "  --zone TZ    a POSIX TZ value instead of the built-in zone set (repeatable)\n"
               "  --threads N  worker threads (default: one per hardware thread)\n");
  return 2;
}

// The options of the command line; false for a wrong one.
bool ParseOptions(int argc, char** argv, Options& options) {
  bool strideGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    std::int64_t n = 0;
    if (arg == "--full") {
      options.full = true;
    } else if (arg == "--stride" && hasValue && ParseCount(argv[i + 1], n)) {
      options.stride = n;
      strideGiven = true;
      ++i;
    } else if (arg == "--threads" && hasValue && ParseCount(argv[i + 1], n) && n <= 1024) {
      options.threads = static_cast<unsigned>(n);
      ++i;
    } else if (arg == "--zone" && hasValue) {
      options.zones.push_back({argv[i + 1], "given"});
      for (const ZoneEntry& known : ZoneSet()) {
        if (known.tz == argv[i + 1]) options.zones.back().what = known.what;
      }
      ++i;
    } else {
      return false;
    }
  }
  if (options.full && strideGiven) return false;
  if (options.zones.empty()) options.zones = ZoneSet();
  return true;
}

int Run(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return Usage();
  const unsigned threads =
      options.threads != 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());

  const auto started = std::chrono::steady_clock::now();
  Progress shown(isatty(STDERR_FILENO) != 0 ? Progress::Form::InPlace : Progress::Form::EveryMinute,
                 ValuesToCheck(options));
  std::uint64_t values = 0;
  std::uint64_t mismatches = 0;
  std::size_t withoutLibc = 0;
  for (std::size_t i = 0; i < options.zones.size(); ++i) {
    const ZoneOutcome outcome =
        VerifyZone(options, options.zones[i], i, options.zones.size(), threads, shown, values);
    values += outcome.values;
    mismatches += outcome.mismatches;
    withoutLibc += outcome.libcCompared ? 0 : 1;
  }
  std::printf(
      "chronomark_verify: %s: %llu mismatches in %zu zones (%s), %llu values, %zu zones "
      "not compared with the C library, %.1f s on %u threads\n",
      mismatches == 0 ? "PASS" : "FAIL", static_cast<unsigned long long>(mismatches),
      options.zones.size(), SweepText(options).c_str(), static_cast<unsigned long long>(values),
      withoutLibc, SecondsSince(started), threads);
  return mismatches == 0 ? 0 : 1;
}

}  // namespace
}  // namespace chronomark::verify

int main(int argc, char** argv) {
  return chronomark::verify::Run(argc, argv);
}
