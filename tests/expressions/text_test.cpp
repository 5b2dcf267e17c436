// TimeText, DateDigits, TimeDigits, ValueText, ValueFromText and ZoneOffsetHours, through the host
// stand-in: the texts, the error text, the result-type flags and the module-wide buffers.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include "tests/expressions/expression_fixture.h"

namespace chronomark {
namespace {

using testing::ExpressionTest;
using testing::kNewYork;
using testing::Utc;
using testing::ZoneScope;

// One time value in one zone, with the text that each of three routines must give. `t` has 64 bits
// so that times above 2147483647 can be written as positive numbers.
struct TextCase {
  const char* what;
  const char* zone;
  std::int64_t t;
  const char* line;  // TimeText
  const char* date;  // DateDigits
  const char* time;  // TimeDigits
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.what;
}

class TimeTextsTest : public ExpressionTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TimeTextsTest, WritesTheLocalDateAndTime) {
  const TextCase& c = GetParam();
  // Declared before the evaluations so that the zone holds for all three of them.
  ZoneScope zone(c.zone);
  EXPECT_EQ(EvalText(TimeText, {c.t}), c.line);
  EXPECT_EQ(EvalText(DateDigits, {c.t}), c.date);
  EXPECT_EQ(EvalText(TimeDigits, {c.t}), c.time);
}

// EST5 is five hours west of UTC, so 0 falls at 19:00 on the day before. 4294967294 is one below
// the value that reads as -1, and 2147483648 is the first whose signed 32-bit form is negative. On
// 4 July New York is four hours behind, so 16:00 UTC gives 12:00. The labels become test names and
// must therefore be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeTextsTest,
    ::testing::Values(
        TextCase{"Epoch", "UTC0", 0, "Thu Jan 01 00:00:00 1970\n", "19700101", "000000"},
        TextCase{"EpochWestOfUtc", "EST5", 0, "Wed Dec 31 19:00:00 1969\n", "19691231", "190000"},
        TextCase{"LastValidValue", "UTC0", 4294967294, "Sun Feb 07 06:28:14 2106\n", "21060207",
                 "062814"},
        TextCase{"NegativeToTheHost", "UTC0", 2147483648, "Tue Jan 19 03:14:08 2038\n", "20380119",
                 "031408"},
        TextCase{"EarlyDayAndSmallTimeArePadded", "UTC0", Utc(2006, 3, 5, 7, 8, 9),
                 "Sun Mar 05 07:08:09 2006\n", "20060305", "070809"},
        TextCase{"LastNamesOfTheTables", "UTC0", Utc(2008, 12, 27, 23, 59, 59),
                 "Sat Dec 27 23:59:59 2008\n", "20081227", "235959"},
        TextCase{"LeapDay", "UTC0", Utc(2008, 2, 29, 12), "Fri Feb 29 12:00:00 2008\n", "20080229",
                 "120000"},
        TextCase{"DaylightTime", kNewYork, Utc(2007, 7, 4, 16), "Wed Jul 04 12:00:00 2007\n",
                 "20070704", "120000"}),
    [](const auto& info) { return std::string(info.param.what); });

// The values sit where the digit count or the sign bit changes: 999999999 has nine digits and
// 1000000000 ten, and 2147483648 would come out negative if it were formatted as signed.
TEST_F(ExpressionTest, ValueTextWritesUnsignedDecimal) {
  const struct {
    std::int64_t t;
    const char* text;
  } cases[] = {{0, "0"},
               {7, "7"},
               {10, "10"},
               {999999999, "999999999"},
               {1000000000, "1000000000"},
               {2147483647, "2147483647"},
               {2147483648, "2147483648"},
               {4294967294, "4294967294"}};
  for (const auto& c : cases) EXPECT_EQ(EvalText(ValueText, {c.t}), c.text);
}

// A successful text, then a failure, then the first pointer again: the failure leaves the buffer.
TEST_F(ExpressionTest, FailedTextsReturnTheErrorTextAndLeaveTheirBuffers) {
  ZoneScope zone("UTC0");
  const std::int64_t t = Utc(2006, 3, 5, 7, 8, 9);
  for (const ExpressionRoutine routine : {TimeText, DateDigits, TimeDigits, ValueText}) {
    const HostResult good = Run(routine, {HostParameter::Int(t)});
    ASSERT_TRUE(good.IsText());
    // A copy of the characters, because the pointer would show whatever a later call wrote into
    // the buffer.
    const std::string before = good.Text();
    const HostResult bad = Run(routine, {HostParameter::Int(-1)});
    EXPECT_EQ(bad.resultType, ResultIsText);
    EXPECT_STREQ(bad.Text(), ErrorText);
    EXPECT_STREQ(ErrorText, "Error: Invalid Chronomark");
    // This compares contents, since one side is a std::string. The next check compares two char
    // pointers, so it is by address and shows that the error text lies outside the routine's
    // buffer.
    EXPECT_EQ(good.Text(), before);
    EXPECT_NE(bad.Text(), good.Text());
    EXPECT_EQ(Run(routine, {HostParameter::Int(t)}).Text(), before);
  }
}

