// Parser of POSIX TZ strings ("EST5EDT,M3.2.0,M11.1.0", "<+0545>-5:45").
//
// Each production has a function of the shape
//   const char* ParseX(const char* p, const char* end, T* out)
// that reads one X starting at p, stores it in *out and returns the position after it, or
// returns nullptr when the text at p is not an X. No function reads at or past end.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/zone_settings.h"

namespace chronomark {

namespace {

// Abbreviations in the zoneinfo database have at most six characters; anything much longer is
// not a zone name.
constexpr std::int32_t kMaxNameLength = 32;
constexpr std::int32_t kMaxNumberDigits = 3;  // hhh of a rule time and Jn need three
constexpr std::int32_t kMaxOffsetHours = 24;
constexpr std::int32_t kMaxRuleTimeHours = 167;
constexpr std::int32_t kDefaultRuleTime = 2 * 3600;

// What each step of the grammar below expects, for messages about a value that is not a TZ string.
constexpr const char kExpectStandardName[] =
    "a zone name of three or more letters, or one in <...> of letters, digits, + and -";
constexpr const char kExpectStandardOffset[] =
    "the standard offset, [+|-]hh[:mm[:ss]] with hh from 0 to 24, hours west of UTC";
constexpr const char kExpectDaylightName[] =
    "the end of the value, or a daylight-saving name of three or more letters or in <...>";
constexpr const char kExpectDaylightOffset[] =
    "the daylight offset, [+|-]hh[:mm[:ss]] with hh from 0 to 24, or \",\" and the rule";
constexpr const char kExpectRule[] = "\",\" and the rule, or the end of the value";
constexpr const char kExpectStartDate[] =
    "the date daylight saving starts: Mm.w.d, Jn or n, then an optional /time";
constexpr const char kExpectEndComma[] = "\",\" and the date daylight saving ends";
constexpr const char kExpectEndDate[] =
    "the date daylight saving ends: Mm.w.d, Jn or n, then an optional /time";
constexpr const char kExpectRuleTime[] =
    "the time of the change after \"/\", [+|-]hhh[:mm[:ss]] with hhh from 0 to 167 and mm, ss "
    "from 0 to 59";
constexpr const char kExpectEnd[] = "the end of the value";

bool IsAsciiAlpha(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

// number = 1*3DIGIT, leading zeros allowed, with a value in [0, max]. The same for every number
// of the grammar ("M03.2.0", "M3.02.0", "EST005" and "J001" are read); a fourth digit fails at
// once, so a long run of digits is never read to its end and never overflows.
const char* ParseNumber(const char* p, const char* end, std::int32_t max, std::int32_t* out) {
  const char* const first = p;
  std::int32_t value = 0;
  for (; p != end && IsAsciiDigit(*p); ++p) {
    if (p - first == kMaxNumberDigits) return nullptr;
    value = value * 10 + (*p - '0');
  }
  if (p == first || value > max) return nullptr;
  *out = value;
  return p;
}

// name = 3*ALPHA | "<" 3*( ALPHA | DIGIT | "+" | "-" ) ">"
const char* ParseName(const char* p, const char* end, std::string_view* out) {
  if (p == end) return nullptr;
  const bool quoted = *p == '<';
  if (quoted) ++p;
  const char* const first = p;
  while (p != end && p - first <= kMaxNameLength &&
         (IsAsciiAlpha(*p) || (quoted && (IsAsciiDigit(*p) || *p == '+' || *p == '-')))) {
    ++p;
  }
  const std::int32_t length = static_cast<std::int32_t>(p - first);
  if (length < 3 || length > kMaxNameLength) return nullptr;
  *out = std::string_view(first, static_cast<std::size_t>(length));
  if (quoted) {
    if (p == end || *p != '>') return nullptr;
    ++p;
  }
  return p;
}

// hms = hours [ ":" mm [ ":" ss ] ], hours in [0, maxHours], mm and ss in [0, 59]; in seconds.
const char* ParseHms(const char* p, const char* end, std::int32_t maxHours, std::int32_t* out) {
  std::int32_t hours = 0;
  std::int32_t minutes = 0;
  std::int32_t seconds = 0;
  p = ParseNumber(p, end, maxHours, &hours);
  if (p != nullptr && p != end && *p == ':') {
    p = ParseNumber(p + 1, end, 59, &minutes);
    if (p != nullptr && p != end && *p == ':') p = ParseNumber(p + 1, end, 59, &seconds);
  }
  if (p == nullptr) return nullptr;
  *out = hours * 3600 + minutes * 60 + seconds;
  return p;
}

// signed-hms = [ "+" | "-" ] hms
const char* ParseSignedHms(const char* p, const char* end, std::int32_t maxHours,
                           std::int32_t* out) {
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  std::int32_t magnitude = 0;
  p = ParseHms(p, end, maxHours, &magnitude);
  if (p == nullptr) return nullptr;
  *out = negative ? -magnitude : magnitude;
  return p;
}

// offset = signed-hms with hours in [0, 24]; seconds west of UTC.
const char* ParseOffset(const char* p, const char* end, std::int32_t* out) {
  return ParseSignedHms(p, end, kMaxOffsetHours, out);
}

// date = "J" n | n | "M" m "." w "." d
//   Jn in [1, 365], n in [0, 365], m in [1, 12], w in [1, 5], d in [0, 6]
const char* ParseDate(const char* p, const char* end, DateRule* out) {
  if (p == end) return nullptr;
  std::int32_t day = 0;
  if (*p == 'J') {
    p = ParseNumber(p + 1, end, 365, &day);
    if (p == nullptr || day < 1) return nullptr;
    out->kind = DateRule::Kind::Julian;
    out->day = static_cast<std::int16_t>(day);
    return p;
  }
  if (*p != 'M') {
    p = ParseNumber(p, end, 365, &day);
    if (p == nullptr) return nullptr;
    out->kind = DateRule::Kind::ZeroBased;
    out->day = static_cast<std::int16_t>(day);
    return p;
  }
  std::int32_t month = 0;
  std::int32_t week = 0;
  std::int32_t weekDay = 0;
  p = ParseNumber(p + 1, end, 12, &month);
  if (p == nullptr || month < 1 || p == end || *p != '.') return nullptr;
  p = ParseNumber(p + 1, end, 5, &week);
  if (p == nullptr || week < 1 || p == end || *p != '.') return nullptr;
  p = ParseNumber(p + 1, end, 6, &weekDay);
  if (p == nullptr) return nullptr;
  out->kind = DateRule::Kind::MonthWeekDay;
  out->month = static_cast<std::int8_t>(month);
  out->week = static_cast<std::int8_t>(week);
  out->weekDay = static_cast<std::int8_t>(weekDay);
  return p;
}

// [ "/" time ] after a date, time = signed-hms with hours in [0, 167]; 02:00 when not given.
const char* ParseRuleTime(const char* p, const char* end, std::int32_t* out) {
  *out = kDefaultRuleTime;
  if (p == end || *p != '/') return p;
  return ParseSignedHms(p + 1, end, kMaxRuleTimeHours, out);
}

// The rule a daylight name without one follows: second Sunday of March to first Sunday of
// November, both at 02:00.
ZoneSettings WithDefaultRule(ZoneSettings zone) {
  zone.start = DateRule{.kind = DateRule::Kind::MonthWeekDay, .month = 3, .week = 2};
  zone.end = DateRule{.kind = DateRule::Kind::MonthWeekDay, .month = 11, .week = 1};
  return zone;
}

}  // namespace

// TZ     = std offset [ dst [ offset ] [ "," rule ] ]
// std    = name
// dst    = name
// name   = 3*ALPHA | "<" 3*( ALPHA | DIGIT | "+" | "-" ) ">"
// offset = [ "+" | "-" ] hh [ ":" mm [ ":" ss ] ]         hh in [0, 24]; positive = west of UTC
// rule   = date [ "/" time ] "," date [ "/" time ]
// date   = "J" n | n | "M" m "." w "." d                  Jn 1-365, n 0-365, m 1-12, w 1-5, d 0-6
// time   = [ "+" | "-" ] hhh [ ":" mm [ ":" ss ] ]        hhh in [0, 167]; 02:00 when omitted
//
// Without dst there is no daylight saving. The dst offset defaults to one hour east of std, the
// rule to "M3.2.0,M11.1.0". mm and ss are in [0, 59] everywhere. Every number has one to three
// digits, leading zeros included ("EST005" is five hours west, "EST0005" is not an offset). A
// name has 3 to 32 characters.
std::optional<ZoneSettings> ParsePosixTz(std::string_view text, TzParseFailure* failure) {
  const char* p = text.data();
  const char* const end = text.data() + text.size();
  // Records where the production that did not match began and what it was to be.
  const auto fail = [&](const char* at, const char* expected) -> std::optional<ZoneSettings> {
    if (failure != nullptr)
      *failure = TzParseFailure{static_cast<std::size_t>(at - text.data()), expected};
    return std::nullopt;
  };
  std::string_view name;
  std::int32_t standardWest = 0;
  const char* at = p;
  p = ParseName(at, end, &name);
  if (p == nullptr) return fail(at, kExpectStandardName);
  at = p;
  p = ParseOffset(at, end, &standardWest);
  if (p == nullptr) return fail(at, kExpectStandardOffset);

  ZoneSettings zone;
  zone.standardOffsetWest = standardWest;
  if (p == end) return zone;

  at = p;
  p = ParseName(at, end, &name);
  if (p == nullptr) return fail(at, kExpectDaylightName);
  zone.observesDaylight = true;
  std::int32_t daylightWest = standardWest - 3600;
  if (p != end && *p != ',') {
    at = p;
    p = ParseOffset(at, end, &daylightWest);
    if (p == nullptr) return fail(at, kExpectDaylightOffset);
  }
  zone.daylightBias = daylightWest - standardWest;
  if (p == end) return WithDefaultRule(zone);

  if (*p != ',') return fail(p, kExpectRule);
  at = p + 1;
  p = ParseDate(at, end, &zone.start);
  if (p == nullptr) return fail(at, kExpectStartDate);
  at = p;
  p = ParseRuleTime(at, end, &zone.start.time);
  if (p == nullptr) return fail(at + 1, kExpectRuleTime);  // after the '/'
  if (p == end || *p != ',') return fail(p, kExpectEndComma);
  at = p + 1;
  p = ParseDate(at, end, &zone.end);
  if (p == nullptr) return fail(at, kExpectEndDate);
  at = p;
  p = ParseRuleTime(at, end, &zone.end.time);
  if (p == nullptr) return fail(at + 1, kExpectRuleTime);
  if (p != end) return fail(p, kExpectEnd);
  return zone;
}

bool StartsAsPosixTz(std::string_view text) {
  const char* const end = text.data() + text.size();
  std::string_view name;
  const char* const p = ParseName(text.data(), end, &name);
  return p != nullptr && p != end && (*p == '+' || *p == '-' || IsAsciiDigit(*p));
}

}  // namespace chronomark
