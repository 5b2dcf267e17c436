// The module library of the page's WebAssembly module: the module's entry points are linked into
// it, and the command finds them by name as it would in a loaded library. Entry point addresses
// are indices into the WebAssembly function table, which an indirect call checks against the
// entry's type.
#include <cstring>
#include <memory>
#include <string>

#include "module/entry_points.h"
#include "tools/chronomark/module_library.h"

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
  void* Find(const char* name) const override {
    for (const Export& e : kExports) {
      if (std::strcmp(e.name, name) == 0) return e.address;
    }
    return nullptr;
  }
};

}  // namespace

// The path is not read: the one module there is is the linked one.
std::unique_ptr<ModuleLibrary> OpenModuleLibrary(const std::string&, std::string&) {
  return std::make_unique<LinkedModule>();
}

const char* ModuleFileName() {
  return "Chronomark.cox";
}

}  // namespace chronomark::tool
