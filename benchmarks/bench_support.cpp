#include "benchmarks/bench_support.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "benchmarks/libc_baseline.h"
#include "core/zone_settings.h"
#include "core/zone_state.h"

namespace chronomark::bench {
namespace {

// Seconds since 1970 of 1 January of a UTC year.
std::int64_t YearStart(int year) {
  using namespace std::chrono;
  return std::int64_t{sys_days{std::chrono::year{year} / January / 1}.time_since_epoch().count()} *
         86400;
}

// A fixed-seed generator, so every run and every build sees the same inputs.
class Generator {
 public:
  explicit Generator(std::uint64_t seed) : state_(seed) {}
  // Uniform in [low, high).
  std::int64_t Next(std::int64_t low, std::int64_t high) {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    const std::uint64_t r = state_ >> 16;
    return low + static_cast<std::int64_t>(r % static_cast<std::uint64_t>(high - low));
  }

 private:
  std::uint64_t state_;
};

std::vector<TimeValue> Uniform(std::int64_t low, std::int64_t high, std::uint64_t seed) {
  Generator g(seed);
  std::vector<TimeValue> values;
  while (values.size() < InputCount) {
    const auto v = static_cast<TimeValue>(g.Next(low, high));
    if (!values.empty() && values.back() == v) continue;
    values.push_back(v);
  }
  if (values.front() == values.back()) values.back() ^= 1;  // distinct also across the wrap
  return values;
}

InputSet MakeSet(std::string name, bool flatness, std::int64_t low, std::int64_t high,
                 std::uint64_t seed) {
  return InputSet{std::move(name), flatness, Uniform(low, high, seed),
                  Uniform(low, high, seed * 31 + 7)};
}

// ns, and a "min" aggregate beside Google Benchmark's own: the least disturbed repetition.
void Configure(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kNanosecond)->ComputeStatistics("min", [](const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
  });
}

bool fullRun = false;

// Runs f with the stack, and what f allocates next on the heap, 16 bytes x 37 further on (mod
// 4 KB) than in the run before. Where the stack frames of the timed loop and of the code under
// test fall, relative to the module's data and the records and arrays on the heap, can make loads
// wait on unrelated stores with the same low twelve address bits; fixed for a whole process, that
// made single rows 1.2-1.6x slower in one run and not the next. Each run of a body, and so each
// repetition, now meets another placement, and the fastest repetition one where nothing waits.
template <typename F>
[[gnu::noinline]] void RunAtNextPlacement(F&& f) {
  static std::uint32_t depth = 0;
  depth = (depth + 16 * 37) % 4096;
  void* pad = __builtin_alloca(depth + 16);
  benchmark::DoNotOptimize(pad);
  const std::unique_ptr<char[]> heapPad(new char[depth + 16]);
  benchmark::DoNotOptimize(heapPad.get());
  f();
}

}  // namespace

void SetFullRun(bool full) {
  fullRun = full;
}

bool FullRun() {
  return fullRun;
}

const std::vector<Zone>& Zones() {
  static const std::vector<Zone> zones = {
      {"UTC", "UTC0", false},
      {"NewYork", "EST5EDT,M3.2.0,M11.1.0", true},
      {"Sydney", "AEST-10AEDT,M10.1.0,M4.1.0/3", true},
  };
  return zones;
}

const std::vector<InputSet>& InputSets() {
  static const std::vector<InputSet> sets = {
      MakeSet(SpreadSet, false, 0, LastValidInstant + 1, 1),
      MakeSet(OneYearSet, false, YearStart(2024), YearStart(2025), 2),
      MakeSet("1970", true, YearStart(1970), YearStart(1971), 3),
      MakeSet("2038", true, YearStart(2038), YearStart(2039), 4),
      MakeSet("2105", true, YearStart(2105), YearStart(2106), 5),
  };
  return sets;
}

void SelectZone(const Zone& zone) {
  UseTz(zone.tz);
  (void)CurrentZone();  // read the settings now, not inside the timed loop
  LibcSelectZone(zone.tz);
}

std::vector<CalendarFields> LocalFieldsOf(const std::vector<TimeValue>& values) {
  std::vector<CalendarFields> fields(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) ToLocalFields(values[i], fields[i]);
  return fields;
}

FamilyBody OnHitInputs(FamilyBody body) {
  return [body](benchmark::State& state, const Zone& zone, const InputSet& set) {
    InputSet hits = set;
    for (std::uint32_t i = HitInputCount; i < InputCount; ++i) {
      hits.values[i] = set.values[i % HitInputCount];
      hits.partners[i] = set.partners[i % HitInputCount];
    }
    body(state, zone, hits);
  };
}

FamilyBody OnPartners(FamilyBody body) {
  return [body](benchmark::State& state, const Zone& zone, const InputSet& set) {
    InputSet partners = set;
    partners.values = set.partners;
    body(state, zone, partners);
  };
}

void RegisterFamily(const std::string& subject, FamilyBody body,
                    const std::vector<std::string>& sets) {
  for (const Zone& zone : Zones()) {
    if (!fullRun && !zone.daylight) continue;
    for (const InputSet& set : InputSets()) {
      if (!sets.empty() && std::find(sets.begin(), sets.end(), set.name) == sets.end()) continue;
      if (!fullRun && set.name != SpreadSet) continue;
      const std::string name = subject + "/" + zone.name + "/" + set.name;
      Configure(
          benchmark::RegisterBenchmark(name.c_str(), [body, &zone, &set](benchmark::State& state) {
            SelectZone(zone);
            RunAtNextPlacement([&] { body(state, zone, set); });
          }));
    }
  }
}

void RegisterSingle(const std::string& subject, std::function<void(benchmark::State&)> body) {
  Configure(benchmark::RegisterBenchmark(subject.c_str(),
                                         [body](benchmark::State& state) { body(state); }));
}

}  // namespace chronomark::bench
