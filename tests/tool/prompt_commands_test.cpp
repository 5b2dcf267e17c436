// The words the command takes on standard input besides expressions, and how input lines are
// cleaned before parsing.
#include "tools/chronomark/input/prompt_commands.h"

#include <gtest/gtest.h>

namespace chronomark::tool {
namespace {

using Kind = PromptAnswer::Kind;

TEST(AnswerPromptCommand, QuitHelpAndExpressions) {
  const std::pair<const char*, Kind> cases[] = {
      {"quit", Kind::Quit},
      {"exit", Kind::Quit},
      {"  quit \t", Kind::Quit},
      {"QUIT", Kind::Quit},  // the prompt's words in any case
      {"Exit", Kind::Quit},
      {"\x04", Kind::Quit},
      {"\x1A", Kind::Quit},
      {" \x1A ", Kind::Quit},
      {"help", Kind::Answered},
      {"Help", Kind::Answered},
      {"HELP AddMonths", Kind::Answered},
      {"help AddMonths", Kind::Answered},
      {"help  expressions ", Kind::Answered},
      {"help help", Kind::Answered},
      {"help QUIT", Kind::Answered},
      {"help Addmonth", Kind::Refused},
      // A prompt word with more after it: what to type instead.
      {"quit()", Kind::Refused},
      {"exit now", Kind::Refused},
      {"Quit;", Kind::Refused},
      {"quit~", Kind::Refused},
      {"help()", Kind::Refused},
      {"help(YearOf)", Kind::Refused},
      {"explain YearOf(0)", Kind::Explain},
      {"explain(YearOf(0))", Kind::Refused},
      // Anything else is an expression line, for the parser to take or refuse.
      {"helper", Kind::NotACommand},
      {"quits", Kind::NotACommand},
      {"help2", Kind::NotACommand},
      {"exit_now", Kind::NotACommand},
      {"@2 quit", Kind::NotACommand},
      {"YearOf(0)", Kind::NotACommand},
      {"x\x04", Kind::NotACommand},
      {"", Kind::NotACommand},
  };
  for (const auto& [line, kind] : cases) {
    EXPECT_EQ(AnswerPromptCommand(line).kind, kind) << ::testing::PrintToString(line);
  }
}

// The prompt's words never lead to an expression they do not resemble: each gets its own answer,
// and a misspelt name is offered a prompt word only when it is close to one.
TEST(AnswerPromptCommand, MessagesForMisusedWordsAndUnknownNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"quit()", "quit takes nothing after it: type quit alone to leave"},
      {"exit now", "exit takes nothing after it: type exit alone to leave"},
      {"EXIT 1", "exit takes nothing after it: type exit alone to leave"},
      {"help()", "help takes a name after a space: type help, help NAME or help expressions"},
      {"explain(YearOf(0))",
       "explain takes an expression after a space: type explain AddMonths(0, 1)"},
      {"help Now", "no expression is named \"Now\"; did you mean \"CurrentTime\"?"},
      {"help dayof", "no expression is named \"dayof\"; did you mean \"DayOf\"?"},
      {"help qiut", "no expression is named \"qiut\"; did you mean \"quit\"?"},
      {"help Xyzzy", "no expression is named \"Xyzzy\""},
  };
  for (const auto& [line, message] : cases) {
    const PromptAnswer answer = AnswerPromptCommand(line);
    EXPECT_EQ(answer.kind, Kind::Refused) << line;
    EXPECT_EQ(answer.text, message) << line;
  }
  EXPECT_EQ(AnswerPromptCommand("help help").text, AnswerPromptCommand("help").text);
  EXPECT_EQ(AnswerPromptCommand("Help").text, AnswerPromptCommand("help").text);
}

TEST(AnswerPromptCommand, HelpTexts) {
  EXPECT_EQ(AnswerPromptCommand("help AddMonths").text,
            "AddMonths(integer t, integer n) -> integer, slot 11: t moved by n months on the "
            "local calendar\n");
  const std::string all = AnswerPromptCommand("help expressions").text;
  EXPECT_NE(all.find(" 27  ValueFromText(text s) -> integer\n"), std::string::npos);
  const std::string help = AnswerPromptCommand("help").text;
  for (const char* word : {"help NAME", "help expressions", "quit or exit"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
#ifdef _WIN32
  EXPECT_NE(help.find("Ctrl-Z then Enter"), std::string::npos);
  EXPECT_NE(PromptHint().find("Ctrl-Z then Enter"), std::string::npos);
#else
  EXPECT_NE(help.find("Ctrl-D"), std::string::npos);
  EXPECT_NE(PromptHint().find("Ctrl-D"), std::string::npos);
#endif
}

TEST(CleanInputLine, ByteOrderMarkOnTheFirstLineAndCarriageReturn) {
  const std::tuple<const char*, bool, const char*> cases[] = {
      {"\xEF\xBB\xBFYearOf(0)", true, "YearOf(0)"},
      {"\xEF\xBB\xBFYearOf(0)\r", true, "YearOf(0)"},
      {"\xEF\xBB\xBFYearOf(0)", false, "\xEF\xBB\xBFYearOf(0)"},  // only at the start of input
      {"\xEF\xBBYearOf(0)", true, "\xEF\xBBYearOf(0)"},           // not a whole mark
      {"YearOf(0)\r", false, "YearOf(0)"},
      {"YearOf(0)\r\r", false, "YearOf(0)\r"},
      {"", true, ""},
  };
  for (const auto& [line, first, cleaned] : cases) {
    EXPECT_EQ(CleanInputLine(line, first), cleaned) << ::testing::PrintToString(line);
  }
}

}  // namespace
}  // namespace chronomark::tool
