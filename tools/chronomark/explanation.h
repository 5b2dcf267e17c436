// Why a call gave its result, in words a game author reads: for one evaluation of an expression,
// the steps from its arguments to its result, each number taken from the core's own functions
// (core/time_core.h), and the result those steps arrive at, which the caller compares with what
// the module returned.
//
//   AddMonths(1706659200, 1)   (TZ=UTC0)
//     1706659200 (Wednesday 31 January 2024 00:00:00, UTC+00:00)
//     31 January 2024 00:00:00 + 1 month = 31 February 2024 00:00:00, which rolls over to ...
//     gives 1709337600 (Saturday 2 March 2024 00:00:00, UTC+00:00)
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_EXPLANATION_H
#define CHRONOMARK_TOOLS_CHRONOMARK_EXPLANATION_H

#include <optional>
#include <string>
#include <vector>

#include "host_standin/host_standin.h"
#include "tools/chronomark/expression_catalog.h"

namespace chronomark::tool {

struct CallExplanation {
  std::vector<std::string> steps;  // sentences, innermost reasoning first, no line feeds
  // The result the steps arrive at, written as the command prints results (FormatResult);
  // nullopt where the result is the clock's, which the explanation does not read again.
  std::optional<std::string> result;
};

// One call of `expression` with the parameters it fetched, on an object whose calendar cache
// held `cacheBefore` when the call began; `result` is what the module returned.
CallExplanation ExplainCall(const ExpressionInfo& expression,
                            const std::vector<HostParameter>& parameters,
                            const CalendarCache& cacheBefore, const HostResult& result);

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_EXPLANATION_H
