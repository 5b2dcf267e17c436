// The texts the host stand-in hands a routine. In 64-bit builds each is a copy below 4 GiB whose
// terminator is its last readable byte (AddressSanitizer cannot watch that memory), so a routine
// that reads past the end of its text fails the test.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "tests/expressions/expression_fixture.h"

namespace chronomark::testing {
namespace {

// Reads the byte `ReadBeyond` places after the text's terminator.
template <std::size_t ReadBeyond>
std::int32_t CHRONOMARK_CALL ReadAfterTerminator(ObjectRecord* record, std::uint32_t cookie) {
  const volatile char* text = ParameterFetch(*record, cookie).Text();
  const std::size_t length = std::strlen(const_cast<const char*>(text));
  return text[length + ReadBeyond];
}

using HandedTextTest = ExpressionTest;

TEST_F(HandedTextTest, EndsAtItsTerminator) {
#if defined(CHRONOMARK_LOW_HOST_ADDRESSES)
  // Lengths around the page the text ends on, after the stand-in's bytes at the mapping's start.
  for (const std::size_t length : {0, 1, 4000, 4079, 4080, 4081, 4095, 4096, 10000}) {
    const std::string text(length, '7');
    EXPECT_EQ(Run(ReadAfterTerminator<0>, {HostParameter::Str(text)}).value, 0) << length;
    EXPECT_DEATH(Run(ReadAfterTerminator<1>, {HostParameter::Str(text)}), "") << length;
  }
#else
  GTEST_SKIP() << "32-bit builds hand the stand-in's own strings";
#endif
}

}  // namespace
}  // namespace chronomark::testing
