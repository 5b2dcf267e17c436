// The object's 28 expression routines, grouped by the file that holds them (the slot order is
// module/expression_list.h's). Each is called by the host with the object's record and a parameter
// cookie and gives one 32-bit result: an integer, a text address (with ResultIsText) or a float
// bit pattern (with ResultIsFloat).
#ifndef CHRONOMARK_EXPRESSIONS_EXPRESSIONS_H
#define CHRONOMARK_EXPRESSIONS_EXPRESSIONS_H

#include <cstdint>

#include "module/host_interface.h"

namespace chronomark {

// The error text of every text expression.
inline constexpr char ErrorText[] = "Error: Invalid Chronomark";

#define CHRONOMARK_EXPRESSION(name) \
  std::int32_t CHRONOMARK_CALL name(ObjectRecord* record, std::uint32_t cookie)

// Current time, construction and fields (expressions/fields.cpp).
CHRONOMARK_EXPRESSION(MakeTime);     // slot 0: year, month 1-12, day, hour, minute, second
CHRONOMARK_EXPRESSION(YearOf);       // slot 1: t
CHRONOMARK_EXPRESSION(MonthOf);      // slot 2: t
CHRONOMARK_EXPRESSION(DayOf);        // slot 3: t
CHRONOMARK_EXPRESSION(HourOf);       // slot 4: t
CHRONOMARK_EXPRESSION(MinuteOf);     // slot 5: t
CHRONOMARK_EXPRESSION(SecondOf);     // slot 6: t
CHRONOMARK_EXPRESSION(CurrentTime);  // slot 7: none
CHRONOMARK_EXPRESSION(WeekdayOf);    // slot 8: t

// Calendar arithmetic (expressions/arithmetic.cpp): t, then the amount n.
CHRONOMARK_EXPRESSION(AddYears);    // slot 10
CHRONOMARK_EXPRESSION(AddMonths);   // slot 11
CHRONOMARK_EXPRESSION(AddWeeks);    // slot 12
CHRONOMARK_EXPRESSION(AddDays);     // slot 13
CHRONOMARK_EXPRESSION(AddHours);    // slot 14
CHRONOMARK_EXPRESSION(AddMinutes);  // slot 15
CHRONOMARK_EXPRESSION(AddSeconds);  // slot 16

// Differences (expressions/differences.cpp): A, then B.
CHRONOMARK_EXPRESSION(DiffYears);    // slot 20
CHRONOMARK_EXPRESSION(DiffMonths);   // slot 21
CHRONOMARK_EXPRESSION(DiffDays);     // slot 22
CHRONOMARK_EXPRESSION(DiffHours);    // slot 23
CHRONOMARK_EXPRESSION(DiffMinutes);  // slot 24
CHRONOMARK_EXPRESSION(DiffSeconds);  // slot 25

// Text and zone (expressions/text.cpp).
CHRONOMARK_EXPRESSION(TimeText);         // slot 9: t
CHRONOMARK_EXPRESSION(ZoneOffsetHours);  // slot 17: none; a float
CHRONOMARK_EXPRESSION(DateDigits);       // slot 18: t
CHRONOMARK_EXPRESSION(TimeDigits);       // slot 19: t
CHRONOMARK_EXPRESSION(ValueText);        // slot 26: t
CHRONOMARK_EXPRESSION(ValueFromText);    // slot 27: s, a text

#undef CHRONOMARK_EXPRESSION

}  // namespace chronomark

#endif  // CHRONOMARK_EXPRESSIONS_EXPRESSIONS_H
