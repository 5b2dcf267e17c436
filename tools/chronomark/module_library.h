// A loaded module library, as the host sees it: entry points found by name. One implementation
// per platform (dlopen/dlsym, LoadLibraryA/GetProcAddress); tests supply their own.
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_MODULE_LIBRARY_H
#define CHRONOMARK_TOOLS_CHRONOMARK_MODULE_LIBRARY_H

#include <memory>
#include <string>

namespace chronomark::tool {

class ModuleLibrary {
 public:
  virtual ~ModuleLibrary() = default;
  // The address of an exported entry point, or nullptr.
  virtual void* Find(const char* name) const = 0;
};

// Loads the library at `path`; nullptr with `error` set when it cannot be loaded. The library
// stays loaded as long as the object lives.
std::unique_ptr<ModuleLibrary> OpenModuleLibrary(const std::string& path, std::string& error);

// The platform's file name of the module ("Chronomark.so", "Chronomark.cox").
const char* ModuleFileName();

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_MODULE_LIBRARY_H
