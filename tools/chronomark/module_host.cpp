#include "tools/chronomark/module_host.h"

#include <cstring>

namespace chronomark::tool {
namespace {

// Bounds the walk of a table whose zero entry is missing.
constexpr std::size_t LongestTable = 1024;

// The cast checks nothing: Entry must match the signature and calling convention the module uses
// for that name.
template <typename Entry>
Entry FindEntry(const ModuleLibrary& library, const char* name) {
  return reinterpret_cast<Entry>(library.Find(name));
}

}  // namespace

ModuleHost::ModuleHost(std::unique_ptr<ModuleLibrary> library) : library_(std::move(library)) {}

std::unique_ptr<ModuleHost> ModuleHost::Load(std::unique_ptr<ModuleLibrary> library,
                                             std::string& error) {
  const auto infos = FindEntry<GetRunObjectInfosEntry>(*library, "GetRunObjectInfos");
  const auto dataSize = FindEntry<GetRunObjectDataSizeEntry>(*library, "GetRunObjectDataSize");
  const auto create = FindEntry<CreateRunObjectEntry>(*library, "CreateRunObject");
  for (const auto& [found, name] : {std::pair{infos != nullptr, "GetRunObjectInfos"},
                                    {dataSize != nullptr, "GetRunObjectDataSize"},
                                    {create != nullptr, "CreateRunObject"}}) {
    if (!found) {
      error = std::string("the module exports no entry point ") + name;
      return nullptr;
    }
  }

  // Room to spare beyond the bytes the module fills, as a host's own storage would have.
  unsigned char registration[2 * RegistrationRecordSize] = {};
  infos(0, registration);
  std::uint32_t tableAddress = 0;
  std::uint16_t count = 0;
  // registration is a plain byte array, so the fields are copied out rather than read through a
  // wider pointer that might be misaligned.
  std::memcpy(&tableAddress, registration + ExpressionTableOffset, 4);
  std::memcpy(&count, registration + ExpressionCountOffset, 2);
  if (count != ExpressionSlots) {
    error = "the module registers " + std::to_string(count) + " expressions; this command knows " +
            std::to_string(ExpressionSlots);
    return nullptr;
  }
  if (tableAddress == 0) {
    error = "the module registers no expression table";
    return nullptr;
  }
  // The registration carries the address in 32 bits, which assumes a process whose pointers fit
  // that width.
  const auto* entries = reinterpret_cast<const unsigned char*>(tableAddress);
  std::size_t tableSize = 0;
  // Ends with tableSize as the number of routines before the zero entry, or as LongestTable if
  // none turned up.
  for (std::uint32_t entry = 1; tableSize < LongestTable; ++tableSize) {
    std::memcpy(&entry, entries + 4 * tableSize, 4);
    if (entry == 0) break;
  }
  if (tableSize != ExpressionSlots) {
    error = "the module's expression table holds " + std::to_string(tableSize) +
            " routines before its zero entry; this command knows " +
            std::to_string(ExpressionSlots);
    return nullptr;
  }

  const std::size_t objectSize = dataSize(0, 0);
  // CreateObject allocates exactly this many bytes and views them as an ObjectRecord, so a smaller
  // size would put record fields outside the block.
  if (objectSize < sizeof(ObjectRecord)) {
    error = "the module asks for " + std::to_string(objectSize) +
            " bytes per object, fewer than the " + std::to_string(sizeof(ObjectRecord)) +
            " of an object record";
    return nullptr;
  }

  std::unique_ptr<ModuleHost> host(new ModuleHost(std::move(library)));
  std::memcpy(host->table_.data(), entries, sizeof host->table_);
  host->create_ = create;
  // Optional, unlike the three entry points above: without it the destructor only frees the
  // storage.
  host->destroy_ = FindEntry<DestroyRunObjectEntry>(*host->library_, "DestroyRunObject");
  host->objectSize_ = objectSize;
  return host;
}

// The module's clean-up runs in the body, before any member is destroyed, so the library is still
// loaded and each object's block still allocated.
ModuleHost::~ModuleHost() {
  if (destroy_ == nullptr) return;
  for (const auto& object : objects_) {
    destroy_(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(object.get())), 0);
  }
}

ObjectRecord* ModuleHost::CreateObject() {
  objects_.push_back(std::make_unique<unsigned char[]>(objectSize_));  // zero-filled
  // Growing objects_ moves the owning pointers, not the blocks, so a record stays valid for the
  // life of the host.
  auto* record = reinterpret_cast<ObjectRecord*>(objects_.back().get());
  // The stand-in's header: the address of its run-time record with the parameter services.
  if (header_ == nullptr) header_ = standIn_.NewObject();
  // Copied before create_, so the module's own set-up already finds the header filled in.
  std::memcpy(record->hostHeader, header_->hostHeader, HostHeaderSize);
  create_(record, 0, 0);
  return record;
}

// slot indexes the copied table unchecked, so it must come from a known expression.
HostResult ModuleHost::Evaluate(int slot, ObjectRecord* record,
                                const std::vector<HostParameter>& parameters) {
  return standIn_.Call(table_[static_cast<std::size_t>(slot)], record, parameters, 0);
}

}  // namespace chronomark::tool
