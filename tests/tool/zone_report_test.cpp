// What the command says about the zone: --zone's report, and the warnings about a TZ value that
// names a file that is no zone file with a rule (which the report's source line repeats).
#include "tools/chronomark/zone/zone_report.h"

#include <gtest/gtest.h>

#include "core/zone_settings.h"
#include "core/zone_state.h"
#include "tests/core/tzif_fixture.h"
#include "tools/chronomark/zone/zone_warnings.h"

#ifndef _WIN32
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "tests/core/scratch_directory_fixture.h"
#endif

namespace chronomark::tool {
namespace {

TEST(ZoneReport, SourceOffsetsRuleAndTheYearsTransitions) {
  EXPECT_EQ(ZoneReport("CET-1CEST,M3.5.0,M10.5.0/3", 2024),
            "source: TZ=\"CET-1CEST,M3.5.0,M10.5.0/3\", a TZ rule\n"
            "standard time: UTC+01:00 (ZoneOffsetHours 1.0)\n"
            "daylight saving: observed, UTC+02:00 (bias -3600 s: the clock is 1 hour ahead of "
            "standard time)\n"
            "rule: from the last Sunday of March, 02:00 standard time, to the last Sunday of "
            "October, 03:00 daylight time\n"
            "transitions of 2024 (time value, UTC; wall clock before -> after):\n"
            "  daylight saving starts at time value 1711846800, 2024-03-31 01:00:00 UTC\n"
            "    wall clock: Sun 2024-03-31 02:00:00 (UTC+01:00) -> Sun 2024-03-31 03:00:00 "
            "(UTC+02:00)\n"
            "    skipped: the clock never shows 02:00:00 to 02:59:59 (1 hour)\n"
            "    MakeTime(2024, 3, 31, 2, 30, 0) gives 1711845000, 01:30:00 standard time\n"
            "  daylight saving ends at time value 1729990800, 2024-10-27 01:00:00 UTC\n"
            "    wall clock: Sun 2024-10-27 03:00:00 (UTC+02:00) -> Sun 2024-10-27 02:00:00 "
            "(UTC+01:00)\n"
            "    repeated: the clock shows 02:00:00 to 02:59:59 twice (1 hour)\n"
            "    MakeTime(2024, 10, 27, 2, 30, 0) gives 1729992600, 02:30:00 standard time, the "
            "second one\n");
}

// Zones whose transitions read differently: the lines of the report that show it.
TEST(ZoneReport, UnusualZones) {
  struct Case {
    const char* tz;
    int year;
    std::vector<const char*> lines;
  };
  const Case cases[] = {
      {"<+0545>-5:45",
       2024,
       {"standard time: UTC+05:45 (ZoneOffsetHours 5.75)\n", "daylight saving: not observed\n"}},
      // Southern summer: the end comes first in the year.
      {"AEST-10AEDT,M10.1.0,M4.1.0/3",
       2024,
       {"  daylight saving ends at time value 1712419200, 2024-04-06 16:00:00 UTC\n",
        "    repeated: the clock shows 02:00:00 to 02:59:59 twice (1 hour)\n",
        "  daylight saving starts at time value 1728144000, 2024-10-05 16:00:00 UTC\n"}},
      // Daylight time behind standard time: MakeTime's standard-time reading is the first one.
      {"IST-1GMT0,M10.5.0,M3.5.0/1",
       2024,
       {"daylight saving: observed, UTC+00:00 (bias 3600 s: the clock is 1 hour behind standard "
        "time)\n",
        "    MakeTime(2024, 10, 27, 1, 30, 0) gives 1729989000, 01:30:00 standard time, the "
        "first one\n"}},
      // Two hours of daylight saving, and a change across midnight.
      {"XST3XDT1,M3.2.0/23:30,M11.1.0",
       2007,
       {"    wall clock: Sun 2007-03-11 23:30:00 (UTC-03:00) -> Mon 2007-03-12 01:30:00 "
        "(UTC-01:00)\n",
        "    skipped: the clock never shows 2007-03-11 23:30:00 to 2007-03-12 01:29:59 (2 "
        "hours)\n",
        "    MakeTime(2007, 3, 12, 0, 30, 0) gives 1173663000, 2007-03-11 22:30:00 standard "
        "time\n"}},
      // Daylight saving all year: the periods meet and the clock never changes.
      {"EST5EDT,0/0,J365/25",
       2024,
       {"    no change of the clock: daylight time goes on (the next period has begun "
        "already)\n"}},
      // Standard time of 20 minutes between two periods: only its 20 minutes of the wall clock
      // come twice, and only the 20 minutes after it are skipped; daylight time shows the rest.
      {"EST5EDT,J100/0:30,J100/1:10",
       2024,
       {"    repeated: the clock shows 00:10:00 to 00:29:59 twice (20 minutes)\n"
        "    MakeTime(2024, 4, 10, 0, 20, 0) gives 1712726400, 00:20:00 standard time, the second "
        "one\n",
        "    skipped: the clock never shows 01:10:00 to 01:29:59 (20 minutes)\n"
        "    MakeTime(2024, 4, 10, 1, 20, 0) gives 1712726400, 00:20:00 standard time\n"}},
      // Jumps of 3 hours around an hour of standard time, and around an hour of daylight time:
      // each span leaves out the times the period on its other side shows.
      {"XST0XDT-3,J90/0,J90/2",
       2024,
       {"    repeated: the clock shows 23:00:00 to 23:59:59 twice (1 hour)\n",
        "    skipped: the clock never shows 02:00:00 to 02:59:59 (1 hour)\n"}},
      {"XST0XDT-3,J90/0,J90/4",
       2024,
       {"    skipped: the clock never shows 00:00:00 to 00:59:59 (1 hour)\n",
        "    repeated: the clock shows 03:00:00 to 03:59:59 twice (1 hour)\n"}},
      // Daylight time on the clock of standard time: its periods change no clock.
      {"EST5EDT5,M3.2.0,M11.1.0",
       2024,
       {"daylight saving: observed, UTC-05:00 (bias 0 s: the clock is set as in standard time)\n",
        "  daylight saving starts at time value 1710054000, 2024-03-10 07:00:00 UTC\n"
        "    no change of the clock: daylight time has the offset of standard time\n",
        "  daylight saving ends at time value 1730617200, 2024-11-03 07:00:00 UTC\n"
        "    no change of the clock: daylight time has the offset of standard time\n"}},
      // A period that ends as it starts: no daylight time at all.
      {"EST5EDT,J100/2,J100/3",
       2024,
       {"  daylight saving starts at time value 1712732400, 2024-04-10 07:00:00 UTC\n"
        "    no change of the clock: daylight time had not begun\n"}},
      // Time values from 2^31 on are shown as what they are, unsigned.
      {"EST5EDT,M3.2.0,M11.1.0",
       2038,
       {"  daylight saving starts at time value 2152162800, 2038-03-14 07:00:00 UTC\n",
        "    MakeTime(2038, 3, 14, 2, 30, 0) gives 2152161000, 01:30:00 standard time\n",
        "    MakeTime(2038, 11, 7, 1, 30, 0) gives 2172724200, 01:30:00 standard time, the second "
        "one\n"}},
      // A change before the range begins, far east of UTC on 1 January 1970: not converted.
      {"XXX-14YYY,J1/1,J200/0",
       1970,
       {"  daylight saving starts at instant -46800, 1969-12-31 11:00:00 UTC (outside the range of "
        "time values)\n    (before 1970: not converted)\n"}},
      // A change at the first time value: the second before it is not converted.
      {"XXX0YYY-1,J1/0,J200/0",
       1970,
       {"  daylight saving starts at time value 0, 1970-01-01 00:00:00 UTC\n    (before 1970: not "
        "converted)\n"}},
      // Past the range MakeTime fails, and there is no time to show.
      {"EST5EDT,M3.2.0,M11.1.0",
       2106,
       {"    MakeTime(2106, 3, 14, 2, 30, 0) gives -1: the result is outside the range of time "
        "values\n",
        "    MakeTime(2106, 11, 7, 1, 30, 0) gives -1: the result is outside the range of time "
        "values\n"}},
  };
  for (const Case& c : cases) {
    const std::string report = ZoneReport(c.tz, c.year);
    for (const char* line : c.lines) {
      EXPECT_NE(report.find(line), std::string::npos) << c.tz << " lacks\n" << line << report;
    }
  }
}

#ifndef _WIN32
// By its name or by its path, with or without ':', the zone is read from its file, which the
// report names.
TEST(ZoneReport, ZoneNameReadFromItsZoneinfoFile) {
  for (const char* const tz : {"Europe/Berlin", ":/usr/share/zoneinfo/Europe/Berlin",
                               "/usr/share/zoneinfo/Europe/Berlin"}) {
    const std::string report = ZoneReport(tz, 2024);
    for (const std::string& line :
         {std::string("source: TZ=\"") + tz +
              "\", the zoneinfo file /usr/share/zoneinfo/Europe/Berlin, whose last line gives the "
              "rule: CET-1CEST,M3.5.0,M10.5.0/3\n",
          std::string("  (that rule applies to every year, also to years before the zone adopted "
                      "it)\n"),
          std::string("  daylight saving starts at time value 1711846800, 2024-03-31 01:00:00 "
                      "UTC\n"),
          std::string("  daylight saving ends at time value 1729990800, 2024-10-27 01:00:00 "
                      "UTC\n")}) {
      EXPECT_NE(report.find(line), std::string::npos) << line << report;
    }
    // Its file lists the changes of its rule up to 2037, and nothing else.
    EXPECT_EQ(report.find("also lists"), std::string::npos) << report;
  }
}

// Scratch zone files, named by their paths.
class ZoneFiles : public testing_files::ScratchDirectory {
 protected:
  void TearDown() override {
    ScratchDirectory::TearDown();
    UseTz("UTC0");
  }
  // The file `name` under the directory, its folders made: its path.
  std::string Write(const std::string& name, const std::string& content) const {
    const std::filesystem::path path = root_ / name;
    std::filesystem::create_directories(path.parent_path());
    ScratchDirectory::Write(path, content);
    return path.string();
  }
};

// Changes listed beyond the rule are not followed, and the report says which and until when;
// changes that are the rule's own, or that lie before this year, need no word.
TEST_F(ZoneFiles, ChangesListedBeyondTheRuleAreNamed) {
  using testing_tzif::ListedChange;
  const auto at = [](int month, int day, int hour) {
    using namespace std::chrono;
    const sys_days date{year{2090} / month / day};
    return std::int64_t{date.time_since_epoch().count()} * 86400 + hour * 3600;
  };
  const std::int64_t spring = at(2, 14, 2);
  const std::int64_t autumn = at(3, 21, 2);
  const std::string beyond = Write(
      "Beyond",
      testing_tzif::FileListing("\n<+01>-1\n", {{spring, 0, true}, {autumn, 3600, false}}, 3600));
  const std::string report = ZoneReport(":" + beyond, 2090);
  EXPECT_NE(report.find("  (the file also lists changes of the clocks that the rule does not "
                        "give, from 2090-02-14 02:00:00 UTC until 2090-03-21 02:00:00 UTC; "
                        "they are not followed: the rule applies to those years too)\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("standard time: UTC+01:00"), std::string::npos)
      << "the rule still " << report;

  // The rule's own changes of 2090 (26 March and 29 October, 01:00 UTC).
  const std::int64_t march = at(3, 26, 1);
  const std::int64_t october = at(10, 29, 1);
  const std::string own =
      Write("Own", testing_tzif::FileListing("\nCET-1CEST,M3.5.0,M10.5.0/3\n",
                                             {{march, 7200, true}, {october, 3600, false}}, 3600));
  const std::string ownReport = ZoneReport(own, 2090);
  EXPECT_NE(ownReport.find("daylight saving starts at time value " + std::to_string(march)),
            std::string::npos)
      << "the listed change is the rule's: " << ownReport;
  EXPECT_EQ(ownReport.find("also lists"), std::string::npos) << ownReport;

  const std::string past =
      Write("Past", testing_tzif::FileListing(
                        "\n<+01>-1\n", {{638928000, 0, true}, {642038400, 3600, false}}, 3600));
  EXPECT_EQ(ZoneReport(past, 2024).find("also lists"), std::string::npos);

  // A change past the reach of the conversions, 2^44 seconds on, cannot be compared with the rule.
  const std::string far = Write(
      "Far", testing_tzif::FileListing("\n<+01>-1\n", {{std::int64_t{1} << 45, 0, true}}, 3600));
  EXPECT_EQ(ZoneReport(far, 2090).find("also lists"), std::string::npos);

  // No change listed after the one that differs brings the clock back to the rule.
  const std::string last =
      Write("Last", testing_tzif::FileListing("\n<+01>-1\n", {{spring, 0, true}}, 3600));
  EXPECT_NE(ZoneReport(last, 2090)
                .find("  (the file also lists changes of the clocks that the rule does not give, "
                      "from 2090-02-14 02:00:00 UTC on; they are not followed: the rule applies "
                      "to those years too)\n"),
            std::string::npos);
}

TEST(ZoneReport, ACasablancaNote) {
  if (!std::filesystem::is_regular_file("/usr/share/zoneinfo/Africa/Casablanca")) {
    GTEST_SKIP() << "Africa/Casablanca is not installed";
  }
  const std::string report = ZoneReport("Africa/Casablanca", CurrentYear());
  EXPECT_NE(report.find("  (the file also lists changes of the clocks that the rule does not "
                        "give, from "),
            std::string::npos)
      << report;
}

// A value that names a file that is no zone file with a rule says what is wrong, with the path.
TEST_F(ZoneFiles, WarningsSayWhatTheFileIsNot) {
  const std::string text = Write("leapseconds", "# Allowance for leap seconds\n");
  const std::string noRule = Write("right/UTC", testing_tzif::File("\n\n"));
  const std::string versionOne = Write("Old", testing_tzif::File("", '\0'));
  const std::string badRule = Write("Bad", testing_tzif::File("\nEST5EDT,M3.2.0\n"));
  const std::string fifo = (root_ / "Fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string missing = (root_ / "Missing").string();
  const std::string dir = root_.string();
  const std::pair<std::string, std::string> cases[] = {
      {text, "TZ=\"" + text + "\" names the file " + text +
                 ", which is not a zone file (a zone file starts with \"TZif\"); name a zone such "
                 "as Europe/Berlin, or write the rule itself; UTC is used"},
      {":" + noRule,
       "TZ=\":" + noRule + "\" names the file " + noRule +
           ", a zone file without the rule at its end that the module reads (files that count "
           "leap seconds, as those under right/ do, and version 1 files have none); use TZ=\":" +
           dir + "/UTC\", the same zone without right/, or write the rule itself; UTC is used"},
      {versionOne, "TZ=\"" + versionOne + "\" names the file " + versionOne +
                       ", a zone file without the rule at its end that the module reads (files "
                       "that count leap seconds, as those under right/ do, and version 1 files "
                       "have none); name a zone whose file has one, such as Europe/Berlin, or "
                       "write the rule itself; UTC is used"},
      {badRule, "TZ=\"" + badRule + "\" names the file " + badRule +
                    ", whose rule at the end, \"EST5EDT,M3.2.0\", is not understood: at "
                    "character 15 expected \",\" and the date daylight saving ends; UTC is used"},
      {fifo, "TZ=\"" + fifo + "\" names the file " + fifo +
                 ", which is not a regular file (a FIFO, a device or a socket), so not a zone "
                 "file; UTC is used"},
      {":" + dir, "TZ=\":" + dir + "\" names the file " + dir +
                      ", which is a directory, not a zone file; UTC is used"},
      {missing, "TZ=\"" + missing + "\" names the file " + missing +
                    ", and there is no such file; UTC is used"},
      {dir + "/../x", "TZ=\"" + dir +
                          "/../x\" is not a zone file path that is read (an absolute path "
                          "without \"..\" parts); UTC is used"},
  };
  for (const auto& [tz, warning] : cases) {
    const std::vector<std::string> warnings = ZoneWarnings(tz);
    ASSERT_EQ(warnings.size(), 1u) << tz << ": " << ::testing::PrintToString(warnings);
    EXPECT_EQ(warnings[0], warning);
    // The report's source line says the same.
    EXPECT_NE(ZoneReport(tz, 2024).find(": UTC is used, because " +
                                        warning.substr(0, warning.size() - 13) + "\n"),
              std::string::npos)
        << tz;
  }
}
#endif

// TZ unset: the system's zone, as the module reads it, read from a file where it has one.
TEST(ZoneReport, TheSystemsZoneWhenTzIsUnset) {
  ZoneReading reading;
  ZoneSettingsFor(std::nullopt, kZoneinfoDirectory, &reading);
  const std::string report = ZoneReport(std::nullopt, 2024);
  UseTz("UTC0");
  EXPECT_EQ(report.rfind("source: TZ is not set", 0), 0u) << report;
  EXPECT_EQ(report.rfind("source: " + ZoneSourceText(std::nullopt, reading) + "\n", 0), 0u);
  const bool fromFile =
      reading.source == ZoneReading::Source::OperatingSystem && reading.footer[0] != '\0';
  EXPECT_EQ(report.find("  (that rule applies to every year") != std::string::npos, fromFile)
      << report;
}

TEST(ZoneReport, UtcAndWhy) {
  EXPECT_EQ(ZoneReport("EST5EDT,M3.2.0", 2024),
            "source: TZ=\"EST5EDT,M3.2.0\": UTC is used, because TZ=\"EST5EDT,M3.2.0\" is not "
            "understood: at character 15 expected \",\" and the date daylight saving ends\n"
            "standard time: UTC+00:00 (ZoneOffsetHours 0.0)\n"
            "daylight saving: not observed\n");
  EXPECT_EQ(ZoneReport("EST5EDT,M3.2.0/0200,M11.1.0", 2024)
                .rfind("source: TZ=\"EST5EDT,M3.2.0/0200,M11.1.0\": UTC is used, because "
                       "TZ=\"EST5EDT,M3.2.0/0200,M11.1.0\" is not understood: at character 16 "
                       "expected the time of the change after \"/\"",
                       0),
            0u);
}

}  // namespace
}  // namespace chronomark::tool
