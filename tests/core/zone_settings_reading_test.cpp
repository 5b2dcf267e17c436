// Where ZoneSettingsFor takes a zone from: a POSIX string, a zoneinfo file under the directory it
// is given, or nothing (UTC); and the conversion of Windows time zone information.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/zone_settings.h"
#include "tests/core/rule_fixture.h"
#include "tests/core/tzif_fixture.h"

#ifndef _WIN32
#include <sys/stat.h>

#include <filesystem>
#include <string_view>

#include "tests/core/scratch_directory_fixture.h"
#endif

namespace chronomark {
namespace {

using testing_rules::H;
using testing_rules::Mwd;
using testing_rules::Standard;

struct NameCase {
  std::string name;
  bool acceptable;
};

// Quoted, \" and \\ escaped, other bytes than printable ASCII as \xHH, and a long name cut to its
// start and its length, so that the test's name is one short printable line.
void PrintTo(const NameCase& c, std::ostream* os) {
  constexpr std::size_t kShown = 32;
  *os << '"';
  for (const char ch : c.name.substr(0, kShown)) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      *os << '\\' << ch;
    } else if (byte < 0x20 || byte > 0x7E) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      *os << hex;
    } else {
      *os << ch;
    }
  }
  *os << '"';
  if (c.name.size() > kShown) *os << "... (" << c.name.size() << " bytes)";
}

class ZoneName : public testing::TestWithParam<NameCase> {};

TEST_P(ZoneName, IsAcceptableOnlyInsideTheDirectory) {
  EXPECT_EQ(IsZoneNameAcceptable(GetParam().name), GetParam().acceptable);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZoneName,
    testing::Values(NameCase{"UTC", true}, NameCase{"Europe/Paris", true},
                    NameCase{"Etc/GMT+5", true}, NameCase{"America/Port-au-Prince", true},
                    NameCase{"America/Argentina/Buenos_Aires", true},
                    NameCase{std::string(255, 'A'), true}, NameCase{std::string(256, 'A'), false},
                    NameCase{"", false}, NameCase{"/etc/passwd", false}, NameCase{"Europe/", false},
                    NameCase{"Europe//Paris", false}, NameCase{".", false}, NameCase{"..", false},
                    NameCase{"../etc/passwd", false}, NameCase{"Europe/./Paris", false},
                    NameCase{"Europe\\Paris", false}, NameCase{"Europe/Paris ", false},
                    NameCase{"Z\xc3\xbcrich", false}, NameCase{std::string("UTC\0x", 5), false}));

struct WindowsCase {
  const char* label;
  WindowsZoneInformation info;
  ZoneSettings expected;
};

void PrintTo(const WindowsCase& c, std::ostream* os) {
  *os << c.label;
}

WindowsTransitionDate Yearly(int month, int week, int weekDay, int hour, int minute = 0,
                             int second = 0) {
  return WindowsTransitionDate{0,
                               static_cast<std::uint16_t>(month),
                               static_cast<std::uint16_t>(weekDay),
                               static_cast<std::uint16_t>(week),
                               static_cast<std::uint16_t>(hour),
                               static_cast<std::uint16_t>(minute),
                               static_cast<std::uint16_t>(second)};
}

WindowsTransitionDate WithYear(WindowsTransitionDate d, int year) {
  d.year = static_cast<std::uint16_t>(year);
  return d;
}

const WindowsTransitionDate kNovember = Yearly(11, 1, 0, 2);
const WindowsTransitionDate kMarch = Yearly(3, 2, 0, 2);

