// Test fixture for the bad-input table: TZ values, integer parameters and texts that a careless
// or hostile game can hand the module, each with the answer it must give. The same table runs
// natively against the linked routines and, in the Windows build, against the built library
// loaded the way a host loads it. Every evaluation goes through the host stand-in, which checks
// the fetch protocol, and must also announce exactly its result type and leave the cache as its
// definition says.
#ifndef CHRONOMARK_TESTS_BAD_INPUT_BAD_INPUT_FIXTURE_H
#define CHRONOMARK_TESTS_BAD_INPUT_BAD_INPUT_FIXTURE_H

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/time_core.h"
#include "host_standin/host_standin.h"
#include "module/host_interface.h"
#include "tests/bad_input/module_under_test.h"

namespace chronomark::testing {

// Slots and what each expression announces are written here as the host knows them, on purpose
// apart from the module's expression list: a slot that moved there fails here.
inline constexpr std::size_t kZoneOffsetHours = 17;
inline constexpr std::size_t kCurrentTime = 7;
inline constexpr std::size_t kMakeTime = 0;
inline constexpr std::size_t kValueFromText = 27;

// Text results and the float announce themselves; everything else is a plain integer.
inline std::uint16_t FlagOf(std::size_t slot) {
  switch (slot) {
    case 9:
    case 18:
    case 19:
    case 26:
      return ResultIsText;
    case kZoneOffsetHours:
      return ResultIsFloat;
    default:
      return 0;
  }
}

inline bool WritesCacheOnSuccess(std::size_t slot) {
  return slot == kMakeTime || (slot >= 10 && slot <= 16);
}
inline bool CachesItsInput(std::size_t slot) {
  return (slot >= 1 && slot <= 6) || slot == 8 || slot == 18 || slot == 19;
}

// head, count copies of c, then tail (built by appending: no operator+ on long strings).
inline std::string Repeated(std::string head, std::size_t count, char c,
                            std::string_view tail = "") {
  head.append(count, c);
  head.append(tail);
  return head;
}

class BadInput : public ::testing::Test {
 protected:
  void Open(const std::optional<std::string>& tz) {
    object_ = nullptr;
    module_.reset();  // one library at a time
    std::string error;
    module_ = ModuleUnderTest::Open(tz, error);
    ASSERT_NE(module_, nullptr) << error;
    object_ = host_.NewObject();
  }

  void SetUp() override { Open(std::string("UTC0")); }

  // One evaluation on a new object; checks the protocol, the result-type word and the cache.
  HostResult Evaluate(std::size_t slot, const std::vector<HostParameter>& parameters) {
    module_->Create(*object_);
    const HostResult r = host_.Call(module_->Routine(slot), object_, parameters, 0);
    EXPECT_EQ(r.protocolError, "") << "slot " << slot;
    EXPECT_EQ(r.resultType, FlagOf(slot)) << "slot " << slot;
    const TimeValue key = object_->cache.key;
    const auto result = static_cast<TimeValue>(r.value);
    const TimeValue first = parameters.empty() || parameters[0].typeCode != IntegerParameter
                                ? InvalidTime
                                : static_cast<TimeValue>(parameters[0].integer);
    if (WritesCacheOnSuccess(slot)) {
      EXPECT_EQ(key, result) << "slot " << slot << ": the cache holds the result, or stays empty";
    } else if (CachesItsInput(slot)) {
      EXPECT_EQ(key, first) << "slot " << slot << ": the cache holds the input, or stays empty";
    } else {
      EXPECT_EQ(key, InvalidTime) << "slot " << slot << " must not write the cache";
    }
    return r;
  }

  std::int32_t EvaluateIntegers(std::size_t slot, std::initializer_list<std::int64_t> values) {
    std::vector<HostParameter> parameters;
    for (const std::int64_t v : values) parameters.push_back(HostParameter::Int(v));
    return Evaluate(slot, parameters).value;
  }

  std::string EvaluateText(std::size_t slot, std::int64_t value) {
    const HostResult r = Evaluate(slot, {HostParameter::Int(value)});
    return r.resultType == ResultIsText ? std::string(r.Text()) : std::string("(no text)");
  }

  float ZoneOffset() { return Evaluate(kZoneOffsetHours, {}).Float(); }

  HostStandIn host_;
  std::unique_ptr<ModuleUnderTest> module_;
  ObjectRecord* object_ = nullptr;
};

}  // namespace chronomark::testing

#endif  // CHRONOMARK_TESTS_BAD_INPUT_BAD_INPUT_FIXTURE_H
