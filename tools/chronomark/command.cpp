#include "tools/chronomark/command.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/zone_state.h"
#include "tools/chronomark/host/module_host.h"
#include "tools/chronomark/host/module_library.h"
#include "tools/chronomark/input/command_line.h"
#include "tools/chronomark/input/prompt_commands.h"
#include "tools/chronomark/platform/platform.h"
#include "tools/chronomark/platform/standard_streams.h"
#include "tools/chronomark/session.h"
#include "tools/chronomark/zone/zone_report.h"
#include "tools/chronomark/zone/zone_warnings.h"

namespace chronomark::tool {
namespace {

constexpr char Prompt[] = "chronomark> ";

// The lines of standard input, a prompt before each when a person types them. Besides
// expressions they may be help, quit and exit (prompt_commands.h). Returns what failed on
// standard input or output, if anything did; the lines after a failure are not read.
std::string RunStandardInput(Session& session) {
  const bool interactive = StandardInputIsTerminal();
  if (interactive) {
    EndOnInterrupt(ExitInterrupted);
    std::cerr << PromptHint() << std::flush;
  }
  std::string line;
  std::string failure;
  bool first = true;
  while (interactive ? ReadTerminalLine(Prompt, line)
                     : static_cast<bool>(std::getline(std::cin, line))) {
    const std::string_view cleaned = CleanInputLine(line, first);
    first = false;
    const bool more = session.RunInputLine(cleaned);
    failure = StandardOutputFailure();
    if (!more || !failure.empty()) break;
  }
  if (failure.empty()) failure = StandardInputFailure();
  if (interactive) std::cerr << '\n';
  return failure;
}

// The value of TZ the module will find (nullopt: unset).
std::optional<std::string> TimeZoneVariable() {
  const char* tz = std::getenv("TZ");
  return tz != nullptr ? std::optional<std::string>(tz) : std::nullopt;
}

// Everything but the last check of standard output: the exit status, or sets `failure` to what
// failed on standard input or output.
int Run(const Options& options, const char* argv0, std::string& failure) {
  if (options.help) {
    // Both arms are taken; what stays open is the compiler's cleanup of the arms' temporaries.
    std::cout << (options.helpTopic.empty() ? HelpText() : *TopicHelpText(options.helpTopic));
    return ExitEvaluated;
  }
  if (options.version) {
    std::cout << VersionText();
    return ExitEvaluated;
  }

  // The module reads TZ while it loads, so the zone is settled first. (The branches left open are
  // the compiler's cleanup of the optional, and the failure below.)
  if (options.zone != Options::Zone::Inherit &&
      !SetTimeZoneVariable(options.zone == Options::Zone::Set ? std::optional(options.tz)
                                                              : std::nullopt)) {
    // Not taken by any test: setenv and _putenv_s fail only when memory runs out.
    std::cerr << "chronomark: could not change TZ in the environment\n";
    return ExitModuleFailure;
  }
  // Results and the exit status stay as they are; what the zone reading found goes to stderr.
  const std::optional<std::string> tz = TimeZoneVariable();
  for (const std::string& warning : ZoneWarnings(tz)) {
    std::cerr << "chronomark: warning: " << warning << '\n';
  }
  std::cerr << std::flush;
  if (options.zoneReport) {
    std::cout << ZoneReport(tz, options.zoneYear.value_or(CurrentYear()));
    return ExitEvaluated;
  }
  // Both arms are taken; what stays open is the compiler's cleanup of the arms' temporaries.
  const std::string path =
      options.module ? *options.module : ExecutableDirectory(argv0) + ModuleFileName();
  std::string error;
  std::unique_ptr<ModuleLibrary> library = OpenModuleLibrary(path, error);
  if (!library) {
    std::cerr << "chronomark: cannot load the module " << path << ": " << error << '\n';
    return ExitModuleFailure;
  }
  std::unique_ptr<ModuleHost> host = ModuleHost::Load(std::move(library), error);
  if (!host) {
    std::cerr << "chronomark: " << path << ": " << error << '\n';
    return ExitModuleFailure;
  }

  // The explanations convert with the command's own core, under the zone the module read.
  UseTz(tz ? std::optional<std::string_view>(*tz) : std::nullopt);
  Session session(*host, std::cout, std::cerr, options.showCache, options.explain);
  if (options.lines.empty()) {
    failure = RunStandardInput(session);
  } else {
    for (const std::string& line : options.lines) {
      const bool more = session.Run(line);
      failure = StandardOutputFailure();
      if (!more || !failure.empty()) break;
    }
  }
  return session.ExitStatus();
}

}  // namespace

int RunCommand(int argc, char** argv) {
  // argc is 0 only for a program started with no arguments at all; Linux gives it an empty one.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CommandLine commandLine = ParseCommandLine(arguments);
  if (!commandLine.error.empty()) {
    std::cerr << "chronomark: " << commandLine.error << " (see chronomark --help)\n";
    return ExitModuleFailure;
  }
  UseBinaryStandardOutput();
  std::string failure;
  const int status = Run(commandLine.options, argc > 0 ? argv[0] : nullptr, failure);  // as above
  // Whatever was asked, what it printed must have reached standard output.
  if (failure.empty()) failure = StandardOutputFailure();
  if (!failure.empty()) {
    std::cerr << "chronomark: " << failure << '\n';
    return ExitInputOutputFailure;
  }
  return status;
}

}  // namespace chronomark::tool