std::vector<WindowsCase> WindowsCases() {
  return {
      {"Eastern",
       {300, 0, -60, kNovember, kMarch},
       ZoneSettings{5 * H, true, -H, Mwd(3, 2, 0, 2 * H), Mwd(11, 1, 0, 2 * H)}},
      {"SouthernLastWeek",
       {-600, 0, -60, Yearly(4, 1, 0, 3), Yearly(10, 5, 6, 2, 30, 15)},
       ZoneSettings{-10 * H, true, -H, Mwd(10, 5, 6, 2 * H + 1815), Mwd(4, 1, 0, 3 * H)}},
      // The standard bias is part of the standard offset, and daylight bias is relative to it.
      {"StandardBias",
       {300, 30, -30, Yearly(11, 1, 0, 23, 59, 59), kMarch},
       ZoneSettings{330 * 60, true, -H, Mwd(3, 2, 0, 2 * H), Mwd(11, 1, 0, 86399)}},
      {"NoDaylightDate", {-330, 0, -60, kNovember, WindowsTransitionDate{}}, Standard(-330 * 60)},
      {"AbsoluteDaylightDate", {300, 0, -60, kNovember, WithYear(kMarch, 2024)}, Standard(5 * H)},
      {"AbsoluteStandardDate", {300, 0, -60, WithYear(kNovember, 2024), kMarch}, Standard(5 * H)},
      {"NoStandardDate", {300, 0, -60, WindowsTransitionDate{}, kMarch}, Standard(5 * H)},
      {"MonthThirteen", {300, 0, -60, kNovember, Yearly(13, 2, 0, 2)}, Standard(5 * H)},
      {"WeekSix", {300, 0, -60, Yearly(11, 6, 0, 2), kMarch}, Standard(5 * H)},
      {"WeekZero", {300, 0, -60, kNovember, Yearly(3, 0, 0, 2)}, Standard(5 * H)},
      {"WeekDaySeven", {300, 0, -60, kNovember, Yearly(3, 2, 7, 2)}, Standard(5 * H)},
      {"HourTwentyFour", {300, 0, -60, Yearly(11, 1, 0, 24), kMarch}, Standard(5 * H)},
      {"MinuteSixty", {300, 0, -60, kNovember, Yearly(3, 2, 0, 1, 60)}, Standard(5 * H)},
      {"SecondSixty", {300, 0, -60, kNovember, Yearly(3, 2, 0, 1, 0, 60)}, Standard(5 * H)},
      {"HugeDaylightBias", {300, 0, -2000000000, kNovember, kMarch}, Standard(5 * H)},
      {"HugeBias", {2000000000, 2000000000, -60, kNovember, kMarch}, UtcZone},
      {"HugeBiasEast", {-2000000000, -2000000000, -60, kNovember, kMarch}, UtcZone},
      {"HugeDaylightBiasBehind", {300, 0, 2000000000, kNovember, kMarch}, Standard(5 * H)},
  };
}

class WindowsZone : public testing::TestWithParam<WindowsCase> {};

