/*
 * Require passes a failed check to Fail, which prints the shared context string before the message
 * and aborts.
 */
#include "fuzzers/failure_report.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace chronomark::fuzzing {

namespace {
std::string gContext;
}  // namespace

void SetFailureContext(std::string context) {
  gContext = std::move(context);
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", gContext.c_str(), what.c_str());
  std::abort();
}

void Require(bool ok, const char* what) {
  // Only a failed check builds a std::string from what.
  if (!ok) Fail(what);
}

}  // namespace chronomark::fuzzing
