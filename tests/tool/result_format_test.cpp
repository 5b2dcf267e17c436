// The printed forms of results and of an object's cache.
#include "tools/chronomark/wording/result_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

namespace chronomark::tool {
namespace {

TEST(FormatInteger, SignedAsTheHostSeesIt) {
  EXPECT_EQ(FormatInteger(-1), "-1");
  EXPECT_EQ(FormatInteger(0), "0");
  EXPECT_EQ(FormatInteger(1136073600), "1136073600");
  EXPECT_EQ(FormatInteger(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

struct FloatCase {
  float value;
  const char* expected;
  const char* source = "";  // how the value is made, where it is not a literal
};

// Named by the expected text, which tells the value apart, and by how the value is made.
void PrintTo(const FloatCase& c, std::ostream* os) {
  *os << c.expected;
  if (*c.source != '\0') *os << ' ' << c.source;
}

class FormatFloatCase : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloatCase, ShortestWithAFractionOrExponent) {
  EXPECT_EQ(FormatFloat(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatFloatCase,
    ::testing::Values(FloatCase{5.5f, "5.5"}, FloatCase{-5.0f, "-5.0"}, FloatCase{0.0f, "0.0"},
                      FloatCase{-0.0f, "-0.0"}, FloatCase{5.75f, "5.75"}, FloatCase{-3.5f, "-3.5"},
                      FloatCase{14.0f, "14.0"},
                      // The zone offset of UTC+5:45 as the module computes it.
                      FloatCase{static_cast<float>(20700.0 * std::bit_cast<float>(0x3991A2B4u)),
                                "5.75", "as the offset of UTC+5:45"},
                      FloatCase{0.1f, "0.1"}, FloatCase{1e10f, "1e+10"},
                      FloatCase{1.5e-7f, "1.5e-07"},
                      FloatCase{std::numeric_limits<float>::infinity(), "inf"},
                      FloatCase{std::numeric_limits<float>::denorm_min(), "1e-45"}));

TEST(FormatFloat, ReadsBackToTheSameFloat) {
  // Every 9973rd bit pattern of the finite floats.
  for (std::uint32_t bits = 0; bits < 0x7F800000u; bits += 9973) {
    const float f = std::bit_cast<float>(bits);
    const std::string text = FormatFloat(f);
    float back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back), bits) << text;
  }
}

struct TextCase {
  std::string text;
  const char* expected;
};

// Named by the expected text: the input quoted and escaped, so one printable line.
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.expected;
}

class FormatTextCase : public ::testing::TestWithParam<TextCase> {};

TEST_P(FormatTextCase, QuotedAndEscaped) {
  EXPECT_EQ(FormatText(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatTextCase,
    ::testing::Values(TextCase{"", R"~("")~"},
                      TextCase{"Thu Jan 01 00:00:00 1970\n", R"~("Thu Jan 01 00:00:00 1970\n")~"},
                      TextCase{"Error: Invalid Chronomark", R"~("Error: Invalid Chronomark")~"},
                      TextCase{"say \"hi\" \\ back", R"~("say \"hi\" \\ back")~"},
                      TextCase{"\t\r\n", R"~("\t\r\n")~"},
                      TextCase{" ~", R"~(" ~")~"},  // the printable ends stay as they are
                      TextCase{"\x01\x1f\x7f\x80\xff", R"~("\x01\x1F\x7F\x80\xFF")~"}));

HostResult Result(std::int32_t value, std::uint16_t word) {
  HostResult r;
  r.value = value;
  r.resultType = word;
  return r;
}

TEST(FormatResult, TheResultTypeWordDecides) {
  static const char text[] = "19700101";
  const auto textValue = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(text));
  const std::int32_t floatValue = std::bit_cast<std::int32_t>(-5.0f);
  EXPECT_EQ(FormatResult(Result(floatValue, 0)), std::to_string(floatValue));
  EXPECT_EQ(FormatResult(Result(floatValue, ResultIsFloat)), "-5.0");
  EXPECT_EQ(FormatResult(Result(textValue, ResultIsText)), "\"19700101\"");
  // Bits the host uses for itself do not change the kind; text wins over float.
  EXPECT_EQ(FormatResult(Result(-1, 0x0001)), "-1");
  EXPECT_EQ(FormatResult(Result(textValue, ResultIsText | ResultIsFloat)), "\"19700101\"");
}

TEST(FormatCache, EmptyOrTheKeyAndNineFieldsInRecordOrder) {
  CalendarCache cache{};
  cache.key = InvalidTime;
  EXPECT_EQ(FormatCache(cache), "cache=empty");
  cache.key = 4294967294u;  // negative to the host, printed unsigned
  cache.fields = CalendarFields{14, 28, 6, 7, 1, 206, 0, 37, 0};
  EXPECT_EQ(FormatCache(cache), "cache=4294967294 14 28 6 7 1 206 0 37 0");
  cache.key = 0;
  cache.fields = CalendarFields{0, 0, 16, 31, 11, 69, 3, 364, -1};
  EXPECT_EQ(FormatCache(cache), "cache=0 0 0 16 31 11 69 3 364 -1");
}

}  // namespace
}  // namespace chronomark::tool
