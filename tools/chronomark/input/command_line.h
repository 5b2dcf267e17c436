// The command line:
//
//   chronomark [--tz VALUE | --no-tz] [--module PATH] [--show-cache] [--explain] [EXPR ...]
//   chronomark [--tz VALUE | --no-tz] --zone [YEAR]
//   chronomark --help [NAME | expressions]
//   chronomark --version
//
// Options may stand anywhere before "--"; every other argument is one input line. Each option is
// given at most once, and nothing is given that the command would not use: --help and --version
// stand alone, and --zone, which evaluates nothing, takes neither lines, --module nor
// --show-cache or --explain.
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_INPUT_COMMAND_LINE_H
#define CHRONOMARK_TOOLS_CHRONOMARK_INPUT_COMMAND_LINE_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/chronomark/input/explain_mode.h"

namespace chronomark::tool {

struct Options {
  enum class Zone {
    Inherit,  // TZ as the environment has it
    Set,      // --tz VALUE
    Unset,    // --no-tz: the operating system's zone
  };
  Zone zone = Zone::Inherit;
  std::string tz;                     // Zone::Set
  std::optional<std::string> module;  // --module PATH; default: beside the executable
  bool showCache = false;
  ExplainMode explain = ExplainMode::Off;  // --explain[=steps]: each result followed by why
  bool help = false;
  std::string helpTopic;  // --help TOPIC: "expressions" or an expression's name; empty: none
  bool version = false;
  bool zoneReport = false;         // --zone [YEAR]
  std::optional<int> zoneYear;     // YEAR; default: the current year
  std::vector<std::string> lines;  // EXPR arguments; empty: read standard input
};

struct CommandLine {
  Options options;
  std::string error;  // a usage error; the options are not to be used then
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);  // without argv[0]

// The --help text: usage, options, examples and what a failure gives, in 40 lines of 80 columns.
std::string HelpText();

// The text of --help expressions: the 28 expressions with their parameters and results.
std::string ExpressionListText();

// The help on a topic, as --help TOPIC and help TOPIC at the prompt show it: "expressions" (the
// text above) or an expression's exact name (its parameters, result, slot and summary on one
// line); nullopt for any other topic.
std::optional<std::string> TopicHelpText(std::string_view topic);

// "chronomark VERSION", the one place the command's version is written.
std::string VersionText();

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_INPUT_COMMAND_LINE_H
