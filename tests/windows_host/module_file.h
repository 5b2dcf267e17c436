// The built library as a file, read once per test program: its bytes and what the PE reader
// makes of them; any other file of the build the same way.
#ifndef CHRONOMARK_TESTS_WINDOWS_HOST_MODULE_FILE_H
#define CHRONOMARK_TESTS_WINDOWS_HOST_MODULE_FILE_H

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/windows_host/pe_image.h"

namespace chronomark::testing {

struct ModuleFile {
  std::string path;
  std::vector<unsigned char> bytes;
  std::optional<PeImage> image;  // nullopt, with error set, when the file is missing or malformed
  std::string error;
};

// The file the build passes in as CHRONOMARK_MODULE_FILE.
const ModuleFile& BuiltModuleFile();

// A file of the build, read and taken apart.
ModuleFile ReadBuiltFile(const std::string& path);

// Tests of the built file: each fails at once when the file cannot be read.
class BuiltModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(BuiltModuleFile().image)
        << BuiltModuleFile().path << ": " << BuiltModuleFile().error;
  }

  const PeImage& Image() const { return *BuiltModuleFile().image; }
};

// ASCII letters in lower case (DLL names are compared so).
std::string Lower(std::string s);

}  // namespace chronomark::testing

#endif  // CHRONOMARK_TESTS_WINDOWS_HOST_MODULE_FILE_H
