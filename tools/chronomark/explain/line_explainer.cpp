/*
 * Builds the indented text for a line's calls and cross-checks each explanation against the
 * module's result. Watch appends to one shared string, so calls must arrive in the order they are
 * to be printed.
 */
#include "tools/chronomark/explain/line_explainer.h"

#include "tools/chronomark/explain/explanation.h"
#include "tools/chronomark/wording/result_format.h"

namespace chronomark::tool {

void LineExplainer::Watch(const Call& call, const std::vector<HostParameter>& parameters,
                          const CalendarCache& cacheBefore, const HostResult& result) {
  const ExpressionInfo& e = *call.expression;
  const std::string returned = FormatResult(result);
  std::string header = "  " + std::string(e.name);
  if (!parameters.empty()) {
    header += '(';
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      if (i > 0) header += ", ";
      const HostParameter& p = parameters[i];
      header += p.text ? FormatText(*p.text) : FormatInteger(p.integer);
    }
    header += ')';
  }
  text_ += header + " = " + returned + '\n';
  CallInput input{e, parameters, {}, result, clocks_};
  // Getters and Adds consult the cache, and an Add may choose its path by whether t is the cached
  // key, so they need the state the routine started from.
  input.record.cache = cacheBefore;
  const CallExplanation explanation = ExplainCall(input);
  for (const std::string& sentence : explanation.answer) text_ += "    " + sentence + '\n';
  if (mode_ == ExplainMode::Steps) {
    for (const std::string& step : explanation.steps) text_ += "      " + step + '\n';
  }
  // An explanation without a result, as for CurrentTime, is not checked. A later mismatch never
  // replaces the first.
  if (mismatch_.empty() && explanation.result && !explanation.result->Matches(result)) {
    mismatch_ = "the explanation of " + std::string(e.name) + " arrives at " +
                explanation.result->Printed() + ", but the module returned " + returned;
  }
}

}  // namespace chronomark::tool
