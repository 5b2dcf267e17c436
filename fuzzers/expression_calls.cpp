/*
 * Turns one recorded expression call into the parameters a host passes, a line of text for
 * reports, and a check of the object's header afterwards. The signature in ExpressionList, found
 * by the call's slot, decides how the integers and the text are used and which result flag is
 * expected. The slot indexes that list untested, so it must be valid.
 */
#include "fuzzers/expression_calls.h"

#include <cstring>
#include <string>
#include <vector>

#include "fuzzers/failure_report.h"
#include "module/expression_list.h"
#include "module/host_interface.h"

namespace chronomark::fuzzing {

namespace {

// Whether the expression takes a text parameter.
bool TakesText(std::size_t slot) {
  const ExpressionSignature& e = ExpressionList[slot];
  for (std::size_t i = 0; i < e.parameterCount; ++i) {
    if (e.parameters[i].kind == ValueKind::Text) return true;
  }
  return false;
}

// The flag an expression sets in the result-type word: that of its result's kind.
std::uint16_t ResultFlag(std::size_t slot) {
  switch (ExpressionList[slot].result) {
    case ValueKind::Text:
      return ResultIsText;
    case ValueKind::Float:
      return ResultIsFloat;
    case ValueKind::Integer:
      // An integer has no flag, so CheckHeader then expects the word to equal hostBits.
      break;
  }
  return 0;
}

}  // namespace

bool GivesText(std::size_t slot) {
  return ExpressionList[slot].result == ValueKind::Text;
}

std::vector<HostParameter> HostParameters(const ExpressionCall& call) {
  std::vector<HostParameter> parameters;
  const ExpressionSignature& e = ExpressionList[call.slot];
  std::size_t integer = 0;
  for (std::size_t i = 0; i < e.parameterCount; ++i) {
    if (e.parameters[i].kind == ValueKind::Text) {
      parameters.push_back(call.nullText ? HostParameter::NullText()
                                         : HostParameter::Str(call.text));
    } else {
      // The integers have an index of their own because call.integers has no entry for a text; it
      // must hold one for each other parameter.
      parameters.push_back(HostParameter::Int(call.integers[integer++]));
    }
  }
  return parameters;
}

std::string Describe(const ExpressionCall& call) {
  std::string s = "slot " + std::to_string(call.slot) + " " +
                  std::string(ExpressionList[call.slot].name) + " (";
  for (const std::uint32_t v : call.integers) s += std::to_string(v) + " ";
  if (TakesText(call.slot)) s += call.nullText ? "null" : '"' + call.text + '"';
  return s + ")";
}

void CheckHeader(const ExpressionCall& call, std::uint16_t hostBits, const ObjectRecord& before,
                 const ObjectRecord& after) {
  Require(call.result.resultType == (hostBits | ResultFlag(call.slot)), "result-type word");
  unsigned char expected[HostHeaderSize];
  std::memcpy(expected, before.hostHeader, HostHeaderSize);
  // These two bytes are taken from the header after the call, so the comparison covers only the
  // others; the word itself was tested through call.result.
  std::memcpy(expected + ResultTypeOffset, after.hostHeader + ResultTypeOffset, 2);
  Require(std::memcmp(expected, after.hostHeader, HostHeaderSize) == 0,
          "the host's header changed");
}

}  // namespace chronomark::fuzzing
