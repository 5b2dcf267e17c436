// Options and EXPR arguments of the command, and its --help text.
#include "tools/chronomark/input/command_line.h"

#include <gtest/gtest.h>

#include "tools/chronomark/input/expression_catalog.h"

namespace chronomark::tool {
namespace {

using Args = std::vector<std::string>;

// Each case gives the arguments and the options expected from them, so a field that an option must
// leave alone is checked as closely as the one it sets.
TEST(ParseCommandLine, OptionsAndLines) {
  struct Case {
    Args args;
    // The zone state is apart from its text because an empty tz fits all three: no option gives
    // Inherit, --tz with an empty value gives Set, and --no-tz gives Unset.
    Options::Zone zone;
    std::string tz;
    // Empty when --module is not given, which differs from a module given as an empty path.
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
    // ASSERT leaves the whole test at the first case that reports an error, so the later cases do
    // not run; the printed arguments tell which one it was.
    ASSERT_EQ(parsed.error, "") << ::testing::PrintToString(c.args);
    EXPECT_EQ(parsed.options.zone, c.zone);
    EXPECT_EQ(parsed.options.tz, c.tz);
    EXPECT_EQ(parsed.options.module, c.module);
    EXPECT_EQ(parsed.options.showCache, c.showCache);
    EXPECT_EQ(parsed.options.lines, c.lines);
    EXPECT_FALSE(parsed.options.help);
  }
  // Both spellings set the same flag. Neither takes a topic here, as nothing follows them.
  EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);
  EXPECT_TRUE(ParseCommandLine({"-h"}).options.help);
}

// Messages are compared in full, so a change of wording has to be made here too. They quote the
// argument as typed: 000001969 keeps its zeros, and 99999999999, too large for 32 bits, must come
// out as out of range and not as a wrapped number.
TEST(ParseCommandLine, UsageErrors) {
  // How a YEAR is attached decides how it is judged. After "=" any text is the year, so "twenty"
  // and the empty text are bad years. As a separate argument, one starting with a digit, or with a
  // sign and a digit, is taken: -2024 is a bad year here, while a lone "-" is left to be an
  // unknown option.
  const std::pair<Args, const char*> cases[] = {
      {{"--tz"}, "--tz needs a value"},
      {{"--module"}, "--module needs a value"},
      {{"--show-cache=yes"}, "--show-cache takes no value"},
      {{"--no-tz=1"}, "--no-tz takes no value"},
      {{"--version=2"}, "--version takes no value"},
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"-1"}, "unknown option -1"},
      {{"--zone", "-"}, "unknown option -"},
      // YEAR of --zone: digits only, leading zeros too, from 1970 to 2106.
      {{"--zone=24"}, "--zone takes a year from 1970 to 2106, not 24"},
      {{"--zone", "2107"}, "--zone takes a year from 1970 to 2106, not 2107"},
      {{"--zone", "99999999999"}, "--zone takes a year from 1970 to 2106, not 99999999999"},
      {{"--zone", "000001969"}, "--zone takes a year from 1970 to 2106, not 000001969"},
      {{"--zone", "2024x"}, "--zone takes a year in decimal digits, such as 2024, not \"2024x\""},
      {{"--zone", "+2024"}, "--zone takes a year in decimal digits, such as 2024, not \"+2024\""},
      {{"--zone", "-2024"}, "--zone takes a year in decimal digits, such as 2024, not \"-2024\""},
      {{"--zone", "20 24"}, "--zone takes a year in decimal digits, such as 2024, not \"20 24\""},
      {{"--zone=twenty"}, "--zone takes a year in decimal digits, such as 2024, not \"twenty\""},
      {{"--zone="}, "--zone takes a year in decimal digits, such as 2024, not \"\""},
      // --help TOPIC: an expression or "expressions".
      {{"--help", "Addmonth"},
       "--help takes the name of an expression or \"expressions\", not \"Addmonth\"; did you mean "
       "\"AddMonths\"?"},
      {{"--help=Xyzzy"},
       "--help takes the name of an expression or \"expressions\", not \"Xyzzy\""},
  };
  // EXPECT lets the loop go on after a mismatch, so one run lists every case whose message
  // differs.
  for (const auto& [args, message] : cases) {
    EXPECT_EQ(ParseCommandLine(args).error, message) << ::testing::PrintToString(args);
  }
}

