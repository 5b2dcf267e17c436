// Calls a callee-cleaned 32-bit entry point with a given number of 32-bit arguments and reports
// how far the stack pointer moved over the call. A callee that pops as many argument bytes as the
// caller pushed leaves a balance of 0; one defined with another argument count (or as
// caller-cleaned) leaves the difference, which an ordinary typed call would hide.
#ifndef CHRONOMARK_TESTS_MODULE_STACK_CHECKED_CALL_H
#define CHRONOMARK_TESTS_MODULE_STACK_CHECKED_CALL_H

#include <cstdint>
#include <vector>

namespace chronomark::testing {

struct CheckedCallResult {
  std::uint32_t eax;          // the full result register
  std::int32_t stackBalance;  // bytes the stack pointer ended above where it should: 0 is right
};

CheckedCallResult StackCheckedCall(const void* entry, const std::vector<std::uint32_t>& arguments);

}  // namespace chronomark::testing

#endif  // CHRONOMARK_TESTS_MODULE_STACK_CHECKED_CALL_H
