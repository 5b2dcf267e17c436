/*
 * Puts the expressions under test behind one interface in two ways. Under Windows it loads the
 * built library with TZ in place, finds the object-creation entry and the expression table, and
 * reads routines out of that table. Elsewhere it sets the zone in the test process and indexes the
 * linked ExpressionTable. In that case the zone is shared by the whole process rather than held by
 * the object.
 */
#include "tests/bad_input/module_under_test.h"

#include <cstdint>

#if defined(_WIN32)
#include "host_standin/module_library.h"
#include "host_standin/registration.h"
#include "tests/module/loaded_module.h"
#else
#include "core/zone_settings.h"
#include "core/zone_state.h"
#include "module/expression_table.h"
#endif

namespace chronomark::testing {
namespace {

#if defined(_WIN32)

class LoadedLibrary final : public ModuleUnderTest {
 public:
  explicit LoadedLibrary(std::unique_ptr<ModuleLibrary> module) : module_(std::move(module)) {}

  // Must succeed before Routine or Create is used, because until then table_ is 0 and create_ is
  // null. Open discards the object when this fails.
  bool Bind(std::string& error) {
    RunTimeEntryPoints entries;
    if (!FindRunTimeEntryPoints(*module_, entries, error)) return false;
    create_ = entries.createRunObject;
    table_ = ReadRegistration(entries.getRunObjectInfos).expressionTable;
    if (table_ == 0) error = "the registration record has no expression table";
    return table_ != 0;
  }

  ExpressionRoutine Routine(std::size_t slot) const override {
    return RoutineAt(TableEntry(table_, slot));
  }
  void Create(ObjectRecord& record) const override { create_(&record, 0, 0); }
  bool Settings(ZoneSettings&) const override { return false; }

 private:
  std::unique_ptr<ModuleLibrary> module_;
  std::uint32_t table_ = 0;
  CreateRunObjectEntry create_ = nullptr;
};

#else

class LinkedRoutines final : public ModuleUnderTest {
 public:
  explicit LinkedRoutines(const std::optional<std::string>& tz) {
    if (tz) {
      UseTz(*tz);
    } else {
      UseTz(std::nullopt);
    }
  }
  // The zone outlives the object, so it is put back to UTC here. An old object must be gone before
  // the next one is opened, or this call would replace the zone just chosen.
  ~LinkedRoutines() override { UseTz("UTC0"); }

  ExpressionRoutine Routine(std::size_t slot) const override { return ExpressionTable[slot]; }
  void Create(ObjectRecord& record) const override { MarkCacheEmpty(record); }
  bool Settings(ZoneSettings& out) const override {
    out = CurrentZone().settings;
    return true;
  }
};

#endif

}  // namespace

std::unique_ptr<ModuleUnderTest> ModuleUnderTest::Open(const std::optional<std::string>& tz,
                                                       std::string& error) {
#if defined(_WIN32)
  std::unique_ptr<ModuleLibrary> module = LoadModuleUnder(ModuleFile(), tz, error);
  if (!module) return nullptr;
  auto library = std::make_unique<LoadedLibrary>(std::move(module));
  if (!library->Bind(error)) return nullptr;
  return library;
#else
  error.clear();
  return std::make_unique<LinkedRoutines>(tz);
#endif
}

}  // namespace chronomark::testing
