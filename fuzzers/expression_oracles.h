// The oracles of fuzz_expressions: what one call of an expression must give, checked against
// references written apart from the expressions, and what the call must leave behind in the
// object's cache and in the texts it hands out. There is one oracle per shape of expression
// (a getter, the arithmetic, a text, ...), chosen by the call's slot.
#ifndef CHRONOMARK_FUZZERS_EXPRESSION_ORACLES_H
#define CHRONOMARK_FUZZERS_EXPRESSION_ORACLES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/time_core.h"
#include "core/zone_settings.h"
#include "fuzzers/reference_normalizer.h"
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

// What a sound call leaves behind.
struct CallLeaves {
  bool cacheAsBefore = true;         // the cache byte for byte as it was,
  TimeValue cacheKey = InvalidTime;  // or else holding this key (and its fields)
  bool handsOutText = false;         // a text that stays put until the expression next succeeds
};

class ExpressionOracles {
 public:
  explicit ExpressionOracles(const ZoneSettings& zone) : normalize_(zone) {}

  // Checks the call's result by its expression's oracle, stopping the run with a report on a
  // fault, and gives what the call must have left behind.
  CallLeaves Check(const ExpressionCall& call) const;

 private:
  ReferenceNormalizer normalize_;
};

// Failure reports start with the context last set: the evaluation under test.
void SetFailureContext(std::string context);
[[noreturn]] void Fail(const std::string& what);
void Require(bool ok, const char* what);

// The local fields of t, which must convert.
CalendarFields LocalFields(TimeValue t);

}  // namespace chronomark::fuzzing

#endif  // CHRONOMARK_FUZZERS_EXPRESSION_ORACLES_H
