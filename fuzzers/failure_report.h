// How fuzz_expressions stops a run on a fault: a report on standard error that starts with the
// evaluation under test, then an abort, which libFuzzer keeps as a crash with its input.
#ifndef CHRONOMARK_FUZZERS_FAILURE_REPORT_H
#define CHRONOMARK_FUZZERS_FAILURE_REPORT_H

#include <string>

namespace chronomark::fuzzing {

// Failure reports start with the context last set: the evaluation under test.
void SetFailureContext(std::string context);
[[noreturn]] void Fail(const std::string& what);
void Require(bool ok, const char* what);

}  // namespace chronomark::fuzzing

#endif  // CHRONOMARK_FUZZERS_FAILURE_REPORT_H
