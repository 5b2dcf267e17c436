// The command's view of the module's 28 expressions: the shared expression list (slot, name,
// parameters in fetch order, result kind) with a one-line summary each for the help texts. The
// parser checks lines against it, the evaluator passes type codes from it, and at load the
// module's expression count must equal its size.
//
//   { "AddMonths", 11, {{Integer, "t"}, {Integer, "n"}}, Integer, "t moved by n months ..." }
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_INPUT_EXPRESSION_CATALOG_H
#define CHRONOMARK_TOOLS_CHRONOMARK_INPUT_EXPRESSION_CATALOG_H

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "module/expression_list.h"

namespace chronomark::tool {

// The kind of a parameter (Integer: type code 0, Text: type code 1) or of a result.
using chronomark::ValueKind;
using ParameterInfo = chronomark::Parameter;

std::string_view KindName(ValueKind kind);  // "integer", "float", "text"

struct ExpressionInfo {
  std::string_view name;
  int slot;  // [0, 27]
  std::vector<ParameterInfo> parameters;
  ValueKind result;
  std::string_view summary;
};

// All 28, in slot order: Expressions()[k].slot == k.
std::span<const ExpressionInfo> Expressions();

// The entry of an exact (case-sensitive) name, or nullptr.
const ExpressionInfo* FindExpression(std::string_view name);

// What people type for an expression, from other languages and libraries: Now -> CurrentTime.
struct ExpressionAlias {
  std::string_view name;     // matched ignoring case
  std::string_view meaning;  // the expression's name
};
std::span<const ExpressionAlias> ExpressionAliases();

// The name an unknown one is probably meant for, when one is close: the expression of an alias
// (ignoring case), else the nearest of the expression names and `otherWords` (such as the
// prompt's own words) by edit distance, ignoring case first, then counting it, a tie going to
// the lower slot and the expressions before `otherWords`. Close is at most two edits ignoring
// case, or at most a third of the longer name's length.
std::optional<std::string_view> SuggestName(std::string_view name,
                                            std::span<const std::string_view> otherWords = {});

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_INPUT_EXPRESSION_CATALOG_H
