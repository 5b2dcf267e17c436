// The warnings about TZ values that do not do what they seem to.
#include "tools/chronomark/zone/zone_warnings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tools/chronomark/zone/zone_advice.h"

namespace chronomark::tool {
namespace {

// One row of the table: a TZ value and the complete warning it must bring. The text is compared
// character for character, so any rewording of a message has to be made here as well.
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
      // A mistake after a '/' of a value that starts as a TZ string does: no zone name.
      {"EST5EDT,M3.2.0/0200,M11.1.0",
       "TZ=\"EST5EDT,M3.2.0/0200,M11.1.0\" is not understood: at character 16 expected the time "
       "of the change after \"/\", [+|-]hhh[:mm[:ss]] with hhh from 0 to 167 and mm, ss from 0 "
       "to 59; UTC is used"},
      {"EST5EDT,M3.2.0,M11.1.0/168",
       "TZ=\"EST5EDT,M3.2.0,M11.1.0/168\" is not understood: at character 24 expected the time "
       "of the change after \"/\", [+|-]hhh[:mm[:ss]] with hhh from 0 to 167 and mm, ss from 0 "
       "to 59; UTC is used"},
      {"CET-1CEST,M3.5.0,M10.5.0/x",
       "TZ=\"CET-1CEST,M3.5.0,M10.5.0/x\" is not understood: at character 26 expected the time "
       "of the change after \"/\", [+|-]hhh[:mm[:ss]] with hhh from 0 to 167 and mm, ss from 0 "
       "to 59; UTC is used"},
      {"EST5EDT,M3.2.0/2:60,M11.1.0",
       "TZ=\"EST5EDT,M3.2.0/2:60,M11.1.0\" is not understood: at character 16 expected the time "
       "of the change after \"/\", [+|-]hhh[:mm[:ss]] with hhh from 0 to 167 and mm, ss from 0 "
       "to 59; UTC is used"},
      {"EST5EDT,M3.2.0,M11.1.0/",
       "TZ=\"EST5EDT,M3.2.0,M11.1.0/\" is not understood: at character 24 expected the time of "
       "the change after \"/\", [+|-]hhh[:mm[:ss]] with hhh from 0 to 167 and mm, ss from 0 to "
       "59; UTC is used"},
      {"<-03>3/x",
       "TZ=\"<-03>3/x\" is not understood: at character 7 expected the end of the value, or a "
       "daylight-saving name of three or more letters or in <...>; UTC is used"},
  // A zone name.
#ifdef _WIN32
      {"Europe/Berln",
       "TZ=\"Europe/Berln\" is a zone name, and zone names are not read on Windows; write the "
       "rule itself, such as CET-1CEST,M3.5.0,M10.5.0/3; UTC is used"},
      {"Europe/Berlin",
       "TZ=\"Europe/Berlin\" is a zone name, and zone names are not read on Windows; write the "
       "rule itself, such as CET-1CEST,M3.5.0,M10.5.0/3; UTC is used"},
      {":/etc/localtime",
       "TZ=\":/etc/localtime\" is a zone name, and zone names are not read on Windows; write the "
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
       "parts separated by /, or an absolute path); UTC is used"},
      {"Europe/Berlin", nullptr},
      {":/usr/share/zoneinfo/Europe/Berlin", nullptr},
      // A file that is there and is no zone file with a rule: what it is instead.
      {"/nonexistent/dir/x",
       "TZ=\"/nonexistent/dir/x\" names the file /nonexistent/dir/x, and there is no such file; "
       "UTC is used"},
      {"Europe",
       "TZ=\"Europe\" names the zoneinfo file /usr/share/zoneinfo/Europe, which is a directory, "
       "not a zone file; UTC is used"},
      {"/dev/null",
       "TZ=\"/dev/null\" names the file /dev/null, which is not a regular file (a FIFO, a device "
       "or a socket), so not a zone file; UTC is used"},
      {"/etc/passwd",
       "TZ=\"/etc/passwd\" names the file /etc/passwd, which is not a zone file (a zone file "
       "starts with \"TZif\"); name a zone such as Europe/Berlin, or write the rule itself; UTC is "
       "used"},
      {"right/UTC",
       "TZ=\"right/UTC\" names the zoneinfo file /usr/share/zoneinfo/right/UTC, a zone file "
       "without the rule at its end that the module reads (files that count leap seconds, as "
       "those under right/ do, and version 1 files have none); use TZ=\"UTC\", the same zone "
       "without right/, or write the rule itself; UTC is used"},
      {"Europe/Berlin/x",
       "TZ=\"Europe/Berlin/x\" names a zone, and there is no zoneinfo file "
       "/usr/share/zoneinfo/Europe/Berlin/x; UTC is used"},
      {"/usr/share/zoneinfo/Europe/Berlin/x",
       "TZ=\"/usr/share/zoneinfo/Europe/Berlin/x\" names the file "
       "/usr/share/zoneinfo/Europe/Berlin/x, and there is no such file; UTC is used"},
#endif
      // Only a name that is UTC's or states an offset says which way the offset was meant.
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", nullptr},
      {"<+0a>3", nullptr},
      {"<+-3>3", nullptr},
      // An offset written the other way round.
      {"utc+3",
       "TZ=\"utc+3\" is UTC-03:00: a TZ offset is what is added to local time to get UTC, so "
       "UTC+03:00 is written \"<+03>-3\""},
      {"UTC+3:00:30",
       "TZ=\"UTC+3:00:30\" is UTC-03:00:30: a TZ offset is what is added to local time to get "
       "UTC, so UTC+03:00:30 is written \"<+0300>-3:00:30\""},
      {"UTC+3",
       "TZ=\"UTC+3\" is UTC-03:00: a TZ offset is what is added to local time to get UTC, so "
       "UTC+03:00 is written \"<+03>-3\""},
      {"GMT-5:30",
       "TZ=\"GMT-5:30\" is UTC+05:30: a TZ offset is what is added to local time to get UTC, so "
       "UTC-05:30 is written \"<-0530>5:30\""},
      {"<+0530>5:30",
       "TZ=\"<+0530>5:30\" is UTC-05:30: a TZ offset is what is added to local time to get UTC, "
       "so UTC+05:30 is written \"<+0530>-5:30\""},
      // The suggestion keeps the daylight-saving part, its offset turned round too.
      {"UTC+3DST",
       "TZ=\"UTC+3DST\" is UTC-03:00: a TZ offset is what is added to local time to get UTC, so "
       "UTC+03:00 is written \"<+03>-3\", and the whole value \"<+03>-3DST\""},
      {"UTC+3DST+4,M3.5.0,M10.5.0/3",
       "TZ=\"UTC+3DST+4,M3.5.0,M10.5.0/3\" is UTC-03:00: a TZ offset is what is added to local "
       "time to get UTC, so UTC+03:00 is written \"<+03>-3\", and the whole value "
       "\"<+03>-3DST-4,M3.5.0,M10.5.0/3\""},
      {"<+0530>5:30<+0630>,J60,J300",
       "TZ=\"<+0530>5:30<+0630>,J60,J300\" is UTC-05:30: a TZ offset is what is added to local "
       "time to get UTC, so UTC+05:30 is written \"<+0530>-5:30\", and the whole value "
       "\"<+0530>-5:30<+0630>,J60,J300\""},
  };
  for (const WarningCase& c : cases) {
    // The advice that may follow has tests of its own (zone_advice_test.cpp).
    std::vector<std::string> warnings = ZoneWarnings(c.tz);
    std::erase_if(warnings, [](const std::string& w) { return w.ends_with(kAdviceEnd); });
    if (c.warning == nullptr) {
      EXPECT_TRUE(warnings.empty()) << c.tz << ": " << ::testing::PrintToString(warnings);
    } else {
      ASSERT_EQ(warnings.size(), 1u) << c.tz << ": " << ::testing::PrintToString(warnings);
      EXPECT_EQ(warnings[0], c.warning);
    }
  }
}

