// The module file loaded by the platform's loader (dlopen, LoadLibraryA), as a host loads it.
//
// The module reads TZ once, while it loads, so a load takes the zone set at that moment. A
// program that runs several zones opens a private copy of the file for each: every copy is a
// library of its own, with its own state.
#ifndef CHRONOMARK_HOST_STANDIN_MODULE_LOADER_H
#define CHRONOMARK_HOST_STANDIN_MODULE_LOADER_H

#include <filesystem>
#include <memory>
#include <string>

#include "host_standin/module_library.h"

namespace chronomark {

// Loads the library at `path`; nullptr with `error` set (the loader's reason) when it cannot be
// loaded. The library stays loaded as long as the object lives.
std::unique_ptr<ModuleLibrary> OpenModuleFile(const std::string& path, std::string& error);

// Loads a copy of the library at `path`, made in a directory of its own under the temporary
// directory with the file's own name; the copy is removed when the library is unloaded.
std::unique_ptr<ModuleLibrary> OpenModuleCopy(const std::filesystem::path& path,
                                              std::string& error);

}  // namespace chronomark

#endif  // CHRONOMARK_HOST_STANDIN_MODULE_LOADER_H
