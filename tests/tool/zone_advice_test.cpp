// Advice on a TZ value meant as a zone that names none: the nearest names, or the zones that use
// an abbreviation; and the zone names a zoneinfo directory holds.
#include "tools/chronomark/zone/zone_advice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/chronomark/zone/zone_names.h"
#include "tools/chronomark/zone/zone_warnings.h"

#ifndef _WIN32
#include <sys/stat.h>

#include <filesystem>

#include "tests/core/scratch_directory_fixture.h"
#include "tests/core/tzif_fixture.h"
#endif

namespace chronomark::tool {
namespace {

// A small database: names of their own, links (with what they lead to), and zones that share an
// abbreviation under different rules.
const std::vector<ZoneName> kZones = {
    {"America/Denver", "MST7MDT,M3.2.0,M11.1.0", "", 0},
    {"America/Los_Angeles", "PST8PDT,M3.2.0,M11.1.0", "", 1},
    {"America/New_York", "EST5EDT,M3.2.0,M11.1.0", "", 0},
    {"America/Tijuana", "PST8PDT,M3.2.0,M11.1.0", "", 0},
    {"Asia/Kolkata", "IST-5:30", "", 0},
    {"Asia/Manila", "PST-8", "", 0},
    {"EST", "EST5", "", 0},
    {"Europe/Berlin", "CET-1CEST,M3.5.0,M10.5.0/3", "", 0},
    {"Europe/Dublin", "IST-1GMT0,M10.5.0,M3.5.0/1", "", 0},
    {"Europe/Guernsey", "GMT0BST,M3.5.0/1,M10.5.0", "", 0},
    {"Europe/London", "GMT0BST,M3.5.0/1,M10.5.0", "", 1},
    {"Europe/Moscow", "MSK-3", "", 0},
    {"GB", "GMT0BST,M3.5.0/1,M10.5.0", "Europe/London", 0},
    {"US/Pacific", "PST8PDT,M3.2.0,M11.1.0", "America/Los_Angeles", 0},
};

// Appended a piece at a time: GCC 12 warns, wrongly, of an overlapping copy in "\"" + text.
std::string Quoted(std::string_view s) {
  std::string text(1, '"');
  text += s;
  text += '"';
  return text;
}

constexpr char kPickOne[] =
    ". Pick one, write a TZ rule such as CET-1CEST,M3.5.0,M10.5.0/3, or leave TZ unset for this "
    "computer's zone";

TEST(ZoneAdvice, OffersTheNearestNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"America/New York", "America/New_York"},   // spaces read as underscores
      {"New York", "America/New_York"},           // the last part alone
      {"Europe/London ", "Europe/London"},        // blanks around left out
      {"\tEurope/London\r\n", "Europe/London"},   // of every kind
      {"Tijuana", "America/Tijuana"},             // seven letters: no abbreviation
      {":america/new_york", "America/New_York"},  // either case, after a ':'
      {"Europe/Berln", "Europe/Berlin"},
      {"berlin", "Europe/Berlin"},
      {"Pacific Time", "US/Pacific"},  // a word of it is a name's last part
      {"Berlin, Germany", "Europe/Berlin"},
      {"Dublin, \u00C9ire", "Europe/Dublin"},  // a word of letters beyond ASCII
      {"Berlin~", "Europe/Berlin"},            // a stray byte
      {"GB.", "GB"},                           // no abbreviation, for the '.'
  };
  for (const auto& [tz, near] : cases) {
    EXPECT_EQ(ZoneAdvice(tz, kZones),
              Quoted(tz) + " names no zone; zone names near it: " + near + kPickOne);
  }
  // Two letters are no abbreviation either.
  EXPECT_EQ(ZoneAdvice("NY", kZones).rfind("\"NY\" names no zone, and no zone name is near it", 0),
            0u);
  // Of many names as near, five, and how many more.
  const std::vector<ZoneName> gmt = {{"Etc/GMT", "GMT0", "", 0},     {"Etc/GMT+1", "<-01>1", "", 0},
                                     {"Etc/GMT+2", "<-02>2", "", 0}, {"Etc/GMT+3", "<-03>3", "", 0},
                                     {"Etc/GMT+4", "<-04>4", "", 0}, {"Etc/GMT+5", "<-05>5", "", 0},
                                     {"Etc/GMT0", "GMT0", "", 0}};
  EXPECT_EQ(ZoneAdvice("Etc/GMT+", gmt),
            "\"Etc/GMT+\" names no zone; zone names near it: Etc/GMT, Etc/GMT+1, Etc/GMT+2, "
            "Etc/GMT+3, Etc/GMT+4 and 2 more" +
                std::string(kPickOne));
  EXPECT_EQ(ZoneAdvice("NoSuchZone", kZones),
            "\"NoSuchZone\" names no zone, and no zone name is near it. Pick a zone name such as "
            "Europe/Berlin (the names are the files under /usr/share/zoneinfo), write a TZ rule "
            "such as CET-1CEST,M3.5.0,M10.5.0/3, or leave TZ unset for this computer's zone");
}

