// Steps the expression routines share, written once: the host's view of a time value, 32-bit
// wrapping and checked arithmetic on fields, and the normalise-check-store tail of the routines
// that build a value from fields.
#ifndef CHRONOMARK_EXPRESSIONS_ROUTINE_STEPS_H
#define CHRONOMARK_EXPRESSIONS_ROUTINE_STEPS_H

#include <cstdint>
#include <optional>

#include "core/time_core.h"

namespace chronomark {

// A time value as the host receives it: the same 32 bits, signed (InvalidTime is -1).
constexpr std::int32_t HostInteger(TimeValue v) {
  return static_cast<std::int32_t>(v);
}

// 32-bit two's complement sum and difference: computed unsigned, so they wrap instead of
// overflowing.
constexpr std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// The 32-bit sum and product, and whether they are exact: false where the exact value leaves 32
// bits (the result then holds its low 32 bits). One instruction and a branch on the overflow flag.
constexpr bool SumFits(std::int32_t a, std::int32_t b, std::int32_t& sum) {
  return !__builtin_add_overflow(a, b, &sum);
}
constexpr bool ProductFits(std::int32_t a, std::int32_t b, std::int32_t& product) {
  return !__builtin_mul_overflow(a, b, &product);
}

// Normalises f in place and applies the range rule; a result in range goes into the cache with
// its normalised fields. InvalidTime on failure, with the cache unchanged.
inline TimeValue NormalizeAndStore(ObjectRecord& record, CalendarFields& f) {
  const TimeValue result = ApplyRangeRule(NormalizeFields(f, BeyondRange::Keep));
  if (result != InvalidTime) StoreResult(record, f, result);
  return result;
}

}  // namespace chronomark

#endif  // CHRONOMARK_EXPRESSIONS_ROUTINE_STEPS_H
