// The zone in use: RefreshZone reads the zone again when what selects it has changed, and keeps
// the settings in use when it cannot be read.
#include "core/zone_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "core/time_core.h"
#include "core/zone_settings.h"
#include "tests/core/rule_fixture.h"
#include "tests/core/tzif_fixture.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/core/scratch_directory_fixture.h"
#endif

namespace chronomark {
namespace {

#ifndef _WIN32

namespace fs = std::filesystem;

using testing_rules::H;

// The zone in use, read from a file of the scratch directory by its name or by its path, with
// or without ':': RefreshZone re-reads it only when it has changed, and keeps the settings in use
// when it cannot be read.
enum class ZoneForm : std::uint8_t { Name, Path, ColonPath };

class ZoneRefresh : public testing_files::ScratchZoneinfo,
                    public testing::WithParamInterface<ZoneForm> {
 protected:
  void TearDown() override {
    UseTz("UTC0");
    ScratchZoneinfo::TearDown();
  }
  fs::path File() const { return zoneinfo_ / "Test" / "Zone"; }
  // The TZ value of a file under the zoneinfo directory, in the form the test is for.
  std::string Tz(const std::string& name) const {
    switch (GetParam()) {
      case ZoneForm::Name:
        return name;
      case ZoneForm::Path:
        return (zoneinfo_ / name).string();
      case ZoneForm::ColonPath:
        return ":" + (zoneinfo_ / name).string();
    }
    return name;
  }
  void UseTestZone() { UseTz(Tz("Test/Zone"), zoneinfo_.string()); }
};

const char* FormText(ZoneForm form) {
  const char* const names[] = {"Name", "Path", "ColonPath"};
  return names[static_cast<int>(form)];
}

void PrintTo(ZoneForm form, std::ostream* os) {
  *os << FormText(form);
}

std::string FormName(const testing::TestParamInfo<ZoneForm>& info) {
  return FormText(info.param);
}

INSTANTIATE_TEST_SUITE_P(Forms, ZoneRefresh,
                         testing::Values(ZoneForm::Name, ZoneForm::Path, ZoneForm::ColonPath),
                         FormName);

TEST_P(ZoneRefresh, FollowsAChangedFile) {
  UseTestZone();
  EXPECT_EQ(RefreshZone(), -(3 * H + 1800));
  fs::remove(File());  // replaced by a new file: another inode, size and time
  Write(File(), testing_tzif::File("\nAAA-11\n"));
  EXPECT_EQ(RefreshZone(), -11 * H);
}

TEST_P(ZoneRefresh, KeepsTheZoneWhenTheFileCannotBeRead) {
  UseTestZone();
  ASSERT_EQ(RefreshZone(), -(3 * H + 1800));
  const fs::path away = root_ / "away";
  fs::rename(File(), away);
  EXPECT_EQ(RefreshZone(), -(3 * H + 1800)) << "missing";
  Write(File(), testing_tzif::File("\n\n"));
  EXPECT_EQ(RefreshZone(), -(3 * H + 1800)) << "no usable footer";
  Write(File(), "TZif2");
  EXPECT_EQ(RefreshZone(), -(3 * H + 1800)) << "cut short";
  fs::remove(File());
  fs::create_directory(File());
  EXPECT_EQ(RefreshZone(), -(3 * H + 1800)) << "not a regular file";
  fs::remove(File());
  fs::rename(away, File());
  EXPECT_EQ(RefreshZone(), -(3 * H + 1800));
}

TEST_P(ZoneRefresh, UnreadableAtTheFirstReadIsUtc) {
  UseTz(Tz("Test/Missing"), zoneinfo_.string());
  EXPECT_EQ(RefreshZone(), 0);
  EXPECT_EQ(CurrentZone().settings, UtcZone);
  Write(zoneinfo_ / "Test" / "Missing", testing_tzif::File("\nAAA-2\n"));
  EXPECT_EQ(RefreshZone(), -2 * H) << "a file that appears later is read";
}

// A file whose rule changes in any one part is read again and the zone rebuilt from it: each
// footer differs from the one before in one part only, in the order the settings hold them.
TEST_P(ZoneRefresh, RebuildsForAChangeInAnyPartOfTheRule) {
  const char* const footers[] = {
      "AAA-3",
      "AAA-3BBB,M3.5.0,M10.5.0/3",      // observes daylight saving
      "AAA-3BBB-5,M3.5.0,M10.5.0/3",    // its bias
      "AAA-3BBB-5,M4.5.0,M10.5.0/3",    // the start: its month
      "AAA-3BBB-5,M4.4.0,M10.5.0/3",    // week
      "AAA-3BBB-5,M4.4.1,M10.5.0/3",    // weekday
      "AAA-3BBB-5,M4.4.1/1,M10.5.0/3",  // time
      "AAA-3BBB-5,J100/1,M10.5.0/3",    // kind
      "AAA-3BBB-5,J101/1,M10.5.0/3",    // day
      "AAA-3BBB-5,J101/1,M11.5.0/3",    // the end
      "AAA-4BBB-5,J101/1,M11.5.0/3",    // the standard offset
  };
  UseTestZone();
  ASSERT_EQ(RefreshZone(), -(3 * H + 1800));
  struct stat before {};
  ASSERT_EQ(stat(File().c_str(), &before), 0);
  for (std::size_t i = 0; i < std::size(footers); ++i) {
    fs::remove(File());
    Write(File(), testing_tzif::File("\n" + std::string(footers[i]) + "\n"));
    const timespec times[2] = {before.st_atim,
                               {before.st_mtim.tv_sec + static_cast<time_t>(i) + 1, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, File().c_str(), times, 0), 0);
    RefreshZone();
    EXPECT_EQ(CurrentZone().settings, ParsePosixTz(footers[i])) << footers[i];
  }
}

// A TZ string decides the settings by itself, at every refresh, even with a zoneinfo file of the
// same name; selecting another zone is still seen at once.
TEST_P(ZoneRefresh, ATzStringStaysItselfAndAnotherZoneIsStillSeen) {
  Write(zoneinfo_ / "AAA-3", testing_tzif::File("\nBBB-5\n"));
  UseTz("AAA-3", zoneinfo_.string());
  EXPECT_EQ(RefreshZone(), -3 * H);
  EXPECT_EQ(RefreshZone(), -3 * H);
  UseTestZone();
  EXPECT_EQ(RefreshZone(), -(3 * H + 1800)) << "a zone name, read from its file";
  UseTz("AAA-7");
  EXPECT_EQ(RefreshZone(), -7 * H);
  EXPECT_EQ(RefreshZone(), -7 * H);
}

// The file is identified by device, inode, size and modification time: rewritten in place with
// all four kept, it is not read again; with a new modification time, seconds or nanoseconds, it is.
TEST_P(ZoneRefresh, ReadsAFileAgainOnlyWhenItsIdentityChanges) {
  UseTestZone();
  ASSERT_EQ(RefreshZone(), -(3 * H + 1800));
  struct stat before {};
  ASSERT_EQ(stat(File().c_str(), &before), 0);
  const timespec at = before.st_mtim;
  const long nextNanosecond = (at.tv_nsec + 1) % 1000000000;
  struct Step {
    const char* footer;  // as long as the first
    timespec modified;
    std::int32_t offsetWest;  // after the refresh
    const char* what;
  };
  const Step steps[] = {
      {"\n<+0445>-4:45\n", at, -(3 * H + 1800), "unchanged identity, not read"},
      {"\n<+0445>-4:45\n", {at.tv_sec, nextNanosecond}, -(4 * H + 2700), "nanoseconds changed"},
      {"\n<+0515>-5:15\n", {at.tv_sec + 1, nextNanosecond}, -(5 * H + 900), "seconds changed"},
  };
  for (const Step& step : steps) {
    {
      std::fstream out(File(), std::ios::binary | std::ios::in | std::ios::out);
      const std::string content = testing_tzif::File(step.footer);
      out.write(content.data(), static_cast<std::streamsize>(content.size()));
      ASSERT_TRUE(out.good());
    }
    const timespec times[2] = {before.st_atim, step.modified};
    ASSERT_EQ(utimensat(AT_FDCWD, File().c_str(), times, 0), 0);
    EXPECT_EQ(RefreshZone(), step.offsetWest) << step.what;
  }
}

// A directory longer than a path can be gives the database.
TEST(ZoneDirectory, TooLongForAPathGivesTheDatabase) {
  if (!fs::is_regular_file("/usr/share/zoneinfo/Europe/Berlin")) GTEST_SKIP() << "no tzdata";
  UseTz("Europe/Berlin", std::string(kMaxZonePathLength + 1, '/'));
  EXPECT_EQ(RefreshZone(), -H);
  UseTz("UTC0");
}

// A TZ value of up to kMaxTzLength characters is kept and read; a longer one gives UTC. The
// values are the path of the scratch zone, lengthened with slashes, which the path allows.
class TzLength : public testing_files::ScratchZoneinfo {
 protected:
  void TearDown() override {
    UseTz("UTC0");
    ScratchZoneinfo::TearDown();
  }
  // The zone's path as a TZ value of `length` characters, after `prefix`.
  std::string Tz(const std::string& prefix, std::size_t length) const {
    const std::string path = (zoneinfo_ / "Test" / "Zone").string();
    return prefix + std::string(length - prefix.size() - path.size(), '/') + path;
  }
};

TEST_F(TzLength, TheLongestValueIsKeptAndOneCharacterMoreIsUtc) {
  struct Case {
    const char* prefix;
    std::size_t length;
    std::int32_t standardOffsetWest;
  };
  const Case cases[] = {
      {"", kMaxTzLength, -(3 * H + 1800)},
      {":", kMaxTzLength, -(3 * H + 1800)},
      {"", kMaxTzLength + 1, 0},
      {":", kMaxTzLength + 1, 0},
  };
  for (const Case& c : cases) {
    const std::string tz = Tz(c.prefix, c.length);
    ASSERT_EQ(tz.size(), c.length);
    UseTz(tz);
    EXPECT_EQ(RefreshZone(), c.standardOffsetWest) << c.prefix << c.length;
  }
}

#endif

}  // namespace
}  // namespace chronomark
