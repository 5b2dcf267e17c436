// Text and zone: the date-and-time line, date and time digits, decimal text and back, and the
// zone's standard offset in hours. Text results point into module-wide buffers, one per routine;
// a buffer is rewritten only by a successful evaluation of its own routine, so a text handed out
// stays valid until that routine next succeeds. The writing and reading of the texts themselves
// is in expressions/text_steps.h.
#include "expressions/expressions.h"
#include "expressions/routine_steps.h"
#include "expressions/text_steps.h"

namespace chronomark {
namespace {

char dateTimeLine[26] = "";       // "Thu Jan 01 00:00:00 1970\n"
char dateDigits[9] = "YYYYMMDD";  // year, month, day
char timeDigits[7] = "HHMMSS";    // hour, minute, second
char decimalText[11] = "";        // up to ten digits of an unsigned 32-bit value

// Fetch the text routine's one parameter, t, and announce the text result before anything is
// tested, so that the error text is announced too.
TimeValue FetchTimeForText(ObjectRecord& record, std::uint32_t cookie) {
  const TimeValue t = ParameterFetch(record, cookie).Time();
  MarkResultType(record, ResultIsText);
  return t;
}

std::int32_t ErrorResult() {
  return TextResult(ErrorText);
}

}  // namespace

std::int32_t CHRONOMARK_CALL TimeText(ObjectRecord* record, std::uint32_t cookie) {
  const TimeValue t = FetchTimeForText(*record, cookie);
  CalendarFields f;
  // Not taken for the conversion: ToLocalFields never fails for a time value.
  if (t == InvalidTime || !ToLocalFields(t, f)) return ErrorResult();
  // The names are indexed by the fields; a conversion always gives them in range.
  if (static_cast<std::uint32_t>(f.weekDay) > 6 || static_cast<std::uint32_t>(f.month) > 11) {
    return ErrorResult();
  }
  WriteDateTimeLine(dateTimeLine, f);
  return TextResult(dateTimeLine);
}

std::int32_t CHRONOMARK_CALL ZoneOffsetHours(ObjectRecord* record, std::uint32_t) {
  MarkResultType(*record, ResultIsFloat);
  return OffsetHoursBits(RefreshZone());
}

std::int32_t CHRONOMARK_CALL DateDigits(ObjectRecord* record, std::uint32_t cookie) {
  const TimeValue t = FetchTimeForText(*record, cookie);
  if (t == InvalidTime) return ErrorResult();
  const CalendarFields& f = ResolveFieldsInCache(*record, t);
  WriteDateDigits(dateDigits, f);
  return TextResult(dateDigits);
}

std::int32_t CHRONOMARK_CALL TimeDigits(ObjectRecord* record, std::uint32_t cookie) {
  const TimeValue t = FetchTimeForText(*record, cookie);
  if (t == InvalidTime) return ErrorResult();
  const CalendarFields& f = ResolveFieldsInCache(*record, t);
  WriteTimeDigits(timeDigits, f);
  return TextResult(timeDigits);
}

std::int32_t CHRONOMARK_CALL ValueText(ObjectRecord* record, std::uint32_t cookie) {
  const TimeValue t = FetchTimeForText(*record, cookie);
  if (t == InvalidTime) return ErrorResult();
  WriteDecimal(decimalText, t);
  return TextResult(decimalText);
}

std::int32_t CHRONOMARK_CALL ValueFromText(ObjectRecord* record, std::uint32_t cookie) {
  const char* text = ParameterFetch(*record, cookie).Text();
  return HostInteger(ReadDecimal(reinterpret_cast<const unsigned char*>(text)));
}

}  // namespace chronomark
