/*
 * Turns the argument list into a set of options or one usage error, and supplies the texts for
 * help, the expression list and the version. Parsing is a single left-to-right pass in which an
 * option may also consume the argument after it. Problems are noted in the result's error string,
 * and the pass ends with the first argument that causes one. Nothing is printed or run here: the
 * caller must look at the error before it uses the options.
 */
#include "tools/chronomark/command_line.h"

#include <string_view>

#include "tools/chronomark/expression_catalog.h"
#include "tools/chronomark/zone_report.h"

namespace chronomark::tool {

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  Options& o = result.options;
  bool optionsEnded = false;
  bool zoneGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // The empty check must come before a[0]. An argument with a leading minus, such as -5, counts
    // as an option unless it follows "--".
    if (optionsEnded || a.empty() || a[0] != '-') {
      o.lines.push_back(a);
      continue;
    }
    // --name VALUE or --name=VALUE
    const std::size_t equals = a.find('=');
    // Only the first equals sign splits, so --module=a=b has the value a=b. Without one, equals is
    // npos and substr gives the whole argument.
    const std::string name = a.substr(0, equals);
    // Advances i when it takes the next argument, whatever that looks like: --tz --no-tz sets TZ
    // to "--no-tz". An empty value, as in --tz=, is accepted.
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
      // Does not return at once: the rest of the branch still runs, and the check at the loop's
      // end stops the parse.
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
      // --help expressions: the whole list
      if (o.help && i + 1 < arguments.size() && arguments[i + 1] == "expressions") {
        o.helpExpressions = true;
        ++i;
      }
    } else if (name == "--version") {
      o.version = flag();
    } else if (name == "--zone") {
      o.zoneReport = true;
      // An optional YEAR, as --zone=YEAR or as the next argument when that is all digits.
      std::optional<std::string> year;
      if (equals != std::string::npos) {
        year = a.substr(equals + 1);
      } else if (i + 1 < arguments.size() && !arguments[i + 1].empty() &&
                 arguments[i + 1].find_first_not_of("0123456789") == std::string::npos) {
        year = arguments[++i];
      }
      if (year) {
        // The limit of four digits keeps std::stoi from throwing on a huge number. Anything
        // unreadable becomes 0 and goes through the same range check.
        const bool digits = !year->empty() && year->size() <= 4 &&
                            year->find_first_not_of("0123456789") == std::string::npos;
        const int y = digits ? std::stoi(*year) : 0;
        if (y < FirstReportYear || y > LastReportYear) {
          result.error = "--zone takes a year from " + std::to_string(FirstReportYear) + " to " +
                         std::to_string(LastReportYear) + ", not " + *year;
        } else {
          o.zoneYear = y;
        }
      }
    } else {
      result.error = "unknown option " + name;
    }
    if (!result.error.empty()) return result;
  }
  // Checked after the loop because expressions may stand before or after --zone. With --zone 2024
  // 2025 the first number is the year and the second an expression, so this refuses it.
  if (o.zoneReport && !o.lines.empty()) {
    result.error = "--zone explains the zone and evaluates nothing: give no expressions with it";
  }
  return result;
}

// The number of expressions is written by hand here, while ExpressionListText walks the catalog,
// so a change to the catalog needs an edit here too.
std::string HelpText() {
  return "usage: chronomark [--tz VALUE|--no-tz] [--module PATH] [--show-cache] [EXPR ...]\n"
         "       chronomark [--tz VALUE|--no-tz] --zone [YEAR]\n"
         "\n"
         "Evaluates expressions of the Chronomark module through its entry points, as\n"
         "the host does. Each EXPR is one input line; without any, lines are read from\n"
         "standard input (at a terminal: a prompt, with help, quit and line editing).\n"
         "\n"
         "options:\n"
         "  --tz VALUE         set TZ to VALUE before the module is loaded\n"
         "  --no-tz            remove TZ before the module is loaded (the system's zone)\n"
         "  --zone [YEAR]      show how the module reads the zone and YEAR's transitions\n"
         "  --module PATH      load this module instead of the one beside the command\n"
         "  --show-cache       after each result, a tab and the object's calendar cache\n"
         "  --help expressions list all 28 expressions with their parameters and results\n"
         "  --version          show the command's version\n"
         "\n"
         "input lines:\n"
         "  [@N] Name(argument, ...)   on object N (1-64, default 1); Name alone if it\n"
         "                             has no parameters; an argument is an integer, a\n"
         "                             \"text\" or another expression\n"
         "  blank lines and lines starting with # are skipped\n"
         "\n"
         "examples:\n"
         "  chronomark --tz UTC0 'TimeText(MakeTime(2006, 7, 4, 9, 5, 3))'\n"
         "      \"Tue Jul 04 09:05:03 2006\\n\"\n"
         "  chronomark --tz CET-1CEST,M3.5.0,M10.5.0/3 'HourOf(1151755200)'\n"
         "      14\n"
         "  chronomark --tz Europe/Berlin --zone 2024\n"
         "\n"
         "a failure: an expression gives -1, or the text \"Error: Invalid Chronomark\",\n"
         "as in the host; a line the command cannot read prints \"error: ...\" instead.\n"
         "exit status: 0 all lines evaluated, 1 some line was an input error,\n"
         "             2 the module could not be loaded or broke the host protocol\n";
}

std::string ExpressionListText() {
  std::string text = "expressions (slot, name, parameters, result):\n";
  for (const ExpressionInfo& e : Expressions()) {
    // Pads the slot to a common width: slot 7 gives "  7" and slot 12 gives " 12".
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

std::string VersionText() {
  // The literals are joined at compile time, so CHRONOMARK_VERSION must expand to a string
  // literal.
  return "chronomark " CHRONOMARK_VERSION "\n";
}

}  // namespace chronomark::tool