// A value past the longest the module reads is refused for its length, not parsed, however it
// starts.
TEST(ZoneWarnings, SayThatATooLongValueIsNotRead) {
  // 7 characters and 1018 spaces make 1025, one more than the longest value that is read, so this
  // is the smallest length that must be refused.
  const std::string tz = "EST5EDT" + std::string(1018, ' ');
  // Guards the sum above: if the prefix is changed without the count of spaces, the test stops
  // here instead of checking the wrong length.
  ASSERT_EQ(tz.size(), 1025u);
  const std::vector<std::string> warnings = ZoneWarnings(tz);
  ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
  // The message repeats the value in full, all 1025 characters of it, rather than a shortened
  // form.
  EXPECT_EQ(warnings[0], "TZ=\"" + tz +
                             "\" is 1025 characters long, and the module reads a value of 1024 at "
                             "most; UTC is used");
}

// A reading as the core fills it in.
struct Reading {
  ZoneReading::Source source;
  ZoneReading::UtcReason why = ZoneReading::UtcReason::None;
  const char* file = "";
  const char* footer = "";
  int fileError = 0;
  const char* systemZoneName = "";

  ZoneReading Filled() const {
    ZoneReading r;
    r.source = source;
    r.why = why;
    r.fileError = fileError;
    ZoneReading::Put(r.file, file);
    ZoneReading::Put(r.footer, footer);
    ZoneReading::Put(r.systemZoneName, systemZoneName);
    return r;
  }
};

