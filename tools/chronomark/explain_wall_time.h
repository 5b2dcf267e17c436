// The explanation of one normalisation with the daylight-saving flag -1, as MakeTime and the Add
// expressions run it: the year tests, the carries, whether the wall time falls into an hour the
// clocks skip or repeat, how the module reads it then, and the range rule.
//
//   sum "31 January 2024 00:00:00 + 1 month"   (TZ=UTC0)
//     · 31 January 2024 00:00:00 + 1 month = 31 February 2024 00:00:00, which rolls over to
//       2 March 2024 00:00:00
//     · gives 1709337600 (Saturday 2 March 2024 00:00:00, UTC+00:00)
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_WALL_TIME_H
#define CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_WALL_TIME_H

#include <string>
#include <vector>

#include "core/time_core.h"

namespace chronomark::tool {

// Explains the normalisation of `f` (any fields; its flag is set to -1) into `steps` and gives
// the time value the core arrives at, or InvalidTime with the cause. `sum` is how the fields came
// about ("31 January 2024 00:00:00 + 1 month"), or empty for fields given as they are.
TimeValue ExplainWallTime(CalendarFields f, const std::string& sum,
                          std::vector<std::string>& steps);

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_WALL_TIME_H
