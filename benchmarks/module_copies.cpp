/*
 * Keeps one loaded and bound library per zone in a process-wide map, filled by LoadModuleCopies
 * and read by ModuleFor, so loading comes first.
 */
#include "benchmarks/module_copies.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "host_standin/module_loader.h"

namespace chronomark::bench {
namespace {

// Module copies by zone name.
std::map<std::string, Module>& Modules() {
  // Map nodes never move, so references handed out stay valid as further zones are inserted.
  static std::map<std::string, Module> modules;
  return modules;
}

const char* ModulePath() {
  const char* path = std::getenv("CHRONOMARK_BENCH_MODULE");
  // A variable set to empty counts as unset.
  return path != nullptr && *path != '\0' ? path : CHRONOMARK_MODULE_PATH;
}

bool LoadModule(const Zone& zone, Module& out) {
  // Overwrites an inherited TZ and leaves it set afterwards.
  setenv("TZ", zone.tz, 1);  // read by the module while it loads
  std::string error;
  out.library = OpenModuleCopy(ModulePath(), error);
  if (!out.library) {
    std::fprintf(stderr, "cannot load the module %s: %s\n", ModulePath(), error.c_str());
    return false;
  }
  if (!BindModule(*out.library, out, error)) {
    std::fprintf(stderr, "%s: %s\n", ModulePath(), error.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool LoadModuleCopies() {
  for (const Zone& zone : Zones()) {
    if (!LoadModule(zone, Modules()[zone.name])) return false;
  }
  return true;
}

const Module& ModuleFor(const Zone& zone) {
  // Throws std::out_of_range for a zone name with no entry.
  return Modules().at(zone.name);
}

}  // namespace chronomark::bench
