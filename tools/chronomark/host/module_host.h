// The host's side of a loaded module: it binds the module (host_standin/module_library.h), creates
// objects and evaluates expression slots through the host stand-in's parameter services.
//
// Per object: a zero-filled record of the size the module asks for, whose header points at the
// stand-in's run-time record, then CreateRunObject(record, 0, 0). DestroyRunObject(record, 0)
// when the host goes.
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_HOST_MODULE_HOST_H
#define CHRONOMARK_TOOLS_CHRONOMARK_HOST_MODULE_HOST_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host_standin/host_standin.h"
#include "host_standin/module_library.h"
#include "tools/chronomark/host/module_library.h"

namespace chronomark::tool {

class ModuleHost {
 public:
  // Binds the module and takes it over; nullptr with `error` set when it cannot be bound.
  static std::unique_ptr<ModuleHost> Load(std::unique_ptr<ModuleLibrary> library,
                                          std::string& error);
  ~ModuleHost();  // destroys every object, then unloads the module
  ModuleHost(const ModuleHost&) = delete;
  ModuleHost& operator=(const ModuleHost&) = delete;

  // A new object, created by the module; it lives as long as the host.
  ObjectRecord* CreateObject();

  // Evaluates slot `slot` (0-27) on an object: the result-type word is cleared first, the
  // routine fetches `parameters`, and the stand-in reports any breach of the fetch protocol.
  HostResult Evaluate(int slot, ObjectRecord* record, const std::vector<HostParameter>& parameters);

  std::size_t ObjectSize() const { return module_.objectSize; }

 private:
  explicit ModuleHost(std::unique_ptr<ModuleLibrary> library);

  std::unique_ptr<ModuleLibrary> library_;
  HostStandIn standIn_;
  BoundModule module_;
  const ObjectRecord* header_ = nullptr;  // the stand-in's record whose header objects copy
  std::vector<std::unique_ptr<unsigned char[]>> objects_;
};

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_HOST_MODULE_HOST_H
