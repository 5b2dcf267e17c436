/*
 * Presents routines linked into the program as if they came from a loaded library. A small table
 * maps entry-point names to addresses, the library class searches it, and the host loader binds
 * through that class.
 */
#include "tools/chronomark/host/linked_module.h"

#include <cstring>
#include <string>

#include "core/zone_settings.h"
#include "module/entry_points.h"

namespace chronomark::tool {
namespace {

struct Export {
  const char* name;
  void* address;
};

// The entry points a host calls at run time; the editor's are not looked up by the command.
const Export kExports[] = {
    {"GetRunObjectInfos", reinterpret_cast<void*>(&GetRunObjectInfos)},
    {"GetRunObjectDataSize", reinterpret_cast<void*>(&GetRunObjectDataSize)},
    {"CreateRunObject", reinterpret_cast<void*>(&CreateRunObject)},
    {"DestroyRunObject", reinterpret_cast<void*>(&DestroyRunObject)},
};

class LinkedModule final : public ModuleLibrary {
 public:
  // Names are compared exactly, and one outside the table gives nullptr.
  void* Find(const char* name) const override {
    for (const Export& e : kExports) {
      if (std::strcmp(e.name, name) == 0) return e.address;
    }
    return nullptr;
  }
};

}  // namespace

std::unique_ptr<ModuleLibrary> LinkedModuleLibrary() {
  return std::make_unique<LinkedModule>();
}

std::unique_ptr<ModuleHost> LinkedModuleHost(std::optional<std::string_view> tz) {
  // Set before loading, so that binding already runs in the chosen zone. The core is shared, so
  // this also changes the zone for hosts made earlier.
  UseTz(tz);
  std::string error;
  return ModuleHost::Load(LinkedModuleLibrary(), error);
}

}  // namespace chronomark::tool