// Every option at most once, and nothing that would go unused: the same rule for all of them.
TEST(ParseCommandLine, NoOptionTwiceAndNoneUnused) {
  // One message serves for a repeat of either option and for a mix of the two, since both settle
  // the same zone setting.
  const std::string tzOnce = "--tz and --no-tz may be given only once, and not together";
  const std::string helpAlone = "--help stands alone: give it no other options or expressions";
  const std::string versionAlone =
      "--version stands alone: give it no other options or expressions";
  // --tz and --no-tz are missing from this list because they choose the zone being explained; the
  // next test accepts them together with --zone.
  const std::string zoneAlone =
      "--zone explains the zone and evaluates nothing: give no expressions, --module, "
      "--show-cache or --explain with it";
  // An option that follows --zone or --help is not swallowed as its value: "--zone --zone" is a
  // repeat, not a bad year. In "--help YearOf MonthOf" the first name is the topic and the second
  // a leftover line, hence the error. Where --help and --version meet, the message of --help wins.
  const std::pair<Args, std::string> cases[] = {
      {{"--tz", "UTC0", "--no-tz"}, tzOnce},
      {{"--no-tz", "--no-tz"}, tzOnce},
      {{"--tz=UTC0", "--tz", "UTC0"}, tzOnce},
      {{"--module", "a", "--module=b"}, "--module may be given only once"},
      {{"--show-cache", "YearOf(0)", "--show-cache"}, "--show-cache may be given only once"},
      {{"--zone", "2024", "--zone", "2025"}, "--zone may be given only once"},
      {{"--zone", "--zone"}, "--zone may be given only once"},
      {{"--help", "-h"}, "--help may be given only once"},
      {{"--version", "--version"}, "--version may be given only once"},
      {{"--version", "YearOf(0)"}, versionAlone},
      {{"--tz", "UTC0", "--version"}, versionAlone},
      {{"--help", "YearOf", "MonthOf"}, helpAlone},
      {{"YearOf(0)", "--help"}, helpAlone},
      {{"--help", "--version"}, helpAlone},
      {{"--show-cache", "-h"}, helpAlone},
      {{"--zone", "UTC0"}, zoneAlone},
      // An argument that is no YEAR or TOPIC, even a sign alone or an empty one, is a line.
      {{"--zone", "+"}, zoneAlone},
      {{"--zone", ""}, zoneAlone},
      {{"--help", ""}, helpAlone},
      {{"--zone", "2024", "YearOf(0)"}, zoneAlone},
      {{"--show-cache", "--zone"}, zoneAlone},
      {{"--zone", "--module", "m.so"}, zoneAlone},
      {{"--explain", "--zone", "2024"}, zoneAlone},
      {{"--explain", "YearOf(0)", "--explain"}, "--explain may be given only once"},
      {{"--explain=yes"}, "--explain takes no value but =steps, not \"yes\""},
  };
  for (const auto& [args, message] : cases) {
    EXPECT_EQ(ParseCommandLine(args).error, message) << ::testing::PrintToString(args);
  }
}

// Accepted forms of the options that report something instead of evaluating expressions. Both ends
// of the year range, 1970 and 2106, are themselves valid.
TEST(ParseCommandLine, ZoneVersionAndHelpTopics) {
  struct Case {
    Args args;
    bool zoneReport;
    // Empty when --zone comes without a YEAR, as in "--zone --tz UTC0", where the next argument is
    // an option and keeps its own meaning.
    std::optional<int> year;
    bool version;
    bool help;
    std::string helpTopic;
    Options::Zone zone;
  };
  // Leading zeros neither change the base nor count against a length limit: 02024 is 2024, not
  // octal 1044, and the seven digits of 0002106 are still 2106.
  const Case cases[] = {
      {{"--zone"}, true, std::nullopt, false, false, "", Options::Zone::Inherit},
      {{"--tz", "UTC0", "--zone", "2024"}, true, 2024, false, false, "", Options::Zone::Set},
      {{"--zone=1970"}, true, 1970, false, false, "", Options::Zone::Inherit},
      {{"--zone", "2106", "--no-tz"}, true, 2106, false, false, "", Options::Zone::Unset},
      {{"--zone", "02024"}, true, 2024, false, false, "", Options::Zone::Inherit},
      {{"--zone=0002106"}, true, 2106, false, false, "", Options::Zone::Inherit},
      {{"--zone", "--tz", "UTC0"}, true, std::nullopt, false, false, "", Options::Zone::Set},
      {{"--version"}, false, std::nullopt, true, false, "", Options::Zone::Inherit},
      {{"--help"}, false, std::nullopt, false, true, "", Options::Zone::Inherit},
      {{"--help", "expressions"},
       false,
       std::nullopt,
       false,
       true,
       "expressions",
       Options::Zone::Inherit},
      {{"-h", "AddMonths"}, false, std::nullopt, false, true, "AddMonths", Options::Zone::Inherit},
      {{"--help=YearOf"}, false, std::nullopt, false, true, "YearOf", Options::Zone::Inherit},
  };
  for (const Case& c : cases) {
    const CommandLine parsed = ParseCommandLine(c.args);
    ASSERT_EQ(parsed.error, "") << ::testing::PrintToString(c.args);
    EXPECT_EQ(parsed.options.zoneReport, c.zoneReport);
    EXPECT_EQ(parsed.options.zoneYear, c.year);
    EXPECT_EQ(parsed.options.version, c.version);
    EXPECT_EQ(parsed.options.help, c.help);
    EXPECT_EQ(parsed.options.helpTopic, c.helpTopic);
    EXPECT_EQ(parsed.options.zone, c.zone);
    // A year or topic taken by its option must not stay behind as a line as well, or "--zone 2024"
    // would be refused for having an expression.
    EXPECT_EQ(parsed.options.lines, Args{});
  }
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // text begins with this prefix, space included.
  EXPECT_EQ(VersionText().rfind("chronomark ", 0), 0u);
}

