// The module library where the platform loads shared objects.
#include "host_standin/module_loader.h"
#include "tools/chronomark/host/module_library.h"

namespace chronomark::tool {

std::unique_ptr<ModuleLibrary> OpenModuleLibrary(const std::string& path, std::string& error) {
  return OpenModuleFile(path, error);
}

const char* ModuleFileName() {
  return "Chronomark.so";
}

}  // namespace chronomark::tool
