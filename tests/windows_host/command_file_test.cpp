// The command's file, chronomark.exe, runs on the Windows the module it ships beside runs on: it
// asks for no later Windows than XP and imports nothing that XP SP3 lacks, by the list the
// module's imports are checked against, and it needs no DLL besides the system's (the list of
// system_dlls.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/windows_host/module_file.h"
#include "tests/windows_host/system_dlls.h"
#include "tests/windows_host/windows_xp.h"

#ifndef CHRONOMARK_COMMAND_FILE
#error "the build passes the command's path as CHRONOMARK_COMMAND_FILE"
#endif

namespace chronomark::testing {
namespace {

class CommandFileTest : public ::testing::Test {
 protected:
  static const ModuleFile& File() {
    static const ModuleFile file = ReadBuiltFile(CHRONOMARK_COMMAND_FILE);
    return file;
  }
  void SetUp() override { ASSERT_TRUE(File().image) << File().path << ": " << File().error; }
  const PeImage& Image() const { return *File().image; }
};

TEST_F(CommandFileTest, ImportsNothingWindowsXpLacks) {
  ASSERT_FALSE(Image().importedFunctions.empty());
  EXPECT_EQ(MatchingImports(Image().importedFunctions, LaterThanXp()), std::vector<std::string>{});
}

TEST_F(CommandFileTest, AsksForNoWindowsLaterThanXp) {
  EXPECT_LE(Image().operatingSystemVersion, kWindowsXp);
  EXPECT_LE(Image().subsystemVersion, kWindowsXp);
  EXPECT_GT(Image().subsystemVersion, 0);
}

// The package holds the command alone: its C++ runtime is linked into it.
TEST_F(CommandFileTest, ImportsOnlyFromTheSystemsDlls) {
  for (const std::string& dll : Image().imports) {
    EXPECT_EQ(SystemDlls().count(Lower(dll)), 1u) << dll;
  }
  EXPECT_EQ(Image().delayImportSize, 0u);
}

}  // namespace
}  // namespace chronomark::testing
