// Every Windows file the build makes, the test programs and the modules they load as well as the
// files that ship, imports only the system's DLLs: each runs under Wine, or on a host machine,
// with nothing beside it. Read as files, so that this holds also where Wine cannot run.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "tests/windows_host/module_file.h"
#include "tests/windows_host/system_dlls.h"

#ifndef CHRONOMARK_BUILD_DIR
#error "the build passes its own folder as CHRONOMARK_BUILD_DIR"
#endif

namespace chronomark::testing {
namespace {

namespace fs = std::filesystem;

// The .exe, .dll and .cox files under the build folder; error is set if it cannot be read. Left
// out: the Wine prefix (Wine's own DLLs; its drive z: is the whole file system), CMake's working
// folders, and the source trees and other build trees within this one (the file checks' build,
// the copy that is rebuilt elsewhere).
std::vector<std::string> WindowsFilesOfTheBuild(const fs::path& root, std::error_code& error) {
  const std::set<std::string> kinds = {".exe", ".dll", ".cox"};
  std::vector<std::string> found;
  fs::recursive_directory_iterator it(root, error), end;
  for (; !error && it != end; it.increment(error)) {
    const fs::path& path = it->path();
    if (it->is_directory(error)) {
      const std::string name = path.filename().string();
      if (name == "wineprefix" || name == "CMakeFiles" || fs::exists(path / "CMakeCache.txt") ||
          fs::exists(path / "CMakeLists.txt")) {
        it.disable_recursion_pending();
      }
    } else if (kinds.count(Lower(path.extension().string())) != 0) {
      found.push_back(path.string());
    }
  }
  return found;
}

TEST(BuildFilesTest, ImportOnlyTheSystemsDlls) {
  std::error_code error;
  const std::vector<std::string> files = WindowsFilesOfTheBuild(CHRONOMARK_BUILD_DIR, error);
  ASSERT_FALSE(error) << CHRONOMARK_BUILD_DIR << ": " << error.message();
  ASSERT_FALSE(files.empty()) << "no Windows files under " << CHRONOMARK_BUILD_DIR;
  for (const std::string& path : files) {
    const ModuleFile file = ReadBuiltFile(path);
    ASSERT_TRUE(file.image) << path << ": " << file.error;
    for (const std::string& dll : file.image->imports) {
      EXPECT_EQ(SystemDlls().count(Lower(dll)), 1u) << path << " imports " << dll;
    }
  }
}

}  // namespace
}  // namespace chronomark::testing
