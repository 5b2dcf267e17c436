#include "tools/chronomark/command_line.h"

#include <string_view>

#include "tools/chronomark/expression_catalog.h"

namespace chronomark::tool {

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  Options& o = result.options;
  bool optionsEnded = false;
  bool zoneGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (optionsEnded || a.empty() || a[0] != '-') {
      o.lines.push_back(a);
      continue;
    }
    // --name VALUE or --name=VALUE
    const std::size_t equals = a.find('=');
    const std::string name = a.substr(0, equals);
    const auto value = [&]() -> std::optional<std::string> {
      if (equals != std::string::npos) return a.substr(equals + 1);
      if (i + 1 < arguments.size()) return arguments[++i];
      result.error = name + " needs a value";
      return std::nullopt;
    };
    const auto flag = [&]() {
      if (equals == std::string::npos) return true;
      result.error = name + " takes no value";
      return false;
    };
    if (a == "--") {
      optionsEnded = true;
    } else if (name == "--tz" || name == "--no-tz") {
      if (zoneGiven) result.error = "--tz and --no-tz may be given only once, and not together";
      zoneGiven = true;
      if (name == "--tz") {
        const std::optional<std::string> tz = value();
        if (tz) o.tz = *tz;
        o.zone = Options::Zone::Set;
      } else if (flag()) {
        o.zone = Options::Zone::Unset;
      }
    } else if (name == "--module") {
      o.module = value();
    } else if (name == "--show-cache") {
      o.showCache = flag();
    } else if (name == "--help" || a == "-h") {
      o.help = flag();
    } else if (name == "--version") {
      o.version = flag();
    } else {
      result.error = "unknown option " + name;
    }
    if (!result.error.empty()) return result;
  }
  return result;
}

std::string HelpText() {
  std::string text =
      "usage: chronomark [--tz VALUE | --no-tz] [--module PATH] [--show-cache] [EXPR ...]\n"
      "\n"
      "Evaluates expressions of the Chronomark module through its entry points, as the host\n"
      "does. Each EXPR is one input line; without any, lines are read from standard input.\n"
      "\n"
      "options:\n"
      "  --tz VALUE     set TZ to VALUE before the module is loaded\n"
      "  --no-tz        remove TZ before the module is loaded (the system's zone applies)\n"
      "  --module PATH  load this module instead of the one beside the command\n"
      "  --show-cache   after each result, a tab and the object's calendar cache:\n"
      "                 cache=empty or cache=KEY S MI H MD MON Y WD YD DST\n"
      "  --help         show this text\n"
      "  --version      show the version\n"
      "\n"
      "input lines:\n"
      "  [@N] Name(argument, ...)   N: object 1-64 (default 1); Name() or Name without parameters\n"
      "  argument: integer (-2147483648 to 4294967295, low 32 bits), \"text\" (escapes \\\" \\\\ "
      "\\n\n"
      "            \\t \\r \\xHH), or a nested expression, evaluated first on the same object\n"
      "  blank lines and lines starting with # are skipped\n"
      "\n"
      "exit status: 0 all lines evaluated, 1 some line was an input error,\n"
      "             2 the module could not be loaded or broke the host protocol\n"
      "\n"
      "expressions (slot, name, parameters, result):\n";
  for (const ExpressionInfo& e : Expressions()) {
    std::string line =
        (e.slot < 10 ? "  " : " ") + std::to_string(e.slot) + "  " + std::string(e.name) + "(";
    for (std::size_t i = 0; i < e.parameters.size(); ++i) {
      if (i > 0) line += ", ";
      line += std::string(KindName(e.parameters[i].kind)) + " " + std::string(e.parameters[i].name);
    }
    line += ") -> " + std::string(KindName(e.result));
    text += line + "\n        " + std::string(e.summary) + "\n";
  }
  return text;
}

}  // namespace chronomark::tool
