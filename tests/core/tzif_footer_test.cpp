// The POSIX TZ string in the footer of a TZif file, and the changes the file lists before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/zone_settings.h"
#include "tests/core/tzif_fixture.h"

namespace chronomark {
namespace {

using testing_tzif::Block;
using testing_tzif::Counts;
using testing_tzif::File;
using testing_tzif::Header;
using testing_tzif::kV1Counts;
using testing_tzif::kV2Counts;

constexpr char kFooter[] = "\nCET-1CEST,M3.5.0,M10.5.0/3\n";

TEST(TzifFooter, VersionsTwoToFourGiveTheFooterRule) {
  const std::optional<ZoneSettings> expected = ParsePosixTz("CET-1CEST,M3.5.0,M10.5.0/3");
  ASSERT_TRUE(expected.has_value());
  for (const char version : {'2', '3', '4'}) {
    EXPECT_EQ(ParseTzifFooter(File(kFooter, version)), expected) << version;
  }
}

TEST(TzifFooter, FooterUsesVersionThreeRuleTimes) {
  const std::optional<ZoneSettings> zone =
      ParseTzifFooter(File("\n<-03>3<-02>,M3.5.0/-2,M10.5.0/-1\n", '3'));
  ASSERT_TRUE(zone.has_value());
  EXPECT_EQ(zone->start.time, -7200);
  EXPECT_EQ(zone->end.time, -3600);
}

// Every proper prefix of a valid file is malformed. Each is copied to a buffer of exactly its
// size, so a read past the end is a read past the allocation.
TEST(TzifFooter, EveryTruncationIsRefused) {
  const std::string file = File(kFooter);
  ASSERT_TRUE(ParseTzifFooter(file).has_value());
  for (std::size_t n = 0; n < file.size(); ++n) {
    const auto buffer = std::make_unique<char[]>(n + 1);
    file.copy(buffer.get(), n);
    EXPECT_EQ(ParseTzifFooter(std::string_view(buffer.get(), n)), std::nullopt) << n;
  }
}

struct MalformedFile {
  std::string label;
  std::string content;
};

void PrintTo(const MalformedFile& c, std::ostream* os) {
  *os << c.label;
}

std::string WithCount(Counts c, int field, std::uint32_t value) {
  std::uint32_t* fields[] = {&c.isUt, &c.isStd, &c.leap, &c.time, &c.type, &c.chars};
  *fields[field] = value;
  return Header(c);
}

std::vector<MalformedFile> MalformedFiles() {
  std::vector<MalformedFile> cases = {
      {"Empty", ""},
      {"WrongMagic", Header(kV1Counts, '2', "TZix") + Block(kV1Counts, 4) + Header(kV2Counts) +
                         Block(kV2Counts, 8) + kFooter},
      {"WrongSecondMagic", Header(kV1Counts) + Block(kV1Counts, 4) +
                               Header(kV2Counts, '2', "TZiF") + Block(kV2Counts, 8) + kFooter},
      {"VersionOneHasNoFooter", File(kFooter, '\0')},
      {"VersionOneDigit", File(kFooter, '1')},
      {"VersionFive", File(kFooter, '5')},
      {"SecondHeaderVersionOne", Header(kV1Counts) + Block(kV1Counts, 4) + Header(kV2Counts, '1') +
                                     Block(kV2Counts, 8) + kFooter},
      {"EmptyFooter", File("\n\n")},
      {"NoFooter", File("")},
      {"FooterWithoutClosingNewline", File("\nCET-1CEST,M3.5.0,M10.5.0/3")},
      {"FooterWithoutOpeningNewline", File("CET-1CEST,M3.5.0,M10.5.0/3\n")},
      // The byte before the rule is data, not the newline: whatever follows it is no footer.
      {"FooterAfterAByteOtherThanANewline", File("xEST5EDT,M3.2.0,M11.1.0\n")},
      {"FooterIsAZoneName", File("\nEurope/Paris\n")},
      {"FooterWithBadRule", File("\nEST5EDT,M3.2.0\n")},
      // With 32-bit arithmetic these sizes would wrap to 4 and 5 bytes.
      {"FirstBlockSizeWraps", Header(Counts{0, 0, 0, 0x33333334u, 0, 0}) + std::string(4, '\0') +
                                  Header(kV2Counts) + Block(kV2Counts, 8) + kFooter},
      {"SecondBlockSizeWraps", Header(kV1Counts) + Block(kV1Counts, 4) +
                                   Header(Counts{0, 0, 0, 477218589u, 0, 0}) +
                                   std::string(5, '\0') + kFooter},
  };
  // A huge count in any field of either header, with a valid footer still at the end of the file.
  const char* const names[] = {"IsUt", "IsStd", "Leap", "Time", "Type", "Chars"};
  for (int field = 0; field < 6; ++field) {
    cases.push_back({std::string("HugeFirst") + names[field],
                     WithCount(kV1Counts, field, 0xFFFFFFFFu) + Block(kV1Counts, 4) +
                         Header(kV2Counts) + Block(kV2Counts, 8) + kFooter});
    cases.push_back({std::string("HugeSecond") + names[field],
                     Header(kV1Counts) + Block(kV1Counts, 4) +
                         WithCount(kV2Counts, field, 0xFFFFFFFFu) + Block(kV2Counts, 8) + kFooter});
  }
  return cases;
}

class MalformedTzif : public testing::TestWithParam<MalformedFile> {};

TEST_P(MalformedTzif, IsRefused) {
  EXPECT_EQ(ParseTzifFooter(GetParam().content), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedTzif, testing::ValuesIn(MalformedFiles()),
                         [](const auto& info) { return info.param.label; });

// The changes a file lists before its footer, as the file gives them.
TEST(TzifTransitions, AreTheListedChangesWithTheirTypes) {
  const std::vector<testing_tzif::ListedChange> changes = {
      {-2208988800, 3600, false},  // before 1970, and 64 bits
      {1711846800, 7200, true},
      {1729990800, 3600, false},
      {std::int64_t{4} << 40, -1800, true},
  };
  const std::string file = testing_tzif::FileListing(kFooter, changes);
  ASSERT_TRUE(ParseTzifFooter(file).has_value());
  TzifTransition listed[4];
  ASSERT_EQ(TzifTransitions(file, listed, 4), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(listed[i].at, changes[i].at) << i;
    EXPECT_EQ(listed[i].offsetEast, changes[i].offsetEast) << i;
    EXPECT_EQ(listed[i].daylight, changes[i].daylight) << i;
  }
  // Fewer places than changes: the first ones, and the count of all.
  TzifTransition two[2];
  EXPECT_EQ(TzifTransitions(file, two, 2), 4u);
  EXPECT_EQ(two[1].at, changes[1].at);
  EXPECT_EQ(TzifTransitions(file, nullptr, 0), 4u);
  EXPECT_EQ(TzifTransitions(File(kFooter), nullptr, 0), kV2Counts.time);
}

TEST(TzifTransitions, NoneInAMalformedFile) {
  std::string file = testing_tzif::FileListing(kFooter, {{0, 3600, false}, {86400, 0, false}});
  ASSERT_EQ(TzifTransitions(file, nullptr, 0), 2u);
  // Without its footer and the last byte of the data.
  EXPECT_EQ(TzifTransitions(file.substr(0, file.size() - sizeof kFooter), nullptr, 0), 0u)
      << "cut short";
  // The second change's type index, one past the last type.
  const std::size_t v2Data = 2 * 44 + Block(kV1Counts, 4).size();
  file[v2Data + 2 * 8 + 1] = 3;
  EXPECT_EQ(TzifTransitions(file, nullptr, 0), 0u) << "a type index past the types";
  EXPECT_EQ(TzifTransitions(File(kFooter, '\0'), nullptr, 0), 0u) << "version 1";
}

TEST(TzifMagic, IsWhatMakesAZoneFile) {
  EXPECT_TRUE(StartsAsTzifFile(File(kFooter)));
  EXPECT_TRUE(StartsAsTzifFile("TZif"));
  EXPECT_FALSE(StartsAsTzifFile("TZi"));
  EXPECT_FALSE(StartsAsTzifFile("# Allowance for leap seconds\n"));
  EXPECT_FALSE(StartsAsTzifFile(""));
}

// The system's zoneinfo database, where there is one.
struct SystemZone {
  const char* tz;
  const char* file;
  const char* footer;
};

void PrintTo(const SystemZone& z, std::ostream* os) {
  *os << z.tz;
}

class SystemZoneinfo : public testing::TestWithParam<SystemZone> {};

TEST_P(SystemZoneinfo, NameGivesTheFooterRule) {
#ifdef _WIN32
  GTEST_SKIP() << "no zoneinfo database on Windows";
#else
  const SystemZone& z = GetParam();
  const std::filesystem::path path = std::filesystem::path("/usr/share/zoneinfo") / z.file;
  if (!std::filesystem::is_regular_file(path)) GTEST_SKIP() << path << " is not installed";
  const std::optional<ZoneSettings> expected = ParsePosixTz(z.footer);
  ASSERT_TRUE(expected.has_value());

  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  EXPECT_EQ(ParseTzifFooter(content.str()), expected);
  EXPECT_EQ(ZoneSettingsFor(z.tz), *expected);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Table, SystemZoneinfo,
    testing::Values(SystemZone{"Europe/Paris", "Europe/Paris", "CET-1CEST,M3.5.0,M10.5.0/3"},
                    SystemZone{":America/New_York", "America/New_York", "EST5EDT,M3.2.0,M11.1.0"},
                    SystemZone{"Australia/Sydney", "Australia/Sydney",
                               "AEST-10AEDT,M10.1.0,M4.1.0/3"}));

}  // namespace
}  // namespace chronomark
