// Text and zone: the date-and-time line, date and time digits, decimal text and back, and the
// zone's standard offset in hours. Text results point into module-wide buffers, one per routine;
// a buffer is rewritten only by a successful evaluation of its own routine, so a text handed out
// stays valid until that routine next succeeds. Parsing and formatting are done by hand: only the
// bytes named below count, whatever the locale.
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

// Writes the last `count` decimal digits of v, zero-padded, at out; returns the end.
char* PutDigits(char* out, std::uint32_t v, int count) {
  for (int i = count - 1; i >= 0; --i, v /= 10) out[i] = static_cast<char>('0' + v % 10);
  return out + count;
}

char* PutTwoDigits(char* out, std::int32_t v) {
  return PutDigits(out, static_cast<std::uint32_t>(v), 2);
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

// Puts a finished text into its buffer and hands the buffer out.
template <std::size_t N>
std::int32_t Publish(char (&buffer)[N], const char (&text)[N]) {
  std::memcpy(buffer, text, N);
  return TextResult(buffer);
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
  if (f.weekDay < 0 || f.weekDay > 6 || f.month < 0 || f.month > 11) return ErrorResult();
  char line[sizeof dateTimeLine];
  char* p = PutName(line, kDayNames, f.weekDay);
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
  p = PutDigits(p, static_cast<std::uint32_t>(WrappingAdd(f.year, 1900)), 4);
  *p++ = '\n';
  *p = '\0';
  return Publish(dateTimeLine, line);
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
  CalendarFields f;
  if (!ResolvedFieldsOf(*record, t, f)) return ErrorResult();
  char digits[sizeof dateDigits];
  char* p = PutDigits(digits, static_cast<std::uint32_t>(WrappingAdd(f.year, 1900)), 4);
  p = PutTwoDigits(p, WrappingAdd(f.month, 1));
  p = PutTwoDigits(p, f.monthDay);
  *p = '\0';
  return Publish(dateDigits, digits);
}

std::int32_t CHRONOMARK_CALL TimeDigits(ObjectRecord* record, std::uint32_t cookie) {
  const TimeValue t = FetchTimeForText(*record, cookie);
  CalendarFields f;
  if (!ResolvedFieldsOf(*record, t, f)) return ErrorResult();
  char digits[sizeof timeDigits];
  char* p = PutTwoDigits(digits, f.hour);
  p = PutTwoDigits(p, f.minute);
  p = PutTwoDigits(p, f.second);
  *p = '\0';
  return Publish(timeDigits, digits);
}

std::int32_t CHRONOMARK_CALL ValueText(ObjectRecord* record, std::uint32_t cookie) {
  const TimeValue t = FetchTimeForText(*record, cookie);
  if (t == InvalidTime) return ErrorResult();
  char reversed[sizeof decimalText - 1];
  int count = 0;
  TimeValue v = t;
  do {
    reversed[count++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  char text[sizeof decimalText] = {};
  for (int i = 0; i < count; ++i) text[i] = reversed[count - 1 - i];
  return Publish(decimalText, text);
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
