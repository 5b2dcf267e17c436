// The command line:
//
//   chronomark [--tz VALUE | --no-tz] [--module PATH] [--show-cache] [EXPR ...]
//   chronomark [--tz VALUE | --no-tz] --zone [YEAR]
//   chronomark --help [expressions] | --version
//
// Options may stand anywhere before "--"; every other argument is one input line.
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_COMMAND_LINE_H
#define CHRONOMARK_TOOLS_CHRONOMARK_COMMAND_LINE_H

#include <optional>
#include <string>
#include <vector>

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
  bool help = false;
  bool helpExpressions = false;  // --help expressions: the whole expression list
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

// "chronomark VERSION", the one place the command's version is written.
std::string VersionText();

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_COMMAND_LINE_H
