#ifndef CHRONOMARK_BENCHMARKS_CORE_BENCHMARKS_H
#define CHRONOMARK_BENCHMARKS_CORE_BENCHMARKS_H

namespace chronomark::bench {

// The core conversions, their parts, and their C-library and <chrono> baselines.
void RegisterCoreBenchmarks();

}  // namespace chronomark::bench

#endif  // CHRONOMARK_BENCHMARKS_CORE_BENCHMARKS_H
