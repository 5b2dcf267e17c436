// The clock components of a difference D = A - B of two time values: the hours (0-23), minutes
// (0-59) and seconds (0-59) of |D| beyond its whole days, hours and minutes, with D's sign. With
// division truncating toward zero, D / k rem m is the same component of |D| with D's sign, and
// |D| < 2^32 divides in 32 bits.
#ifndef CHRONOMARK_EXPRESSIONS_DIFFERENCE_STEPS_H
#define CHRONOMARK_EXPRESSIONS_DIFFERENCE_STEPS_H

#include <cstdint>

#include "core/time_core.h"

namespace chronomark {

struct Difference {
  std::uint32_t magnitude;  // |A - B|
  bool negative;            // A < B

  std::int32_t Hours() const { return Signed(magnitude / 3600 % 24); }
  std::int32_t Minutes() const { return Signed(magnitude / 60 % 60); }
  std::int32_t Seconds() const { return Signed(magnitude % 60); }

  std::int32_t Signed(std::uint32_t component) const {
    const auto c = static_cast<std::int32_t>(component);
    return negative ? -c : c;
  }
};

constexpr Difference DifferenceOf(TimeValue a, TimeValue b) {
  return a >= b ? Difference{a - b, false} : Difference{b - a, true};
}

}  // namespace chronomark

#endif  // CHRONOMARK_EXPRESSIONS_DIFFERENCE_STEPS_H
