// The bad-input table's TZ values: each selects the zone it parses to, or UTC, and every
// expression still answers in it; an empty TZ is no TZ.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/zone_settings.h"
#include "host_standin/host_standin.h"
#include "tests/bad_input/bad_input_fixture.h"
#include "tests/core/rule_fixture.h"

namespace chronomark::testing {
namespace {

// TZ values. Each selects a zone it parses to, or UTC; the zone is recognised from outside by its
// standard offset and the local time at a winter and a summer instant.

constexpr std::int64_t kWinter = 1137326400;  // 2006-01-15 12:00:00 UTC, a Sunday
// The two instants are 181 whole days apart, both at noon UTC, so their local times of day differ
// only when the zone's offset does, as with daylight time.
constexpr std::int64_t kSummer = 1152964800;  // 2006-07-15 12:00:00 UTC, a Saturday

// What a zone looks like through the expressions alone, which works on both kinds of build.
// offsetHours is positive east of Greenwich, the opposite of the sign in a TZ string: EST5 gives
// -5.
struct ZoneSeen {
  float offsetHours;
  std::string winter;
  std::string summer;
  // The float is compared exactly, which works because the offsets in the table, such as 5.5 and
  // -24, have exact binary forms.
  bool operator==(const ZoneSeen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const ZoneSeen& z) {
  return os << z.offsetHours << " h, winter " << z.winter << ", summer " << z.summer;
}

const ZoneSeen kUtcSeen{0.0f, "Sun Jan 15 12:00:00 2006\n", "Sat Jul 15 12:00:00 2006\n"};
// The same 07:00 in both seasons means five hours west with no daylight time; a zone with daylight
// time would show 08:00 in July.
const ZoneSeen kFiveWestSeen{-5.0f, "Sun Jan 15 07:00:00 2006\n", "Sat Jul 15 07:00:00 2006\n"};

// One TZ value with two expectations: seen is checked on every build, settings only where the
// module exposes its zone settings.
struct TzCase {
  const char* what;
  std::string tz;
  ZoneSettings settings;  // what it parses to; UtcZone for the values that are no zone
  ZoneSeen seen;
};

// GoogleTest finds this overload by argument type and prints the label for a parameter, not the
// bytes of the struct.
void PrintTo(const TzCase& c, std::ostream* os) {
  *os << c.what;
}

using testing_rules::Daylight;
using testing_rules::Mwd;
using testing_rules::Standard;

// Offsets in the settings are seconds west of UTC, so IST-5:30 is -(5 * 3600 + 30 * 60) = -19800,
// while the same row's seen offset is +5.5 hours.
std::vector<TzCase> TzCases() {
  const ZoneSettings utc = UtcZone;
  // Unused on Windows, where the path rows expect UTC, hence maybe_unused. In summer the offset is
  // 18000 - 3600 = 14400 seconds west, so noon UTC is seen as 08:00.
  [[maybe_unused]] const ZoneSettings newYork =
      Daylight(18000, -3600, Mwd(3, 2, 0, 7200), Mwd(11, 1, 0, 7200));
  [[maybe_unused]] const ZoneSeen newYorkSeen{-5.0f, "Sun Jan 15 07:00:00 2006\n",
                                              "Sat Jul 15 08:00:00 2006\n"};
  // Several rows sit on either side of a limit: names of 32 and 33 letters, offsets of 24 and 25
  // hours, rule times of 167 and 168 hours. A bad part rejects the whole value: with month 13 the
  // valid EST5 is dropped too, and noon stays 12:00 instead of becoming 07:00.
  return {
      {"a 1 MB value", std::string(1 << 20, 'A'), utc, kUtcSeen},
      {"a 1 MB value of digits", Repeated("EST", 1 << 20, '5'), utc, kUtcSeen},
      {"a name of 32 letters, the longest", Repeated("", 32, 'A', "5"), Standard(18000),
       kFiveWestSeen},
      {"a quoted name of 32", Repeated("<", 32, 'A', ">5"), Standard(18000), kFiveWestSeen},
      {"a name of 33 letters", Repeated("", 33, 'A', "5"), utc, kUtcSeen},
      {"a name longer than a path", Repeated("", 300, 'A', "5"), utc, kUtcSeen},
      {"a quoted name of 300", Repeated("<", 300, 'A', ">5"), utc, kUtcSeen},
      {"an unclosed <", "<ABC5", utc, kUtcSeen},
      {"<+05 unclosed", "<+05", utc, kUtcSeen},
      {"IST-5:30",
       "IST-5:30",
       Standard(-19800),
       {5.5f, "Sun Jan 15 17:30:00 2006\n", "Sat Jul 15 17:30:00 2006\n"}},
      {"IST-5:30 with trailing junk", "IST-5:30x", utc, kUtcSeen},
      {"IST-5:30 with a trailing space", "IST-5:30 ", utc, kUtcSeen},
      {"month 13", "EST5EDT,M13.1.0,M11.1.0", utc, kUtcSeen},
      {"week 6", "EST5EDT,M3.6.0,M11.1.0", utc, kUtcSeen},
      {"weekday 7", "EST5EDT,M3.2.7,M11.1.0", utc, kUtcSeen},
      {"month 0", "EST5EDT,M0.1.1,M11.1.0", utc, kUtcSeen},
      {"Julian day 0", "EST5EDT,J0,M11.1.0", utc, kUtcSeen},
      {"Julian day 366", "EST5EDT,J366,M11.1.0", utc, kUtcSeen},
      {"day 367", "EST5EDT,367,M11.1.0", utc, kUtcSeen},
      {"day -1", "EST5EDT,-1/2,M11.1.0", utc, kUtcSeen},
      {"offset of 168 hours", "AAA168", utc, kUtcSeen},
      {"offset of 25 hours", "STD+25", utc, kUtcSeen},
      {"rule time of 168 hours", "EST5EDT,M3.2.0,M11.1.0/168", utc, kUtcSeen},
      {"rule time of 167 hours, the longest",
       "EST5EDT,M3.2.0,M11.1.0/167",
       Daylight(18000, -3600, Mwd(3, 2, 0, 7200), Mwd(11, 1, 0, 167 * 3600)),
       {-5.0f, "Sun Jan 15 07:00:00 2006\n", "Sat Jul 15 08:00:00 2006\n"}},
      {"rule time 167:60", "EST5EDT,M3.2.0/167:60,M11.1.0", utc, kUtcSeen},
      {"offset minutes 100", "EST4:100", utc, kUtcSeen},
      {"a rule cut after the comma", "EST5EDT,", utc, kUtcSeen},
      {"a rule time cut after the slash", "EST5EDT,M3.2.0/", utc, kUtcSeen},
      {"trailing junk after the rule", "EST5EDT,M3.2.0,M11.1.0junk", utc, kUtcSeen},
      {"GMT+24, the furthest west",
       "GMT+24",
       Standard(86400),
       {-24.0f, "Sat Jan 14 12:00:00 2006\n", "Fri Jul 14 12:00:00 2006\n"}},
      {"GMT-24, the furthest east",
       "GMT-24",
       Standard(-86400),
       {24.0f, "Mon Jan 16 12:00:00 2006\n", "Sun Jul 16 12:00:00 2006\n"}},
      {"a non-ASCII name", "\xC3\x84ST5", utc, kUtcSeen},
      {"a non-ASCII daylight name", "EST5\xC4\x44T,M3.2.0,M11.1.0", utc, kUtcSeen},
      {"Latin-1 bytes", "\xE9t\xE9-1", utc, kUtcSeen},
#ifdef _WIN32
      // Windows reads no zone files: a path gives UTC.
      {"an absolute path", "/usr/share/zoneinfo/America/New_York", utc, kUtcSeen},
      {"a path after a colon", ":/usr/share/zoneinfo/America/New_York", utc, kUtcSeen},
#else
      // A path reads the zone file it names.
      {"an absolute path", "/usr/share/zoneinfo/America/New_York", newYork, newYorkSeen},
      {"a path after a colon", ":/usr/share/zoneinfo/America/New_York", newYork, newYorkSeen},
#endif
      {"an absolute path climbing out", "/usr/share/zoneinfo/../zoneinfo/America/New_York", utc,
       kUtcSeen},
      {"a path to a file that is no zone", "/etc/passwd", utc, kUtcSeen},
      {"a path to a directory", ":/usr/share/zoneinfo", utc, kUtcSeen},
      {"a path climbing out", "../../../../etc/passwd", utc, kUtcSeen},
      {"a name that is not a zone", "Nowhere/Atlantis", utc, kUtcSeen},
      {"a colon and nothing", ":", utc, kUtcSeen},
  };
}

class BadTz : public BadInput, public ::testing::WithParamInterface<TzCase> {
 protected:
  ZoneSeen Seen() {
    return ZoneSeen{ZoneOffset(), EvaluateText(9, kWinter), EvaluateText(9, kSummer)};
  }
};

TEST_P(BadTz, SelectsTheZoneItParsesToOrUtc) {
  const TzCase& c = GetParam();
  // The zone has to be chosen before anything is evaluated, since Seen asks whichever module is
  // open.
  Open(c.tz);
  EXPECT_EQ(Seen(), c.seen);
  ZoneSettings settings;
  // Settings returns false for a loaded library, and Seen is then the only check. Where it is
  // available it catches what two instants cannot: the 167-hour rule time gives the same ZoneSeen
  // as an ordinary New York rule and differs only in its settings.
  if (module_->Settings(settings)) {
    EXPECT_TRUE(settings == c.settings);
  }
  // Every expression still answers in that zone.
  for (std::size_t slot = 0; slot < 28; ++slot) {
    // This slot takes a string, so it is checked with one of its own and kept out of the integer
    // calls below.
    if (slot == kValueFromText) {
      EXPECT_EQ(Evaluate(slot, {HostParameter::Str("7")}).value, 7);
      continue;
    }
    // The number of parameters each slot is called with. Slots not named here fall through to 1,
    // so an expression added or moved needs its count checked in this chain.
    const int count = slot == kMakeTime                                          ? 6
                      : slot == kCurrentTime || slot == kZoneOffsetHours         ? 0
                      : (slot >= 10 && slot <= 16) || (slot >= 20 && slot <= 25) ? 2
                                                                                 : 1;
    for (const std::int64_t v : {std::int64_t{0}, std::int64_t{4294967294}, std::int64_t{-1}}) {
      // The results are not compared, as they can depend on the zone and, for kCurrentTime, on the
      // clock; the table of integer cases checks values in UTC0.
      Evaluate(slot,
               std::vector<HostParameter>(static_cast<std::size_t>(count), HostParameter::Int(v)));
    }
  }
}

// GoogleTest needs test names that are unique and made of letters, digits and underscores. Other
// characters become underscores, so "<+05 unclosed" turns into "__05_unclosed", and two labels
// that differ only in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Table, BadTz, ::testing::ValuesIn(TzCases()),
                         [](const ::testing::TestParamInfo<TzCase>& info) {
                           std::string name;
                           for (const char c : std::string(info.param.what)) {
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char can hold.
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

// An empty TZ is no TZ: the operating system's zone applies, as when TZ is unset. So, where zone
// files are read, does the path of the system's zone file.
TEST_F(BadInput, EmptyTzIsTheOperatingSystemsZone) {
  // The machine's zone is not known in advance, so the unset case is measured first and serves as
  // the expected value for the others.
  Open(std::nullopt);
  const ZoneSeen unset{ZoneOffset(), EvaluateText(9, kWinter), EvaluateText(9, kSummer)};
  Open(std::string());
  const ZoneSeen empty{ZoneOffset(), EvaluateText(9, kWinter), EvaluateText(9, kSummer)};
  EXPECT_EQ(empty, unset);
#ifndef _WIN32
  // The path is tried with and without the leading colon, as both spellings must lead to the same
  // zone file.
  for (const char* path : {":/etc/localtime", "/etc/localtime"}) {
    Open(std::string(path));
    const ZoneSeen seen{ZoneOffset(), EvaluateText(9, kWinter), EvaluateText(9, kSummer)};
    EXPECT_EQ(seen, unset) << path;
  }
#endif
}

}  // namespace
}  // namespace chronomark::testing
