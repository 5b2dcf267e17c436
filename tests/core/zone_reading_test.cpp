// What the zone reading says about how it arrived at the settings: where a TZ value stopped
// being a TZ string, which zoneinfo file a name selected and its footer, and why UTC. The
// settings given with a reading are always those given without one.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "core/zone_settings.h"
#include "core/zone_state.h"
#include "tests/core/tzif_fixture.h"

#ifndef _WIN32
#include <sys/stat.h>

#include "tests/core/scratch_directory_fixture.h"
#endif

namespace chronomark {
namespace {

struct FailureCase {
  const char* tz;
  std::size_t position;
  const char* expectedStart;  // the start of what the failure says was expected
};

TEST(TzParseFailure, SaysWhereTheValueStoppedAndWhatWasExpected) {
  const FailureCase cases[] = {
      {"", 0, "a zone name"},
      {"5", 0, "a zone name"},
      {"XYZ", 3, "the standard offset"},
      {"EST25", 3, "the standard offset"},
      {"Europe/Berln", 6, "the standard offset"},
      {"EST5E", 4, "the end of the value, or a daylight-saving name"},
      {"EST5EDT4x", 8, "\",\" and the rule"},
      {"EST5EDT99", 7, "the daylight offset"},
      {"EST5EDT,", 8, "the date daylight saving starts"},
      {"EST5EDT,M13.1.0,M11.1.0", 8, "the date daylight saving starts"},
      {"EST5EDT,M3.2.0", 14, "\",\" and the date daylight saving ends"},
      {"EST5EDT,M3.2.0/200,M11.1.0", 15, "the time of the change after \"/\""},
      // A mistake after a '/' is shown where it is, in the start's time or the end's.
      {"EST5EDT,M3.2.0/0200,M11.1.0", 15, "the time of the change after \"/\""},
      {"EST5EDT,M3.2.0/2:60,M11.1.0", 15, "the time of the change after \"/\""},
      {"EST5EDT,M3.2.0,M11.1.0/168", 23, "the time of the change after \"/\""},
      {"EST5EDT,M3.2.0,M10.5.0/x", 23, "the time of the change after \"/\""},
      {"EST5EDT,M3.2.0,M11.1.0/", 23, "the time of the change after \"/\""},
      {"EST5EDT,M3.2.0/2,M11.1.0/3x", 26, "the end of the value"},
      {"EST5EDT,M3.2.0,J0", 15, "the date daylight saving ends"},
      {"EST5EDT,M3.2.0,M11.1.0 ", 22, "the end of the value"},
      // A character standing where a separator belongs is not taken for it.
      {"<+03 -3", 0, "a zone name"},
      {"E{T5", 0, "a zone name"},
      {"EST5EDT,M3x2.0,M11.1.0", 8, "the date daylight saving starts"},
      {"EST5EDT,M3.2x0,M11.1.0", 8, "the date daylight saving starts"},
      {"EST5EDT,M3.2.0;M11.1.0", 14, "\",\" and the date daylight saving ends"},
  };
  for (const FailureCase& c : cases) {
    TzParseFailure failure;
    EXPECT_EQ(ParsePosixTz(c.tz, &failure), std::nullopt) << c.tz;
    EXPECT_EQ(failure.position, c.position) << c.tz;
    EXPECT_EQ(std::string(failure.expected).rfind(c.expectedStart, 0), 0u)
        << c.tz << ": " << failure.expected;
  }
  // A TZ string leaves the failure alone and parses as without it.
  TzParseFailure untouched{99, "x"};
  EXPECT_EQ(ParsePosixTz("CET-1CEST,M3.5.0,M10.5.0/3", &untouched),
            ParsePosixTz("CET-1CEST,M3.5.0,M10.5.0/3"));
  EXPECT_EQ(untouched.position, 99u);
}

TEST(TzifFooterText, IsTheTextBetweenTheLineFeeds) {
  EXPECT_EQ(TzifFooterText(testing_tzif::File("\nCET-1CEST,M3.5.0,M10.5.0/3\n")),
            "CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(TzifFooterText(testing_tzif::File("\nnot a rule\n")), "not a rule");
  EXPECT_EQ(TzifFooterText(testing_tzif::File("\n\n")), "");
  EXPECT_EQ(TzifFooterText(testing_tzif::File("\nEST5")), "");
  EXPECT_EQ(TzifFooterText("TZif2"), "");
}

#ifndef _WIN32

namespace fs = std::filesystem;

// A scratch zoneinfo directory with one usable zone and one whose footer is no rule.
class ZoneReadingLookup : public testing_files::ScratchDirectory {
 protected:
  void SetUp() override {
    ScratchDirectory::SetUp();
    if (HasFatalFailure()) return;
    fs::create_directories(root_ / "Test");
    Write(root_ / "Test" / "Zone", testing_tzif::File("\n<+0330>-3:30\n"));
    Write(root_ / "Test" / "Broken", testing_tzif::File("\nnot a rule\n"));
    Write(root_ / "Test" / "NoRule", testing_tzif::File("\n\n"));
    Write(root_ / "Test" / "Text", "# Allowance for leap seconds\n");
    fs::create_directories(root_ / "Area");
  }
  std::string Dir() const { return root_.string(); }
};

TEST_F(ZoneReadingLookup, SourceFileFooterAndReason) {
  using Source = ZoneReading::Source;
  using Why = ZoneReading::UtcReason;
  struct Case {
    std::string tz;  // "@" stands for the directory
    Source source;
    Why why;
    const char* file;  // under the directory; nullptr: none looked for
    const char* footer;
    bool parsedAsTz;
    int fileError = 0;
  };
  const Case cases[] = {
      {"EST5EDT,M3.2.0,M11.1.0", Source::TzString, Why::None, nullptr, "", false},
      {"Test/Zone", Source::ZoneinfoFile, Why::None, "/Test/Zone", "<+0330>-3:30", true},
      {":Test/Zone", Source::ZoneinfoFile, Why::None, "/Test/Zone", "<+0330>-3:30", false},
      {"Test/Zome", Source::Utc, Why::NoZoneinfoFile, "/Test/Zome", "", true, ENOENT},
      {":XYZ", Source::Utc, Why::NoZoneinfoFile, "/XYZ", "", false, ENOENT},
      {"Test/Broken", Source::Utc, Why::NoUsableFooter, "/Test/Broken", "not a rule", true},
      {"Test/NoRule", Source::Utc, Why::NoUsableFooter, "/Test/NoRule", "", true},
      {"Test/Text", Source::Utc, Why::NotAZoneFile, "/Test/Text", "", true},
      {"Area", Source::Utc, Why::ZoneFileIsDirectory, "/Area", "", true},
      {"Test/Zone/x", Source::Utc, Why::NoZoneinfoFile, "/Test/Zone/x", "", true, ENOTDIR},
      // Without ':' or '/' a value that is not a TZ string was meant as one.
      {"XYZ", Source::Utc, Why::TzNotUnderstood, "/XYZ", "", true, ENOENT},
      {"EST5EDT,M3.2.0", Source::Utc, Why::TzNotUnderstood, nullptr, "", true},
      {"../Test/Zone", Source::Utc, Why::NoZoneinfoFile, nullptr, "", true},
      // So was a value with '/' that starts as a TZ string does: a name, then a sign or a digit.
      {"EST5EDT,M3.2.0/0200,M11.1.0", Source::Utc, Why::TzNotUnderstood, nullptr, "", true},
      {"EST5EDT,M3.2.0,M11.1.0/", Source::Utc, Why::TzNotUnderstood, nullptr, "", true},
      {"<+03>-3<+04>,M3.5.0/x,M10.5.0", Source::Utc, Why::TzNotUnderstood, nullptr, "", true},
      {"ABC5/Zone", Source::Utc, Why::TzNotUnderstood, "/ABC5/Zone", "", true, ENOENT},
      {"Test/5", Source::Utc, Why::NoZoneinfoFile, "/Test/5", "", true, ENOENT},
      // A path names its file, with or without ':'.
      {"@/Test/Zone", Source::ZoneinfoFile, Why::None, "/Test/Zone", "<+0330>-3:30", true},
      {":@/Test/Zone", Source::ZoneinfoFile, Why::None, "/Test/Zone", "<+0330>-3:30", false},
      {":@/Test/Zome", Source::Utc, Why::NoZoneinfoFile, "/Test/Zome", "", false, ENOENT},
      {"@/Test/Text", Source::Utc, Why::NotAZoneFile, "/Test/Text", "", true},
      {"@/Area", Source::Utc, Why::ZoneFileIsDirectory, "/Area", "", true},
      {"@/Area/../Test/Zone", Source::Utc, Why::NoZoneinfoFile, nullptr, "", true},
      // ".." as the last component is refused too: the path is not read, not taken as a directory.
      {":@/Test/..", Source::Utc, Why::NoZoneinfoFile, nullptr, "", false},
      {"@/Area/..", Source::Utc, Why::NoZoneinfoFile, nullptr, "", true},
      {"@/Area/..x", Source::Utc, Why::NoZoneinfoFile, "/Area/..x", "", true, ENOENT},
      // Other components of two characters are read as they are.
      {"@/x./Zone", Source::Utc, Why::NoZoneinfoFile, "/x./Zone", "", true, ENOENT},
      {"@/.x/Zone", Source::Utc, Why::NoZoneinfoFile, "/.x/Zone", "", true, ENOENT},
  };
  for (const Case& c : cases) {
    std::string tz = c.tz;
    if (const std::size_t at = tz.find('@'); at != std::string::npos) tz.replace(at, 1, Dir());
    ZoneReading reading;
    const ZoneSettings settings = ZoneSettingsFor(tz, Dir(), &reading);
    EXPECT_EQ(settings, ZoneSettingsFor(tz, Dir())) << tz;
    EXPECT_EQ(reading.source, c.source) << tz;
    EXPECT_EQ(reading.why, c.why) << tz;
    EXPECT_EQ(std::string(reading.file), c.file ? Dir() + c.file : "") << tz;
    EXPECT_STREQ(reading.footer, c.footer) << tz;
    EXPECT_EQ(reading.parsedAsTz, c.parsedAsTz) << tz;
    EXPECT_EQ(reading.fileError, c.fileError) << tz;
  }
}

// A name that would make a path longer than a path can be, under a directory a tool or a test
// chose, is not looked up; nor is a path with a '\0', which no file has: both are UTC.
TEST_F(ZoneReadingLookup, NoPathTooLongOrWithANul) {
  const std::string longDirectory = std::string(kMaxZonePathLength - 10, '/') + Dir();
  ZoneReading reading;
  EXPECT_EQ(ReadZoneSettings("Test/Zone", longDirectory, &reading), std::nullopt);
  EXPECT_EQ(reading.why, ZoneReading::UtcReason::NoZoneinfoFile);
  EXPECT_STREQ(reading.file, "");
  const std::string withNul = Dir() + std::string("/Test/Zone\0x", 12);
  EXPECT_EQ(ReadZoneSettings(withNul, Dir()), UtcZone);
  EXPECT_EQ(ReadZoneSettings(":" + withNul, Dir()), UtcZone);
  // Given to the file reader itself, they are not read either, nor is an empty path.
  for (const std::string& path :
       {std::string(), std::string(kMaxZonePathLength + 1, '/'), std::string(withNul)}) {
    ZoneReading direct;
    EXPECT_EQ(ReadZoneFileSettings(path, &direct), std::nullopt) << path.size();
    EXPECT_EQ(direct.why, ZoneReading::UtcReason::NoZoneinfoFile);
  }
}

TEST_F(ZoneReadingLookup, NotARegularFile) {
  ASSERT_EQ(mkfifo((root_ / "Fifo").c_str(), 0600), 0);
  ZoneReading reading;
  EXPECT_EQ(ZoneSettingsFor("Fifo", Dir(), &reading), UtcZone);
  EXPECT_EQ(reading.why, ZoneReading::UtcReason::NotARegularFile);
}

// What the module read last is what a tool sees of the file.
TEST_F(ZoneReadingLookup, TheContentReadLast) {
  ZoneSettingsFor("Test/Broken", Dir());
  EXPECT_EQ(LastZoneFileContent(), testing_tzif::File("\nnot a rule\n"));
  ZoneSettingsFor("Test/Zome", Dir());
  EXPECT_EQ(LastZoneFileContent(), testing_tzif::File("\nnot a rule\n")) << "kept";
  ZoneSettingsFor("Test/Text", Dir());
  EXPECT_EQ(LastZoneFileContent(), "# Allowance for leap seconds\n");
}

// A read that fails after it has begun leaves no content behind: the storage holds part of the
// other file now, so the zone read before must be read again. /proc/version stats as an empty
// regular file but yields bytes, which the read takes for a file that grew.
TEST_F(ZoneReadingLookup, AReadThatFailsForgetsTheFileReadBefore) {
  struct stat info {};
  if (stat("/proc/version", &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != 0) {
    GTEST_SKIP() << "no /proc/version that stats as an empty regular file";
  }
  const std::string zone = testing_tzif::File("\n<+0330>-3:30\n");
  ASSERT_EQ(ZoneSettingsFor("Test/Zone", Dir()), ParsePosixTz("<+0330>-3:30"));
  ASSERT_EQ(LastZoneFileContent(), zone);
  ZoneReading failed;
  EXPECT_EQ(ZoneSettingsFor(":/proc/version", Dir(), &failed), UtcZone);
  EXPECT_EQ(failed.why, ZoneReading::UtcReason::NoZoneinfoFile);
  EXPECT_EQ(LastZoneFileContent(), "");
  ZoneReading again;
  EXPECT_EQ(ZoneSettingsFor("Test/Zone", Dir(), &again), ParsePosixTz("<+0330>-3:30"));
  EXPECT_STREQ(again.footer, "<+0330>-3:30");
  EXPECT_EQ(LastZoneFileContent(), zone);
}

#endif

// The settings given with a reading are those the module reads, for every kind of value.
TEST(ZoneSettingsFor, SameSettingsWithAndWithoutAReading) {
  for (const char* tz : {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "Europe/Berlin", ":Asia/Kathmandu",
                         "America/New_Yrok", "XYZ", "EST25", ""}) {
    ZoneReading reading;
    EXPECT_EQ(ZoneSettingsFor(tz, kZoneinfoDirectory, &reading), ZoneSettingsFor(tz)) << tz;
    EXPECT_EQ(reading.source == ZoneReading::Source::Utc,
              reading.why != ZoneReading::UtcReason::None)
        << tz;
  }
  ZoneReading system;
  EXPECT_EQ(ZoneSettingsFor(std::nullopt, kZoneinfoDirectory, &system),
            ZoneSettingsFor(std::nullopt));
  EXPECT_NE(system.source, ZoneReading::Source::TzString);
}

#ifdef _WIN32
TEST(ZoneReadingWindows, NamesAreNotReadAndTheSystemZoneHasAName) {
  ZoneReading reading;
  EXPECT_EQ(ZoneSettingsFor("Europe/Berlin", kZoneinfoDirectory, &reading), UtcZone);
  EXPECT_EQ(reading.why, ZoneReading::UtcReason::ZoneNameOnWindows);
  ZoneReading bad;
  ZoneSettingsFor("XYZ", kZoneinfoDirectory, &bad);
  EXPECT_EQ(bad.why, ZoneReading::UtcReason::TzNotUnderstood);
  ZoneReading system;
  ZoneSettingsFor(std::nullopt, kZoneinfoDirectory, &system);
  EXPECT_EQ(system.source, ZoneReading::Source::OperatingSystem);
  EXPECT_NE(std::string(system.systemZoneName), "");
}
#endif

}  // namespace
}  // namespace chronomark
