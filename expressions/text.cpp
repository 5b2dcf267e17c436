// Text and zone: the date-and-time line, date and time digits, decimal text and back, and the
// zone's standard offset in hours. Text results point into module-wide buffers, one per routine;
// a buffer is rewritten only by a successful evaluation of its own routine, so a text handed out
// stays valid until that routine next succeeds. Parsing and formatting are done by hand: only the
// bytes named below count, whatever the locale.
#include <array>
#include <bit>
#include <cstring>

#include "expressions/expressions.h"
#include "expressions/routine_steps.h"

namespace chronomark {
namespace {

char dateTimeLine[26] = "";       // "Thu Jan 01 00:00:00 1970\n"
char dateDigits[9] = "YYYYMMDD";  // year, month, day
char timeDigits[7] = "HHMMSS";    // hour, minute, second
char decimalText[11] = "";        // up to ten digits of an unsigned 32-bit value

constexpr char kDayNames[] = "SunMonTueWedThuFriSat";
constexpr char kMonthNames[] = "JanFebMarAprMayJunJulAugSepOctNovDec";

// The nearest float to 1/3600; the product with the offset is formed in double precision.
constexpr float kHoursPerSecond = 0.00027777778f;
static_assert(std::bit_cast<std::uint32_t>(kHoursPerSecond) == 0x3991A2B4u);

// "00" to "99", two characters each.
constexpr auto kTwoDigits = [] {
  std::array<char, 200> digits{};
  for (std::size_t i = 0; i < 100; ++i) {
    digits[2 * i] = static_cast<char>('0' + i / 10);
    digits[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return digits;
}();

// Writes the last two decimal digits of v, zero-padded, at out; returns the end.
char* PutTwoDigits(char* out, std::uint32_t v) {
  std::memcpy(out, &kTwoDigits[2 * (v % 100)], 2);
  return out + 2;
}

char* PutTwoDigits(char* out, std::int32_t v) {
  return PutTwoDigits(out, static_cast<std::uint32_t>(v));
}

// The last four decimal digits of a year given as years since 1900.
char* PutYear(char* out, std::int32_t yearsSince1900) {
  const auto year = static_cast<std::uint32_t>(WrappingAdd(yearsSince1900, 1900));
  return PutTwoDigits(PutTwoDigits(out, year / 100), year);
}

char* PutName(char* out, const char* names, std::int32_t index) {
  std::memcpy(out, names + 3 * index, 3);
  return out + 3;
}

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
  if (t == InvalidTime || !ToLocalFields(t, f)) return ErrorResult();
  // The names are indexed by the fields; a conversion always gives them in range.
  if (static_cast<std::uint32_t>(f.weekDay) > 6 || static_cast<std::uint32_t>(f.month) > 11) {
    return ErrorResult();
  }
  // Nothing fails from here on: the line is written in place.
  char* p = PutName(dateTimeLine, kDayNames, f.weekDay);
  *p++ = ' ';
  p = PutName(p, kMonthNames, f.month);
  *p++ = ' ';
  p = PutTwoDigits(p, f.monthDay);
  *p++ = ' ';
  p = PutTwoDigits(p, f.hour);
  *p++ = ':';
  p = PutTwoDigits(p, f.minute);
  *p++ = ':';
  p = PutTwoDigits(p, f.second);
  *p++ = ' ';
  p = PutYear(p, f.year);
  *p++ = '\n';
  *p = '\0';
  return TextResult(dateTimeLine);
}

std::int32_t CHRONOMARK_CALL ZoneOffsetHours(ObjectRecord* record, std::uint32_t) {
  MarkResultType(*record, ResultIsFloat);
  const std::int32_t west = RefreshZone();
  // -W as an integer (64 bits: no overflow for any W), so that UTC gives +0.0, not -0.0.
  const std::int64_t east = -static_cast<std::int64_t>(west);
  const double hours = static_cast<double>(east) * static_cast<double>(kHoursPerSecond);
  return std::bit_cast<std::int32_t>(static_cast<float>(hours));
}

std::int32_t CHRONOMARK_CALL DateDigits(ObjectRecord* record, std::uint32_t cookie) {
  const TimeValue t = FetchTimeForText(*record, cookie);
  if (t == InvalidTime) return ErrorResult();
  const CalendarFields& f = ResolveFieldsInCache(*record, t);
  char* p = PutYear(dateDigits, f.year);
  p = PutTwoDigits(p, WrappingAdd(f.month, 1));
  p = PutTwoDigits(p, f.monthDay);
  *p = '\0';
  return TextResult(dateDigits);
}

std::int32_t CHRONOMARK_CALL TimeDigits(ObjectRecord* record, std::uint32_t cookie) {
  const TimeValue t = FetchTimeForText(*record, cookie);
  if (t == InvalidTime) return ErrorResult();
  const CalendarFields& f = ResolveFieldsInCache(*record, t);
  char* p = PutTwoDigits(timeDigits, f.hour);
  p = PutTwoDigits(p, f.minute);
  p = PutTwoDigits(p, f.second);
  *p = '\0';
  return TextResult(timeDigits);
}

std::int32_t CHRONOMARK_CALL ValueText(ObjectRecord* record, std::uint32_t cookie) {
  const TimeValue t = FetchTimeForText(*record, cookie);
  if (t == InvalidTime) return ErrorResult();
  // Two digits at a time from the end of a ten-digit field, then the leading zeros dropped.
  char digits[10];
  TimeValue v = t;
  for (int i = 8; i >= 0; i -= 2, v /= 100) PutTwoDigits(digits + i, v);
  int first = 0;
  while (first < 9 && digits[first] == '0') ++first;
  const int count = 10 - first;
  std::memcpy(decimalText, digits + first, static_cast<std::size_t>(count));
  std::memset(decimalText + count, 0, sizeof decimalText - static_cast<std::size_t>(count));
  return TextResult(decimalText);
}

std::int32_t CHRONOMARK_CALL ValueFromText(ObjectRecord* record, std::uint32_t cookie) {
  const auto* p = reinterpret_cast<const unsigned char*>(ParameterFetch(*record, cookie).Text());
  while (*p == ' ' || (*p >= 0x09 && *p <= 0x0D)) ++p;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  // The low 32 bits of a sum that wraps modulo 2^64 are those of the same sum wrapping modulo
  // 2^32, so 32 bits suffice, however many digits come.
  std::uint32_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) value = value * 10 + static_cast<std::uint32_t>(*p - '0');
  if (negative) value = 0 - value;
  return HostInteger(value);
}

}  // namespace chronomark