// An abbreviation gets the zones whose rules use it, never a zone whose name merely looks alike
// (PST is not EST, MSK is not MST), names of their own and the most linked to first.
TEST(ZoneAdvice, NamesTheZonesThatUseAnAbbreviation) {
  const std::pair<const char*, const char*> cases[] = {
      {"PST",
       "zones that use PST: America/Los_Angeles, America/Tijuana, US/Pacific "
       "(PST8PDT,M3.2.0,M11.1.0); Asia/Manila (PST-8). Pick one, write a TZ rule such as "
       "PST8PDT,M3.2.0,M11.1.0"},
      {"pdt",
       "zones that use PDT: America/Los_Angeles, America/Tijuana, US/Pacific "
       "(PST8PDT,M3.2.0,M11.1.0). Pick one, write a TZ rule such as PST8PDT,M3.2.0,M11.1.0"},
      {"MSK", "zones that use MSK: Europe/Moscow (MSK-3). Pick one, write a TZ rule such as MSK-3"},
      {"BST",
       "zones that use BST: Europe/London, Europe/Guernsey, GB (GMT0BST,M3.5.0/1,M10.5.0). Pick "
       "one, write a TZ rule such as GMT0BST,M3.5.0/1,M10.5.0"},
      {"IST",
       "zones that use IST: Europe/Dublin (IST-1GMT0,M10.5.0,M3.5.0/1); Asia/Kolkata (IST-5:30). "
       "Pick one, write a TZ rule such as IST-1GMT0,M10.5.0,M3.5.0/1"},
  };
  for (const auto& [tz, zones] : cases) {
    EXPECT_EQ(ZoneAdvice(tz, kZones),
              Quoted(tz) + " is an abbreviation, and abbreviations are not zone names; " + zones +
                  ", or leave TZ unset for this computer's zone");
  }
  // Four rules at most, three names of each, and how many more; a rule cut short names nothing.
  const std::vector<ZoneName> central = {
      {"America/Chicago", "CST6CDT,M3.2.0,M11.1.0", "", 1},
      {"America/Costa_Rica", "CST6", "", 0},
      {"America/Havana", "CST5CDT,M3.2.0/0,M11.1.0/1", "", 0},
      {"America/Menominee", "CST6CDT,M3.2.0,M11.1.0", "", 0},
      {"America/Merida", "CST6CDT,M4.1.0,M10.5.0", "", 0},
      {"America/Regina", "CST6", "", 0},
      {"America/Winnipeg", "CST6CDT,M3.2.0,M11.1.0", "", 0},
      {"Asia/Shanghai", "CST-8", "", 0},
      {"Asia/Taipei", "CST-8", "", 0},
      {"Broken/Other", "CS~T", "", 0},
      {"Broken/Zone", "<CST", "", 0},
      {"US/Central", "CST6CDT,M3.2.0,M11.1.0", "America/Chicago", 0},
  };
  EXPECT_EQ(ZoneAdvice("CST", central),
            "\"CST\" is an abbreviation, and abbreviations are not zone names; zones that use CST: "
            "America/Chicago, America/Menominee, America/Winnipeg (CST6CDT,M3.2.0,M11.1.0); "
            "Asia/Shanghai, Asia/Taipei (CST-8); America/Costa_Rica, America/Regina (CST6); "
            "America/Havana (CST5CDT,M3.2.0/0,M11.1.0/1) and 2 more. Pick one, write a TZ rule "
            "such as CST6CDT,M3.2.0,M11.1.0, or leave TZ unset for this computer's zone");
  EXPECT_EQ(ZoneAdvice("XYZ", kZones),
            "\"XYZ\" is an abbreviation that no zone uses, and abbreviations are not zone names. "
            "A TZ rule gives the abbreviation its offset, written west of UTC: XYZ-1 is "
            "UTC+01:00, XYZ5 is UTC-05:00. Write one, pick a zone name such as Europe/Berlin, or "
            "leave TZ unset for this computer's zone");
}

