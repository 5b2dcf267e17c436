// The bodies that time the expressions themselves, through the module's expression table.
#ifndef CHRONOMARK_BENCHMARKS_EXPRESSION_BODIES_H
#define CHRONOMARK_BENCHMARKS_EXPRESSION_BODIES_H

#include <cstddef>

#include "benchmarks/add_routines.h"
#include "benchmarks/bench_support.h"
#include "benchmarks/expression_calls.h"

namespace chronomark::bench {

// A routine of one value, or of two values (the differences), hit or miss.
FamilyBody ValueRoutine(std::size_t slot, Cache cache, ParametersOf parameters = OneValue);

// MakeTime of the local fields of the inputs.
void MakeTimeBench(benchmark::State& state, const Zone& zone, const InputSet& set);

// An Add* routine. On a miss every input is a new value on one object. On a hit each object adds
// to the result of its previous evaluation, which the routine left in its cache, alternately
// forward and back, so the values stay where the set put them.
FamilyBody AddRoutine(const AddRoutineInfo& a, Cache cache);

// An expression without parameters, on one object.
FamilyBody WithoutParameters(std::size_t slot);

}  // namespace chronomark::bench

#endif  // CHRONOMARK_BENCHMARKS_EXPRESSION_BODIES_H
