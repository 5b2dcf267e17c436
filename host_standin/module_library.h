// A module library as a host sees it: entry points found by name, in a library the platform's
// loader opened (module_loader.h) or in a stand-in a test or the Try it box supplies, and bound
// as every program that plays the host binds it.
#ifndef CHRONOMARK_HOST_STANDIN_MODULE_LIBRARY_H
#define CHRONOMARK_HOST_STANDIN_MODULE_LIBRARY_H

#include <array>
#include <cstddef>
#include <string>

#include "host_standin/registration.h"
#include "module/expression_list.h"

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

// What a host keeps of a module once it has loaded it:
//   GetRunObjectInfos(0, record)  ->  the expression table and the expression count
//   GetRunObjectDataSize(0, 0)    ->  bytes per object (at least 192)
struct BoundModule {
  std::array<ExpressionRoutine, ExpressionCount> routines{};  // the table's slots 0-27
  CreateRunObjectEntry createRunObject = nullptr;
  DestroyRunObjectEntry destroyRunObject = nullptr;  // optional
  std::size_t objectSize = 0;
};

// Binds `library`; false, with `error` saying why, when an entry point is missing, the expression
// count or the table (its routines before the zero entry) is not the 28 slots, or an object would
// be smaller than an object record. Its addresses hold while the library stays loaded.
bool BindModule(const ModuleLibrary& library, BoundModule& out, std::string& error);

}  // namespace chronomark

#endif  // CHRONOMARK_HOST_STANDIN_MODULE_LIBRARY_H
