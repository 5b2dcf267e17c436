// The bad-input table's integer parameters: every expression at each of kValues, in UTC0, and
// MakeTime with its fields at every combination of them and at the extremes.
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/time_core.h"
#include "expressions/expressions.h"
#include "host_standin/host_standin.h"
#include "tests/bad_input/bad_input_fixture.h"
#include "tests/bad_input/integer_cases.h"

namespace chronomark::testing {
namespace {

// Integer parameters at 0, 1, -1, 2^31 - 1, -2^31, 2^31 and 4294967294, in every combination.

TEST_F(BadInput, FieldGettersAtEveryValue) {
  // Expected results line up with kValues by position, so row.expected[i] is the answer for
  // kValues[i]; reordering or extending kValues means changing every row in step.
  for (const UnaryRow& row : kUnaryRows) {
    for (std::size_t i = 0; i < kValueCount; ++i) {
      EXPECT_EQ(EvaluateIntegers(row.slot, {kValues[i]}), row.expected[i])
          << row.name << "(" << kValues[i] << ")";
    }
  }
}

TEST_F(BadInput, TextExpressionsAtEveryValue) {
  for (const TextRow& row : kTextRows) {
    for (std::size_t i = 0; i < kValueCount; ++i) {
      // A null entry in the table stands for ErrorText, so rows spell out a text only where the
      // expression gives one.
      EXPECT_EQ(EvaluateText(row.slot, kValues[i]),
                row.expected[i] == nullptr ? ErrorText : row.expected[i])
          << row.name << "(" << kValues[i] << ")";
    }
  }
}

TEST_F(BadInput, ArithmeticAndDifferencesAtEveryPair) {
  for (const BinaryRow& row : kBinaryRows) {
    for (std::size_t i = 0; i < kValueCount; ++i) {
      for (std::size_t j = 0; j < kValueCount; ++j) {
        // The first index belongs to the first argument and the second to the second, so both
        // orders of a pair have entries of their own: expected[0][1] is for (kValues[0],
        // kValues[1]), expected[1][0] for the reverse.
        EXPECT_EQ(EvaluateIntegers(row.slot, {kValues[i], kValues[j]}), row.expected[i][j])
            << row.name << "(" << kValues[i] << ", " << kValues[j] << ")";
      }
    }
  }
}

// No year among the values lies in 1969-3000 once 1900 is taken off (with wrapping), so every
// one of the 7^6 combinations fails, and leaves the cache empty.
TEST_F(BadInput, MakeTimeAtEveryCombinationFails) {
  // One vector serves all the calls: each loop overwrites only its own element, so p holds the
  // current year, month, day, hour, minute and second, in that order.
  std::vector<HostParameter> p(6);
  std::size_t failures = 0;
  std::size_t combinations = 0;
  for (const std::int64_t y : kValues) {
    p[0] = HostParameter::Int(y);
    for (const std::int64_t mo : kValues) {
      p[1] = HostParameter::Int(mo);
      for (const std::int64_t d : kValues) {
        p[2] = HostParameter::Int(d);
        for (const std::int64_t h : kValues) {
          p[3] = HostParameter::Int(h);
          for (const std::int64_t mi : kValues) {
            p[4] = HostParameter::Int(mi);
            for (const std::int64_t s : kValues) {
              p[5] = HostParameter::Int(s);
              ++combinations;
              // The record is made new before each call, so a key found set below comes from this
              // call and not from an earlier combination.
              module_->Create(*object_);
              const HostResult r = host_.Call(module_->Routine(kMakeTime), object_, p, 0);
              // The value -1 alone does not count as the expected failure: the call must also give
              // no protocol error, report result type 0 and leave the cache key at InvalidTime.
              if (r.value == -1 && r.protocolError.empty() && r.resultType == 0 &&
                  object_->cache.key == InvalidTime) {
                ++failures;
              } else if (combinations - failures <= 5) {
                // combinations already includes this call, so the first unexpected result makes
                // the difference 1 and the fifth makes it 5. Later ones are only counted, which
                // spares the log up to 117649 messages; the final comparison still catches them.
                ADD_FAILURE() << "MakeTime(" << y << ", " << mo << ", " << d << ", " << h << ", "
                              << mi << ", " << s << ") gave " << r.value << r.protocolError;
              }
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(failures, combinations);
}

// Each field of 2006-06-15 12:30:45 (UTC: 1150374645) at INT_MIN and INT_MAX, all of them at
// once, and the edges of the range.
struct MakeTimeCase {
  const char* what;
  std::int64_t fields[6];
  // The result's 32 bits read as signed, so times past 2^31 - 1 come out negative. For second
  // INT_MAX, 1150374645 - 45 + 2147483647 = 3297858247, and less 2^32 that is -997109049.
  std::int32_t expected;
};

// 4294967295 has the same 32 bits as the error result -1, so the last time that can be told from
// an error is 4294967294, read as -2. In the last row 35791395 hours are 2147483700 minutes;
// adding INT_MIN leaves 52 minutes, or 3120 seconds.
constexpr MakeTimeCase kMakeTimeCases[] = {
    {"the base date", {2006, 6, 15, 12, 30, 45}, 1150374645},
    {"year INT_MIN", {INT_MIN, 6, 15, 12, 30, 45}, -1},
    {"year INT_MAX", {INT_MAX, 6, 15, 12, 30, 45}, -1},
    {"month INT_MIN (month - 1 wraps to INT_MAX)", {2006, INT_MIN, 15, 12, 30, 45}, -1},
    {"month INT_MAX", {2006, INT_MAX, 15, 12, 30, 45}, -1},
    {"day INT_MIN", {2006, 6, INT_MIN, 12, 30, 45}, -1},
    {"day INT_MAX (beyond 2^44 s)", {2006, 6, INT_MAX, 12, 30, 45}, -1},
    {"hour INT_MIN", {2006, 6, 15, INT_MIN, 30, 45}, -1},
    {"hour INT_MAX (normalises, then out of range)", {2006, 6, 15, INT_MAX, 30, 45}, -1},
    {"minute INT_MIN", {2006, 6, 15, 12, INT_MIN, 45}, -1},
    {"minute INT_MAX", {2006, 6, 15, 12, INT_MAX, 45}, -1},
    {"second INT_MIN", {2006, 6, 15, 12, 30, INT_MIN}, -1},
    {"second INT_MAX (2074, in range)", {2006, 6, 15, 12, 30, INT_MAX}, -997109049},
    {"every field INT_MIN", {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN}, -1},
    {"every field INT_MAX", {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX}, -1},
    {"second INT_MAX from 1970", {1970, 1, 1, 0, 0, INT_MAX}, INT_MAX},
    {"one second before 1970", {1970, 1, 1, 0, 0, -1}, -1},
    {"the last valid value", {2106, 2, 7, 6, 28, 14}, -2},
    {"4294967295 is rejected, not wrapped", {2106, 2, 7, 6, 28, 15}, -1},
    {"hours making up for INT_MIN minutes", {1970, 1, 1, 35791395, INT_MIN, 0}, 3120},
};

TEST_F(BadInput, MakeTimeWithFieldsAtTheExtremes) {
  for (const MakeTimeCase& c : kMakeTimeCases) {
    std::vector<HostParameter> p;
    for (const std::int64_t v : c.fields) p.push_back(HostParameter::Int(v));
    EXPECT_EQ(Evaluate(kMakeTime, p).value, c.expected) << c.what;
  }
}

}  // namespace
}  // namespace chronomark::testing
