// Shared pieces of the benchmarks: the zones and input sets every family runs over, and the
// registration of one family as one benchmark per (zone, input set).
//
// A family is registered as "<subject>/<zone>/<inputs>", for example
// "ToLocalFields/NewYork/spread" or "localtime_r/Sydney/2038". Every iteration handles one value
// of a fixed set of InputCount values, cycling, so the subject and its baselines see the same
// values in the same order.
#ifndef CHRONOMARK_BENCHMARKS_BENCH_SUPPORT_H
#define CHRONOMARK_BENCHMARKS_BENCH_SUPPORT_H

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/time_core.h"

namespace chronomark::bench {

// A power of two: the index wraps with a mask.
inline constexpr std::uint32_t InputCount = 1024;
inline constexpr std::uint32_t InputMask = InputCount - 1;

struct Zone {
  const char* name;
  const char* tz;  // a POSIX TZ value, for the module and for the C library alike
  bool daylight;   // observes daylight saving: the targets are held in such zones
};

// UTC, a northern and a southern daylight-saving zone.
const std::vector<Zone>& Zones();

struct InputSet {
  std::string name;                 // "spread", "2024", "1970", "2038", "2105"
  bool flatness;                    // one of the per-year sets the flatness check compares
  std::vector<TimeValue> values;    // InputCount values, consecutive ones distinct
  std::vector<TimeValue> partners;  // a second value per input (for the differences)
};

// "spread": uniform over the whole range 1970-2106; "2024": uniform inside one year; "1970",
// "2038" and "2105": uniform inside those UTC years (the flatness sets).
const std::vector<InputSet>& InputSets();

// The year sets compared for flatness, in order.
inline const char* const FlatnessSets[] = {"1970", "2038", "2105"};
inline constexpr const char* SpreadSet = "spread";
inline constexpr const char* OneYearSet = "2024";

// The short run (the default) measures the spread set in the daylight-saving zones, where the
// targets are held; the full run every set in every zone.
void SetFullRun(bool full);
bool FullRun();

// Makes a zone the one in use for the time core linked into this program and for the C library.
void SelectZone(const Zone& zone);

// The fields ToLocalFields gives for each value of a set, under the zone in use.
std::vector<CalendarFields> LocalFieldsOf(const std::vector<TimeValue>& values);

using FamilyBody = std::function<void(benchmark::State&, const Zone&, const InputSet&)>;

// The cache-hit rows run on the first HitInputCount inputs of a set, each on an object of its own.
inline constexpr std::uint32_t HitInputCount = 16;

// The body run on the inputs a cache-hit row runs on: the set's first HitInputCount inputs,
// repeated. The parts of a hit row run so, on the values their subject sees.
FamilyBody OnHitInputs(FamilyBody body);
// The body run on the set's partners as its values: the second operand's own work.
FamilyBody OnPartners(FamilyBody body);

// Registers one benchmark per zone and input set (the sets named, or all; in the short run only
// the spread set, in the daylight-saving zones). The body selects nothing itself: the zone is
// selected (SelectZone) before it runs.
void RegisterFamily(const std::string& subject, FamilyBody body,
                    const std::vector<std::string>& sets = {});

// Registers a benchmark that does not depend on the zone or the inputs: "<subject>".
void RegisterSingle(const std::string& subject, std::function<void(benchmark::State&)> body);

}  // namespace chronomark::bench

#endif  // CHRONOMARK_BENCHMARKS_BENCH_SUPPORT_H
