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

// A result as the explanation arrives at it: an integer, a float's bits or a text.
struct ResultValue {
  ValueKind kind = ValueKind::Integer;
  std::int32_t bits = 0;  // an integer or a float's bit pattern
  std::string text;

  static ResultValue Integer(std::int32_t v) { return {ValueKind::Integer, v, {}}; }
  static ResultValue Float(std::int32_t bits) { return {ValueKind::Float, bits, {}}; }
  static ResultValue Text(std::string t) { return {ValueKind::Text, 0, std::move(t)}; }

  // Whether the module returned this value, of this kind.
  bool Matches(const HostResult& returned) const;
  std::string Printed() const;  // as the command prints results
};

struct CallExplanation {
  std::vector<std::string> answer;  // sentences, no line feeds
  std::vector<std::string> steps;
  // The result the explanation arrives at; nullopt where it is the clock's, which the
  // explanation does not read again.
  std::optional<ResultValue> result;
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
