// What the command says about the zone: --zone's report, its pieces, and the warnings about TZ
// values that do not do what they seem to.
#include "tools/chronomark/zone_report.h"

#include <gtest/gtest.h>

#include "core/zone_settings.h"

namespace chronomark::tool {
namespace {

TEST(FormatUtcOffset, SignHoursMinutesAndSecondsOnlyWhenThere) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {0, "UTC+00:00"},      {3600, "UTC+01:00"},
      {-18000, "UTC-05:00"}, {20700, "UTC+05:45"},
      {-34200, "UTC-09:30"}, {30, "UTC+00:00:30"},
      {-86400, "UTC-24:00"}, {-(3600 + 59 * 60 + 59), "UTC-01:59:59"},
  };
  for (const auto& [east, text] : cases) EXPECT_EQ(FormatUtcOffset(east), text) << east;
}

TEST(DescribeRule, InWords) {
  const std::pair<const char*, const char*> cases[] = {
      {"EST5EDT,M3.2.0,M11.1.0",
       "from the second Sunday of March, 02:00 standard time, to the first Sunday of November, "
       "02:00 daylight time"},
      {"EST5EDT",  // the default rule
       "from the second Sunday of March, 02:00 standard time, to the first Sunday of November, "
       "02:00 daylight time"},
      {"CET-1CEST,M3.5.0,M10.5.0/3",
       "from the last Sunday of March, 02:00 standard time, to the last Sunday of October, "
       "03:00 daylight time"},
      {"XST3XDT,J60/1:30:15,300/0",
       "from day 60 of the year (29 February not counted), 01:30:15 standard time, to day 300 "
       "of the year counted from 0 (29 February counted), 00:00 daylight time"},
      {"IST-2IDT,M3.4.4/26,M10.5.0/-1",
       "from the fourth Thursday of March, 26:00 (02:00 1 day later) standard time, to the last "
       "Sunday of October, -01:00 (23:00 1 day earlier) daylight time"},
  };
  for (const auto& [tz, words] : cases) {
    const std::optional<ZoneSettings> zone = ParsePosixTz(tz);
    ASSERT_TRUE(zone.has_value()) << tz;
    EXPECT_EQ(DescribeRule(*zone), words) << tz;
  }
}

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
  };
  for (const Case& c : cases) {
    const std::string report = ZoneReport(c.tz, c.year);
    for (const char* line : c.lines) {
      EXPECT_NE(report.find(line), std::string::npos) << c.tz << " lacks\n" << line << report;
    }
  }
}

#ifndef _WIN32
TEST(ZoneReport, ZoneNameReadFromItsZoneinfoFile) {
  const std::string report = ZoneReport("Europe/Berlin", 2024);
  for (const char* line :
       {"source: TZ=\"Europe/Berlin\", the zoneinfo file /usr/share/zoneinfo/Europe/Berlin, "
        "whose last line gives the rule: CET-1CEST,M3.5.0,M10.5.0/3\n",
        "  (that rule applies to every year, also to years before the zone adopted it)\n",
        "  daylight saving starts at time value 1711846800, 2024-03-31 01:00:00 UTC\n",
        "  daylight saving ends at time value 1729990800, 2024-10-27 01:00:00 UTC\n"}) {
    EXPECT_NE(report.find(line), std::string::npos) << line << report;
  }
}
#endif

TEST(ZoneReport, UtcAndWhy) {
  EXPECT_EQ(ZoneReport("EST5EDT,M3.2.0", 2024),
            "source: TZ=\"EST5EDT,M3.2.0\": UTC is used, because TZ=\"EST5EDT,M3.2.0\" is not "
            "understood: at character 15 expected \",\" and the date daylight saving ends\n"
            "standard time: UTC+00:00 (ZoneOffsetHours 0.0)\n"
            "daylight saving: not observed\n");
}

struct WarningCase {
  const char* tz;
  const char* warning;  // nullptr: none
};

TEST(ZoneWarnings, SayWhatTheValueDoesInstead) {
  const WarningCase cases[] = {
      // Values that do what they seem to: no warning.
      {"UTC0", nullptr},
      {"EST5EDT,M3.2.0,M11.1.0", nullptr},
      {"<+0545>-5:45", nullptr},
      {"<-03>3", nullptr},
      {"GMT0BST,M3.5.0/1,M10.5.0", nullptr},
      // Not a TZ string: where it stopped, what was expected, and that UTC is used.
      {"XYZ",
       "TZ=\"XYZ\" is not understood: at character 4 expected the standard offset, "
       "[+|-]hh[:mm[:ss]] with hh from 0 to 24, hours west of UTC; UTC is used"},
      {"EST25",
       "TZ=\"EST25\" is not understood: at character 4 expected the standard offset, "
       "[+|-]hh[:mm[:ss]] with hh from 0 to 24, hours west of UTC; UTC is used"},
      {"EST5EDT,M3.2.0",
       "TZ=\"EST5EDT,M3.2.0\" is not understood: at character 15 expected \",\" and the date "
       "daylight saving ends; UTC is used"},
  // A zone name.
#ifdef _WIN32
      {"Europe/Berln",
       "TZ=\"Europe/Berln\" is a zone name, and zone names are not read on Windows; write the "
       "rule itself, such as CET-1CEST,M3.5.0,M10.5.0/3; UTC is used"},
      {"Europe/Berlin",
       "TZ=\"Europe/Berlin\" is a zone name, and zone names are not read on Windows; write the "
       "rule itself, such as CET-1CEST,M3.5.0,M10.5.0/3; UTC is used"},
#else
      {"Europe/Berln",
       "TZ=\"Europe/Berln\" names a zone, and there is no zoneinfo file "
       "/usr/share/zoneinfo/Europe/Berln; UTC is used"},
      {":Nowhere",
       "TZ=\":Nowhere\" names a zone, and there is no zoneinfo file /usr/share/zoneinfo/Nowhere; "
       "UTC is used"},
      {"../etc/passwd",
       "TZ=\"../etc/passwd\" is not a zone name that is looked up (letters, digits and _ - + in "
       "parts separated by /); UTC is used"},
      {"Europe/Berlin", nullptr},
#endif
      // An offset written the other way round.
      {"UTC+3",
       "TZ=\"UTC+3\" is UTC-03:00: a TZ offset is what is added to local time to get UTC, so "
       "UTC+03:00 is written \"<+03>-3\""},
      {"GMT-5:30",
       "TZ=\"GMT-5:30\" is UTC+05:30: a TZ offset is what is added to local time to get UTC, so "
       "UTC-05:30 is written \"<-0530>5:30\""},
      {"<+0530>5:30",
       "TZ=\"<+0530>5:30\" is UTC-05:30: a TZ offset is what is added to local time to get UTC, "
       "so UTC+05:30 is written \"<+0530>-5:30\""},
  };
  for (const WarningCase& c : cases) {
    const std::vector<std::string> warnings = ZoneWarnings(c.tz);
    if (c.warning == nullptr) {
      EXPECT_TRUE(warnings.empty()) << c.tz << ": " << ::testing::PrintToString(warnings);
    } else {
      ASSERT_EQ(warnings.size(), 1u) << c.tz << ": " << ::testing::PrintToString(warnings);
      EXPECT_EQ(warnings[0], c.warning);
    }
  }
}

}  // namespace
}  // namespace chronomark::tool
