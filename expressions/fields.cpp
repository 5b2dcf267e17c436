// Current time, construction of a value from calendar fields, and the seven field getters.
#include "expressions/expressions.h"
#include "expressions/routine_steps.h"

namespace chronomark {
namespace {

// Fetch t; -1 for InvalidTime; else the row's field of t's reading, read in the cache (a miss
// converts t into it first). A template, so each getter reads its one field directly.
template <FieldRow Row>
[[gnu::always_inline]] inline std::int32_t FieldOf(ObjectRecord& record, std::uint32_t cookie) {
  const TimeValue t = ParameterFetch(record, cookie).Time();
  if (t == InvalidTime) return HostInteger(InvalidTime);
  return Row.Of(ResolveFieldsInCache(record, t));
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
  CalendarFields f = MakeTimeFields(year, month, day, hour, minute, second);
  return HostInteger(NormalizeAndStore(*record, f));
}

std::int32_t CHRONOMARK_CALL YearOf(ObjectRecord* record, std::uint32_t cookie) {
  return FieldOf<field_rows::Year>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL MonthOf(ObjectRecord* record, std::uint32_t cookie) {
  return FieldOf<field_rows::Month>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL DayOf(ObjectRecord* record, std::uint32_t cookie) {
  return FieldOf<field_rows::Day>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL HourOf(ObjectRecord* record, std::uint32_t cookie) {
  return FieldOf<field_rows::Hour>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL MinuteOf(ObjectRecord* record, std::uint32_t cookie) {
  return FieldOf<field_rows::Minute>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL SecondOf(ObjectRecord* record, std::uint32_t cookie) {
  return FieldOf<field_rows::Second>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL CurrentTime(ObjectRecord*, std::uint32_t) {
  return HostInteger(ApplyRangeRule(ReadClock()));
}

std::int32_t CHRONOMARK_CALL WeekdayOf(ObjectRecord* record, std::uint32_t cookie) {
  return FieldOf<field_rows::Weekday>(*record, cookie);
}

}  // namespace chronomark
