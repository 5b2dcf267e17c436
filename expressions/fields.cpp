// Current time, construction of a value from calendar fields, and the seven field getters.
#include "expressions/expressions.h"
#include "expressions/routine_steps.h"

namespace chronomark {
namespace {

// A getter's row: the field it answers and what it adds to it for the host.
struct FieldRow {
  std::int32_t CalendarFields::*field;
  std::int32_t offset;
};

// Fetch t; -1 for InvalidTime or a failed conversion; else the field of t's cached reading.
std::int32_t FieldOf(ObjectRecord& record, std::uint32_t cookie, FieldRow row) {
  const TimeValue t = ParameterFetch(record, cookie).Time();
  CalendarFields fields;
  if (!ResolvedFieldsOf(record, t, fields)) return HostInteger(InvalidTime);
  return WrappingAdd(fields.*row.field, row.offset);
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
  return FieldOf(*record, cookie, {&CalendarFields::year, 1900});
}

std::int32_t CHRONOMARK_CALL MonthOf(ObjectRecord* record, std::uint32_t cookie) {
  return FieldOf(*record, cookie, {&CalendarFields::month, 1});
}

std::int32_t CHRONOMARK_CALL DayOf(ObjectRecord* record, std::uint32_t cookie) {
  return FieldOf(*record, cookie, {&CalendarFields::monthDay, 0});
}

std::int32_t CHRONOMARK_CALL HourOf(ObjectRecord* record, std::uint32_t cookie) {
  return FieldOf(*record, cookie, {&CalendarFields::hour, 0});
}

std::int32_t CHRONOMARK_CALL MinuteOf(ObjectRecord* record, std::uint32_t cookie) {
  return FieldOf(*record, cookie, {&CalendarFields::minute, 0});
}

std::int32_t CHRONOMARK_CALL SecondOf(ObjectRecord* record, std::uint32_t cookie) {
  return FieldOf(*record, cookie, {&CalendarFields::second, 0});
}

std::int32_t CHRONOMARK_CALL CurrentTime(ObjectRecord*, std::uint32_t) {
  return HostInteger(ApplyRangeRule(ReadClock()));
}

std::int32_t CHRONOMARK_CALL WeekdayOf(ObjectRecord* record, std::uint32_t cookie) {
  return FieldOf(*record, cookie, {&CalendarFields::weekDay, 0});
}

}  // namespace chronomark
