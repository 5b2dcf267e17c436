// The bad-input table's texts: ValueFromText of hostile texts, of every high byte and of a null
// text pointer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host_standin/host_standin.h"
#include "tests/bad_input/bad_input_fixture.h"

namespace chronomark::testing {
namespace {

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
