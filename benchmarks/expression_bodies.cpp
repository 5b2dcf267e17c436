/*
 * Builds the timed bodies for the module's expressions. Each body looks up the zone's module, then
 * makes a host and its evaluations before the loop starts, so that set-up isn't timed. The
 * evaluations point at records obtained from the host, which therefore has to outlive the loop.
 */
#include "benchmarks/expression_bodies.h"

#include <vector>

namespace chronomark::bench {

FamilyBody ValueRoutine(std::size_t slot, Cache cache, ParametersOf parameters) {
  return [=](benchmark::State& state, const Zone& zone, const InputSet& set) {
    const Module& module = ModuleFor(zone);
    Host host(module);
    std::vector<Evaluation> evaluations = Evaluations(host, module, set, cache, parameters);
    RunLoop(state, module.routines[slot], evaluations);
  };
}

void MakeTimeBench(benchmark::State& state, const Zone& zone, const InputSet& set) {
  const Module& module = ModuleFor(zone);
  Host host(module);
  const std::vector<CalendarFields> fields = LocalFieldsOf(set.values);
  std::vector<Evaluation> evaluations;
  ObjectRecord* record = host.NewObject();
  for (const CalendarFields& f : fields) {
    // The fields count years from 1900 and months from 0; the routine is passed 2024 and 1 for 124
    // and 0.
    evaluations.push_back(
        Make(record, {f.year + 1900, f.month + 1, f.monthDay, f.hour, f.minute, f.second}));
  }
  RunLoop(state, module.routines[SlotOf("MakeTime")], evaluations);
}

FamilyBody AddRoutine(const AddRoutineInfo& a, Cache cache) {
  return [=](benchmark::State& state, const Zone& zone, const InputSet& set) {
    const Module& module = ModuleFor(zone);
    Host host(module);
    std::vector<Evaluation> evaluations = Evaluations(host, module, set, cache, TwoValues);
    // Replaces the partner that TwoValues put in the second parameter with the signed amount.
    for (std::uint32_t i = 0; i < evaluations.size(); ++i) {
      evaluations[i].parameters.values[1] = Toward(set.values[i], a.amount);
    }
    const ExpressionRoutine routine = module.routines[a.slot];
    if (cache == Cache::Miss) {
      RunLoop(state, routine, evaluations);
      return;
    }
    std::uint32_t i = 0;
    for (auto _ : state) {
      const std::uint32_t k = i++ & (HitInputCount - 1);
      Evaluation& e = evaluations[k];
      const std::int32_t result = Host::Call(routine, e);
      std::int32_t& value = e.parameters.values[0];
      std::int32_t& n = e.parameters.values[1];
      // The next call on this object starts from this result with the amount reversed: 10 forward,
      // then 10 back. A result of -1 isn't carried on; the set's own value goes in again.
      value = result != -1 ? result : static_cast<std::int32_t>(set.values[k]);
      n = -n;
    }
  };
}

FamilyBody WithoutParameters(std::size_t slot) {
  return [slot](benchmark::State& state, const Zone& zone, const InputSet&) {
    const Module& module = ModuleFor(zone);
    Host host(module);
    // A single evaluation makes RunLoop's mask 0, so each iteration reuses it.
    std::vector<Evaluation> evaluations{{host.NewObject(), {}}};
    RunLoop(state, module.routines[slot], evaluations);
  };
}

}  // namespace chronomark::bench
