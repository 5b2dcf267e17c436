// The host's side of loading (host_standin/): the registration record as registration.h reads it
// from the built module, whose own code writes it apart from that header, so a field misplaced on
// either side shows here; and the private copies the loader makes. Natively and under Windows.
#include "host_standin/registration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "host_standin/host_standin.h"
#include "host_standin/module_loader.h"
#include "module/expression_list.h"
#include "tests/module/loaded_module.h"

#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif

namespace chronomark::testing {
namespace {

TEST(Registration, ReadsTheFieldsTheModuleRegisters) {
  std::string error;
  const std::unique_ptr<ModuleLibrary> library = LoadModuleUnder(ModuleFile(), "UTC0", error);
  ASSERT_NE(library, nullptr) << error;
  RunTimeEntryPoints entries;
  ASSERT_TRUE(FindRunTimeEntryPoints(*library, entries, error)) << error;
  ASSERT_NE(entries.destroyRunObject, nullptr);

  const Registration r = ReadRegistration(entries.getRunObjectInfos);
  const struct {
    const char* field;
    std::uint32_t read;
    std::uint32_t expected;
  } fields[] = {
      {"answer", r.answer, 1},
      {"condition count", r.conditionCount, 0},
      {"action count", r.actionCount, 0},
      {"expression count", r.expressionCount, ExpressionCount},
      {"word 18", r.word18, 16},
      {"word 20", r.word20, 0},
      {"byte 22", r.byte22, 100},
      {"word 24", r.word24, 0},
      {"word 30", r.word30, 100},
  };
  for (const auto& f : fields) EXPECT_EQ(f.read, f.expected) << f.field;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.identifier), IdentifierSize), "VORK");

  // Empty condition and action tables; one routine per slot of the expression list, then zero.
  ASSERT_NE(r.conditionTable, 0u);
  ASSERT_NE(r.actionTable, 0u);
  ASSERT_NE(r.expressionTable, 0u);
  EXPECT_EQ(TableEntry(r.conditionTable, 0), 0u);
  EXPECT_EQ(TableEntry(r.actionTable, 0), 0u);
  std::size_t routines = 0;
  while (routines <= ExpressionCount && TableEntry(r.expressionTable, routines) != 0) ++routines;
  ASSERT_EQ(routines, ExpressionCount) << "routines before the zero entry";

  // The slots are the list's: YearOf and HourOf of 2006-07-01 16:00 UTC.
  HostStandIn host;
  ObjectRecord* object = host.NewObject();
  entries.createRunObject(object, 0, 0);
  const HostParameter t = HostParameter::Int(1151769600);
  EXPECT_EQ(
      host.Call(RoutineAt(TableEntry(r.expressionTable, SlotOf("YearOf"))), object, {t}).value,
      2006);
  EXPECT_EQ(
      host.Call(RoutineAt(TableEntry(r.expressionTable, SlotOf("HourOf"))), object, {t}).value, 16);
}

// Each load is a copy in a directory of its own, gone when the library is unloaded; a file that
// cannot be copied is reported by its path and leaves nothing behind.
TEST(ModuleCopy, IsRemovedWithItsDirectoryWhenUnloaded) {
  std::string error;
  std::unique_ptr<ModuleLibrary> first = OpenModuleCopy(ModuleFile(), error);
  std::unique_ptr<ModuleLibrary> second = OpenModuleCopy(ModuleFile(), error);
  ASSERT_NE(first, nullptr) << error;
  ASSERT_NE(second, nullptr) << error;
  EXPECT_NE(first->Find("GetInfos"), second->Find("GetInfos")) << "two copies, two libraries";

  // This process's copies; other test programs may be making their own meanwhile.
#if defined(_WIN32)
  const std::string ours = "chronomark-module-" + std::to_string(_getpid()) + "-";
#else
  const std::string ours = "chronomark-module-" + std::to_string(getpid()) + "-";
#endif
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  const auto copies = [&] {
    int count = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(temp, ec)) {
      count += entry.path().filename().string().starts_with(ours) ? 1 : 0;
    }
    return count;
  };
  const int withBoth = copies();
  first.reset();
  EXPECT_EQ(copies(), withBoth - 1);
  second.reset();
  EXPECT_EQ(copies(), withBoth - 2);

  const std::filesystem::path missing = temp / "chronomark-no-such-module.so";
  EXPECT_EQ(OpenModuleCopy(missing, error), nullptr);
  EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
  EXPECT_EQ(copies(), withBoth - 2);
}

}  // namespace
}  // namespace chronomark::testing
