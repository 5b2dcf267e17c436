/*
 * Picks at build time what the bad-input tests run against. On Windows, Open loads a library,
 * binds its entry points and hands out an object that forwards to them. Elsewhere it sets the
 * current zone in-process, and the object serves the linked expression table until its destructor
 * resets the zone.
 */
#include "tests/bad_input/module_under_test.h"

#if defined(_WIN32)
#include "host_standin/module_library.h"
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

  bool Bind(std::string& error) { return BindModule(*module_, bound_, error); }

  ExpressionRoutine Routine(std::size_t slot) const override { return bound_.routines[slot]; }
  void Create(ObjectRecord& record) const override { bound_.createRunObject(&record, 0, 0); }
  bool Settings(ZoneSettings&) const override { return false; }

 private:
  // Owned here so that the library lives as long as the entry points bound from it.
  std::unique_ptr<ModuleLibrary> module_;
  BoundModule bound_;
};

#else

class LinkedRoutines final : public ModuleUnderTest {
 public:
  // Tests presence, not content: an empty string still reaches UseTz as a value, distinct from an
  // unset TZ.
  explicit LinkedRoutines(const std::optional<std::string>& tz) {
    if (tz) {
      UseTz(*tz);
    } else {
      UseTz(std::nullopt);
    }
  }
  // The zone outlives this object, so without the reset later tests would inherit it. Overlapping
  // instances would share one zone.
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
  // Returning here destroys the wrapper and the module it owns; `error` comes from Bind.
  if (!library->Bind(error)) return nullptr;
  return library;
#else
  error.clear();
  return std::make_unique<LinkedRoutines>(tz);
#endif
}

}  // namespace chronomark::testing
