// Test fixture for the expression routines: a host stand-in, one object whose cache starts empty,
// and helpers that evaluate a routine through the host's parameter services. Every helper fails
// the test when the routine broke the fetch protocol.
#ifndef CHRONOMARK_TESTS_EXPRESSIONS_EXPRESSION_FIXTURE_H
#define CHRONOMARK_TESTS_EXPRESSIONS_EXPRESSION_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/time_core.h"
#include "expressions/expressions.h"
#include "host_standin/host_standin.h"
#include "module/host_interface.h"
#include "tests/core/zone_fixture.h"

namespace chronomark::testing {

// Integer parameters written as 64-bit literals keep their low 32 bits: 4294967295 and -1 are the
// same parameter.
using IntegerList = std::initializer_list<std::int64_t>;

inline std::vector<HostParameter> Integers(IntegerList values) {
  std::vector<HostParameter> parameters;
  for (const std::int64_t v : values) parameters.push_back(HostParameter::Int(v));
  return parameters;
}

// A value as the host receives it: its low 32 bits, signed.
inline std::int32_t Host(std::int64_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

// Fields no conversion gives (day of week and day of year disagree with the date): planted in the
// cache with StoreResult, they tell a cache hit from a conversion.
inline constexpr CalendarFields kPlantedFields{11, 22, 13, 24, 5, 96, 4, 77, 0};

class ExpressionTest : public ::testing::Test {
 protected:
  ExpressionTest() : object_(host_.NewObject()) { MarkCacheEmpty(*object_); }

  // One evaluation with any parameters; the result-type word is `resultTypeBefore` beforehand.
  HostResult Run(ExpressionRoutine routine, const std::vector<HostParameter>& parameters,
                 std::uint16_t resultTypeBefore = 0) {
    HostResult result = host_.Call(routine, object_, parameters, resultTypeBefore);
    EXPECT_EQ(result.protocolError, "");
    return result;
  }

  // An integer routine's result; it must leave the result-type word untouched.
  std::int32_t Eval(ExpressionRoutine routine, IntegerList parameters = {}) {
    const HostResult result = Run(routine, Integers(parameters));
    EXPECT_EQ(result.resultType, 0u) << "an integer result carries no result-type flag";
    return result.value;
  }

  // A text routine's result as a string; it must set ResultIsText and nothing else.
  std::string EvalText(ExpressionRoutine routine, IntegerList parameters = {}) {
    const HostResult result = Run(routine, Integers(parameters));
    EXPECT_EQ(result.resultType, ResultIsText);
    return result.resultType == ResultIsText ? std::string(result.Text()) : std::string();
  }

  ObjectRecord& Object() { return *object_; }
  const CalendarCache& Cache() const { return object_->cache; }
  void Plant(const CalendarFields& fields, TimeValue key) { StoreResult(*object_, fields, key); }

  HostStandIn host_;
  ObjectRecord* object_;
  ZoneScope zone_{"UTC0"};  // a test selects its own zone with a ZoneScope of its own
};

}  // namespace chronomark::testing

#endif  // CHRONOMARK_TESTS_EXPRESSIONS_EXPRESSION_FIXTURE_H
