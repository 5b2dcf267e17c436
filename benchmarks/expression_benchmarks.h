#ifndef CHRONOMARK_BENCHMARKS_EXPRESSION_BENCHMARKS_H
#define CHRONOMARK_BENCHMARKS_EXPRESSION_BENCHMARKS_H

namespace chronomark::bench {

// Loads one copy of the module per zone and registers every expression, the host-call floors, the
// expressions' parts and the C library's ways of doing their work. False when the module cannot
// be loaded.
bool RegisterExpressionBenchmarks();

}  // namespace chronomark::bench

#endif  // CHRONOMARK_BENCHMARKS_EXPRESSION_BENCHMARKS_H
