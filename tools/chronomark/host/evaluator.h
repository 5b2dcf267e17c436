// Evaluates a parsed call on one object the way the host does: each nested call is a separate
// evaluation, innermost first and left to right, and the outer routine then fetches the finished
// values (an integer with type code 0, a text with type code 1).
//
//   DayOf(AddMonths(MakeTime(2006, 1, 31, 0, 0, 0), 1))
//     evaluates slot 0 -> t, slot 11 (t, 1) -> r, slot 3 (r)
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_HOST_EVALUATOR_H
#define CHRONOMARK_TOOLS_CHRONOMARK_HOST_EVALUATOR_H

#include <functional>
#include <string>
#include <vector>

#include "host_standin/host_standin.h"
#include "tools/chronomark/host/module_host.h"
#include "tools/chronomark/input/line_parser.h"

namespace chronomark::tool {

struct Evaluation {
  HostResult result;          // of the outermost call
  std::string protocolError;  // empty when every routine kept the host protocol
};

// Sees each routine's evaluation as it ends, innermost first: the call, the parameters it fetched,
// the object's calendar cache as the routine found it, and what it returned (a text result is
// still valid then).
using CallWatcher = std::function<void(const Call&, const std::vector<HostParameter>& parameters,
                                       const CalendarCache& cacheBefore, const HostResult&)>;

// Stops at the first breach of the protocol: a fetch the stand-in rejects, a text result that
// is not flagged as text where a text parameter needs it, or a null text.
Evaluation Evaluate(ModuleHost& host, ObjectRecord* record, const Call& call,
                    const CallWatcher& watch = {});

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_HOST_EVALUATOR_H
