#include "tests/bad_input/module_under_test.h"

#include <cstdint>
#include <cstring>

#if defined(_WIN32)
#include "tests/module/loaded_module.h"
#else
#include "core/zone_settings.h"
#include "core/zone_state.h"
#include "module/expression_table.h"
#endif

namespace chronomark::testing {
namespace {

#if defined(_WIN32)

using GetRunObjectInfosEntry = std::uint16_t(CHRONOMARK_CALL*)(std::uint32_t, void*);
using CreateRunObjectEntry = std::uint16_t(CHRONOMARK_CALL*)(ObjectRecord*, std::uint32_t,
                                                             std::uint32_t);

class LoadedLibrary final : public ModuleUnderTest {
 public:
  explicit LoadedLibrary(std::unique_ptr<LoadedModule> module) : module_(std::move(module)) {}

  bool Bind(std::string& error) {
    const auto infos = reinterpret_cast<GetRunObjectInfosEntry>(module_->Find("GetRunObjectInfos"));
    create_ = reinterpret_cast<CreateRunObjectEntry>(module_->Find("CreateRunObject"));
    if (infos == nullptr || create_ == nullptr) {
      error = "the library lacks GetRunObjectInfos or CreateRunObject";
      return false;
    }
    unsigned char registration[32] = {};
    infos(0, registration);
    std::uint32_t table = 0;
    std::memcpy(&table, registration + 8, 4);
    table_ = reinterpret_cast<const ExpressionRoutine*>(static_cast<std::uintptr_t>(table));
    if (table_ == nullptr) error = "the registration record has no expression table";
    return table_ != nullptr;
  }

  ExpressionRoutine Routine(std::size_t slot) const override { return table_[slot]; }
  void Create(ObjectRecord& record) const override { create_(&record, 0, 0); }
  bool Settings(ZoneSettings&) const override { return false; }

 private:
  std::unique_ptr<LoadedModule> module_;
  const ExpressionRoutine* table_ = nullptr;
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
  std::unique_ptr<LoadedModule> module = LoadedModule::Load(ModuleFile(), tz, error);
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
