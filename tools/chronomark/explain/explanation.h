// Why a call gave its result, in words a game author reads. For one evaluation of an expression:
// the answer first (what the result is and why, in one to three sentences), then the steps that
// led there, for whoever asks for them. Every fact is one a routine or the core decided and
// returned as data (expressions/calendar_count.h, expressions/exact_sum.h, core's
// WallTimeReading); the words come from the message table (explain/messages.h).
//
//   AddMonths(1706659200, 1)   (TZ=UTC0)
//     31 January 2024 00:00 + 1 month is 31 February 2024, which does not exist, so it rolls
//     over to 2 March 2024.
//     You get 1709337600 (Saturday 2 March 2024 00:00:00 UTC): 31 days later than t.
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_EXPLANATION_H
#define CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_EXPLANATION_H

#include <optional>
#include <string>
#include <vector>

#include "host_standin/host_standin.h"
#include "tools/chronomark/explain/words.h"
#include "tools/chronomark/expression_catalog.h"

namespace chronomark::tool {

struct CallExplanation {
  std::vector<std::string> answer;  // sentences, no line feeds
  std::vector<std::string> steps;
  // The result the explanation arrives at, written as the command prints results (FormatResult);
  // nullopt where the result is the clock's, which the explanation does not read again.
  std::optional<std::string> result;
};

// One call as the routine received it: its parameters, the object's record as the call found it
// (only the cache is read), what the module returned, and the zone's clocks.
struct CallInput {
  const ExpressionInfo& expression;
  const std::vector<HostParameter>& parameters;
  ObjectRecord record;
  const HostResult& result;
  const ZoneClocks& clocks;

  TimeValue Time(std::size_t i) const { return static_cast<TimeValue>(parameters[i].integer); }
  std::int32_t Integer(std::size_t i) const { return parameters[i].integer; }
};

CallExplanation ExplainCall(const CallInput& call);

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_EXPLANATION_H
