/*
 * Looks up a module's run-time entry points by name, casts each to its function type and reports
 * the first required one that is absent.
 */
#include "host_standin/module_library.h"

namespace chronomark {
namespace {

template <typename Entry>
Entry FindEntry(const ModuleLibrary& library, const char* name) {
  // The cast is unchecked, so name and type must belong together; a name not found gives a null
  // function pointer.
  return reinterpret_cast<Entry>(library.Find(name));
}

}  // namespace

bool FindRunTimeEntryPoints(const ModuleLibrary& library, RunTimeEntryPoints& out,
                            std::string& error) {
  out.getRunObjectInfos = FindEntry<GetRunObjectInfosEntry>(library, "GetRunObjectInfos");
  out.getRunObjectDataSize = FindEntry<GetRunObjectDataSizeEntry>(library, "GetRunObjectDataSize");
  out.createRunObject = FindEntry<CreateRunObjectEntry>(library, "CreateRunObject");
  out.destroyRunObject = FindEntry<DestroyRunObjectEntry>(library, "DestroyRunObject");
  // All four pointers are already stored, so `out` may be partly filled when this returns false.
  for (const auto& [found, name] :
       {std::pair{out.getRunObjectInfos != nullptr, "GetRunObjectInfos"},
        {out.getRunObjectDataSize != nullptr, "GetRunObjectDataSize"},
        {out.createRunObject != nullptr, "CreateRunObject"}}) {
    if (!found) {
      error = std::string("the module exports no entry point ") + name;
      return false;
    }
  }
  return true;
}

}  // namespace chronomark