TEST_P(WindowsZone, GivesSettings) {
  EXPECT_EQ(ZoneFromWindowsInformation(GetParam().info), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, WindowsZone, testing::ValuesIn(WindowsCases()),
                         [](const auto& info) { return std::string(info.param.label); });

#ifndef _WIN32

namespace fs = std::filesystem;

// Settings looked up in the scratch zoneinfo directory.
class ZoneinfoLookup : public testing_files::ScratchZoneinfo {
 protected:
  ZoneSettings Lookup(std::string_view tz) const { return ZoneSettingsFor(tz, zoneinfo_.string()); }
};

TEST_F(ZoneinfoLookup, NameSelectsAFileUnderTheDirectory) {
  EXPECT_EQ(Lookup("Test/Zone"), Standard(-(3 * H + 1800)));
  EXPECT_EQ(Lookup(":Test/Zone"), Standard(-(3 * H + 1800)));
  EXPECT_EQ(Lookup("Test/Missing"), UtcZone);
}

TEST_F(ZoneinfoLookup, FollowsLinksInsideTheDatabase) {
  fs::create_directories(zoneinfo_ / "Alias");
  fs::create_symlink("../Test/Zone", zoneinfo_ / "Alias" / "Zone");
  EXPECT_EQ(Lookup("Alias/Zone"), Standard(-(3 * H + 1800)));
}

TEST_F(ZoneinfoLookup, NeverLeavesTheDirectory) {
  ASSERT_EQ(ZoneSettingsFor("Outside", root_.string()),
            Standard(-7 * H));  // the file itself is fine
  EXPECT_EQ(Lookup("../Outside"), UtcZone);
  EXPECT_EQ(Lookup(":../Outside"), UtcZone);
  EXPECT_EQ(Lookup("Test/../../Outside"), UtcZone);
}

// An absolute path, with or without ':', reads the file it names as a zone name reads its own.
// "@" stands for the scratch directory's root; "=NAME" for "what the zone name NAME gives", "="
// for what an unset TZ gives.
struct PathCase {
  const char* tz;
  const char* sameAs;  // nullptr: `settings`
  ZoneSettings settings;
};

TEST_F(ZoneinfoLookup, PathReadsTheFileItNames) {
  ASSERT_EQ(mkfifo((root_ / "Fifo").c_str(), 0600), 0);  // opening it must not wait
  Write(root_ / "Text", "EST5EDT\n");
  const PathCase cases[] = {
      {":/etc/localtime", "=", {}},
      {"/etc/localtime", "=", {}},
      {":/usr/share/zoneinfo/Europe/Berlin", "=Europe/Berlin", {}},
      {"/usr/share/zoneinfo/Europe/Berlin", "=Europe/Berlin", {}},
      {":/usr/share/zoneinfo/America/New_York", "=America/New_York", {}},
      {"@/Outside", nullptr, Standard(-7 * H)},
      {":@/Outside", nullptr, Standard(-7 * H)},
      {"@/zoneinfo/Test/Zone", nullptr, Standard(-(3 * H + 1800))},
      {"@//zoneinfo/./Test/Zone", nullptr, Standard(-(3 * H + 1800))},
      {"@/Missing", nullptr, UtcZone},
      {":@/Text", nullptr, UtcZone},                // not a zone file
      {"@/zoneinfo", nullptr, UtcZone},             // a directory
      {"@/Fifo", nullptr, UtcZone},                 // a FIFO
      {"@/Outside/x", nullptr, UtcZone},            // a file is no directory
      {"@/zoneinfo/../Outside", nullptr, UtcZone},  // ".." stays refused
      {":@/zoneinfo/Test/..", nullptr, UtcZone},
      {"./Outside", nullptr, UtcZone},  // and so do relative paths
      {":Test/./Zone", nullptr, UtcZone},
  };
  for (const PathCase& c : cases) {
    std::string tz = c.tz;
    if (const std::size_t at = tz.find('@'); at != std::string::npos) {
      tz.replace(at, 1, root_.string());
    }
    const ZoneSettings expected = c.sameAs == nullptr ? c.settings
                                  : std::string_view(c.sameAs) == "="
                                      ? ZoneSettingsFor(std::nullopt)
                                      : ZoneSettingsFor(c.sameAs + 1);
    EXPECT_EQ(Lookup(tz), expected) << tz;
  }
  if (fs::is_regular_file("/usr/share/zoneinfo/Europe/Berlin")) {
    EXPECT_NE(ZoneSettingsFor(":/usr/share/zoneinfo/Europe/Berlin"), UtcZone);
  }
  // A path that cannot be read now is nullopt, as a name is: the settings in use stay.
  EXPECT_EQ(ReadZoneSettings((root_ / "Missing").string(), zoneinfo_.string()), std::nullopt);
  EXPECT_EQ(ReadZoneSettings(":" + (root_ / "Fifo").string(), zoneinfo_.string()), std::nullopt);
}

// A complete POSIX string wins over a file of the same name; a leading ':' asks for the file.
TEST_F(ZoneinfoLookup, PosixStringBeforeFileOfTheSameName) {
  Write(zoneinfo_ / "EST5EDT", testing_tzif::File("\nAAA3\n"));
  EXPECT_EQ(Lookup("EST5EDT"), ParsePosixTz("EST5EDT"));
  EXPECT_EQ(Lookup(":EST5EDT"), Standard(3 * H));
}

TEST_F(ZoneinfoLookup, OnlyRegularFiles) {
  ASSERT_EQ(mkfifo((zoneinfo_ / "Fifo").c_str(), 0600), 0);  // opening it must not wait
  EXPECT_EQ(Lookup("Fifo"), UtcZone);
  EXPECT_EQ(Lookup("Test"), UtcZone);
  EXPECT_EQ(LookUpZoneName("Test", zoneinfo_.string(), nullptr), std::nullopt);
}

TEST_F(ZoneinfoLookup, FileSizeCap) {
  // Valid files of exactly the cap and one byte over it; the padding is in the first data block.
  const std::string footer = "\nAAA-2\n";
  const std::size_t fixed = testing_tzif::File(footer).size();
  testing_tzif::Counts padded = testing_tzif::kV1Counts;
  padded.chars += static_cast<std::uint32_t>(kMaxZoneFileSize - fixed);
  const std::string atCap = testing_tzif::File(footer, '2', padded);
  ASSERT_EQ(atCap.size(), kMaxZoneFileSize);
  ++padded.chars;
  const std::string overCap = testing_tzif::File(footer, '2', padded);
  Write(zoneinfo_ / "AtCap", atCap);
  Write(zoneinfo_ / "OverCap", overCap);
  ASSERT_TRUE(ParseTzifFooter(overCap).has_value());
  EXPECT_EQ(Lookup("AtCap"), Standard(-2 * H));
  EXPECT_EQ(Lookup("OverCap"), UtcZone);
}

TEST_F(ZoneinfoLookup, MalformedFileGivesUtc) {
  Write(zoneinfo_ / "Bad", testing_tzif::File("\n\n"));
  Write(zoneinfo_ / "Text", "EST5EDT\n");
  EXPECT_EQ(Lookup("Bad"), UtcZone);
  EXPECT_EQ(Lookup("Text"), UtcZone);
}

#else

TEST(ZoneNameOnWindows, GivesUtc) {
  EXPECT_EQ(ZoneSettingsFor("Europe/Paris"), UtcZone);
  EXPECT_EQ(ZoneSettingsFor(":America/New_York"), UtcZone);
  EXPECT_EQ(ZoneSettingsFor("EST5EDT"), ParsePosixTz("EST5EDT"));
}

#endif

}  // namespace
}  // namespace chronomark
