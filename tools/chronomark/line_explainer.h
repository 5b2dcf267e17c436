// The explanation printed under a line's result: for each call, innermost first, a line with the
// call as the routine received it and its result, then the steps (explanation.h), each on a line
// of its own:
//
//   1711846800                                         the result line, as without --explain
//     MakeTime(2024, 3, 31, 1, 0, 0) = 1711846800      two spaces: a call
//       the fields name 31 March 2024 01:00:00         four spaces: a step of that call
//       gives 1711846800 (Sunday 31 March 2024 ...)
//
// Every explanation line starts with two spaces, which no result line does. The explainer also
// checks that each call's explanation arrives at the result the module returned.
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_LINE_EXPLAINER_H
#define CHRONOMARK_TOOLS_CHRONOMARK_LINE_EXPLAINER_H

#include <string>
#include <vector>

#include "tools/chronomark/evaluator.h"

namespace chronomark::tool {

class LineExplainer {
 public:
  // A CallWatcher for Evaluate.
  void Watch(const Call& call, const std::vector<HostParameter>& parameters,
             const CalendarCache& cacheBefore, const HostResult& result);

  const std::string& Text() const { return text_; }  // the lines, each ending in a line feed
  // Empty while every explanation arrived at the module's result; else what the first that did
  // not says.
  const std::string& Mismatch() const { return mismatch_; }

 private:
  std::string text_;
  std::string mismatch_;
};

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_LINE_EXPLAINER_H
