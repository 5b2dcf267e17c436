// Differences: the distance from B to A as whole years, the months beyond them and the days beyond
// those, counted on the local calendar, and the hours, minutes and seconds of the raw difference
// in seconds. Each routine fetches A, then B, before it tests either.
//
// The calendar components place A's fields in B's year, month or date, normalise that copy into
// an instant r and compare r with B to see whether A's remainder has reached B's
// (expressions/calendar_count.h). They read fields through the cache and never write it; their
// normalisations keep the daylight-saving flag the fields carry and are not subject to the range
// rule (only a failed normalisation fails).
#include <cstdint>

#include "core/time_core.h"
#include "expressions/calendar_count.h"
#include "expressions/difference_steps.h"
#include "expressions/expressions.h"

namespace chronomark {
namespace {

// Inline: a call costs the two-parameter routines more than the fetch itself.
[[gnu::always_inline]] inline DifferenceOperands FetchOperands(ObjectRecord& record,
                                                               std::uint32_t cookie) {
  ParameterFetch fetch(record, cookie);
  const TimeValue a = fetch.Time();
  const TimeValue b = fetch.Time();
  return {a, b};
}

}  // namespace

std::int32_t CHRONOMARK_CALL DiffYears(ObjectRecord* record, std::uint32_t cookie) {
  CountFields fields;
  return CountYears(*record, FetchOperands(*record, cookie), fields).value;
}

std::int32_t CHRONOMARK_CALL DiffMonths(ObjectRecord* record, std::uint32_t cookie) {
  CountFields fields;
  return CountMonths(*record, FetchOperands(*record, cookie), fields).value;
}

std::int32_t CHRONOMARK_CALL DiffDays(ObjectRecord* record, std::uint32_t cookie) {
  CountFields fields;
  return CountDays(*record, FetchOperands(*record, cookie), fields).value;
}

// The clock components: no InvalidTime test and no cache (expressions/difference_steps.h).
namespace {

Difference ClockDifference(ObjectRecord& record, std::uint32_t cookie) {
  const DifferenceOperands ops = FetchOperands(record, cookie);
  return DifferenceOf(ops.a, ops.b);
}

}  // namespace

std::int32_t CHRONOMARK_CALL DiffHours(ObjectRecord* record, std::uint32_t cookie) {
  return ClockDifference(*record, cookie).Hours();
}

std::int32_t CHRONOMARK_CALL DiffMinutes(ObjectRecord* record, std::uint32_t cookie) {
  return ClockDifference(*record, cookie).Minutes();
}

std::int32_t CHRONOMARK_CALL DiffSeconds(ObjectRecord* record, std::uint32_t cookie) {
  return ClockDifference(*record, cookie).Seconds();
}

}  // namespace chronomark
