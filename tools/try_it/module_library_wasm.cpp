// The module library of the page's WebAssembly program: the module's entry points are linked into
// it (tools/chronomark/host/linked_module.h), and the command finds them by name as it would in a
// loaded library.
#include <memory>
#include <string>

#include "tools/chronomark/host/linked_module.h"
#include "tools/chronomark/host/module_library.h"

namespace chronomark::tool {

// The path is not read: the one module there is is the linked one.
std::unique_ptr<ModuleLibrary> OpenModuleLibrary(const std::string&, std::string&) {
  return LinkedModuleLibrary();
}

const char* ModuleFileName() {
  return "Chronomark.cox";
}

}  // namespace chronomark::tool
