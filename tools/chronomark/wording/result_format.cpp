/*
 * Turns results and calendar caches into one line of printable text, without a line feed.
 * FormatResult picks the integer, float or text form by the result's type; the text form escapes
 * what would break the line or leave printable ASCII. FormatCache works apart from these, on an
 * object's record.
 */
#include "tools/chronomark/wording/result_format.h"

#include <charconv>
#include <cstdio>

namespace chronomark::tool {

std::string FormatInteger(std::int32_t value) {
  return std::to_string(value);
}

// For example, -5 is first written as "-5" and gains ".0", while 1e+20 is left alone for its 'e'
// and inf for its 'n'.
std::string FormatFloat(float value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // Not taken: 64 bytes hold any float std::to_chars writes.
  std::string text(buffer, ec == std::errc() ? end : buffer);
  // A whole number gets ".0"; an exponent, infinity or NaN already reads as a float.
  if (text.find_first_of(".ena") == std::string::npos) text += ".0";
  return text;
}

std::string FormatText(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        // Where char is signed, bytes from 0x80 up are negative and meet the first test; where it
        // is unsigned, the second. The cast keeps byte 0xE9 at two digits, \xE9, which with the
        // final zero fills hex exactly.
        if (c < 0x20 || c > 0x7E) {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
          out += hex;
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

std::string FormatResult(const HostResult& result) {
  if (result.IsText()) return FormatText(result.Text());
  if (result.IsFloat()) return FormatFloat(result.Float());
  return FormatInteger(result.value);
}

std::string FormatCache(const CalendarCache& cache) {
  // This key marks a cache with nothing in it, so its fields are not printed.
  if (cache.key == InvalidTime) return "cache=empty";
  const CalendarFields& f = cache.fields;
  std::string out = "cache=" + std::to_string(cache.key);
  for (const std::int32_t field : {f.second, f.minute, f.hour, f.monthDay, f.month, f.year,
                                   f.weekDay, f.yearDay, f.daylight}) {
    out += ' ';
    out += std::to_string(field);
  }
  return out;
}

}  // namespace chronomark::tool
