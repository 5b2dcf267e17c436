// Current time, construction of a value from calendar fields, and the seven field getters.
#include "expressions/expressions.h"
#include "expressions/routine_steps.h"

namespace chronomark {
namespace {

// Fetch t; -1 for InvalidTime; else `Field` of t's reading plus `Offset`, read in the cache (a
// miss converts t into it first). A template, so each getter reads its one field directly.
template <std::int32_t CalendarFields::*Field, std::int32_t Offset>
[[gnu::always_inline]] inline std::int32_t FieldOf(ObjectRecord& record, std::uint32_t cookie) {
  const TimeValue t = ParameterFetch(record, cookie).Time();
  if (t == InvalidTime) return HostInteger(InvalidTime);
  return WrappingAdd(ResolveFieldsInCache(record, t).*Field, Offset);
}

}  // namespace

std::int32_t CHRONOMARK_CALL MakeTime(ObjectRecord* record, std::uint32_t cookie) {
  ParameterFetch fetch(*record, cookie);
  const std::int32_t year = fetch.Integer();
  const std::int32_t month = fetch.Integer();
  const std::int32_t day = fetch.Integer();
  const std::int32_t hour = fetch.Integer();
  const std::int32_t minute = fetch.Integer();
  const std::int32_t second = fetch.Integer();
  // Day of week and day of year are not read; a negative flag lets the conversion decide.
  CalendarFields f{.second = second,
                   .minute = minute,
                   .hour = hour,
                   .monthDay = day,
                   .month = WrappingAdd(month, -1),
                   .year = WrappingAdd(year, -1900),
                   .weekDay = 0,
                   .yearDay = 0,
                   .daylight = -1};
  return HostInteger(NormalizeAndStore(*record, f));
}

std::int32_t CHRONOMARK_CALL YearOf(ObjectRecord* record, std::uint32_t cookie) {
  return FieldOf<&CalendarFields::year, 1900>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL MonthOf(ObjectRecord* record, std::uint32_t cookie) {
  return FieldOf<&CalendarFields::month, 1>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL DayOf(ObjectRecord* record, std::uint32_t cookie) {
  return FieldOf<&CalendarFields::monthDay, 0>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL HourOf(ObjectRecord* record, std::uint32_t cookie) {
  return FieldOf<&CalendarFields::hour, 0>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL MinuteOf(ObjectRecord* record, std::uint32_t cookie) {
  return FieldOf<&CalendarFields::minute, 0>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL SecondOf(ObjectRecord* record, std::uint32_t cookie) {
  return FieldOf<&CalendarFields::second, 0>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL CurrentTime(ObjectRecord*, std::uint32_t) {
  return HostInteger(ApplyRangeRule(ReadClock()));
}

std::int32_t CHRONOMARK_CALL WeekdayOf(ObjectRecord* record, std::uint32_t cookie) {
  return FieldOf<&CalendarFields::weekDay, 0>(*record, cookie);
}

}  // namespace chronomark
