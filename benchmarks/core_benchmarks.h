#ifndef CHRONOMARK_BENCHMARKS_CORE_BENCHMARKS_H
#define CHRONOMARK_BENCHMARKS_CORE_BENCHMARKS_H

#include <benchmark/benchmark.h>

#include <vector>

#include "benchmarks/bench_support.h"

namespace chronomark::bench {

// Two of the core's families, which the expressions' parts also run on other inputs: ToLocalFields
// of each value, and the instant of each value's fields as given, with their flag.
void ToLocalFieldsBench(benchmark::State& state, const Zone& zone, const InputSet& set);
void NormalizedInstantBench(benchmark::State& state, const Zone& zone, const InputSet& set);

// The normaliser's timed loops: NormalizeFields of a copy of each input in turn, and
// NormalizedInstant of each, cycling; the count of inputs is a power of two.
void NormalizeEach(benchmark::State& state, const std::vector<CalendarFields>& inputs);
void NormalizedInstantOfEach(benchmark::State& state, const std::vector<CalendarFields>& inputs);

// The core conversions, their parts, and their C-library and <chrono> baselines.
void RegisterCoreBenchmarks();

}  // namespace chronomark::bench

#endif  // CHRONOMARK_BENCHMARKS_CORE_BENCHMARKS_H
