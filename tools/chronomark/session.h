// The command's run over its input lines: each line parsed, evaluated on its object and answered
// with exactly one output line (none for blank and comment lines).
//
//   @2 YearOf(0)     ->  1970                   (object 2, created on first use)
//   Yearof(0)        ->  error: unknown expression "Yearof" at column 1; did you mean "YearOf"?
//   with the cache:  ->  1970<TAB>cache=0 0 0 0 1 0 70 4 0 0
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_SESSION_H
#define CHRONOMARK_TOOLS_CHRONOMARK_SESSION_H

#include <array>
#include <ostream>
#include <span>
#include <string_view>

#include "tools/chronomark/explain/line_explainer.h"
#include "tools/chronomark/host/module_host.h"
#include "tools/chronomark/input/line_parser.h"

namespace chronomark::tool {

// Exit statuses of the command.
inline constexpr int ExitEvaluated = 0;      // every line was evaluated
inline constexpr int ExitInputError = 1;     // some line was an input error
inline constexpr int ExitModuleFailure = 2;  // the module could not be loaded or broke the protocol
inline constexpr int ExitInputOutputFailure = 3;  // standard input or output failed
inline constexpr int ExitInterrupted = 130;       // Ctrl-C at the prompt, as shells report it

class Session {
 public:
  // Results go to `out`, a breach of the host protocol is reported on `err`. Unless `explain` is
  // Off, each result is followed by its explanation (explain/line_explainer.h).
  Session(ModuleHost& host, std::ostream& out, std::ostream& err, bool showCache,
          ExplainMode explain = ExplainMode::Off);

  // Answers one line, explained when the session explains every line or `explain` is set; false
  // once the module has broken the host protocol or a result differs from its explanation, after
  // which the session takes no more lines (exit status 2). An unknown name may also be one of
  // `otherWords` misspelt.
  bool Run(std::string_view line, std::span<const std::string_view> otherWords = {},
           bool explain = false);

  // Answers one cleaned line of standard input: a prompt word (prompt_commands.h) or else an
  // expression line. False when the line ends the input (quit) or Run takes no more lines.
  bool RunInputLine(std::string_view line);

  // Answers a line the command itself could not take (help NAME of no expression) with
  // "error: MESSAGE", as an input error.
  void ReportInputError(std::string_view message);

  int ExitStatus() const { return status_; }

 private:
  ObjectRecord* Object(int number);

  ModuleHost& host_;
  std::ostream& out_;
  std::ostream& err_;
  bool showCache_;
  ExplainMode explain_;
  std::array<ObjectRecord*, LastObject + 1> objects_{};  // [0] unused
  int status_ = ExitEvaluated;
};

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_SESSION_H
