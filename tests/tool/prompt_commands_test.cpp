// The words the command takes on standard input besides expressions, and how input lines are
// cleaned before parsing.
#include "tools/chronomark/prompt_commands.h"

#include <gtest/gtest.h>

namespace chronomark::tool {
namespace {

using Kind = PromptAnswer::Kind;

TEST(AnswerPromptCommand, QuitHelpAndExpressions) {
  const std::pair<const char*, Kind> cases[] = {
      {"quit", Kind::Quit},
      {"exit", Kind::Quit},
      {"  quit \t", Kind::Quit},
      {"\x04", Kind::Quit},
      {"\x1A", Kind::Quit},
      {" \x1A ", Kind::Quit},
      {"help", Kind::Answered},
      {"help AddMonths", Kind::Answered},
      {"help  expressions ", Kind::Answered},
      {"help Addmonth", Kind::UnknownName},
      // Anything else is an expression line, for the parser to take or refuse.
      {"Quit", Kind::NotACommand},
      {"quit()", Kind::NotACommand},
      {"helper", Kind::NotACommand},
      {"YearOf(0)", Kind::NotACommand},
      {"x\x04", Kind::NotACommand},
      {"", Kind::NotACommand},
  };
  for (const auto& [line, kind] : cases) {
    EXPECT_EQ(AnswerPromptCommand(line).kind, kind) << ::testing::PrintToString(line);
  }
}

TEST(AnswerPromptCommand, HelpTexts) {
  EXPECT_EQ(AnswerPromptCommand("help AddMonths").text,
            "AddMonths(integer t, integer n) -> integer, slot 11: t moved by n months on the "
            "local calendar\n");
  EXPECT_EQ(AnswerPromptCommand("help Now").text,
            "no expression is named \"Now\"; did you mean \"CurrentTime\"?");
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