// The text flag is ORed into whatever the host keeps in the word, on success and on failure.
TEST_F(ExpressionTest, TextRoutinesOrTheTextFlagIntoTheResultTypeWord) {
  constexpr std::uint16_t kHostBits = 0x0101;
  for (const ExpressionRoutine routine : {TimeText, DateDigits, TimeDigits, ValueText}) {
    // 0 takes each routine through success and -1 through failure.
    for (const std::int64_t t : {0, -1}) {
      EXPECT_EQ(Run(routine, {HostParameter::Int(t)}, kHostBits).resultType,
                kHostBits | ResultIsText)
          << t;
    }
  }
  EXPECT_EQ(Run(ValueFromText, {HostParameter::Str("5")}, kHostBits).resultType, kHostBits);
  EXPECT_EQ(Run(ZoneOffsetHours, {}, kHostBits).resultType, kHostBits | ResultIsFloat);
}

TEST_F(ExpressionTest, TheFourTextsKeepSeparateBuffers) {
  const char* line = Run(TimeText, {HostParameter::Int(0)}).Text();
  const char* date = Run(DateDigits, {HostParameter::Int(0)}).Text();
  const char* time = Run(TimeDigits, {HostParameter::Int(0)}).Text();
  const char* decimal = Run(ValueText, {HostParameter::Int(0)}).Text();
  // Overwrites the line the first TimeText call returned, so `line` now shows the 2106 text, while
  // the other three pointers must still read their results for 0.
  Run(TimeText, {HostParameter::Int(4294967294)});
  EXPECT_STREQ(date, "19700101");
  EXPECT_STREQ(time, "000000");
  EXPECT_STREQ(decimal, "0");
  EXPECT_STREQ(line, "Sun Feb 07 06:28:14 2106\n");
}

// `expected` is the signed 32-bit number the host receives, so the text 4294967295 is paired with
// -1.
struct ParseCase {
  const char* what;
  std::string text;
  std::int32_t expected;
};

// By the name: some texts hold bytes no test name may, one is 100,000 digits long.
void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << c.what;
}

class ValueFromTextTest : public ExpressionTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ValueFromTextTest, ReadsDecimalText) {
  const HostResult result = Run(ValueFromText, {HostParameter::Str(GetParam().text)});
  EXPECT_EQ(result.value, GetParam().expected);
  EXPECT_EQ(result.resultType, 0u);
}

// The digits count modulo 2^32 and the result is read as signed: 18446744073709551617 is 2^64 + 1
// and gives 1. Reading stops at the first byte that is no digit, so 0x10 gives 0. The literals
// with \xA0, \x85 and \xFF are split because a hex escape takes in all hex digits after it;
// joined, the 5 would become part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueFromTextTest,
    ::testing::Values(
        ParseCase{"Plain", "1136073600", 1136073600},
        ParseCase{"LeadingSpacesAndTrailingLetters", "  42ab", 42},
        ParseCase{"EveryWhiteSpaceByte", "\t\n\v\f\r 12", 12},
        ParseCase{"StopsAtInnerSpace", "12 34", 12}, ParseCase{"LeadingZeros", "007", 7},
        ParseCase{"Plus", "+7", 7}, ParseCase{"Minus", "-7", -7},
        ParseCase{"MinusOneIsInvalidTime", "-1", -1},
        ParseCase{"LargestUnsignedIsMinusOne", "4294967295", -1},
        ParseCase{"NegativeToTheHost", "2147483648", INT_MIN},
        ParseCase{"TwoToThe32WrapsToZero", "4294967296", 0},
        ParseCase{"TwoToThe64Plus1WrapsToOne", "18446744073709551617", 1},
        ParseCase{"Empty", "", 0}, ParseCase{"LoneMinus", "-", 0},
        ParseCase{"NothingIsSkippedAfterTheSign", "- 5", 0}, ParseCase{"OneSignOnly", "+-5", 0},
        ParseCase{"NoHexPrefix", "0x10", 0},
        ParseCase{"NoBreakSpaceIsNoWhiteSpace",
                  "\xA0"
                  "5",
                  0},
        ParseCase{"NextLineIsNoWhiteSpace",
                  "\x85"
                  "5",
                  0},
        ParseCase{"HighByteEndsTheDigits",
                  "5\xFF"
                  "5",
                  5},
        // 10^n = 0 modulo 2^32 for n >= 32, so n nines read as -1 and their negation as 1.
        ParseCase{"HundredThousandNines", std::string(100000, '9'), -1},
        ParseCase{"MinusHundredThousandNines", std::string("-").append(100000, '9'), 1}),
    [](const auto& info) { return std::string(info.param.what); });

