// One call as an explanation sees it (CallInput: the routine's parameters, the object's cache as
// the call found it, what the module returned, the zone's clocks) and what it says of it
// (CallExplanation: the answer, the steps, and the result they arrive at).
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_CALL_H
#define CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_CALL_H

#include <optional>
#include <string>
#include <vector>

#include "host_standin/host_standin.h"
#include "tools/chronomark/explain/words.h"
#include "tools/chronomark/input/expression_catalog.h"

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

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_CALL_H
