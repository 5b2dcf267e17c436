// Test fixtures over scratch directories (POSIX only): a fresh directory under the system's
// temporary directory, removed with all it holds after each test; and one laid out as a zoneinfo
// directory, "<root>/zoneinfo", holding the zone Test/Zone (UTC+03:30), with a valid zone file
// "<root>/Outside" (UTC+07:00) beside it.
#ifndef CHRONOMARK_TESTS_CORE_SCRATCH_DIRECTORY_FIXTURE_H
#define CHRONOMARK_TESTS_CORE_SCRATCH_DIRECTORY_FIXTURE_H

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "tests/core/tzif_fixture.h"

namespace chronomark::testing_files {

class ScratchDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "chronomark-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  static void Write(const std::filesystem::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
    ASSERT_TRUE(out.good()) << path;
  }

  std::filesystem::path root_;
};

class ScratchZoneinfo : public ScratchDirectory {
 protected:
  void SetUp() override {
    ScratchDirectory::SetUp();
    if (HasFatalFailure()) return;
    zoneinfo_ = root_ / "zoneinfo";
    std::filesystem::create_directories(zoneinfo_ / "Test");
    Write(root_ / "Outside", testing_tzif::File("\nAAA-7\n"));
    Write(zoneinfo_ / "Test" / "Zone", testing_tzif::File("\n<+0330>-3:30\n"));
  }

  std::filesystem::path zoneinfo_;
};

}  // namespace chronomark::testing_files

#endif  // CHRONOMARK_TESTS_CORE_SCRATCH_DIRECTORY_FIXTURE_H
