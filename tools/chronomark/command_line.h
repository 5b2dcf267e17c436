// The command line:
//
//   chronomark [--tz VALUE | --no-tz] [--module PATH] [--show-cache] [EXPR ...]
//   chronomark --help
//   chronomark --version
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
  bool version = false;            // --version
  std::vector<std::string> lines;  // EXPR arguments; empty: read standard input
};

struct CommandLine {
  Options options;
  std::string error;  // a usage error; the options are not to be used then
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);  // without argv[0]

// The --help text: usage, options and the 28 expressions with their parameters and results.
std::string HelpText();

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_COMMAND_LINE_H
