#ifndef CHRONOMARK_BENCHMARKS_CORE_BENCHMARKS_H
#define CHRONOMARK_BENCHMARKS_CORE_BENCHMARKS_H

#include <benchmark/benchmark.h>

#include "benchmarks/bench_support.h"

namespace chronomark::bench {

// Two of the core's families, which the expressions' parts also run on other inputs: ToLocalFields
// of each value, and the instant of each value's fields as given, with their flag.
void ToLocalFieldsBench(benchmark::State& state, const Zone& zone, const InputSet& set);
void NormalizedInstantBench(benchmark::State& state, const Zone& zone, const InputSet& set);

// The core conversions, their parts, and their C-library and <chrono> baselines.
void RegisterCoreBenchmarks();

}  // namespace chronomark::bench

#endif  // CHRONOMARK_BENCHMARKS_CORE_BENCHMARKS_H
