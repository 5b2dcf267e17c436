// Every expression as the host calls it: through the expression table that the built module
// registers, with a lean host's parameter services, on objects made by the module's
// CreateRunObject. Each is measured with a cache hit and with a miss where it reads the cache,
// against the C library's way of doing the same work, against "fetch the parameters and return"
// routines as the floor of a host call, and against its parts measured alone.
#include "benchmarks/expression_benchmarks.h"

#include "benchmarks/expression_sections.h"
#include "benchmarks/module_copies.h"
#include "benchmarks/rows.h"

namespace chronomark::bench {

bool RegisterExpressionBenchmarks() {
  if (!LoadModuleCopies()) return false;
  for (const Section& section :
       {MissSection(), HitSection(), ArithmeticSection(), DifferenceSection(), TextAndZoneSection(),
        PartSection(), LibcSection()}) {
    AddSection(section);
  }
  return true;
}

}  // namespace chronomark::bench
