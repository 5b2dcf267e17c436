// One call of an expression as fuzz_expressions makes it through the host stand-in: its
// parameters, what it gave, and the host's side of it (the parameters as the host passes them, the
// header the call may touch, the call as a failure report names it).
#ifndef CHRONOMARK_FUZZERS_EXPRESSION_CALLS_H
#define CHRONOMARK_FUZZERS_EXPRESSION_CALLS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/calendar_records.h"
#include "host_standin/host_standin.h"

namespace chronomark::fuzzing {

// One call of an expression as the host made it, and what it gave.
struct ExpressionCall {
  std::size_t slot = 0;
  std::vector<std::uint32_t> integers;  // the integer parameters, in fetch order
  std::string text;                     // the text parameter, for an expression that takes one
  bool nullText = false;                // a null address passed in place of the text
  HostResult result;
  std::int64_t clockBefore = 0;  // the clock read just before the call
  std::int64_t clockAfter = 0;   // and just after it

  std::uint32_t A() const { return integers.empty() ? 0 : integers[0]; }
  std::uint32_t B() const { return integers.size() < 2 ? 0 : integers[1]; }
  std::uint32_t Value() const { return static_cast<std::uint32_t>(result.value); }
};

// Whether the expression's result is a text.
bool GivesText(std::size_t slot);

// The call's parameters as the host passes them, in fetch order.
std::vector<HostParameter> HostParameters(const ExpressionCall& call);

// The call for failure reports: slot, name and parameters.
std::string Describe(const ExpressionCall& call);

// Only the result-type word of the host's header changes, and only by the expression's own flag.
void CheckHeader(const ExpressionCall& call, std::uint16_t hostBits, const ObjectRecord& before,
                 const ObjectRecord& after);

}  // namespace chronomark::fuzzing

#endif  // CHRONOMARK_FUZZERS_EXPRESSION_CALLS_H
