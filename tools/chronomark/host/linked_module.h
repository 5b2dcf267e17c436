// The module's own entry points, linked into the program, as a ModuleLibrary: a host over it runs
// the real routines in-process, with the same core as the rest of the program, so that a zone
// chosen with UseTz applies to both. The page's program runs the command over it; the command's
// tests and the line fuzzer run its explanations against the routines. Built apart from the
// command's library (chronomark_linked_module), since only these programs link the entry points.
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_HOST_LINKED_MODULE_H
#define CHRONOMARK_TOOLS_CHRONOMARK_HOST_LINKED_MODULE_H

#include <memory>
#include <optional>
#include <string_view>

#include "tools/chronomark/host/module_host.h"
#include "tools/chronomark/host/module_library.h"

namespace chronomark::tool {

// The run-time entry points a host looks up, found by name as in a loaded library. In the
// WebAssembly program their addresses are indices into the function table, which an indirect
// call checks against the entry's type.
std::unique_ptr<ModuleLibrary> LinkedModuleLibrary();

// A host over the linked module in the zone `tz` (nullopt: TZ unset); nullptr if it does not load.
std::unique_ptr<ModuleHost> LinkedModuleHost(std::optional<std::string_view> tz);

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_HOST_LINKED_MODULE_H
