// The floors of a host call: routines that fetch their parameters like an expression and return,
// and the clock and the zone refresh, which the parameterless expressions are made of. Each is
// measured once per zone, so that every row is held against a floor of its own zone's stretch of
// the run.
#include <cstdint>
#include <vector>

#include "benchmarks/expression_calls.h"
#include "benchmarks/expression_sections.h"
#include "benchmarks/family_names.h"

namespace chronomark::bench {
namespace {

std::int32_t CHRONOMARK_CALL FloorNone(ObjectRecord*, std::uint32_t) {
  return 0;
}

std::int32_t CHRONOMARK_CALL FloorOne(ObjectRecord* record, std::uint32_t cookie) {
  ParameterFetch fetch(*record, cookie);
  return fetch.Integer();
}

std::int32_t CHRONOMARK_CALL FloorTwo(ObjectRecord* record, std::uint32_t cookie) {
  ParameterFetch fetch(*record, cookie);
  const std::int32_t a = fetch.Integer();
  return a ^ fetch.Integer();
}

std::int32_t CHRONOMARK_CALL FloorSix(ObjectRecord* record, std::uint32_t cookie) {
  ParameterFetch fetch(*record, cookie);
  std::int32_t r = 0;
  for (int i = 0; i < 6; ++i) r ^= fetch.Integer();
  return r;
}

std::int32_t CHRONOMARK_CALL FloorText(ObjectRecord* record, std::uint32_t cookie) {
  ParameterFetch fetch(*record, cookie);
  return TextResult(fetch.Text());
}

// A floor routine over the set's inputs, on as many objects as the hits use.
FamilyBody Floor(ExpressionRoutine routine, int integers, bool text) {
  return [=](benchmark::State& state, const Zone& zone, const InputSet& set) {
    Host host(ModuleFor(zone));
    std::vector<Evaluation> evaluations;
    for (std::uint32_t i = 0; i < HitInputCount; ++i) {
      Evaluation e{host.NewObject(), {}};
      for (int k = 0; k < integers; ++k) {
        e.parameters.values[k] =
            static_cast<std::int32_t>(k == 0 ? set.values[i] : set.partners[i]);
      }
      if (text) {
        e.parameters.values[0] = static_cast<std::int32_t>(TextAddress(TextsOf(set)[i]));
      }
      evaluations.push_back(e);
    }
    RunLoop(state, routine, evaluations);
  };
}

void ReadClockBench(benchmark::State& state, const Zone&, const InputSet&) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadClock());
}

void RefreshZoneBench(benchmark::State& state, const Zone&, const InputSet&) {
  for (auto _ : state) benchmark::DoNotOptimize(RefreshZone());
}

}  // namespace

std::vector<Row> FloorRows() {
  return {ReferenceRow(family::Floor0, Floor(FloorNone, 0, false), {SpreadSet}),
          ReferenceRow(family::Floor1, Floor(FloorOne, 1, false), {SpreadSet}),
          ReferenceRow(family::Floor2, Floor(FloorTwo, 2, false), {SpreadSet}),
          ReferenceRow(family::Floor6, Floor(FloorSix, 6, false), {SpreadSet}),
          ReferenceRow(family::FloorText, Floor(FloorText, 0, true), {SpreadSet}),
          ReferenceRow(family::ReadClock, ReadClockBench, {SpreadSet}),
          ReferenceRow(family::RefreshZone, RefreshZoneBench, {SpreadSet})};
}

}  // namespace chronomark::bench