// The topic "expressions" gives the whole list, an expression's name its one line with signature,
// slot and meaning.
TEST(TopicHelpText, ExpressionsAndExactNames) {
  EXPECT_EQ(TopicHelpText("expressions"), ExpressionListText());
  EXPECT_EQ(TopicHelpText("AddMonths"),
            "AddMonths(integer t, integer n) -> integer, slot 11: t moved by n months on the "
            "local calendar\n");
  EXPECT_EQ(TopicHelpText("CurrentTime"),
            "CurrentTime() -> integer, slot 7: the system clock as a time value\n");
  // Lookup is by exact name, so a difference in case finds nothing. Neither does the empty topic,
  // which is what a bare --help leaves in helpTopic.
  EXPECT_EQ(TopicHelpText("addmonths"), std::nullopt);
  EXPECT_EQ(TopicHelpText(""), std::nullopt);
}

// --help fits a terminal: at most 40 lines of at most 80 columns, with the options, three
// examples and what a failure gives.
TEST(HelpText, FitsInFortyLinesOfEightyColumns) {
  const std::string help = HelpText();
  std::size_t lines = 0;
  std::size_t examples = 0;
  // Walks the text line by line; start reaches size() only if the last character is a line feed.
  // For "ab\ncd\n" it goes 0, 3, 6 and counts two lines.
  for (std::size_t start = 0; start < help.size();) {
    const std::size_t end = help.find('\n', start);
    // This must stop the test and not just record a failure: npos + 1 wraps to 0, and the loop
    // would start over for ever.
    ASSERT_NE(end, std::string::npos) << "the text ends in a line feed";
    const std::string line = help.substr(start, end - start);
    // size() counts bytes, which equal columns as long as the help text is plain ASCII.
    EXPECT_LE(line.size(), 80u) << line;
    // An example is known only by its two-space indent before the command's name, so any other
    // line starting that way would be counted too.
    if (line.rfind("  chronomark ", 0) == 0) ++examples;
    ++lines;
    start = end + 1;
  }
  EXPECT_LE(lines, 40u);
  EXPECT_EQ(examples, 3u);
  // These searches prove only that the words occur somewhere in the text, not their order or
  // place.
  for (const char* option :
       {"--tz VALUE", "--no-tz", "--module PATH", "--show-cache", "--help NAME",
        "--help expressions", "--version", "--zone [YEAR]", "--explain"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  EXPECT_NE(help.find("-1"), std::string::npos);
  EXPECT_NE(help.find("\"Error: Invalid Chronomark\""), std::string::npos);
  for (const char* status : {"exit status", "0 all lines", "1 some line", "2 the module",
                             "3 standard", "130 Ctrl-C", "100 calls"}) {
    EXPECT_NE(help.find(status), std::string::npos) << status;
  }
}

TEST(ExpressionListText, EveryExpressionWithKinds) {
  const std::string help = ExpressionListText();
  // Slots are right-aligned to three columns, as in "  7" and " 17", and the closing line feed
  // makes sure nothing follows the result kind. The samples cover integer, float and text results,
  // and calls with and without parameters.
  for (const char* line :
       {"  0  MakeTime(integer year, integer month, integer day, integer hour, integer minute, "
        "integer second) -> integer\n",
        "  7  CurrentTime() -> integer\n", "  9  TimeText(integer t) -> text\n",
        " 17  ZoneOffsetHours() -> float\n", " 22  DiffDays(integer a, integer b) -> integer\n",
        " 27  ValueFromText(text s) -> integer\n"}) {
    EXPECT_NE(help.find(line), std::string::npos) << line;
  }
  // Goes through the catalog itself, so an expression added there but absent from the list fails
  // here. The space before the name and the parenthesis after it keep a name from matching as part
  // of a longer one.
  for (const ExpressionInfo& e : Expressions()) {
    const std::string call = std::string(e.name) + "(";
    EXPECT_NE(help.find(" " + call), std::string::npos) << e.name;
  }
}

}  // namespace
}  // namespace chronomark::tool
