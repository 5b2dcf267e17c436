// Expressions evaluated through the slots of the library's expression table, the same on every
// platform: each zone's cases run in order on one new object of a library loaded under that zone,
// so a case may rely on what the cases before it left in the object's cache. Every slot appears,
// with results that tell it from its neighbours. Slots are written as numbers on purpose: these are
// the host's expectations, kept apart from the module's expression list so that a slot moved there
// fails here.
#ifndef CHRONOMARK_TESTS_MODULE_EXPRESSION_CASES_H
#define CHRONOMARK_TESTS_MODULE_EXPRESSION_CASES_H

#include <cstdint>
#include <string>
#include <vector>

#include "host_standin/host_standin.h"

namespace chronomark::testing {

enum class Expect {
  Integer,  // `integer` is the 32-bit result; no result-type flag
  Float,    // `integer` is the float's bit pattern; ResultIsFloat
  Text,     // `text` is the text result; ResultIsText
  Clock,    // a TimeValue within a minute of this process's clock; no flag
};

struct ExpressionCase {
  int slot;
  std::vector<HostParameter> parameters;
  Expect expect;
  std::int64_t integer = 0;
  std::string text;
};

struct ZoneCases {
  const char* name;  // a test-name-safe label
  const char* tz;
  std::vector<ExpressionCase> cases;
};

const std::vector<ZoneCases>& AllZoneCases();

// Readable label of one case for failure messages.
std::string Describe(const ExpressionCase& c);

}  // namespace chronomark::testing

#endif  // CHRONOMARK_TESTS_MODULE_EXPRESSION_CASES_H