// A null pointer must give the same answer as the Empty row: 0 and no flag.
TEST_F(ExpressionTest, ValueFromTextReadsANullTextAsEmpty) {
  const HostResult result = Run(ValueFromText, {HostParameter::NullText()});
  EXPECT_EQ(result.value, 0);
  EXPECT_EQ(result.resultType, 0u);
}

TEST_F(ExpressionTest, ValueTextAndValueFromTextRoundTrip) {
  // The step is 30064770, which makes 143 rounds over the range. A 32-bit counter would wrap from
  // 4269197340 to 4294814 at the last step, and the loop would run on.
  for (std::uint64_t t = 0; t < InvalidTime; t += 4294967 * 7 + 1) {
    // Each t is a multiple of 10, so the three values end in 0, 9 and 4. The third mirrors t from
    // the top of the range: t = 0 gives 4294967294, the last valid time.
    for (const std::uint64_t v : {t, t + 9, InvalidTime - 1 - t}) {
      const std::string text = EvalText(ValueText, {static_cast<std::int64_t>(v)});
      // Times from 2147483648 up come back negative, 4294967294 as -2, and the casts bring the
      // expectation into the same form.
      EXPECT_EQ(Run(ValueFromText, {HostParameter::Str(text)}).value,
                static_cast<std::int32_t>(static_cast<std::uint32_t>(v)))
          << text;
    }
  }
}

// The float is kept as bits, so a result one rounding step off, or a zero with the wrong sign,
// fails.
struct OffsetCase {
  const char* what;
  const char* zone;
  std::uint32_t bits;  // the float result
};

void PrintTo(const OffsetCase& c, std::ostream* os) {
  *os << c.what;
}

class ZoneOffsetHoursTest : public ExpressionTest,
                            public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(ZoneOffsetHoursTest, GivesTheStandardOffsetInHoursAsAFloat) {
  ZoneScope zone(GetParam().zone);
  const HostResult result = Run(ZoneOffsetHours, {});
  EXPECT_EQ(result.resultType, ResultIsFloat);
  EXPECT_EQ(static_cast<std::uint32_t>(result.value), GetParam().bits) << result.Float();
}

constexpr std::uint32_t Bits(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

// TZ strings count hours west of UTC as positive while the results count east as positive, so
// IST-5:30 gives 5.5 and NST3:30 gives -3.5. One second east gives the float nearest 1/3600
// itself. The results of the two 13:54 rows differ in the sign bit alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoneOffsetHoursTest,
    ::testing::Values(OffsetCase{"Utc", "UTC0", Bits(0.0f)},
                      OffsetCase{"NewYork", kNewYork, Bits(-5.0f)},
                      OffsetCase{"DaylightIsNotIncluded", "CET-1CEST,M3.5.0,M10.5.0/3", Bits(1.0f)},
                      OffsetCase{"DaylightBehindStandard", testing::kDublin, Bits(1.0f)},
                      OffsetCase{"HalfHourEast", "IST-5:30", Bits(5.5f)},
                      OffsetCase{"QuarterHourEast", "NPT-5:45", Bits(5.75f)},
                      OffsetCase{"HalfHourWest", "NST3:30", Bits(-3.5f)},
                      OffsetCase{"FarEast", "LINT-14", Bits(14.0f)},
                      OffsetCase{"FarWest", "BIT12", Bits(-12.0f)},
                      // 50040 s times the float nearest 1/3600 rounds to 0x415E6667, one step above
                      // the quotient 50040 / 3600 (0x415E6666).
                      OffsetCase{"ProductWithTheFloatReciprocal", "XXX-13:54", 0x415E6667u},
                      OffsetCase{"ProductWithTheFloatReciprocalWest", "XXX13:54", 0xC15E6667u},
                      OffsetCase{"OneSecond", "XXX-0:00:01", 0x3991A2B4u}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace chronomark
