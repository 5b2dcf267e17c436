// The expressions' timed calls: evaluations made before the timed loop (an object and its
// parameters), on objects the module creates in the lean host, and the loop that cycles through
// them.
#ifndef CHRONOMARK_BENCHMARKS_EXPRESSION_CALLS_H
#define CHRONOMARK_BENCHMARKS_EXPRESSION_CALLS_H

#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "benchmarks/bench_support.h"
#include "benchmarks/lean_host.h"
#include "benchmarks/module_copies.h"

namespace chronomark::bench {

// One evaluation's record and parameters, made before the timed loop and changed in place.
struct Evaluation {
  ObjectRecord* record;
  LeanEvaluation parameters;
};

Evaluation Make(ObjectRecord* record, std::initializer_list<std::int64_t> values);

// The address of a text, as a text parameter passes it.
std::int64_t TextAddress(const std::string& text);

// The lean host with objects created by the module.
class Host {
 public:
  explicit Host(const Module& module) : module_(module) {}
  ObjectRecord* NewObject() {
    ObjectRecord* record = host_.NewObject();
    module_.createRunObject(record, 0, 0);
    return record;
  }
  static std::int32_t Call(ExpressionRoutine routine, Evaluation& e) {
    return LeanHost::Call(routine, e.record, e.parameters);
  }

 private:
  const Module& module_;
  LeanHost host_;
};

// The sign of an amount that keeps the result inside the range.
inline std::int32_t Toward(TimeValue t, std::int32_t n) {
  return t < 0x80000000u ? n : -n;
}

// Calls the routine on the evaluations in turn, cycling; their count is a power of two.
void RunLoop(benchmark::State& state, ExpressionRoutine routine,
             std::vector<Evaluation>& evaluations);

// Parameters of one input per evaluation: all inputs on one object (misses, and routines that do
// not use the cache), or the first HitInputCount inputs each on its own object, whose cache holds
// the evaluation's first value (hits: a run of queries on the values a few objects hold).
enum class Cache { Miss, Hit, Unused };

using ParametersOf = std::vector<std::int64_t> (*)(const InputSet&, std::uint32_t);

std::vector<Evaluation> Evaluations(Host& host, const Module& module, const InputSet& set,
                                    Cache cache, ParametersOf parameters);

// Input i's parameters: its value; its value and partner; its value as a decimal text.
std::vector<std::int64_t> OneValue(const InputSet& set, std::uint32_t i);
std::vector<std::int64_t> TwoValues(const InputSet& set, std::uint32_t i);
std::vector<std::int64_t> ValueAsText(const InputSet& set, std::uint32_t i);

// The decimal texts of a set's values, which live as long as the program.
const std::vector<std::string>& TextsOf(const InputSet& set);

}  // namespace chronomark::bench

#endif  // CHRONOMARK_BENCHMARKS_EXPRESSION_CALLS_H