// Advice is for a value meant as a zone name: not for a rule with a mistake, a path, or a value
// too long to be a name.
TEST(ZoneAdvice, IsForValuesMeantAsNames) {
  const std::pair<std::string, bool> cases[] = {
      {"PST", true},
      {"NoSuchZone", true},
      {"EST5EDT,M3.2.0", false},
      {"UTC+25", false},
      {"Berlin, Germany", true},
      {"Z\u00FCrich", true},
      {"Europe/\x01"
       "Berlin",
       false},
      {std::string(300, 'A'), false},
      {"Europe/\x7F"
       "Berlin",
       false},
      {"   ", false},  // blanks alone: nothing to look for
      {"\x01"
       "Europe/Berlin",
       false},
      {"EST5", false},  // a rule that was read
#ifndef _WIN32          // Windows reads no zone names: its warning says so instead
      {"America/New York", true},
      {"Mars/Olympus_Mons", true},
      {"/nowhere/zone", false},
#endif
  };
  for (const auto& [tz, wanted] : cases) {
    ZoneReading r;
    ZoneSettingsFor(tz, "/nonexistent-zoneinfo", &r);
    EXPECT_EQ(WantsZoneAdvice(tz, r), wanted) << tz;
  }
}

#ifndef _WIN32
// The command's warning carries the advice, over the machine's own zone files.
TEST(ZoneAdvice, FollowsTheCommandsWarning) {
  const std::vector<std::string> warnings = ZoneWarnings("PST");
  ASSERT_EQ(warnings.size(), 2u) << ::testing::PrintToString(warnings);
  const std::string& advice = warnings[1];
  EXPECT_NE(advice.find("zones that use PST: "), std::string::npos) << advice;
  EXPECT_NE(advice.find("America/Los_Angeles"), std::string::npos) << advice;
  EXPECT_EQ(advice.find("EST"), std::string::npos) << advice;
}

class ZoneNames : public testing_files::ScratchDirectory {};

