// The explanations of each group of expressions, for the table in explanation.cpp. Each takes the
// call and its row in the group's own table (the getter's field, the Add routine's unit, the
// difference's part), and reads its arguments from the parameters as the routine fetched them.
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_GROUPS_H
#define CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_GROUPS_H

#include <cstddef>

#include "tools/chronomark/explain/call.h"

namespace chronomark::tool {

CallExplanation ExplainMakeTime(const CallInput& call, std::size_t row);
CallExplanation ExplainCurrentTime(const CallInput& call, std::size_t row);
CallExplanation ExplainField(const CallInput& call, std::size_t row);  // YearOf ... WeekdayOf
CallExplanation ExplainText(const CallInput& call, std::size_t row);   // TimeText, the digits
CallExplanation ExplainValueText(const CallInput& call, std::size_t row);
CallExplanation ExplainValueFromText(const CallInput& call, std::size_t row);
CallExplanation ExplainZoneOffset(const CallInput& call, std::size_t row);
CallExplanation ExplainAdd(const CallInput& call, std::size_t row);           // AddYears ...
CallExplanation ExplainCalendarPart(const CallInput& call, std::size_t row);  // DiffYears ...
CallExplanation ExplainClockPart(const CallInput& call, std::size_t row);     // DiffHours ...

// The answer for an argument of -1, and the result it gives (-1 or the error text).
CallExplanation ErrorMarkerArgument(const char* name, bool text);

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_GROUPS_H
