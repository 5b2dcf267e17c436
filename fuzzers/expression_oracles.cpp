#include "fuzzers/expression_oracles.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "core/zone_state.h"
#include "expressions/expressions.h"
#include "fuzzers/expression_references.h"
#include "fuzzers/failure_report.h"
#include "fuzzers/text_reference.h"
#include "module/expression_list.h"

namespace chronomark::fuzzing {

namespace {

constexpr CallLeaves kCacheAsBefore{};

CallLeaves CacheKeyedBy(TimeValue key) {
  return {.cacheAsBefore = false, .cacheKey = key};
}

// A computed time value must be the reference's; a valid one is left in the cache.
CallLeaves CheckComputedTime(const ExpressionCall& call, TimeValue expected) {
  const TimeValue value = call.Value();
  if (value != expected) {
    Fail("gave " + std::to_string(value) + ", expected " + std::to_string(expected));
  }
  return value == InvalidTime ? kCacheAsBefore : CacheKeyedBy(value);
}

CallLeaves CheckMake(const ExpressionCall& call, const ReferenceNormalizer& normalize) {
  return CheckComputedTime(call, ExpectedMakeTime(call.integers, normalize));
}

CallLeaves CheckArithmetic(const ExpressionCall& call, const ReferenceNormalizer& normalize) {
  return CheckComputedTime(call, ExpectedSum(call.slot, call.A(), call.B(), normalize));
}

// A getter gives -1 for -1 and leaves the cache; else t's field, with t left in the cache.
CallLeaves CheckGetter(const ExpressionCall& call, const ReferenceNormalizer&) {
  const TimeValue t = call.A();
  if (t == InvalidTime) {
    Require(call.result.value == -1, "getter of -1");
    return kCacheAsBefore;
  }
  const std::int32_t expected = ExpectedField(call.slot, LocalFields(t));
  if (call.result.value != expected) {
    Fail("getter gave " + std::to_string(call.result.value) + ", expected " +
         std::to_string(expected));
  }
  return CacheKeyedBy(t);
}

// CurrentTime is the clock as it read on one side of the call.
CallLeaves CheckClock(const ExpressionCall& call, const ReferenceNormalizer&) {
  Require(call.Value() == ApplyRangeRule(call.clockBefore) ||
              call.Value() == ApplyRangeRule(call.clockAfter),
          "CurrentTime is not the clock");
  return kCacheAsBefore;
}

// A text of t: the module's own error text for -1, else the reference text; true when a text of
// t was handed out.
bool CheckTextResult(const ExpressionCall& call) {
  const std::string got = call.result.Text();
  const TimeValue t = call.A();
  if (t == InvalidTime) {
    Require(got == ErrorText, "a text of -1 is not the error text");
    Require(call.result.Text() == ErrorText, "the error text is not the module's constant");
    return false;
  }
  const std::string expected = ExpectedText(call.slot, t);
  if (got != expected) Fail("text \"" + got + "\", expected \"" + expected + "\"");
  return true;
}

// TimeText and ValueText leave the cache alone.
CallLeaves CheckText(const ExpressionCall& call, const ReferenceNormalizer&) {
  CallLeaves leaves = kCacheAsBefore;
  leaves.handsOutText = CheckTextResult(call);
  return leaves;
}

// The digit texts read t's fields through the cache and leave t there.
CallLeaves CheckDigits(const ExpressionCall& call, const ReferenceNormalizer&) {
  if (!CheckTextResult(call)) return kCacheAsBefore;
  CallLeaves leaves = CacheKeyedBy(call.A());
  leaves.handsOutText = true;
  return leaves;
}

// ZoneOffsetHours is -W in hours as the module computes it: UTC gives +0.0.
CallLeaves CheckZone(const ExpressionCall& call, const ReferenceNormalizer&) {
  const std::int32_t west = CurrentZone().settings.standardOffsetWest;
  const float expected = static_cast<float>(static_cast<double>(-std::int64_t{west}) *
                                            static_cast<double>(0.00027777778f));
  Require(
      std::bit_cast<std::uint32_t>(call.result.Float()) == std::bit_cast<std::uint32_t>(expected),
      "ZoneOffsetHours");
  return kCacheAsBefore;
}

// DiffYears, DiffMonths and DiffDays of distinct valid values: -1 only where a normalisation may
// fail, otherwise a count within the expression's range, signed as A - B.
void CheckDifferenceRange(std::size_t slot, TimeValue a, TimeValue b, std::int32_t result) {
  // Normalisations fail only when B lies at the very start of the range by the local calendar.
  const bool nearStart = b < 31622400 + 2 * 86400;  // before 1971-01-03 UTC
  const bool daylight = CurrentZone().settings.observesDaylight;
  const bool neverNegative = slot != SlotOf("DiffDays") || !daylight;  // for a later A
  if (result == -1 && a > b && neverNegative && !nearStart) Fail("-1 for a later A");
  if (result == -1) return;
  const bool later = a > b;
  switch (slot) {
    case SlotOf("DiffYears"):
      Require(later ? result >= 0 && result <= 137 : result <= 0 && result >= -137, "DiffYears");
      break;
    case SlotOf("DiffMonths"):
      Require(later ? result >= 0 && result <= 11 : result <= 0 && result >= -11, "DiffMonths");
      break;
    default:
      if (daylight) {
        Require(result >= -31 && result <= 31, "DiffDays");
      } else {
        Require(later ? result >= 0 && result <= 30 : result >= -30 && result <= 3, "DiffDays");
      }
  }
}

// DiffYears, DiffMonths and DiffDays: -1 with a -1 operand, 0 for equal values, the reference
// for DiffYears and DiffMonths, and each within its range.
CallLeaves CheckCalendarDifference(const ExpressionCall& call,
                                   const ReferenceNormalizer& normalize) {
  const TimeValue a = call.A();
  const TimeValue b = call.B();
  const std::int32_t result = call.result.value;
  if (a == InvalidTime || b == InvalidTime) {
    Require(result == -1, "difference with -1");
    return kCacheAsBefore;
  }
  if (a == b) {
    Require(result == 0, "difference of equal values");
    return kCacheAsBefore;
  }
  if (call.slot != SlotOf("DiffDays")) {
    const std::int32_t expected = ExpectedYearsOrMonths(call.slot, a, b, normalize);
    if (result != expected) {
      Fail("gave " + std::to_string(result) + ", expected " + std::to_string(expected));
    }
  }
  CheckDifferenceRange(call.slot, a, b, result);
  return kCacheAsBefore;
}

// DiffHours, DiffMinutes and DiffSeconds: plain arithmetic on the values, -1 included.
CallLeaves CheckClockDifference(const ExpressionCall& call, const ReferenceNormalizer&) {
  Require(call.result.value == ExpectedClockComponent(call.slot, call.A(), call.B()),
          "clock component of the difference");
  return kCacheAsBefore;
}

// ValueFromText reads the text as the reference does; a null text reads as an empty one.
CallLeaves CheckFromText(const ExpressionCall& call, const ReferenceNormalizer&) {
  Require(call.result.value == ExpectedValueFromText(call.nullText ? "" : call.text.c_str()),
          "ValueFromText");
  return kCacheAsBefore;
}

// ---- The shape of each expression, and the oracle of each shape ----

enum class Shape : std::uint8_t {
  Make,
  Getter,
  Clock,
  Text,
  Digits,
  Arithmetic,
  Zone,
  CalendarDifference,
  ClockDifference,
  FromText,
};

struct SlotShape {
  std::size_t slot;
  Shape shape;
};

// Each expression's shape, at the slot the expression list gives its name.
constexpr SlotShape kShapes[] = {
    {SlotOf("MakeTime"), Shape::Make},
    {SlotOf("YearOf"), Shape::Getter},
    {SlotOf("MonthOf"), Shape::Getter},
    {SlotOf("DayOf"), Shape::Getter},
    {SlotOf("HourOf"), Shape::Getter},
    {SlotOf("MinuteOf"), Shape::Getter},
    {SlotOf("SecondOf"), Shape::Getter},
    {SlotOf("CurrentTime"), Shape::Clock},
    {SlotOf("WeekdayOf"), Shape::Getter},
    {SlotOf("TimeText"), Shape::Text},
    {SlotOf("AddYears"), Shape::Arithmetic},
    {SlotOf("AddMonths"), Shape::Arithmetic},
    {SlotOf("AddWeeks"), Shape::Arithmetic},
    {SlotOf("AddDays"), Shape::Arithmetic},
    {SlotOf("AddHours"), Shape::Arithmetic},
    {SlotOf("AddMinutes"), Shape::Arithmetic},
    {SlotOf("AddSeconds"), Shape::Arithmetic},
    {SlotOf("ZoneOffsetHours"), Shape::Zone},
    {SlotOf("DateDigits"), Shape::Digits},
    {SlotOf("TimeDigits"), Shape::Digits},
    {SlotOf("DiffYears"), Shape::CalendarDifference},
    {SlotOf("DiffMonths"), Shape::CalendarDifference},
    {SlotOf("DiffDays"), Shape::CalendarDifference},
    {SlotOf("DiffHours"), Shape::ClockDifference},
    {SlotOf("DiffMinutes"), Shape::ClockDifference},
    {SlotOf("DiffSeconds"), Shape::ClockDifference},
    {SlotOf("ValueText"), Shape::Text},
    {SlotOf("ValueFromText"), Shape::FromText},
};

constexpr std::array<Shape, ExpressionCount> ShapeBySlot() {
  std::array<Shape, ExpressionCount> bySlot{};
  for (const SlotShape& s : kShapes) bySlot[s.slot] = s.shape;
  return bySlot;
}

constexpr bool EverySlotShapedOnce() {
  std::array<int, ExpressionCount> uses{};
  for (const SlotShape& s : kShapes) ++uses[s.slot];
  for (const int n : uses) {
    if (n != 1) return false;
  }
  return true;
}
static_assert(EverySlotShapedOnce(), "one shape per slot");

// The text oracles are those of the expressions with a text result.
constexpr bool TextShapesGiveTexts() {
  for (const SlotShape& s : kShapes) {
    const bool textShape = s.shape == Shape::Text || s.shape == Shape::Digits;
    if (textShape != (ExpressionList[s.slot].result == ValueKind::Text)) return false;
  }
  return true;
}
static_assert(TextShapesGiveTexts(), "a text shape for each text result");

constexpr std::array<Shape, ExpressionCount> kShapeBySlot = ShapeBySlot();

using Oracle = CallLeaves (*)(const ExpressionCall&, const ReferenceNormalizer&);

struct ShapeOracle {
  Shape shape;
  Oracle check;
};

// Entry k is the oracle of the shape numbered k.
constexpr ShapeOracle kOracles[] = {
    {Shape::Make, &CheckMake},
    {Shape::Getter, &CheckGetter},
    {Shape::Clock, &CheckClock},
    {Shape::Text, &CheckText},
    {Shape::Digits, &CheckDigits},
    {Shape::Arithmetic, &CheckArithmetic},
    {Shape::Zone, &CheckZone},
    {Shape::CalendarDifference, &CheckCalendarDifference},
    {Shape::ClockDifference, &CheckClockDifference},
    {Shape::FromText, &CheckFromText},
};

constexpr bool OraclesInShapeOrder() {
  for (std::size_t k = 0; k < std::size(kOracles); ++k) {
    if (static_cast<std::size_t>(kOracles[k].shape) != k) return false;
  }
  return static_cast<std::size_t>(Shape::FromText) + 1 == std::size(kOracles);
}
static_assert(OraclesInShapeOrder(), "entry k of the oracles is shape k");

}  // namespace

CallLeaves ExpressionOracles::Check(const ExpressionCall& call) const {
  const Shape shape = kShapeBySlot[call.slot];
  return kOracles[static_cast<std::size_t>(shape)].check(call, normalize_);
}

}  // namespace chronomark::fuzzing
