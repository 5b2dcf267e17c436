// The bad-input table: TZ values, integer parameters and texts that a careless or hostile game
// can hand the module, each with the answer it must give. The same table runs natively against
// the linked routines and, in the Windows build, against the built library loaded the way a host
// loads it. Every evaluation goes through the host stand-in, which checks the fetch protocol, and
// must also announce exactly its result type and leave the cache as its definition says.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/time_core.h"
#include "core/zone_settings.h"
#include "expressions/expressions.h"
#include "host_standin/host_standin.h"
#include "module/host_interface.h"
#include "tests/bad_input/integer_cases.h"
#include "tests/bad_input/module_under_test.h"
#include "tests/core/rule_fixture.h"

namespace chronomark::testing {
namespace {

// Slots and what each expression announces are written here as the host knows them, on purpose
// apart from the module's expression list: a slot that moved there fails here.
constexpr std::size_t kZoneOffsetHours = 17;
constexpr std::size_t kCurrentTime = 7;
constexpr std::size_t kMakeTime = 0;
constexpr std::size_t kValueFromText = 27;

// Text results and the float announce themselves; everything else is a plain integer.
std::uint16_t FlagOf(std::size_t slot) {
  switch (slot) {
    case 9:
    case 18:
    case 19:
    case 26:
      return ResultIsText;
    case kZoneOffsetHours:
      return ResultIsFloat;
    default:
      return 0;
  }
}

bool WritesCacheOnSuccess(std::size_t slot) {
  return slot == kMakeTime || (slot >= 10 && slot <= 16);
}
bool CachesItsInput(std::size_t slot) {
  return (slot >= 1 && slot <= 6) || slot == 8 || slot == 18 || slot == 19;
}

// head, count copies of c, then tail (built by appending: no operator+ on long strings).
std::string Repeated(std::string head, std::size_t count, char c, std::string_view tail = "") {
  head.append(count, c);
  head.append(tail);
  return head;
}

class BadInput : public ::testing::Test {
 protected:
  void Open(const std::optional<std::string>& tz) {
    object_ = nullptr;
    module_.reset();  // one library at a time
    std::string error;
    module_ = ModuleUnderTest::Open(tz, error);
    ASSERT_NE(module_, nullptr) << error;
    object_ = host_.NewObject();
  }

  void SetUp() override { Open(std::string("UTC0")); }

  // One evaluation on a new object; checks the protocol, the result-type word and the cache.
  HostResult Evaluate(std::size_t slot, const std::vector<HostParameter>& parameters) {
    module_->Create(*object_);
    const HostResult r = host_.Call(module_->Routine(slot), object_, parameters, 0);
    EXPECT_EQ(r.protocolError, "") << "slot " << slot;
    EXPECT_EQ(r.resultType, FlagOf(slot)) << "slot " << slot;
    const TimeValue key = object_->cache.key;
    const auto result = static_cast<TimeValue>(r.value);
    const TimeValue first = parameters.empty() || parameters[0].typeCode != IntegerParameter
                                ? InvalidTime
                                : static_cast<TimeValue>(parameters[0].integer);
    if (WritesCacheOnSuccess(slot)) {
      EXPECT_EQ(key, result) << "slot " << slot << ": the cache holds the result, or stays empty";
    } else if (CachesItsInput(slot)) {
      EXPECT_EQ(key, first) << "slot " << slot << ": the cache holds the input, or stays empty";
    } else {
      EXPECT_EQ(key, InvalidTime) << "slot " << slot << " must not write the cache";
    }
    return r;
  }

  std::int32_t EvaluateIntegers(std::size_t slot, std::initializer_list<std::int64_t> values) {
    std::vector<HostParameter> parameters;
    for (const std::int64_t v : values) parameters.push_back(HostParameter::Int(v));
    return Evaluate(slot, parameters).value;
  }

  std::string EvaluateText(std::size_t slot, std::int64_t value) {
    const HostResult r = Evaluate(slot, {HostParameter::Int(value)});
    return r.resultType == ResultIsText ? std::string(r.Text()) : std::string("(no text)");
  }

  float ZoneOffset() { return Evaluate(kZoneOffsetHours, {}).Float(); }

