/*
 * Turns a loaded module library into the table of callable routines a host works with.
 * FindRunTimeEntryPoints looks the entry points up by name; BindModule then calls two of them, for
 * the registration record and the object size, and checks the answers before copying routine
 * addresses. Each check guards the step after it, and the first that fails ends the binding with
 * its reason in `error`.
 */
#include "host_standin/module_library.h"

#include <cstdint>
#include <string>

namespace chronomark {
namespace {

// Bounds the walk of a table whose zero entry is missing.
constexpr std::size_t LongestTable = 1024;

// The number of routines before the table's zero entry.
std::size_t TableLength(std::uint32_t table) {
  // A table with no zero entry in reach yields 1024, which is not the expected 28, so BindModule
  // rejects it too.
  std::size_t length = 0;
  while (length < LongestTable && TableEntry(table, length) != 0) ++length;
  return length;
}

template <typename Entry>
Entry FindEntry(const ModuleLibrary& library, const char* name) {
  return reinterpret_cast<Entry>(library.Find(name));
}

}  // namespace

bool FindRunTimeEntryPoints(const ModuleLibrary& library, RunTimeEntryPoints& out,
                            std::string& error) {
  out.getRunObjectInfos = FindEntry<GetRunObjectInfosEntry>(library, "GetRunObjectInfos");
  out.getRunObjectDataSize = FindEntry<GetRunObjectDataSizeEntry>(library, "GetRunObjectDataSize");
  out.createRunObject = FindEntry<CreateRunObjectEntry>(library, "CreateRunObject");
  out.destroyRunObject = FindEntry<DestroyRunObjectEntry>(library, "DestroyRunObject");
  // All four results are already stored, so a failure leaves `out` with whatever was found.
  // DestroyRunObject is not in this list: its null passes.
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

bool BindModule(const ModuleLibrary& library, BoundModule& out, std::string& error) {
  RunTimeEntryPoints entries;
  if (!FindRunTimeEntryPoints(library, entries, error)) return false;
  const Registration registration = ReadRegistration(entries.getRunObjectInfos);
  const std::uint32_t table = registration.expressionTable;
  const std::string known = "; this command knows " + std::to_string(ExpressionCount);
  if (registration.expressionCount != ExpressionCount) {
    error = "the module registers " + std::to_string(registration.expressionCount) +
            " expressions" + known;
    return false;
  }
  // Must come before TableLength, which reads through this address.
  if (table == 0) {
    error = "the module registers no expression table";
    return false;
  }
  // A zero in slot 5 gives length 5 and fails, so the copy loop below never stores a null routine.
  if (const std::size_t length = TableLength(table); length != ExpressionCount) {
    error = "the module's expression table holds " + std::to_string(length) +
            " routines before its zero entry" + known;
    return false;
  }
  // Earlier failures leave `out` untouched; a size below the record's changes `objectSize` alone.
  out.objectSize = entries.getRunObjectDataSize(0, 0);
  if (out.objectSize < sizeof(ObjectRecord)) {
    error = "the module asks for " + std::to_string(out.objectSize) +
            " bytes per object, fewer than the " + std::to_string(sizeof(ObjectRecord)) +
            " of an object record";
    return false;
  }
  for (std::size_t slot = 0; slot < ExpressionCount; ++slot) {
    out.routines[slot] = RoutineAt(TableEntry(table, slot));
  }
  out.createRunObject = entries.createRunObject;
  out.destroyRunObject = entries.destroyRunObject;
  return true;
}

}  // namespace chronomark
