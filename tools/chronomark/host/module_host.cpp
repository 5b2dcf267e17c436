#include "tools/chronomark/host/module_host.h"

#include <cstring>

namespace chronomark::tool {

ModuleHost::ModuleHost(std::unique_ptr<ModuleLibrary> library) : library_(std::move(library)) {}

std::unique_ptr<ModuleHost> ModuleHost::Load(std::unique_ptr<ModuleLibrary> library,
                                             std::string& error) {
  BoundModule module;
  if (!BindModule(*library, module, error)) return nullptr;
  // The branches left open free the host if its constructor throws, which it does not.
  std::unique_ptr<ModuleHost> host(new ModuleHost(std::move(library)));
  host->module_ = module;
  return host;
}

ModuleHost::~ModuleHost() {
  if (module_.destroyRunObject == nullptr) return;
  for (const auto& object : objects_) {
    module_.destroyRunObject(
        static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(object.get())), 0);
  }
}

ObjectRecord* ModuleHost::CreateObject() {
  objects_.push_back(std::make_unique<unsigned char[]>(module_.objectSize));  // zero-filled
  auto* record = reinterpret_cast<ObjectRecord*>(objects_.back().get());
  // The stand-in's header: the address of its run-time record with the parameter services.
  if (header_ == nullptr) header_ = standIn_.NewObject();
  std::memcpy(record->hostHeader, header_->hostHeader, HostHeaderSize);
  module_.createRunObject(record, 0, 0);
  return record;
}

HostResult ModuleHost::Evaluate(int slot, ObjectRecord* record,
                                const std::vector<HostParameter>& parameters) {
  return standIn_.Call(module_.routines[static_cast<std::size_t>(slot)], record, parameters, 0);
}

}  // namespace chronomark::tool