TEST_F(ZoneNames, AreTheZoneFilesUnderTheDirectory) {
  namespace fs = std::filesystem;
  const fs::path top = root_ / "zoneinfo";
  for (const char* folder : {"Europe", "America/Argentina", "posix/Europe", "right/Europe"}) {
    fs::create_directories(top / folder);
  }
  const std::string berlin = testing_tzif::File("\nCET-1CEST,M3.5.0,M10.5.0/3\n");
  Write(top / "Europe" / "Berlin", berlin);
  Write(top / "America" / "Argentina" / "Salta", testing_tzif::File("\n<-03>3\n"));
  Write(top / "Old", testing_tzif::File("\n\n"));               // no rule
  Write(top / "zone.tab", "DE\t+5230+01322\tEurope/Berlin\n");  // no zone file
  Write(top / "posix" / "Europe" / "Berlin", berlin);           // copies and aliases: no names
  Write(top / "right" / "Europe" / "Berlin", berlin);
  fs::create_symlink("Europe/Berlin", top / "posixrules");
  fs::create_symlink("/etc/localtime", top / "localtime");
  fs::create_symlink("../Europe/Berlin", top / "Europe" / "Busingen");  // a link of each form
  fs::create_symlink(top / "Europe" / "Berlin", top / "Germany");
  fs::create_symlink("Europe/Nowhere", top / "Broken");

  std::vector<std::string> seen;
  for (const ZoneName& z : ListZoneNames(top.string())) {
    seen.push_back(z.name + "|" + z.rule + "|" + z.target + "|" + std::to_string(z.linkedFrom));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "America/Argentina/Salta|<-03>3||0",
                      "Europe/Berlin|CET-1CEST,M3.5.0,M10.5.0/3||2",
                      "Europe/Busingen|CET-1CEST,M3.5.0,M10.5.0/3|Europe/Berlin|0",
                      "Germany|CET-1CEST,M3.5.0,M10.5.0/3|Europe/Berlin|0",
                      "Old|||0",
                  }));
  EXPECT_TRUE(ListZoneNames((root_ / "missing").string()).empty());
}

// What is no zone name of the directory's: files that are no zone file or too large to be one,
// hidden files, folders too deep or reached by a link; a link that leads outside the directory
// is a name of its own, one into what is no name leads to none.
TEST_F(ZoneNames, AreOnlyTheZoneFilesTheWalkReads) {
  namespace fs = std::filesystem;
  const fs::path top = root_ / "zoneinfo";
  fs::create_directories(top / "Europe");
  fs::create_directories(top / "posix" / "Europe");
  fs::create_directories(top / "A" / "B" / "C" / "D" / "E");
  const std::string berlin = testing_tzif::File("\nCET-1CEST,M3.5.0,M10.5.0/3\n");
  const std::string tokyo = testing_tzif::File("\nJST-9\n");
  Write(top / "Europe" / "Berlin", berlin);
  Write(top / "posix" / "Europe" / "Berlin", berlin);
  Write(top / ".hidden", berlin);
  Write(top / "A" / "B" / "C" / "D" / "Deep", tokyo);  // four folders down: still read
  Write(top / "A" / "B" / "C" / "D" / "E" / "Deeper", tokyo);
  Write(top / "Large", tokyo + std::string(kMaxZoneFileSize, '\n'));
  ASSERT_EQ(mkfifo((top / "Fifo").c_str(), 0600), 0);
  Write(root_ / "Outside", tokyo);
  fs::create_symlink(root_ / "Outside", top / "Absolute");
  fs::create_symlink("../Outside", top / "Relative");
  fs::create_symlink("./Europe//Berlin", top / "Dotted");
  fs::create_symlink(".hidden", top / "Hidden");
  fs::create_symlink("posix/Europe/Berlin", top / "Posixed");
  fs::create_symlink("Europe", top / "Folder");

  std::vector<std::string> seen;
  for (const ZoneName& z : ListZoneNames(top.string())) {
    seen.push_back(z.name + "|" + z.target + "|" + std::to_string(z.linkedFrom));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "A/B/C/D/Deep||0",
                      "Absolute||0",
                      "Dotted|Europe/Berlin|0",
                      "Europe/Berlin||1",
                      "Hidden|.hidden|0",
                      "Posixed|posix/Europe/Berlin|0",
                      "Relative||0",
                  }));
}

// A directory of more files than a zoneinfo database holds gives its first 10000 names.
TEST_F(ZoneNames, AreAtMostTenThousand) {
  const std::filesystem::path top = root_ / "zoneinfo";
  std::filesystem::create_directories(top);
  const std::string zone = testing_tzif::File("\nJST-9\n");
  for (int i = 0; i < 10001; ++i) Write(top / std::to_string(i), zone);
  EXPECT_EQ(ListZoneNames(top.string()).size(), 10000u);
}
#endif

}  // namespace
}  // namespace chronomark::tool
