/*
 * Evaluates a call tree depth first: nested calls run before the routine that takes their results,
 * all on the same object record. One Evaluation is shared by the whole recursion, holding the
 * latest result and the first protocol error, which ends the walk.
 */
#include "tools/chronomark/host/evaluator.h"

#include <vector>

namespace chronomark::tool {
namespace {

std::string Routine(const ExpressionInfo& e) {
  return std::string(e.name) + " (slot " + std::to_string(e.slot) + ")";
}

// Returns false once out.protocolError is set, and each outer level then returns without running
// its own routine. The call must not have more arguments than the expression has parameters, as
// the kind is indexed by argument position.
bool Run(ModuleHost& host, ObjectRecord* record, const Call& call, const CallWatcher& watch,
         Evaluation& out) {
  const ExpressionInfo& e = *call.expression;
  std::vector<HostParameter> parameters;
  parameters.reserve(call.arguments.size());
  for (std::size_t i = 0; i < call.arguments.size(); ++i) {
    const Argument& a = call.arguments[i];
    switch (a.source) {  // every source has its arm: the one left is for no value
      case Argument::Source::Integer:
        parameters.push_back(HostParameter::Int(a.integer));
        break;
      case Argument::Source::Text:
        parameters.push_back(HostParameter::Str(a.text));
        break;
      case Argument::Source::Call: {
        if (!Run(host, record, *a.call, watch, out)) return false;
        // The next nested call overwrites out.result, so it is turned into a parameter right away.
        // The integer path keeps the low 32 bits: -1 travels as 4294967295.
        if (e.parameters[i].kind != ValueKind::Text) {
          parameters.push_back(HostParameter::Int(static_cast<std::uint32_t>(out.result.value)));
        } else if (!out.result.IsText()) {
          out.protocolError = Routine(*a.call->expression) +
                              " gave a result without ResultIsText where a text was expected";
          return false;
        } else {
          parameters.push_back(HostParameter::Str(out.result.Text()));
        }
        break;
      }
    }
  }
  // Taken after the arguments are evaluated, because nested calls run on this same record and may
  // have changed its cache.
  const CalendarCache cacheBefore = record->cache;
  out.result = host.Evaluate(e.slot, record, parameters);
  if (!out.result.protocolError.empty()) {
    out.protocolError = Routine(e) + ": " + out.result.protocolError;
    return false;
  }
  if (out.result.IsText() && out.result.value == 0) {
    out.protocolError = Routine(e) + " returned a null text";
    return false;
  }
  if (watch) watch(call, parameters, cacheBefore, out.result);
  return true;
}

}  // namespace

// Run's return value can be dropped because protocolError carries the failure. Callers should test
// that first: after a breach, result may belong to a nested call.
Evaluation Evaluate(ModuleHost& host, ObjectRecord* record, const Call& call,
                    const CallWatcher& watch) {
  Evaluation out;
  Run(host, record, call, watch, out);
  return out;
}

}  // namespace chronomark::tool
