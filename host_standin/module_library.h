// A module library as a host sees it: entry points found by name, in a library the platform's
// loader opened (module_loader.h) or in a stand-in a test or the Try it box supplies.
#ifndef CHRONOMARK_HOST_STANDIN_MODULE_LIBRARY_H
#define CHRONOMARK_HOST_STANDIN_MODULE_LIBRARY_H

#include <string>

#include "host_standin/registration.h"

namespace chronomark {

class ModuleLibrary {
 public:
  virtual ~ModuleLibrary() = default;
  // The address of an exported entry point, or nullptr.
  virtual void* Find(const char* name) const = 0;
};

// The entry points a host calls to run objects.
struct RunTimeEntryPoints {
  GetRunObjectInfosEntry getRunObjectInfos = nullptr;
  GetRunObjectDataSizeEntry getRunObjectDataSize = nullptr;
  CreateRunObjectEntry createRunObject = nullptr;
  DestroyRunObjectEntry destroyRunObject = nullptr;  // optional: a host may skip the call
};

// Finds them in `library`; false, with `error` naming the first one missing, when the library
// lacks GetRunObjectInfos, GetRunObjectDataSize or CreateRunObject.
bool FindRunTimeEntryPoints(const ModuleLibrary& library, RunTimeEntryPoints& out,
                            std::string& error);

}  // namespace chronomark

#endif  // CHRONOMARK_HOST_STANDIN_MODULE_LIBRARY_H
