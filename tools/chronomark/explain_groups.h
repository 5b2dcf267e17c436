// The explanations of each group of expressions, for explanation.cpp, which picks the group by
// slot. Each reads its arguments from the parameters as the routine fetched them.
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_GROUPS_H
#define CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_GROUPS_H

#include <cstdint>
#include <vector>

#include "core/time_core.h"
#include "host_standin/host_standin.h"
#include "tools/chronomark/explanation.h"

namespace chronomark::tool {

struct CallInput {
  int slot;
  const std::vector<HostParameter>& parameters;
  ObjectRecord record;  // the object as the call found it (only its cache is read)
  const HostResult& result;

  TimeValue Time(std::size_t i) const { return static_cast<TimeValue>(parameters[i].integer); }
  std::int32_t Integer(std::size_t i) const { return parameters[i].integer; }
};

// "t is -1, the error marker ...": the sentence for an argument of -1.
std::string ErrorMarkerWords(const char* name);

// A call that fails at its first step: that step, and the error text or -1 as its result.
CallExplanation Failed(std::string step, bool text);

CallExplanation ExplainArithmetic(const CallInput& call);  // slots 10-16
CallExplanation ExplainDifference(const CallInput& call);  // slots 20-25

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_GROUPS_H
