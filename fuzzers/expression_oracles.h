// The oracles of fuzz_expressions: what one call of an expression must give, checked against
// references written apart from the expressions, and what the call must leave behind in the
// object's cache and in the texts it hands out. There is one oracle per shape of expression
// (a getter, the arithmetic, a text, ...), chosen by the call's slot.
#ifndef CHRONOMARK_FUZZERS_EXPRESSION_ORACLES_H
#define CHRONOMARK_FUZZERS_EXPRESSION_ORACLES_H

#include "core/time_core.h"
#include "core/zone_rule.h"
#include "fuzzers/expression_calls.h"
#include "fuzzers/reference_normalizer.h"

namespace chronomark::fuzzing {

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

}  // namespace chronomark::fuzzing

#endif  // CHRONOMARK_FUZZERS_EXPRESSION_ORACLES_H
