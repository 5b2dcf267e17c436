// The module's own entry points, linked into the program, as a ModuleLibrary: the command's host
// runs the real routines in-process, with the same core the command's explanations use, so that
// a zone chosen with UseTz applies to both.
#ifndef CHRONOMARK_TESTS_TOOL_LINKED_MODULE_H
#define CHRONOMARK_TESTS_TOOL_LINKED_MODULE_H

#include <memory>
#include <optional>
#include <string_view>

#include "tools/chronomark/module_host.h"
#include "tools/chronomark/module_library.h"

namespace chronomark::tool::testing {

std::unique_ptr<ModuleLibrary> LinkedModuleLibrary();

// A host over the linked module in the zone `tz` (nullopt: TZ unset); nullptr if it does not load.
std::unique_ptr<ModuleHost> LinkedModuleHost(std::optional<std::string_view> tz);

}  // namespace chronomark::tool::testing

#endif  // CHRONOMARK_TESTS_TOOL_LINKED_MODULE_H
