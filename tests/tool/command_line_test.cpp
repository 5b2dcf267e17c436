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
      {{"--zone", "UTC0"},
       "--zone explains the zone and evaluates nothing: give no expressions with it"},
      {{"--zone=24"}, "--zone takes a year from 1970 to 2106, not 24"},
      {{"--zone", "2107"}, "--zone takes a year from 1970 to 2106, not 2107"},
      {{"--zone=twenty"}, "--zone takes a year from 1970 to 2106, not twenty"},
      {{"--zone", "99999999999"}, "--zone takes a year from 1970 to 2106, not 99999999999"},
      {{"--version=2"}, "--version takes no value"},
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"-1"}, "unknown option -1"},
  };
  for (const auto& [args, message] : cases) {
    EXPECT_EQ(ParseCommandLine(args).error, message) << ::testing::PrintToString(args);
  }
}

TEST(ParseCommandLine, ZoneVersionAndHelpExpressions) {
  struct Case {
    Args args;
    bool zoneReport;
    std::optional<int> year;
    bool version;
    bool help;
    bool helpExpressions;
    Args lines;
  };
  const Case cases[] = {
      {{"--zone"}, true, std::nullopt, false, false, false, {}},
      {{"--tz", "UTC0", "--zone", "2024"}, true, 2024, false, false, false, {}},
      {{"--zone=1970"}, true, 1970, false, false, false, {}},
      {{"--zone", "2106", "--no-tz"}, true, 2106, false, false, false, {}},
      {{"--version"}, false, std::nullopt, true, false, false, {}},
      {{"--help", "expressions"}, false, std::nullopt, false, true, true, {}},
      {{"--help", "YearOf(0)"}, false, std::nullopt, false, true, false, {"YearOf(0)"}},
  };
  for (const Case& c : cases) {
    const CommandLine parsed = ParseCommandLine(c.args);
    ASSERT_EQ(parsed.error, "") << ::testing::PrintToString(c.args);
    EXPECT_EQ(parsed.options.zoneReport, c.zoneReport);
    EXPECT_EQ(parsed.options.zoneYear, c.year);
    EXPECT_EQ(parsed.options.version, c.version);
    EXPECT_EQ(parsed.options.help, c.help);
    EXPECT_EQ(parsed.options.helpExpressions, c.helpExpressions);
    EXPECT_EQ(parsed.options.lines, c.lines);
  }
  EXPECT_EQ(VersionText().rfind("chronomark ", 0), 0u);
}

// --help fits a terminal: at most 40 lines of at most 80 columns, with the options, three
// examples and what a failure gives.
TEST(HelpText, FitsInFortyLinesOfEightyColumns) {
  const std::string help = HelpText();
  std::size_t lines = 0;
  std::size_t examples = 0;
  for (std::size_t start = 0; start < help.size();) {
    const std::size_t end = help.find('\n', start);
    ASSERT_NE(end, std::string::npos) << "the text ends in a line feed";
    const std::string line = help.substr(start, end - start);
    EXPECT_LE(line.size(), 80u) << line;
    if (line.rfind("  chronomark ", 0) == 0) ++examples;
    ++lines;
    start = end + 1;
  }
  EXPECT_LE(lines, 40u);
  EXPECT_EQ(examples, 3u);
  for (const char* option : {"--tz VALUE", "--no-tz", "--module PATH", "--show-cache",
                             "--help expressions", "--version", "--zone [YEAR]"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  EXPECT_NE(help.find("-1"), std::string::npos);
  EXPECT_NE(help.find("\"Error: Invalid Chronomark\""), std::string::npos);
  EXPECT_NE(help.find("exit status"), std::string::npos);
}

TEST(ExpressionListText, EveryExpressionWithKinds) {
  const std::string help = ExpressionListText();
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
