// The module library the command loads: the platform's loader opens the file
// (module_library.cpp); the Try it box supplies the module linked in, and the tests a stand-in.
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_HOST_MODULE_LIBRARY_H
#define CHRONOMARK_TOOLS_CHRONOMARK_HOST_MODULE_LIBRARY_H

#include <memory>
#include <string>

#include "host_standin/module_library.h"

namespace chronomark::tool {

using chronomark::ModuleLibrary;

// Loads the library at `path`; nullptr with `error` set when it cannot be loaded. The library
// stays loaded as long as the object lives.
std::unique_ptr<ModuleLibrary> OpenModuleLibrary(const std::string& path, std::string& error);

// The platform's file name of the module ("Chronomark.so", "Chronomark.cox").
const char* ModuleFileName();

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_HOST_MODULE_LIBRARY_H
