#include "tools/chronomark/host/module_host.h"

#include <cstring>

namespace chronomark::tool {
namespace {

// Bounds the walk of a table whose zero entry is missing.
constexpr std::size_t LongestTable = 1024;

}  // namespace

ModuleHost::ModuleHost(std::unique_ptr<ModuleLibrary> library) : library_(std::move(library)) {}

std::unique_ptr<ModuleHost> ModuleHost::Load(std::unique_ptr<ModuleLibrary> library,
                                             std::string& error) {
  RunTimeEntryPoints entries;
  if (!FindRunTimeEntryPoints(*library, entries, error)) return nullptr;

  const Registration registration = ReadRegistration(entries.getRunObjectInfos);
  if (registration.expressionCount != ExpressionCount) {
    error = "the module registers " + std::to_string(registration.expressionCount) +
            " expressions; this command knows " + std::to_string(ExpressionCount);
    return nullptr;
  }
  const std::uint32_t table = registration.expressionTable;
  if (table == 0) {
    error = "the module registers no expression table";
    return nullptr;
  }
  std::size_t tableSize = 0;
  while (tableSize < LongestTable && TableEntry(table, tableSize) != 0) ++tableSize;
  if (tableSize != ExpressionCount) {
    error = "the module's expression table holds " + std::to_string(tableSize) +
            " routines before its zero entry; this command knows " +
            std::to_string(ExpressionCount);
    return nullptr;
  }

  const std::size_t objectSize = entries.getRunObjectDataSize(0, 0);
  if (objectSize < sizeof(ObjectRecord)) {
    error = "the module asks for " + std::to_string(objectSize) +
            " bytes per object, fewer than the " + std::to_string(sizeof(ObjectRecord)) +
            " of an object record";
    return nullptr;
  }

  std::unique_ptr<ModuleHost> host(new ModuleHost(std::move(library)));
  for (std::size_t slot = 0; slot < ExpressionCount; ++slot) {
    host->table_[slot] = RoutineAt(TableEntry(table, slot));
  }
  host->create_ = entries.createRunObject;
  host->destroy_ = entries.destroyRunObject;
  host->objectSize_ = objectSize;
  return host;
}

ModuleHost::~ModuleHost() {
  if (destroy_ == nullptr) return;
  for (const auto& object : objects_) {
    destroy_(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(object.get())), 0);
  }
}

ObjectRecord* ModuleHost::CreateObject() {
  objects_.push_back(std::make_unique<unsigned char[]>(objectSize_));  // zero-filled
  auto* record = reinterpret_cast<ObjectRecord*>(objects_.back().get());
  // The stand-in's header: the address of its run-time record with the parameter services.
  if (header_ == nullptr) header_ = standIn_.NewObject();
  std::memcpy(record->hostHeader, header_->hostHeader, HostHeaderSize);
  create_(record, 0, 0);
  return record;
}

HostResult ModuleHost::Evaluate(int slot, ObjectRecord* record,
                                const std::vector<HostParameter>& parameters) {
  return standIn_.Call(table_[static_cast<std::size_t>(slot)], record, parameters, 0);
}

}  // namespace chronomark::tool
