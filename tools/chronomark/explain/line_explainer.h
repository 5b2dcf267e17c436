// The explanation printed under a line's result: for each call, innermost first, a line with the
// call as the routine received it and its result, then its answer (explain/explanation.h), and
// with the steps asked for, the steps under it:
//
//   1711845000                                          the result line, as without --explain
//     MakeTime(2024, 3, 31, 2, 30, 0) = 1711845000      two spaces: a call
//       02:30 does not exist on 31 March 2024 in ...    four spaces: its answer
//         It reads 02:30 as standard time ...           six spaces: a step (--explain=steps)
//
// Every explanation line starts with two spaces, which no result line does. The explainer also
// checks that each call's explanation arrives at the result the module returned.
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_LINE_EXPLAINER_H
#define CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_LINE_EXPLAINER_H

#include <string>
#include <vector>

#include "tools/chronomark/explain/words.h"
#include "tools/chronomark/host/evaluator.h"
#include "tools/chronomark/input/explain_mode.h"

namespace chronomark::tool {

class LineExplainer {
 public:
  explicit LineExplainer(ExplainMode mode) : mode_(mode), clocks_(ZoneClocks::InUse()) {}

  // A CallWatcher for Evaluate.
  void Watch(const Call& call, const std::vector<HostParameter>& parameters,
             const CalendarCache& cacheBefore, const HostResult& result);

  const std::string& Text() const { return text_; }  // the lines, each ending in a line feed
  // Empty while every explanation arrived at the module's result; else what the first that did
  // not says.
  const std::string& Mismatch() const { return mismatch_; }

 private:
  ExplainMode mode_;
  ZoneClocks clocks_;  // the zone read once for the line
  std::string text_;
  std::string mismatch_;
};

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_LINE_EXPLAINER_H
