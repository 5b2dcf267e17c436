#include "tools/chronomark/command.h"

#include <iostream>
#include <string>
#include <vector>

#include "tools/chronomark/command_line.h"
#include "tools/chronomark/module_host.h"
#include "tools/chronomark/module_library.h"
#include "tools/chronomark/platform.h"
#include "tools/chronomark/session.h"

namespace chronomark::tool {
namespace {

constexpr char Prompt[] = "chronomark> ";

// The lines of standard input, a prompt before each when a person types them.
void RunStandardInput(Session& session) {
  const bool interactive = StandardInputIsTerminal();
  std::string line;
  while (true) {
    if (interactive) std::cerr << Prompt << std::flush;
    if (!std::getline(std::cin, line)) break;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!session.Run(line)) break;
  }
  if (interactive) std::cerr << '\n';
}

}  // namespace

int RunCommand(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CommandLine commandLine = ParseCommandLine(arguments);
  if (!commandLine.error.empty()) {
    std::cerr << "chronomark: " << commandLine.error << " (see chronomark --help)\n";
    return ExitModuleFailure;
  }
  const Options& options = commandLine.options;
  UseBinaryStandardOutput();
  if (options.help) {
    std::cout << HelpText() << std::flush;
    return ExitEvaluated;
  }
  if (options.version) {
    std::cout << "chronomark " CHRONOMARK_VERSION "\n" << std::flush;
    return ExitEvaluated;
  }

  // The module reads TZ while it loads, so the zone is settled first.
  if (options.zone != Options::Zone::Inherit &&
      !SetTimeZoneVariable(options.zone == Options::Zone::Set ? std::optional(options.tz)
                                                              : std::nullopt)) {
    std::cerr << "chronomark: could not change TZ in the environment\n";
    return ExitModuleFailure;
  }
  const std::string path =
      options.module ? *options.module
                     : ExecutableDirectory(argc > 0 ? argv[0] : nullptr) + ModuleFileName();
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

  Session session(*host, std::cout, std::cerr, options.showCache);
  if (options.lines.empty()) {
    RunStandardInput(session);
  } else {
    for (const std::string& line : options.lines) {
      if (!session.Run(line)) break;
    }
  }
  return session.ExitStatus();
}

}  // namespace chronomark::tool
