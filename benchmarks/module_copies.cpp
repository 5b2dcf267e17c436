/*
 * Loads one copy of the module per zone into a map keyed by zone name and hands out references to
 * the entries. Each load sets TZ, opens the library, finds its entry points and follows the
 * registration record to the expression table, resolving each slot once so that timed calls need
 * no lookup. LoadModuleCopies has to succeed before ModuleFor is used, since looking up an absent
 * zone throws.
 */
#include "benchmarks/module_copies.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "host_standin/module_loader.h"
#include "host_standin/registration.h"

namespace chronomark::bench {
namespace {

// Module copies by zone name.
std::map<std::string, Module>& Modules() {
  // Map nodes do not move on insertion, so references from ModuleFor stay valid.
  static std::map<std::string, Module> modules;
  return modules;
}

const char* ModulePath() {
  const char* path = std::getenv("CHRONOMARK_BENCH_MODULE");
  // A variable set to an empty string counts as unset.
  return path != nullptr && *path != '\0' ? path : CHRONOMARK_MODULE_PATH;
}

bool LoadModule(const Zone& zone, Module& out) {
  setenv("TZ", zone.tz, 1);  // read by the module while it loads
  std::string error;
  out.library = OpenModuleCopy(ModulePath(), error);
  if (!out.library) {
    std::fprintf(stderr, "cannot load the module %s: %s\n", ModulePath(), error.c_str());
    return false;
  }
  RunTimeEntryPoints entries;
  if (!FindRunTimeEntryPoints(*out.library, entries, error)) {
    std::fprintf(stderr, "%s: %s\n", ModulePath(), error.c_str());
    return false;
  }
  out.createRunObject = entries.createRunObject;
  const Registration registration = ReadRegistration(entries.getRunObjectInfos);
  if (registration.expressionTable == 0) {
    std::fprintf(stderr, "the module registers no expression table\n");
    return false;
  }
  for (std::size_t slot = 0; slot < ExpressionCount; ++slot) {
    out.slots[slot] = RoutineAt(TableEntry(registration.expressionTable, slot));
    if (out.slots[slot] == nullptr) {
      std::fprintf(stderr, "expression slot %zu is empty\n", slot);
      return false;
    }
  }
  return true;
}

}  // namespace

// Stops at the first zone that fails. TZ keeps the value of the last zone tried.
bool LoadModuleCopies() {
  for (const Zone& zone : Zones()) {
    if (!LoadModule(zone, Modules()[zone.name])) return false;
  }
  return true;
}

const Module& ModuleFor(const Zone& zone) {
  return Modules().at(zone.name);
}

}  // namespace chronomark::bench
