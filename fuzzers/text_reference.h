// What ValueFromText gives for a text, read the way the expression defines it: white space (0x09
// to 0x0D and 0x20) skipped, one optional sign, then decimal digits accumulated with 64-bit
// wrap-around, negated after a minus, the low 32 bits returned.
#ifndef CHRONOMARK_FUZZERS_TEXT_REFERENCE_H
#define CHRONOMARK_FUZZERS_TEXT_REFERENCE_H

#include <cstdint>

namespace chronomark::fuzzing {

inline std::int32_t ExpectedValueFromText(const char* text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p == ' ' || (*p >= 0x09 && *p <= 0x0D)) ++p;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  std::uint64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) value = value * 10 + (*p - '0');
  if (negative) value = 0 - value;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace chronomark::fuzzing

#endif  // CHRONOMARK_FUZZERS_TEXT_REFERENCE_H