  HostStandIn host_;
  std::unique_ptr<ModuleUnderTest> module_;
  ObjectRecord* object_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// TZ values. Each selects a zone it parses to, or UTC; the zone is recognised from outside by its
// standard offset and the local time at a winter and a summer instant.

constexpr std::int64_t kWinter = 1137326400;  // 2006-01-15 12:00:00 UTC, a Sunday
constexpr std::int64_t kSummer = 1152964800;  // 2006-07-15 12:00:00 UTC, a Saturday

struct ZoneSeen {
  float offsetHours;
  std::string winter;
  std::string summer;
  bool operator==(const ZoneSeen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const ZoneSeen& z) {
  return os << z.offsetHours << " h, winter " << z.winter << ", summer " << z.summer;
}

const ZoneSeen kUtcSeen{0.0f, "Sun Jan 15 12:00:00 2006\n", "Sat Jul 15 12:00:00 2006\n"};
const ZoneSeen kFiveWestSeen{-5.0f, "Sun Jan 15 07:00:00 2006\n", "Sat Jul 15 07:00:00 2006\n"};

struct TzCase {
  const char* what;
  std::string tz;
  ZoneSettings settings;  // what it parses to; UtcZone for the values that are no zone
  ZoneSeen seen;
};

void PrintTo(const TzCase& c, std::ostream* os) {
  *os << c.what;
}

using testing_rules::Daylight;
using testing_rules::Mwd;
using testing_rules::Standard;

std::vector<TzCase> TzCases() {
  const ZoneSettings utc = UtcZone;
  [[maybe_unused]] const ZoneSettings newYork =
      Daylight(18000, -3600, Mwd(3, 2, 0, 7200), Mwd(11, 1, 0, 7200));
  [[maybe_unused]] const ZoneSeen newYorkSeen{-5.0f, "Sun Jan 15 07:00:00 2006\n",
                                              "Sat Jul 15 08:00:00 2006\n"};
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
  Open(c.tz);
  EXPECT_EQ(Seen(), c.seen);
  ZoneSettings settings;
  if (module_->Settings(settings)) {
    EXPECT_TRUE(settings == c.settings);
  }
  // Every expression still answers in that zone.
  for (std::size_t slot = 0; slot < 28; ++slot) {
    if (slot == kValueFromText) {
      EXPECT_EQ(Evaluate(slot, {HostParameter::Str("7")}).value, 7);
      continue;
    }
    const int count = slot == kMakeTime                                          ? 6
                      : slot == kCurrentTime || slot == kZoneOffsetHours         ? 0
                      : (slot >= 10 && slot <= 16) || (slot >= 20 && slot <= 25) ? 2
                                                                                 : 1;
    for (const std::int64_t v : {std::int64_t{0}, std::int64_t{4294967294}, std::int64_t{-1}}) {
      Evaluate(slot,
               std::vector<HostParameter>(static_cast<std::size_t>(count), HostParameter::Int(v)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BadTz, ::testing::ValuesIn(TzCases()),
                         [](const ::testing::TestParamInfo<TzCase>& info) {
                           std::string name;
                           for (const char c : std::string(info.param.what)) {
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

// An empty TZ is no TZ: the operating system's zone applies, as when TZ is unset. So, where zone
// files are read, does the path of the system's zone file.
TEST_F(BadInput, EmptyTzIsTheOperatingSystemsZone) {
  Open(std::nullopt);
  const ZoneSeen unset{ZoneOffset(), EvaluateText(9, kWinter), EvaluateText(9, kSummer)};
  Open(std::string());
  const ZoneSeen empty{ZoneOffset(), EvaluateText(9, kWinter), EvaluateText(9, kSummer)};
  EXPECT_EQ(empty, unset);
#ifndef _WIN32
  for (const char* path : {":/etc/localtime", "/etc/localtime"}) {
    Open(std::string(path));
    const ZoneSeen seen{ZoneOffset(), EvaluateText(9, kWinter), EvaluateText(9, kSummer)};
    EXPECT_EQ(seen, unset) << path;
  }
#endif
}

// ---------------------------------------------------------------------------------------------
// Integer parameters at 0, 1, -1, 2^31 - 1, -2^31, 2^31 and 4294967294, in every combination.

TEST_F(BadInput, FieldGettersAtEveryValue) {
  for (const UnaryRow& row : kUnaryRows) {
    for (std::size_t i = 0; i < kValueCount; ++i) {
      EXPECT_EQ(EvaluateIntegers(row.slot, {kValues[i]}), row.expected[i])
          << row.name << "(" << kValues[i] << ")";
    }
  }
}

TEST_F(BadInput, TextExpressionsAtEveryValue) {
  for (const TextRow& row : kTextRows) {
    for (std::size_t i = 0; i < kValueCount; ++i) {
      EXPECT_EQ(EvaluateText(row.slot, kValues[i]),
                row.expected[i] == nullptr ? ErrorText : row.expected[i])
          << row.name << "(" << kValues[i] << ")";
    }
  }
}

TEST_F(BadInput, ArithmeticAndDifferencesAtEveryPair) {
  for (const BinaryRow& row : kBinaryRows) {
    for (std::size_t i = 0; i < kValueCount; ++i) {
      for (std::size_t j = 0; j < kValueCount; ++j) {
        EXPECT_EQ(EvaluateIntegers(row.slot, {kValues[i], kValues[j]}), row.expected[i][j])
            << row.name << "(" << kValues[i] << ", " << kValues[j] << ")";
      }
    }
  }
}

// No year among the values lies in 1969-3000 once 1900 is taken off (with wrapping), so every
// one of the 7^6 combinations fails, and leaves the cache empty.
TEST_F(BadInput, MakeTimeAtEveryCombinationFails) {
  std::vector<HostParameter> p(6);
  std::size_t failures = 0;
  std::size_t combinations = 0;
  for (const std::int64_t y : kValues) {
    p[0] = HostParameter::Int(y);
    for (const std::int64_t mo : kValues) {
      p[1] = HostParameter::Int(mo);
      for (const std::int64_t d : kValues) {
        p[2] = HostParameter::Int(d);
        for (const std::int64_t h : kValues) {
          p[3] = HostParameter::Int(h);
          for (const std::int64_t mi : kValues) {
            p[4] = HostParameter::Int(mi);
            for (const std::int64_t s : kValues) {
              p[5] = HostParameter::Int(s);
              ++combinations;
              module_->Create(*object_);
              const HostResult r = host_.Call(module_->Routine(kMakeTime), object_, p, 0);
              if (r.value == -1 && r.protocolError.empty() && r.resultType == 0 &&
                  object_->cache.key == InvalidTime) {
                ++failures;
              } else if (combinations - failures <= 5) {
                ADD_FAILURE() << "MakeTime(" << y << ", " << mo << ", " << d << ", " << h << ", "
                              << mi << ", " << s << ") gave " << r.value << r.protocolError;
              }
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(failures, combinations);
}

// Each field of 2006-06-15 12:30:45 (UTC: 1150374645) at INT_MIN and INT_MAX, all of them at
// once, and the edges of the range.
struct MakeTimeCase {
  const char* what;
  std::int64_t fields[6];
  std::int32_t expected;
};

constexpr MakeTimeCase kMakeTimeCases[] = {
    {"the base date", {2006, 6, 15, 12, 30, 45}, 1150374645},
    {"year INT_MIN", {INT_MIN, 6, 15, 12, 30, 45}, -1},
    {"year INT_MAX", {INT_MAX, 6, 15, 12, 30, 45}, -1},
    {"month INT_MIN (month - 1 wraps to INT_MAX)", {2006, INT_MIN, 15, 12, 30, 45}, -1},
    {"month INT_MAX", {2006, INT_MAX, 15, 12, 30, 45}, -1},
    {"day INT_MIN", {2006, 6, INT_MIN, 12, 30, 45}, -1},
    {"day INT_MAX (beyond 2^44 s)", {2006, 6, INT_MAX, 12, 30, 45}, -1},
    {"hour INT_MIN", {2006, 6, 15, INT_MIN, 30, 45}, -1},
    {"hour INT_MAX (normalises, then out of range)", {2006, 6, 15, INT_MAX, 30, 45}, -1},
    {"minute INT_MIN", {2006, 6, 15, 12, INT_MIN, 45}, -1},
    {"minute INT_MAX", {2006, 6, 15, 12, INT_MAX, 45}, -1},
    {"second INT_MIN", {2006, 6, 15, 12, 30, INT_MIN}, -1},
    {"second INT_MAX (2074, in range)", {2006, 6, 15, 12, 30, INT_MAX}, -997109049},
    {"every field INT_MIN", {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN}, -1},
    {"every field INT_MAX", {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX}, -1},
    {"second INT_MAX from 1970", {1970, 1, 1, 0, 0, INT_MAX}, INT_MAX},
    {"one second before 1970", {1970, 1, 1, 0, 0, -1}, -1},
    {"the last valid value", {2106, 2, 7, 6, 28, 14}, -2},
    {"4294967295 is rejected, not wrapped", {2106, 2, 7, 6, 28, 15}, -1},
    {"hours making up for INT_MIN minutes", {1970, 1, 1, 35791395, INT_MIN, 0}, 3120},
};

TEST_F(BadInput, MakeTimeWithFieldsAtTheExtremes) {
  for (const MakeTimeCase& c : kMakeTimeCases) {
    std::vector<HostParameter> p;
    for (const std::int64_t v : c.fields) p.push_back(HostParameter::Int(v));
    EXPECT_EQ(Evaluate(kMakeTime, p).value, c.expected) << c.what;
  }
}

// ---------------------------------------------------------------------------------------------
// Texts for ValueFromText: only 0x09-0x0D and 0x20 are white space and only 0-9 digits, whatever
// the byte; digits accumulate in 64 bits with wrap-around and give the low 32 bits.

struct TextCase {
  const char* what;
  std::string text;
  std::int32_t expected;
};

std::vector<TextCase> TextCases() {
  std::vector<TextCase> cases = {
      {"empty", "", 0},
      {"a plus sign", "+", 0},
      {"a minus sign", "-", 0},
      {"only signs", "+-+-", 0},
      {"two signs before digits", "--5", 0},
      {"a sign, a space, digits", "- 5", 0},
      {"only white space", " \t\n\v\f\r", 0},
      {"white space then digits", "\t\n\v\f\r 42", 42},
      {"100,000 nines: 10^100000 - 1 is -1 modulo 2^32", std::string(100000, '9'), -1},
      {"100,000 ones", std::string(100000, '1'), -954437177},
      {"a one and 99,999 zeros", Repeated("1", 99999, '0'), 0},
      {"a minus and 100,000 nines", Repeated("-", 100000, '9'), 1},
      {"1000 spaces and 100,000 sevens", Repeated(std::string(1000, ' '), 100000, '7'), 1908874353},
      {"2^64 + 1 wraps to 1", "18446744073709551617", 1},
      {"every byte 0x80-0xFF, then digits", "", 0},
  };
  for (int b = 0x80; b <= 0xFF; ++b) cases.back().text += static_cast<char>(b);
  cases.back().text += "42";
  return cases;
}

TEST_F(BadInput, ValueFromTextOfHostileTexts) {
  for (const TextCase& c : TextCases()) {
    EXPECT_EQ(Evaluate(kValueFromText, {HostParameter::Str(c.text)}).value, c.expected) << c.what;
  }
}

// No byte from 0x80 up is white space or a digit, not even 0xA0 (a no-break space in Latin-1)
// or 0x85 (a next-line in some code pages).
TEST_F(BadInput, ValueFromTextOfEveryHighByte) {
  for (int b = 0x80; b <= 0xFF; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(Evaluate(kValueFromText, {HostParameter::Str(byte)}).value, 0) << b;
    EXPECT_EQ(Evaluate(kValueFromText, {HostParameter::Str(Repeated(byte, 0, ' ', "42"))}).value, 0)
        << b;
    EXPECT_EQ(Evaluate(kValueFromText, {HostParameter::Str(Repeated("42", 1, byte[0], "7"))}).value,
              42)
        << b;
    EXPECT_EQ(Evaluate(kValueFromText, {HostParameter::Str(Repeated("-", 1, byte[0], "7"))}).value,
              0)
        << b;
  }
}

TEST_F(BadInput, ValueFromTextOfANullTextPointerIsZero) {
  EXPECT_EQ(Evaluate(kValueFromText, {HostParameter::NullText()}).value, 0);
}

}  // namespace
}  // namespace chronomark::testing
