// POSIX TZ strings: what valid ones give, and that malformed ones are refused both by the parser
// and by ZoneSettingsFor (which then gives UTC).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/zone_settings.h"
#include "tests/core/rule_fixture.h"

namespace chronomark {
namespace {

using testing_rules::Daylight;
using testing_rules::H;
using testing_rules::Julian;
using testing_rules::Mwd;
using testing_rules::Standard;
using testing_rules::ZeroBased;

// The label becomes the end of the test's name, so it has to be unique in the table and made of
// letters, digits or underscores, which GoogleTest requires.
struct ValidCase {
  std::string label;
  std::string tz;
  ZoneSettings expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ValidCase. Without it a parameter would be printed as raw bytes.
void PrintTo(const ValidCase& c, std::ostream* os) {
  *os << c.label;
}

// Offsets count seconds west of UTC, and the bias is the daylight offset minus the standard one.
// AAA3BBB1 gives 1 - 3 = -2 hours, and IST-1GMT0 gives 0 - (-1) = +1 hour. In
// ABC-1:02:03DEF-2:03:04 the offsets are -3723 and -7384, so the bias is -3661. When no daylight
// offset is written, daylight time is one hour ahead, a bias of -H; when no rule is written, the
// dates are M3.2.0 and M11.1.0.
std::vector<ValidCase> ValidCases() {
  return {
      {"FullRule", "EST5EDT,M3.2.0,M11.1.0", Daylight(5 * H, -H, Mwd(3, 2, 0), Mwd(11, 1, 0))},
      {"DefaultRule", "EST5EDT", Daylight(5 * H, -H, Mwd(3, 2, 0), Mwd(11, 1, 0))},
      {"DefaultRuleExplicitDstOffset", "AAA3BBB1",
       Daylight(3 * H, -2 * H, Mwd(3, 2, 0), Mwd(11, 1, 0))},
      {"StandardOnly", "EST5", Standard(5 * H)},
      {"Utc", "UTC0", UtcZone},
      {"LowerCaseNames", "est5edt", Daylight(5 * H, -H, Mwd(3, 2, 0), Mwd(11, 1, 0))},
      {"ExplicitPlusSigns", "EST+5EDT+4,M3.2.0,M11.1.0",
       Daylight(5 * H, -H, Mwd(3, 2, 0), Mwd(11, 1, 0))},
      {"EastOfUtcWithRuleTime", "CET-1CEST,M3.5.0,M10.5.0/3",
       Daylight(-H, -H, Mwd(3, 5, 0), Mwd(10, 5, 0, 3 * H))},
      {"QuotedNameWithMinutes", "<+0545>-5:45", Standard(-(5 * H + 45 * 60))},
      {"QuotedNamesDefaultDstOffsetAndRule", "<-03>3<-02>",
       Daylight(3 * H, -H, Mwd(3, 2, 0), Mwd(11, 1, 0))},
      {"QuotedNamesNegativeRuleTimes", "<-03>3<-02>,M3.5.0/-2,M10.5.0/-1",
       Daylight(3 * H, -H, Mwd(3, 5, 0, -2 * H), Mwd(10, 5, 0, -H))},
      {"HalfHourDaylight", "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0",
       Daylight(-(10 * H + 1800), -1800, Mwd(10, 1, 0), Mwd(4, 1, 0))},
      // Standard time is the summer one: daylight time is an hour behind it.
      {"NegativeDaylightSaving", "IST-1GMT0,M10.5.0,M3.5.0/1",
       Daylight(-H, H, Mwd(10, 5, 0), Mwd(3, 5, 0, H))},
      {"Southern", "AEST-10AEDT,M10.1.0,M4.1.0/3",
       Daylight(-10 * H, -H, Mwd(10, 1, 0), Mwd(4, 1, 0, 3 * H))},
      {"SecondsJulianAndZeroBased", "ABC-1:02:03DEF-2:03:04,J60/1:02:03,300/-167",
       Daylight(-3723, -3661, Julian(60, 3723), ZeroBased(300, -167 * H))},
      // Daylight saving all year: the end and the next start are the same instant.
      {"AllYearDaylight", "XXX3EDT4,0/0,J365/25",
       Daylight(3 * H, H, ZeroBased(0, 0), Julian(365, 25 * H))},
      {"RuleTimeLimits", "EST5EDT,M3.2.0/167,M11.1.0/-167:59:59",
       Daylight(5 * H, -H, Mwd(3, 2, 0, 167 * H), Mwd(11, 1, 0, -(167 * H + 3599)))},
      {"DateLimits", "EST5EDT,J1,365", Daylight(5 * H, -H, Julian(1), ZeroBased(365))},
      {"MonthWeekDayLimits", "EST5EDT,M1.1.0,M12.5.6",
       Daylight(5 * H, -H, Mwd(1, 1, 0), Mwd(12, 5, 6))},
      {"EqualOffsetsStillObserve", "AAA3BBB3,M3.2.0,M11.1.0",
       Daylight(3 * H, 0, Mwd(3, 2, 0), Mwd(11, 1, 0))},
      {"OffsetLimitWest", "GMT+24", Standard(24 * H)},
      {"OffsetLimitEast", "ZZZ-24:59:59", Standard(-(24 * H + 3599))},
      {"LongestName", std::string(32, 'A') + "5", Standard(5 * H)},
  };
}

// One rule for the digits of every number: one to three, leading zeros allowed, the value in the
// field's range. Each field is shown with its shortest form, with leading zeros to three digits,
// and with a fourth digit, which is refused.
struct DigitsCase {
  // Names the number under test and serves as the test's name, so it follows the same limits as a
  // label.
  std::string field;
  // The three strings differ only in the leading zeros of that one number, so a different answer
  // can come from nothing else.
  std::string shortest, threeDigits, fourDigits;
};

void PrintTo(const DigitsCase& c, std::ostream* os) {
  *os << c.field;
}

class TzDigits : public testing::TestWithParam<DigitsCase> {};

// The shortest form has to parse before the others are compared with it. Otherwise a parser that
// refused both would pass, since two empty optionals are equal.
TEST_P(TzDigits, LeadingZerosAreReadUpToThreeDigits) {
  const DigitsCase& c = GetParam();
  const std::optional<ZoneSettings> shortest = ParsePosixTz(c.shortest);
  ASSERT_TRUE(shortest.has_value()) << c.shortest;
  EXPECT_EQ(ParsePosixTz(c.threeDigits), shortest) << c.threeDigits;
  EXPECT_EQ(ParsePosixTz(c.fourDigits), std::nullopt) << c.fourDigits;
  EXPECT_EQ(ZoneSettingsFor(c.fourDigits), UtcZone) << c.fourDigits;
}

// A lone digit after a colon is a whole number, not a tens digit: EST5:3 is five hours and three
// minutes, the same as EST5:003.
INSTANTIATE_TEST_SUITE_P(
    EveryNumber, TzDigits,
    testing::Values(
        DigitsCase{"StandardHours", "EST5", "EST005", "EST0005"},
        DigitsCase{"StandardMinutes", "EST5:3", "EST5:003", "EST5:0003"},
        DigitsCase{"StandardSeconds", "EST5:30:7", "EST5:30:007", "EST5:30:0007"},
        DigitsCase{"DaylightHours", "EST5EDT4,M3.2.0,M11.1.0", "EST5EDT004,M3.2.0,M11.1.0",
                   "EST5EDT0004,M3.2.0,M11.1.0"},
        DigitsCase{"Month", "EST5EDT,M3.2.0,M11.1.0", "EST5EDT,M003.2.0,M11.1.0",
                   "EST5EDT,M0003.2.0,M11.1.0"},
        DigitsCase{"Week", "EST5EDT,M3.2.0,M11.1.0", "EST5EDT,M3.002.0,M11.1.0",
                   "EST5EDT,M3.0002.0,M11.1.0"},
        DigitsCase{"WeekDay", "EST5EDT,M3.2.0,M11.1.0", "EST5EDT,M3.2.000,M11.1.0",
                   "EST5EDT,M3.2.0000,M11.1.0"},
        DigitsCase{"JulianDay", "EST5EDT,J1,J300", "EST5EDT,J001,J300", "EST5EDT,J0001,J300"},
        DigitsCase{"ZeroBasedDay", "EST5EDT,9,300", "EST5EDT,009,300", "EST5EDT,0009,300"},
        DigitsCase{"RuleTimeHours", "EST5EDT,M3.2.0/2,M11.1.0", "EST5EDT,M3.2.0/002,M11.1.0",
                   "EST5EDT,M3.2.0/0002,M11.1.0"},
        DigitsCase{"RuleTimeMinutes", "EST5EDT,M3.2.0/2:5,M11.1.0", "EST5EDT,M3.2.0/2:005,M11.1.0",
                   "EST5EDT,M3.2.0/2:0005,M11.1.0"}),
    [](const auto& info) { return info.param.field; });

class ValidTz : public testing::TestWithParam<ValidCase> {};

// Checks the same table by two routes, the parser alone and ZoneSettingsFor, which have to agree
// on each string.
TEST_P(ValidTz, ParsesToSettings) {
  const ValidCase& c = GetParam();
  const std::optional<ZoneSettings> parsed = ParsePosixTz(c.tz);
  ASSERT_TRUE(parsed.has_value()) << c.tz;
  // The fields are compared one by one so that a failure names the setting that differs. The
  // assertion above has to come first, because parsed is dereferenced from here on.
  EXPECT_EQ(parsed->standardOffsetWest, c.expected.standardOffsetWest);
  EXPECT_EQ(parsed->observesDaylight, c.expected.observesDaylight);
  EXPECT_EQ(parsed->daylightBias, c.expected.daylightBias);
  EXPECT_EQ(parsed->start, c.expected.start);
  EXPECT_EQ(parsed->end, c.expected.end);
  // A complete POSIX string is taken as one, whatever the zoneinfo database holds.
  EXPECT_EQ(ZoneSettingsFor(c.tz), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ValidTz, testing::ValuesIn(ValidCases()),
                         [](const auto& info) { return info.param.label; });

// Holds no expected settings, because the whole table shares one outcome: no value from the parser
// and UTC from ZoneSettingsFor.
struct MalformedCase {
  std::string label;
  std::string tz;
};

void PrintTo(const MalformedCase& c, std::ostream* os) {
  *os << c.label;
}

// Many entries sit one step past a limit that ValidCases accepts: 33 letters against 32, day 366
// against 365, a rule time of 168 hours against 167. Strings with a NUL inside are given an
// explicit length, as in "EST5\0EDT" with 8, because construction from a plain literal would stop
// at the NUL and leave the valid EST5. Some literals are split after a hex escape because a
// following B, C, D or 5 would be read as another hex digit.
std::vector<MalformedCase> MalformedCases() {
  // 1 << 20 is 1,048,576 characters, used for names, digits and trailing junk far beyond any
  // accepted length.
  const std::string megabyte(1 << 20, 'A');
  return {
      {"UnclosedQuote", "<EST5"},
      {"UnclosedQuoteAtEnd", "<+05"},
      {"UnclosedQuotedDst", "EST5<EDT"},
      {"QuotedNameTooShort", "<AB>5"},
      {"EmptyQuotedName", "<>5"},
      {"SpaceInQuotedName", "<A B>5"},
      {"NameTooShort", "AB5"},
      {"DstNameTooShort", "EST5ED,M3.2.0,M11.1.0"},
      {"NameWithoutOffset", "QQQ"},
      {"OffsetWithoutName", "5"},
      {"SignWithoutHours", "EST+"},
      {"ColonWithoutMinutes", "EST5:"},
      {"HoursPastLimit", "STD+25"},
      {"EastHoursPastLimit", "STD-25"},
      {"MinutesPastLimit", "EST4:100"},
      {"MinutesSixty", "EST5:60"},
      {"SecondsSixty", "EST5:00:60"},
      {"FourHourDigits", "EST0005"},
      {"DstOffsetPastLimit", "EST5EDT25,M3.2.0,M11.1.0"},
      {"MonthThirteen", "EST5EDT,M13.1.0,M11.1.0"},
      {"MonthZero", "EST5EDT,M0.1.1,M11.1.0"},
      {"WeekSix", "EST5EDT,M3.6.0,M11.1.0"},
      {"WeekZero", "EST5EDT,M3.0.0,M11.1.0"},
      {"WeekDaySeven", "EST5EDT,M3.2.7,M11.1.0"},
      {"MonthWeekDayMissingPart", "EST5EDT,M3.2,M11.1.0"},
      {"MonthWeekDayEmptyPart", "EST5EDT,M3..0,M11.1.0"},
      {"JulianZero", "EST5EDT,J0,J300"},
      {"Julian366", "EST5EDT,J366,J300"},
      {"ZeroBased366", "EST5EDT,366,300"},
      {"ZeroBased367", "EST5EDT,367,300"},
      {"RuleTimeHours168", "EST5EDT,M3.2.0,M11.1.0/168"},
      {"RuleTimeNegative168", "EST5EDT,M3.2.0/-168,M11.1.0"},
      {"RuleTimeMinutesSixty", "EST5EDT,M3.2.0,M11.1.0/167:60"},
      {"CommaWithoutRule", "EST5EDT,"},
      {"DstOffsetThenComma", "EST5EDT4,"},
      {"SlashWithoutTime", "EST5EDT,M3.2.0/"},
      {"OnlyOneRuleDate", "EST5EDT,M3.2.0"},
      {"EmptyEndDate", "EST5EDT,M3.2.0,"},
      {"ThirdRuleDate", "EST5EDT,M3.2.0,M11.1.0,M12.1.0"},
      {"TrailingJunk", "EST5EDT,M3.2.0,M11.1.0x"},
      {"TrailingSpace", "EST5 "},
      {"JunkAfterDstOffset", "EST5EDT4x"},
      {"EmbeddedNul", std::string("EST5\0EDT", 8)},
      {"MegabyteName", megabyte + "5"},
      {"MegabyteOfDigits", "EST" + std::string(1 << 20, '9')},
      {"MegabyteOfZeros", "EST" + std::string(1 << 20, '0') + "5"},
      {"MegabyteOfJunk", "EST5EDT,M3.2.0,M11.1.0" + megabyte},
      {"NameOneTooLong", std::string(33, 'A') + "5"},
      {"LongDstName", "EST5" + std::string(1000, 'D')},
      {"NonAsciiName", "\xc3\x89ST5"},
      {"NonAsciiDstName",
       "EST5\xc3\x89"
       "DT"},
      {"NonAsciiQuotedName",
       "<\xc3\x84"
       "BC>5"},
      {"HighBytes",
       "\xff\xfe\xfd"
       "5"},
      {"RelativePathOut", "../../etc/passwd"},
      {"AbsolutePath", "/etc/passwd"},
      {"ColonRelativePathOut", ":../../etc/passwd"},
      {"ColonAbsolutePath", ":/etc/passwd"},
      {"ColonAlone", ":"},
      {"UnknownZoneName", "Nowhere/Atlantis"},
      // These name an existing zone file in a form that must not be accepted.
      {"EmptyPathComponent", "Europe//Paris"},
      {"TrailingSlash", "Europe/Paris/"},
      {"DotComponent", "./Europe/Paris"},
      {"DotDotComponent", "Europe/../Europe/Paris"},
      {"NulInName", std::string("Europe/Paris\0x", 14)},
      {"OverlongName", std::string(300, 'A')},
  };
}

class MalformedTz : public testing::TestWithParam<MalformedCase> {};

// Both checks are needed: UTC from ZoneSettingsFor alone would look the same if the string had
// been accepted and read as UTC0.
TEST_P(MalformedTz, IsRefusedAndGivesUtc) {
  const MalformedCase& c = GetParam();
  EXPECT_EQ(ParsePosixTz(c.tz), std::nullopt);
  EXPECT_EQ(ZoneSettingsFor(c.tz), UtcZone);
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedTz, testing::ValuesIn(MalformedCases()),
                         [](const auto& info) { return info.param.label; });

// The two calls are compared with each other and not with a fixed zone, so the test requires only
// that an empty string and no string at all give the same settings.
TEST(PosixTz, EmptyIsNotAPosixString) {
  EXPECT_EQ(ParsePosixTz(""), std::nullopt);
  EXPECT_EQ(ZoneSettingsFor(""), ZoneSettingsFor(std::nullopt));
}

// Only the parser is asked here. UTC has no offset, which a POSIX string needs, and the leading
// colon alone is enough to refuse the otherwise valid EST5EDT.
TEST(PosixTz, ZoneNamesAreNotPosixStrings) {
  EXPECT_EQ(ParsePosixTz("UTC"), std::nullopt);
  EXPECT_EQ(ParsePosixTz("Europe/Paris"), std::nullopt);
  EXPECT_EQ(ParsePosixTz(":EST5EDT"), std::nullopt);
}

// The parser must stop at the end of the view, not at a terminator: the text after each cut here
// would complete or change the string.
TEST(PosixTz, ReadsNothingPastTheView) {
  // The views below point into this string, so it has to outlive them. Its 24 characters end in
  // "/3", an end time that differs from the default of 02:00, so reading past a cut would show in
  // the result.
  const std::string buffer = "EST5EDT,M3.2.0,M11.1.0/3";
  const std::string_view whole(buffer);
  // Keeps "EST5EDT," with its comma. A parser running on would find both rule dates and accept it.
  EXPECT_EQ(ParsePosixTz(whole.substr(0, whole.find(',') + 1)), std::nullopt);
  EXPECT_EQ(ParsePosixTz(whole.substr(0, whole.size() - 1)), std::nullopt);  // ends at '/'
  EXPECT_EQ(ParsePosixTz(whole.substr(0, 2)), std::nullopt);

  // Dropping two characters removes "/3" whole and leaves a valid string, so the end time has to
  // be the default 2 * H and not 3 * H.
  const std::optional<ZoneSettings> noEndTime = ParsePosixTz(whole.substr(0, whole.size() - 2));
  ASSERT_TRUE(noEndTime.has_value());
  EXPECT_EQ(noEndTime->end.time, 2 * H);
  // Four characters are "EST5", a zone with standard time only. The "EDT" that follows in the
  // buffer would turn daylight saving on if it were read.
  const std::optional<ZoneSettings> noDst = ParsePosixTz(whole.substr(0, 4));
  ASSERT_TRUE(noDst.has_value());
  EXPECT_FALSE(noDst->observesDaylight);

  // Every cut in a buffer of its own size, with no terminator: under the sanitizers a read past
  // the end fails, and the answer is that of the same text with one.
  for (const std::string_view text :
       {whole, std::string_view("<+03>-3<+04>,J60/2,M10.5.0/-1:30")}) {
    // The bound is inclusive, so both the empty prefix and the full text are tried. The second
    // text adds quoted names, a Julian day and a negative time with minutes, which the first
    // lacks.
    for (std::size_t n = 0; n <= text.size(); ++n) {
      // For n = 0 this is still a valid allocation, but not even its first character may be read.
      const std::unique_ptr<char[]> exact(new char[n]);
      std::copy_n(text.data(), n, exact.get());
      // The reference answer comes from a std::string of the same prefix, which has a terminator.
      // This shows only that the two answers agree; whether a prefix is valid is left to the
      // tables above.
      EXPECT_EQ(ParsePosixTz(std::string_view(exact.get(), n)),
                ParsePosixTz(std::string(text.substr(0, n))))
          << text.substr(0, n);
    }
  }
}

}  // namespace
}  // namespace chronomark
