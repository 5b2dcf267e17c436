/*
 * Sorts an input line into one of the prompt's own words or an expression, without printing or
 * evaluating anything itself. AnswerPromptCommand compares the name at the start of the trimmed
 * line with kPromptWords and returns a kind that tells the caller what to do next. Help on a topic
 * comes from TopicHelpText, and a topic it does not know gets a suggestion from SuggestName.
 */
#include "tools/chronomark/input/prompt_commands.h"

#include <optional>
#include <utility>

#include "tools/chronomark/input/command_line.h"
#include "tools/chronomark/input/expression_catalog.h"
#include "tools/chronomark/wording/edit_distance.h"

namespace chronomark::tool {
namespace {

bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The result is a view into s, empty when s is all blanks.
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

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

constexpr std::string_view kHelp = "help";
constexpr std::string_view kExplain = "explain";
constexpr std::string_view kPromptWords[] = {kHelp, "quit", "exit", kExplain};

// The prompt word `word` is, ignoring case; empty when it is none.
std::string_view PromptWordOf(std::string_view word) {
  // Returns the list's own spelling, so that callers can compare with kHelp or kExplain exactly
  // even when HELP was typed.
  for (const std::string_view w : kPromptWords) {
    if (EqualsIgnoringCase(word, w)) return w;
  }
  return {};
}

PromptAnswer GeneralHelp() {
  return {PromptAnswer::Kind::Answered,
          "Type an expression, such as TimeText(CurrentTime) or @2 YearOf(0); one line,\n"
          "one result. Arguments are integers, \"texts\" or expressions.\n"
          "  help NAME         one expression, such as help AddMonths\n"
          "  help expressions  all 28\n"
          "  explain EXPR      the result of EXPR and the steps that led to it\n"
          "  quit or exit      leave (or " +
              std::string(kEndOfInputKey) + ")\n"};
}

// help TOPIC: an expression, all of them, or a prompt word (what help alone says).
PromptAnswer HelpOn(std::string_view topic) {
  if (!PromptWordOf(topic).empty()) return GeneralHelp();
  if (std::optional<std::string> text = TopicHelpText(topic)) {
    return {PromptAnswer::Kind::Answered, std::move(*text)};
  }
  // The prompt words are candidates too, so "help exi" suggests "exit".
  const std::optional<std::string_view> meant = SuggestName(topic, PromptWords());
  // The branches left open are the compiler's, for temporaries destroyed on a throw.
  return {PromptAnswer::Kind::Refused,
          "no expression is named \"" + std::string(topic) + "\"" +
              (meant ? "; did you mean \"" + std::string(*meant) + "\"?" : std::string())};
}

}  // namespace

PromptAnswer AnswerPromptCommand(std::string_view line) {
  const std::string_view words = Trimmed(line);
  // IsBlank matches neither byte, so trimming leaves them. They must be tested before the word is
  // taken: they are not name characters, and the line would otherwise pass as an expression.
  if (words == "\x04" || words == "\x1A") return {PromptAnswer::Kind::Quit, ""};
  // Takes the longest run of name characters, so "helper" is left to the parser, while "quit()" is
  // the word "quit" followed by "()".
  std::size_t length = 0;
  while (length < words.size() && IsNameChar(words[length])) ++length;
  const std::string_view word = PromptWordOf(words.substr(0, length));
  if (word.empty()) return {};
  // The line is already trimmed, so a rest that starts with a blank has something after it, and
  // trimming it again cannot leave it empty.
  const std::string_view rest = words.substr(length);
  if (word == kExplain) {
    if (rest.empty() || !IsBlank(rest.front())) {
      return {PromptAnswer::Kind::Refused,
              "explain takes an expression after a space: type explain AddMonths(0, 1)"};
    }
    return {PromptAnswer::Kind::Explain, std::string(Trimmed(rest))};
  }
  if (word != kHelp) {
    // Only quit and exit get this far.
    if (rest.empty()) return {PromptAnswer::Kind::Quit, ""};
    return {PromptAnswer::Kind::Refused, std::string(word) + " takes nothing after it: type " +
                                             std::string(word) + " alone to leave"};
  }
  if (rest.empty()) return GeneralHelp();
  if (!IsBlank(rest.front())) {
    return {PromptAnswer::Kind::Refused,
            "help takes a name after a space: type help, help NAME or help expressions"};
  }
  return HelpOn(Trimmed(rest));
}

std::span<const std::string_view> PromptWords() {
  return kPromptWords;
}

std::string PromptHint() {
  return std::string("chronomark: type an expression, help, or quit (") + kEndOfInputKey +
         " ends the input)\n";
}

std::string_view CleanInputLine(std::string_view line, bool firstLine) {
  // The mark has to go before the line is read, as its bytes are neither blanks nor name
  // characters. substr stops at the end of a shorter line, so no length test is needed.
  if (firstLine && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace chronomark::tool
