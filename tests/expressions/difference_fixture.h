// Test fixture for the six difference expressions: the six components of a difference as one
// value, local wall times and their instants in the zone in use, and a fixture that evaluates all
// six for a pair of operands.
#ifndef CHRONOMARK_TESTS_EXPRESSIONS_DIFFERENCE_FIXTURE_H
#define CHRONOMARK_TESTS_EXPRESSIONS_DIFFERENCE_FIXTURE_H

#include <cstdint>
#include <ostream>

#include "core/zone_state.h"
#include "expressions/expressions.h"
#include "tests/expressions/expression_fixture.h"

namespace chronomark::testing {

struct Components {
  std::int32_t years, months, days, hours, minutes, seconds;

  friend bool operator==(const Components&, const Components&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Components& c) {
    return os << '{' << c.years << "y " << c.months << "m " << c.days << "d " << c.hours << "h "
              << c.minutes << "min " << c.seconds << "s}";
  }
};

// A local wall time.
struct Wall {
  int year;
  unsigned month, day;
  int hour, minute, second;
};

inline std::ostream& operator<<(std::ostream& os, const Wall& w) {
  return os << w.year << '-' << w.month << '-' << w.day << ' ' << w.hour << ':' << w.minute << ':'
            << w.second;
}

// The instant of a wall time in the zone in use, read as standard time (daylight 0) or as
// daylight time (1).
inline std::int64_t At(const Wall& w, int daylight = 0) {
  const ZoneSettings& zone = CurrentZone().settings;
  return Utc(w.year, w.month, w.day, w.hour, w.minute, w.second) + zone.standardOffsetWest +
         (daylight != 0 ? zone.daylightBias : 0);
}

inline constexpr std::int64_t kLast = 4294967294;  // 2106-02-07 06:28:14 UTC

class DifferenceTest : public ExpressionTest {
 protected:
  Components Diff(std::int64_t a, std::int64_t b) {
    return {Eval(DiffYears, {a, b}), Eval(DiffMonths, {a, b}),  Eval(DiffDays, {a, b}),
            Eval(DiffHours, {a, b}), Eval(DiffMinutes, {a, b}), Eval(DiffSeconds, {a, b})};
  }
  Components CalendarOnly(std::int64_t a, std::int64_t b) {
    return {Eval(DiffYears, {a, b}), Eval(DiffMonths, {a, b}), Eval(DiffDays, {a, b}), 0, 0, 0};
  }
};

}  // namespace chronomark::testing

#endif  // CHRONOMARK_TESTS_EXPRESSIONS_DIFFERENCE_FIXTURE_H
