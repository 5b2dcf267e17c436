// The built module as the benchmarks call it: one copy loaded per zone, with TZ set to the zone
// while it loads (the module reads TZ once, at load), and bound as a host binds it.
#ifndef CHRONOMARK_BENCHMARKS_MODULE_COPIES_H
#define CHRONOMARK_BENCHMARKS_MODULE_COPIES_H

#include <memory>

#include "benchmarks/bench_support.h"
#include "host_standin/module_library.h"

namespace chronomark::bench {

struct Module : BoundModule {
  std::unique_ptr<ModuleLibrary> library;
};

// Loads a copy of the module for every zone of Zones(): the file CHRONOMARK_BENCH_MODULE names,
// or the one the build made. False, with the reason on stderr, when one cannot be loaded.
bool LoadModuleCopies();

// The copy loaded under `zone`.
const Module& ModuleFor(const Zone& zone);

}  // namespace chronomark::bench

#endif  // CHRONOMARK_BENCHMARKS_MODULE_COPIES_H
