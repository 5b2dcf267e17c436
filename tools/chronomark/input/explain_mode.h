// How much the command says of why each result is what it is.
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_INPUT_EXPLAIN_MODE_H
#define CHRONOMARK_TOOLS_CHRONOMARK_INPUT_EXPLAIN_MODE_H

#include <cstdint>

namespace chronomark::tool {

enum class ExplainMode : std::uint8_t {
  Off,
  Answers,  // --explain, explain EXPR: each call's answer
  Steps,    // --explain=steps: the answer and the steps under it
};

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_INPUT_EXPLAIN_MODE_H
