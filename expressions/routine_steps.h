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

// MakeTime's fields: the month less 1 and the year less 1900, wrapping in 32 bits; the day of
// week and day of year are not read, and the flag -1 lets the conversion decide.
constexpr CalendarFields MakeTimeFields(std::int32_t year, std::int32_t month, std::int32_t day,
                                        std::int32_t hour, std::int32_t minute,
                                        std::int32_t second) {
  return {.second = second,
          .minute = minute,
          .hour = hour,
          .monthDay = day,
          .month = WrappingAdd(month, -1),
          .year = WrappingAdd(year, -1900),
          .weekDay = 0,
          .yearDay = 0,
          .daylight = -1};
}

// A field getter's row: the field it reads and what it adds to it (the year counts from 1900,
// the month from 0).
struct FieldRow {
  std::int32_t CalendarFields::*field;
  std::int32_t offset;

  constexpr std::int32_t Of(const CalendarFields& f) const { return WrappingAdd(f.*field, offset); }
};

namespace field_rows {
inline constexpr FieldRow Year{&CalendarFields::year, 1900};
inline constexpr FieldRow Month{&CalendarFields::month, 1};
inline constexpr FieldRow Day{&CalendarFields::monthDay, 0};
inline constexpr FieldRow Hour{&CalendarFields::hour, 0};
inline constexpr FieldRow Minute{&CalendarFields::minute, 0};
inline constexpr FieldRow Second{&CalendarFields::second, 0};
inline constexpr FieldRow Weekday{&CalendarFields::weekDay, 0};
}  // namespace field_rows

// Normalises f in place and applies the range rule; a result in range goes into the cache with
// its normalised fields. InvalidTime on failure, with the cache unchanged.
inline TimeValue NormalizeAndStore(ObjectRecord& record, CalendarFields& f) {
  const TimeValue result = ApplyRangeRule(NormalizeFields(f, BeyondRange::Keep));
  if (result != InvalidTime) StoreResult(record, f, result);
  return result;
}

}  // namespace chronomark

#endif  // CHRONOMARK_EXPRESSIONS_ROUTINE_STEPS_H
