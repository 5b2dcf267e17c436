// The module library as the platform's loader opens it (host_standin/module_loader.h), under the
// file name the build gives the module.
#include "tools/chronomark/host/module_library.h"

#include "host_standin/module_loader.h"

#ifndef CHRONOMARK_MODULE_FILE_NAME
#error "the build passes the module's file name as CHRONOMARK_MODULE_FILE_NAME"
#endif

namespace chronomark::tool {

std::unique_ptr<ModuleLibrary> OpenModuleLibrary(const std::string& path, std::string& error) {
  return OpenModuleFile(path, error);
}

const char* ModuleFileName() {
  return CHRONOMARK_MODULE_FILE_NAME;
}

}  // namespace chronomark::tool
