/*
 * Prepares calls to the module's routines and times them. Evaluations turns an input set into
 * records with parameters, taking each input's values from the function it is given; RunLoop then
 * cycles over the result with only an index step around each call.
 */
#include "benchmarks/expression_calls.h"

#include <map>

#include "module/expression_list.h"

namespace chronomark::bench {

Evaluation Make(ObjectRecord* record, std::initializer_list<std::int64_t> values) {
  Evaluation e{record, {}};
  int k = 0;
  for (const std::int64_t v : values) {
    // Keeps the low 32 bits, so an instant above the signed range goes in as a negative number:
    // 4294967295 becomes -1.
    e.parameters.values[k++] = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
  }
  return e;
}

std::int64_t TextAddress(const std::string& text) {
  return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(text.c_str()));
}

void RunLoop(benchmark::State& state, ExpressionRoutine routine,
             std::vector<Evaluation>& evaluations) {
  // With 16 evaluations the mask is 15, and call 16 returns to index 0. The vector must not be
  // empty.
  const std::uint32_t mask = static_cast<std::uint32_t>(evaluations.size()) - 1;
  std::uint32_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Host::Call(routine, evaluations[i++ & mask]));
  }
}

std::vector<Evaluation> Evaluations(Host& host, const Module& module, const InputSet& set,
                                    Cache cache, ParametersOf parameters) {
  std::vector<Evaluation> evaluations;
  // Misses share one object, so each new value displaces the last; a hit needs its own object to
  // keep its value cached.
  ObjectRecord* shared = cache == Cache::Hit ? nullptr : host.NewObject();
  const std::uint32_t count = cache == Cache::Hit ? HitInputCount : InputCount;
  for (std::uint32_t i = 0; i < count; ++i) {
    Evaluation e{cache == Cache::Hit ? host.NewObject() : shared, {}};
    const std::vector<std::int64_t> values = parameters(set, i);
    for (std::size_t k = 0; k < values.size(); ++k) {
      e.parameters.values[k] = static_cast<std::int32_t>(static_cast<std::uint32_t>(values[k]));
    }
    if (cache == Cache::Hit) {
      // Primed through a separate evaluation, which leaves e's own parameters as they were.
      Evaluation prime = Make(e.record, {set.values[i]});
      Host::Call(module.routines[SlotOf("YearOf")], prime);  // it caches the value
    }
    evaluations.push_back(e);
  }
  return evaluations;
}

std::vector<std::int64_t> OneValue(const InputSet& set, std::uint32_t i) {
  return {set.values[i]};
}

std::vector<std::int64_t> TwoValues(const InputSet& set, std::uint32_t i) {
  return {set.values[i], set.partners[i]};
}

const std::vector<std::string>& TextsOf(const InputSet& set) {
  static std::map<const InputSet*, std::vector<std::string>> texts;
  // Keyed by the set's address and filled once. Map references stay valid as other sets are added,
  // so text addresses already handed out still hold.
  std::vector<std::string>& t = texts[&set];
  if (t.empty()) {
    for (const TimeValue v : set.values) t.push_back(std::to_string(v));
  }
  return t;
}

std::vector<std::int64_t> ValueAsText(const InputSet& set, std::uint32_t i) {
  return {TextAddress(TextsOf(set)[i])};
}

}  // namespace chronomark::bench
