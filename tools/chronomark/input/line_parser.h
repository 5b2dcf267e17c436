// One input line of the command, taken apart and checked against the expression table:
//
//   line      := blank | '#' anything | [ '@' N blank+ ] call
//   call      := Name [ '(' [ argument { ',' argument } ] ')' ]
//   argument  := integer | text | call
//   integer   := [ '+' | '-' ] digit { digit }          -2147483648 ... 4294967295, low 32 bits
//   text      := '"' { byte | '\"' | '\\' | '\n' | '\t' | '\r' | '\x' hex hex } '"'
//
// White space (tab, line feed, vertical tab, form feed, carriage return, space) may stand around
// every token. N is the object number, 1 to 64. Every call must have as many arguments as its
// expression has parameters, each of the parameter's kind: an integer literal or a call with an
// integer result for an integer parameter, a text literal or a call with a text result for a text
// parameter.
//
//   @2 DayOf(MakeTime(2006, 2, 29, 0, 0, 0))   object 2; DayOf of the result of MakeTime
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_INPUT_LINE_PARSER_H
#define CHRONOMARK_TOOLS_CHRONOMARK_INPUT_LINE_PARSER_H

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/chronomark/input/expression_catalog.h"

namespace chronomark::tool {

inline constexpr int FirstObject = 1;
inline constexpr int LastObject = 64;
inline constexpr int MaxNesting = 100;  // calls inside calls, the outermost counted

struct Call;

// One argument: a literal, or a nested call whose result is the value.
struct Argument {
  enum class Source { Integer, Text, Call };
  Source source = Source::Integer;
  std::uint32_t integer = 0;   // Source::Integer: the low 32 bits of the literal
  std::string text;            // Source::Text: the bytes after escapes are resolved
  std::unique_ptr<Call> call;  // Source::Call
};

struct Call {
  const ExpressionInfo* expression = nullptr;
  std::vector<Argument> arguments;  // one per parameter, of its kind
};

struct ParsedLine {
  enum class Kind {
    Nothing,     // blank or a comment: no output
    Expression,  // `call` on object `object`
    Error,       // `error` says what is wrong and where (columns count characters from 1)
  };
  Kind kind = Kind::Nothing;
  int object = FirstObject;
  Call call;
  std::string error;
};

// An unknown name is answered with the nearest close one among the expressions and `otherWords`
// (SuggestName), if any: "unknown expression "Dayof" at column 1; did you mean "DayOf"?".
ParsedLine ParseLine(std::string_view line, std::span<const std::string_view> otherWords = {});

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_INPUT_LINE_PARSER_H
