/*
 * Sorts a line typed at the prompt into leaving, a help answer, an unknown help name or no command
 * at all, and strips the bytes that files and terminals leave around a line. AnswerPromptCommand
 * trims the line and compares it case by case, exactly as typed; what it does not recognise gets a
 * default PromptAnswer. No state is kept between lines.
 */
#include "tools/chronomark/prompt_commands.h"

#include "tools/chronomark/command_line.h"
#include "tools/chronomark/expression_catalog.h"

namespace chronomark::tool {
namespace {

// The range from '\t' to '\r' takes in tab, line feed, vertical tab, form feed and carriage
// return, whatever the locale.
bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The result is a view into the caller's text and lives no longer than that text.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

#ifdef _WIN32
constexpr char kEndOfInputKey[] = "Ctrl-Z then Enter";
#else
constexpr char kEndOfInputKey[] = "Ctrl-D";
#endif

std::string ExpressionHelp(const ExpressionInfo& e) {
  std::string text = std::string(e.name) + "(";
  for (std::size_t i = 0; i < e.parameters.size(); ++i) {
    if (i > 0) text += ", ";
    text += std::string(KindName(e.parameters[i].kind)) + " " + std::string(e.parameters[i].name);
  }
  return text + ") -> " + std::string(KindName(e.result)) + ", slot " + std::to_string(e.slot) +
         ": " + std::string(e.summary) + "\n";
}

}  // namespace

PromptAnswer AnswerPromptCommand(std::string_view line) {
  const std::string_view words = Trimmed(line);
  // The two control bytes are Ctrl-D and Ctrl-Z, for terminals that deliver them as ordinary
  // characters instead of ending the input.
  if (words == "quit" || words == "exit" || words == "\x04" || words == "\x1A") {
    return {PromptAnswer::Kind::Quit, ""};
  }
  if (words == "help") {
    return {PromptAnswer::Kind::Answered,
            "Type an expression, such as TimeText(CurrentTime) or @2 YearOf(0); one line,\n"
            "one result. Arguments are integers, \"texts\" or expressions.\n"
            "  help NAME         one expression, such as help AddMonths\n"
            "  help expressions  all 28\n"
            "  quit or exit      leave (or " +
                std::string(kEndOfInputKey) + ")\n"};
  }
  // "helpful" has no blank at index 4 and is no command. As words is already trimmed, a blank
  // there means a name follows, so name is not empty.
  if (words.substr(0, 4) != "help" || words.size() < 5 || !IsBlank(words[4])) return {};
  const std::string_view name = Trimmed(words.substr(5));
  if (name == "expressions") return {PromptAnswer::Kind::Answered, ExpressionListText()};
  if (const ExpressionInfo* e = FindExpression(name)) {
    return {PromptAnswer::Kind::Answered, ExpressionHelp(*e)};
  }
  return {PromptAnswer::Kind::UnknownName, "no expression is named \"" + std::string(name) +
                                               "\"; did you mean \"" +
                                               std::string(NearestExpressionName(name)) + "\"?"};
}

std::string PromptHint() {
  return std::string("chronomark: type an expression, help, or quit (") + kEndOfInputKey +
         " ends the input)\n";
}

// Removes at most one '\r', the one left when a CRLF line is split at its line feed. A byte order
// mark counts only at the very start of the input, hence firstLine.
std::string_view CleanInputLine(std::string_view line, bool firstLine) {
  if (firstLine && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace chronomark::tool
