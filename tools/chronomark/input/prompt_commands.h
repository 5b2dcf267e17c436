// The words the command understands on its standard input besides expressions, and how an input
// line is cleaned before it is parsed:
//
//   help              what to type, and how to leave
//   help NAME         one expression: its parameters, result and what it gives
//   help expressions  all 28
//   explain EXPR      EXPR's result and the steps that led to it (as --explain gives them)
//   quit, exit        end the input (so do end-of-file and a line of only Ctrl-D or Ctrl-Z)
//
// The words are matched without regard to case (QUIT, Help); a line that starts with one of them
// but goes on otherwise (quit(), exit now) is refused with what to type instead.
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_INPUT_PROMPT_COMMANDS_H
#define CHRONOMARK_TOOLS_CHRONOMARK_INPUT_PROMPT_COMMANDS_H

#include <span>
#include <string>
#include <string_view>

namespace chronomark::tool {

struct PromptAnswer {
  enum class Kind {
    NotACommand,  // an expression line: parse it
    Answered,     // `text` answers it
    Refused,      // a prompt word misused, or help NAME of no expression: `text` is the message
    Quit,         // end the input
    Explain,      // `text` is the expression line to explain
  };
  Kind kind = Kind::NotACommand;
  std::string text;  // lines, each ending in a line feed (Refused: one message, none)
};

PromptAnswer AnswerPromptCommand(std::string_view line);

// "help", "quit", "exit" and "explain": what a misspelt name at the prompt may also have been meant
// for.
std::span<const std::string_view> PromptWords();

// The one line written to standard error when the prompt starts.
std::string PromptHint();

// Removes what an input line carries that is not part of it: a byte-order mark on the first
// line (files saved by Notepad) and the carriage return of a CRLF line end.
std::string_view CleanInputLine(std::string_view line, bool firstLine);

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_INPUT_PROMPT_COMMANDS_H
