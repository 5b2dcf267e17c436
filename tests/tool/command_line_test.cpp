// Options and EXPR arguments of the command, and its --help text.
#include "tools/chronomark/command_line.h"

#include <gtest/gtest.h>

#include "tools/chronomark/expression_catalog.h"

namespace chronomark::tool {
namespace {

using Args = std::vector<std::string>;

TEST(ParseCommandLine, OptionsAndLines) {
  struct Case {
    Args args;
    Options::Zone zone;
    std::string tz;
    std::optional<std::string> module;
    bool showCache;
    Args lines;
  };
  const Case cases[] = {
      {{}, Options::Zone::Inherit, "", std::nullopt, false, {}},
      {{"--tz", "UTC0", "YearOf(0)"},
       Options::Zone::Set,
       "UTC0",
       std::nullopt,
       false,
       {"YearOf(0)"}},
      {{"--tz=EST5EDT,M3.2.0,M11.1.0"},
       Options::Zone::Set,
       "EST5EDT,M3.2.0,M11.1.0",
       std::nullopt,
       false,
       {}},
      {{"--tz", ""}, Options::Zone::Set, "", std::nullopt, false, {}},
      {{"--no-tz", "--module", "m.so", "--show-cache"}, Options::Zone::Unset, "", "m.so", true, {}},
      // Options anywhere; every other argument is a line, also an empty one; "--" ends options.
      {{"DayOf(1)", "--show-cache", "", "@2 DayOf(2)"},
       Options::Zone::Inherit,
       "",
       std::nullopt,
       true,
       {"DayOf(1)", "", "@2 DayOf(2)"}},
      {{"--", "--tz", "-1"}, Options::Zone::Inherit, "", std::nullopt, false, {"--tz", "-1"}},
  };
  for (const Case& c : cases) {
    const CommandLine parsed = ParseCommandLine(c.args);
    ASSERT_EQ(parsed.error, "") << ::testing::PrintToString(c.args);
    EXPECT_EQ(parsed.options.zone, c.zone);
    EXPECT_EQ(parsed.options.tz, c.tz);
    EXPECT_EQ(parsed.options.module, c.module);
    EXPECT_EQ(parsed.options.showCache, c.showCache);
    EXPECT_EQ(parsed.options.lines, c.lines);
    EXPECT_FALSE(parsed.options.help);
  }
  EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);
  EXPECT_TRUE(ParseCommandLine({"YearOf(0)", "-h"}).options.help);
}

TEST(ParseCommandLine, UsageErrors) {
  const std::pair<Args, const char*> cases[] = {
      {{"--tz"}, "--tz needs a value"},
      {{"--module"}, "--module needs a value"},
      {{"--tz", "UTC0", "--no-tz"}, "--tz and --no-tz may be given only once, and not together"},
      {{"--no-tz", "--no-tz"}, "--tz and --no-tz may be given only once, and not together"},
      {{"--show-cache=yes"}, "--show-cache takes no value"},
      {{"--no-tz=1"}, "--no-tz takes no value"},
      {{"--zone", "UTC0"}, "unknown option --zone"},
      {{"-1"}, "unknown option -1"},
  };
  for (const auto& [args, message] : cases) {
    EXPECT_EQ(ParseCommandLine(args).error, message) << ::testing::PrintToString(args);
  }
}

TEST(HelpText, ListsOptionsAndEveryExpressionWithKinds) {
  const std::string help = HelpText();
  for (const char* option : {"--tz VALUE", "--no-tz", "--module PATH", "--show-cache", "--help"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  for (const char* line :
       {"  0  MakeTime(integer year, integer month, integer day, integer hour, integer minute, "
        "integer second) -> integer\n",
        "  7  CurrentTime() -> integer\n", "  9  TimeText(integer t) -> text\n",
        " 17  ZoneOffsetHours() -> float\n", " 22  DiffDays(integer a, integer b) -> integer\n",
        " 27  ValueFromText(text s) -> integer\n"}) {
    EXPECT_NE(help.find(line), std::string::npos) << line;
  }
  for (const ExpressionInfo& e : Expressions()) {
    const std::string call = std::string(e.name) + "(";
    EXPECT_NE(help.find(" " + call), std::string::npos) << e.name;
  }
}

}  // namespace
}  // namespace chronomark::tool