// Where the zone comes from, for every source and every reason for UTC, from readings that the
// machine the tests run on cannot give (a file root cannot read, Windows' names, no system zone).
TEST(ZoneSourceText, NamesTheSourceOrWhyUtcIsUsed) {
  using Source = ZoneReading::Source;
  using Why = ZoneReading::UtcReason;
  constexpr char kBerlin[] = "/usr/share/zoneinfo/Europe/Berlin";
  constexpr char kRule[] = "CET-1CEST,M3.5.0,M10.5.0/3";
  const std::string denied = std::strerror(EACCES);
  const std::string failed = std::strerror(EIO);
  const struct {
    std::optional<std::string> tz;
    Reading reading;
    std::string source;
  } cases[] = {
      {std::nullopt,
       {Source::OperatingSystem, Why::None, "/etc/localtime", kRule},
       "TZ is not set: the system's zone, /etc/localtime, whose last line gives the rule: "
       "CET-1CEST,M3.5.0,M10.5.0/3"},
      {"",
       {Source::OperatingSystem, Why::None, "", "", 0, "W. Europe Standard Time"},
       "TZ is empty: the system's zone, \"W. Europe Standard Time\""},
      {"EST5", {Source::TzString}, "TZ=\"EST5\", a TZ rule"},
      {"Europe/Berlin",
       {Source::ZoneinfoFile, Why::None, kBerlin, kRule},
       "TZ=\"Europe/Berlin\", the zoneinfo file /usr/share/zoneinfo/Europe/Berlin, whose last "
       "line gives the rule: CET-1CEST,M3.5.0,M10.5.0/3"},
      // The system's zone, with and without the file it is read from.
      {std::nullopt,
       {Source::Utc, Why::SystemZoneUnreadable, "/etc/localtime"},
       "TZ is not set: UTC is used, because the system's zone (/etc/localtime) cannot be read"},
      {"",
       {Source::Utc, Why::SystemZoneUnreadable},
       "TZ is empty: UTC is used, because the system's zone cannot be read"},
      // A file that is there and cannot be read says why; one that grew while it was read has no
      // reason from the system.
      {"Europe/Berlin",
       {Source::Utc, Why::NoZoneinfoFile, kBerlin, "", EACCES},
       "TZ=\"Europe/Berlin\": UTC is used, because TZ=\"Europe/Berlin\" names the zoneinfo file "
       "/usr/share/zoneinfo/Europe/Berlin, which cannot be read: " +
           denied},
      {"/etc/zone",
       {Source::Utc, Why::NoZoneinfoFile, "/etc/zone", "", EIO},
       "TZ=\"/etc/zone\": UTC is used, because TZ=\"/etc/zone\" names the file /etc/zone, which "
       "cannot be read: " +
           failed},
      {":/etc/zone",
       {Source::Utc, Why::NoZoneinfoFile, "/etc/zone"},
       "TZ=\":/etc/zone\": UTC is used, because TZ=\":/etc/zone\" names the file /etc/zone, which "
       "cannot be read"},
      {"/var/big",
       {Source::Utc, Why::ZoneFileTooLarge, "/var/big"},
       "TZ=\"/var/big\": UTC is used, because TZ=\"/var/big\" names the file /var/big, which is "
       "larger than a zone file can be (over 1048576 bytes)"},
      {"Europe/Berlin",
       {Source::Utc, Why::ZoneNameOnWindows},
       "TZ=\"Europe/Berlin\": UTC is used, because TZ=\"Europe/Berlin\" is a zone name, and zone "
       "names are not read on Windows; write the rule itself, such as CET-1CEST,M3.5.0,M10.5.0/3"},
      // The same zone without right/ is offered only for a part of that name, with the ':' kept.
      {"/z/upright/UTC",
       {Source::Utc, Why::NoUsableFooter, "/z/upright/UTC"},
       "TZ=\"/z/upright/UTC\": UTC is used, because TZ=\"/z/upright/UTC\" names the file "
       "/z/upright/UTC, a zone file without the rule at its end that the module reads (files that "
       "count leap seconds, as those under right/ do, and version 1 files have none); name a zone "
       "whose file has one, such as Europe/Berlin, or write the rule itself"},
      {":/z/upright/right/UTC",
       {Source::Utc, Why::NoUsableFooter, "/z/upright/right/UTC"},
       "TZ=\":/z/upright/right/UTC\": UTC is used, because TZ=\":/z/upright/right/UTC\" names the "
       "file /z/upright/right/UTC, a zone file without the rule at its end that the module reads "
       "(files that count leap seconds, as those under right/ do, and version 1 files have none); "
       "use TZ=\":/z/upright/UTC\", the same zone without right/, or write the rule itself"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZoneSourceText(c.tz, c.reading.Filled()), c.source);
  }
}

}  // namespace
}  // namespace chronomark::tool
