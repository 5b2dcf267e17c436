// The steps of the text and zone routines (expressions/text.cpp): the texts, written and read by
// hand (only the bytes named here count, whatever the locale), and the zone's offset in hours.
// Each text step writes a whole text, terminator included, into the buffer it is given; the
// routines decide when a buffer may be written.
#ifndef CHRONOMARK_EXPRESSIONS_TEXT_STEPS_H
#define CHRONOMARK_EXPRESSIONS_TEXT_STEPS_H

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/time_core.h"
#include "expressions/routine_steps.h"

namespace chronomark {

namespace text_detail {

inline constexpr char kDayNames[] = "SunMonTueWedThuFriSat";
inline constexpr char kMonthNames[] = "JanFebMarAprMayJunJulAugSepOctNovDec";

// "00" to "99", two characters each.
inline constexpr auto kTwoDigits = [] {
  std::array<char, 200> digits{};
  for (std::size_t i = 0; i < 100; ++i) {
    digits[2 * i] = static_cast<char>('0' + i / 10);
    digits[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return digits;
}();

// Writes the last two decimal digits of v, zero-padded, at out; returns the end.
inline char* PutTwoDigits(char* out, std::uint32_t v) {
  std::memcpy(out, &kTwoDigits[2 * (v % 100)], 2);
  return out + 2;
}

inline char* PutTwoDigits(char* out, std::int32_t v) {
  return PutTwoDigits(out, static_cast<std::uint32_t>(v));
}

// The last four decimal digits of a year given as years since 1900.
inline char* PutYear(char* out, std::int32_t yearsSince1900) {
  const auto year = static_cast<std::uint32_t>(WrappingAdd(yearsSince1900, 1900));
  return PutTwoDigits(PutTwoDigits(out, year / 100), year);
}

inline char* PutName(char* out, const char* names, std::int32_t index) {
  std::memcpy(out, names + 3 * index, 3);
  return out + 3;
}

}  // namespace text_detail

// "Thu Jan 01 00:00:00 1970\n": day name, month name, day of month, time of day and year, the day
// of month zero-padded. The day of week and the month must be in range (a conversion's are).
inline void WriteDateTimeLine(char (&line)[26], const CalendarFields& f) {
  using namespace text_detail;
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
  p = PutYear(p, f.year);
  *p++ = '\n';
  *p = '\0';
}

// "YYYYMMDD": the year (four digits), the month (1-12) and the day of month.
inline void WriteDateDigits(char (&digits)[9], const CalendarFields& f) {
  using namespace text_detail;
  char* p = PutYear(digits, f.year);
  p = PutTwoDigits(p, WrappingAdd(f.month, 1));
  p = PutTwoDigits(p, f.monthDay);
  *p = '\0';
}

// "HHMMSS": hour, minute and second.
inline void WriteTimeDigits(char (&digits)[7], const CalendarFields& f) {
  using namespace text_detail;
  char* p = PutTwoDigits(digits, f.hour);
  p = PutTwoDigits(p, f.minute);
  p = PutTwoDigits(p, f.second);
  *p = '\0';
}

// v in decimal: no sign, no leading zeros, 0 for zero; the bytes after the digits are zero.
inline void WriteDecimal(char (&text)[11], std::uint32_t v) {
  using namespace text_detail;
  // Two digits at a time from the end of a ten-digit field, then the leading zeros dropped.
  char digits[10];
  for (int i = 8; i >= 0; i -= 2, v /= 100) PutTwoDigits(digits + i, v);
  int first = 0;
  while (first < 9 && digits[first] == '0') ++first;
  const int count = 10 - first;
  std::memcpy(text, digits + first, static_cast<std::size_t>(count));
  std::memset(text + count, 0, sizeof text - static_cast<std::size_t>(count));
}

// What a read of a decimal number found: the white space skipped before it, its sign, its digits
// and the value they give.
struct DecimalScan {
  std::size_t skipped = 0;  // white-space bytes (0x09-0x0D, 0x20) before the sign or the digits
  char sign = '\0';         // '+', '-', or '\0' for none
  std::size_t digits = 0;   // how many digits follow the sign
  std::uint32_t value = 0;  // the low 32 bits of the number, negated after a minus sign
};

// A decimal number at p: white space skipped, one optional sign, then the digits up to the first
// other byte; the low 32 bits of the value, negated after a minus sign.
inline DecimalScan ScanDecimal(const unsigned char* text) {
  DecimalScan scan;
  const unsigned char* p = text;
  while (*p == ' ' || (*p >= 0x09 && *p <= 0x0D)) ++p;
  scan.skipped = static_cast<std::size_t>(p - text);
  if (*p == '+' || *p == '-') scan.sign = static_cast<char>(*p++);
  const unsigned char* const first = p;
  // The low 32 bits of a sum that wraps modulo 2^64 are those of the same sum wrapping modulo
  // 2^32, so 32 bits suffice, however many digits come.
  std::uint32_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) value = value * 10 + static_cast<std::uint32_t>(*p - '0');
  scan.digits = static_cast<std::size_t>(p - first);
  scan.value = scan.sign == '-' ? 0 - value : value;
  return scan;
}

inline std::uint32_t ReadDecimal(const unsigned char* p) {
  return ScanDecimal(p).value;
}

// The standard offset W (seconds west of UTC) as hours east of UTC: -W times the float nearest
// 1/3600, formed in double precision, rounded to a float; its bit pattern. UTC gives +0.0, where
// negating 0 would give -0.0.
inline std::int32_t OffsetHoursBits(std::int32_t west) {
  constexpr float kHoursPerSecond = 0.00027777778f;
  static_assert(std::bit_cast<std::uint32_t>(kHoursPerSecond) == 0x3991A2B4u);
  if (west == 0) return 0;
  const double hours = -static_cast<double>(west) * static_cast<double>(kHoursPerSecond);
  return std::bit_cast<std::int32_t>(static_cast<float>(hours));
}

}  // namespace chronomark

#endif  // CHRONOMARK_EXPRESSIONS_TEXT_STEPS_H
