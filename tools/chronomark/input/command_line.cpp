#include "tools/chronomark/input/command_line.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string_view>

#include "tools/chronomark/input/expression_catalog.h"
#include "tools/chronomark/zone/zone_report.h"

namespace chronomark::tool {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The argument after --zone is its YEAR when it starts like a number: a digit, or a sign and a
// digit. Anything else is an option or an input line.
bool LooksLikeYear(const std::string& argument) {
  if (argument.empty()) return false;
  const bool sign = argument[0] == '+' || argument[0] == '-';
  return IsDigit(argument[0]) || (sign && argument.size() > 1 && IsDigit(argument[1]));
}

// The argument after --help is its TOPIC unless it is an option.
bool LooksLikeTopic(const std::string& argument) {
  return !argument.empty() && argument[0] != '-';
}

// YEAR of --zone, or the error it gives: digits only (leading zeros too), 1970 to 2106.
std::optional<int> ReadYear(const std::string& year, std::string& error) {
  if (year.empty() || year.find_first_not_of("0123456789") != std::string::npos) {
    error = "--zone takes a year in decimal digits, such as 2024, not \"" + year + "\"";
    return std::nullopt;
  }
  int y = 0;
  for (const char c : year) y = std::min(y * 10 + (c - '0'), LastReportYear + 1);
  if (y < FirstReportYear || y > LastReportYear) {
    error = "--zone takes a year from " + std::to_string(FirstReportYear) + " to " +
            std::to_string(LastReportYear) + ", not " + year;
    return std::nullopt;
  }
  return y;
}

// What --help TOPIC says of a topic it has no help on.
std::string UnknownTopic(const std::string& topic) {
  const std::optional<std::string_view> meant = SuggestName(topic);
  // The branches left open are the compiler's, for temporaries destroyed on a throw.
  return "--help takes the name of an expression or \"expressions\", not \"" + topic + "\"" +
         (meant ? "; did you mean \"" + std::string(*meant) + "\"?" : std::string());
}

// The options a command line may give, each at most once (--no-tz counts as --tz).
constexpr std::string_view kOptionNames[] = {"--tz",      "--no-tz", "--module",  "--show-cache",
                                             "--explain", "--help",  "--version", "--zone"};

// Reads a command line argument by argument: an input line, "--", or an option, which is first
// split into its name and a value written after '=', then admitted (known, and not given
// before), then applied to the options; once all are read, what would go unused is refused. The
// first error ends the reading.
class CommandLineReader {
 public:
  explicit CommandLineReader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  CommandLine Read() {
    bool optionsEnded = false;
    while (next_ < arguments_.size() && result_.error.empty()) {
      const std::string& a = arguments_[next_++];
      if (optionsEnded || a.empty() || a[0] != '-') {
        result_.options.lines.push_back(a);
      } else if (a == "--") {
        optionsEnded = true;
      } else {
        ReadOption(a);
      }
    }
    if (result_.error.empty()) RefuseUnused();
    return result_;
  }

 private:
  // --name, --name VALUE or --name=VALUE; -h is --help.
  void ReadOption(const std::string& a) {
    const std::size_t equals = a.find('=');
    // Both statements' open branches are the compiler's, for temporaries destroyed on a throw.
    name_ = a.substr(0, equals) == "-h" ? "--help" : a.substr(0, equals);
    written_ = equals != std::string::npos ? std::optional(a.substr(equals + 1)) : std::nullopt;
    if (Admit()) Apply();
  }

  bool Admit() {
    if (std::find(std::begin(kOptionNames), std::end(kOptionNames), name_) ==
        std::end(kOptionNames)) {
      result_.error = "unknown option " + name_;
      return false;
    }
    const bool zoneVariable = name_ == "--tz" || name_ == "--no-tz";
    // Both statements' open branches are the compiler's, for temporaries destroyed on a throw.
    if (!given_.insert(zoneVariable ? "--tz" : name_).second) {
      result_.error = zoneVariable ? "--tz and --no-tz may be given only once, and not together"
                                   : name_ + " may be given only once";
      return false;
    }
    return true;
  }

  void Apply() {
    Options& o = result_.options;
    if (name_ == "--tz") {
      const std::optional<std::string> tz = Value();
      if (tz) o.tz = *tz;
      o.zone = Options::Zone::Set;
    } else if (name_ == "--no-tz") {
      if (Flag()) o.zone = Options::Zone::Unset;
    } else if (name_ == "--module") {
      o.module = Value();
    } else if (name_ == "--show-cache") {
      o.showCache = Flag();
    } else if (name_ == "--explain") {
      if (written_ && *written_ == "steps") {
        o.explain = ExplainMode::Steps;
      } else if (written_) {
        result_.error = "--explain takes no value but =steps, not \"" + *written_ + "\"";
      } else {
        o.explain = ExplainMode::Answers;
      }
    } else if (name_ == "--help") {
      o.help = true;
      o.helpTopic = OptionalValue(LooksLikeTopic).value_or("");
      // The branches left open are the compiler's, for temporaries destroyed on a throw.
      if (!o.helpTopic.empty() && !TopicHelpText(o.helpTopic)) {
        result_.error = UnknownTopic(o.helpTopic);
      }
    } else if (name_ == "--version") {
      o.version = Flag();
    } else {  // --zone [YEAR]
      o.zoneReport = true;
      if (const std::optional<std::string> year = OptionalValue(LooksLikeYear)) {
        o.zoneYear = ReadYear(*year, result_.error);
      }
    }
  }

  // The option's value: written after '=', else the next argument.
  std::optional<std::string> Value() {
    if (written_) return written_;
    if (next_ < arguments_.size()) return arguments_[next_++];
    result_.error = name_ + " needs a value";
    return std::nullopt;
  }

  // A value that may be left out: written after '=', or the next argument when it fits.
  std::optional<std::string> OptionalValue(bool (*fits)(const std::string&)) {
    if (written_) return written_;
    if (next_ < arguments_.size() && fits(arguments_[next_])) return arguments_[next_++];
    return std::nullopt;
  }

  // An option without a value: true, or false with the error when one is written.
  bool Flag() {
    if (!written_) return true;
    result_.error = name_ + " takes no value";
    return false;
  }

  // What would go unused is refused.
  void RefuseUnused() {
    const Options& o = result_.options;
    const bool alone = given_.size() == 1 && o.lines.empty();
    if (o.help && !alone) {
      result_.error = "--help stands alone: give it no other options or expressions";
    } else if (o.version && !alone) {
      result_.error = "--version stands alone: give it no other options or expressions";
    } else if (o.zoneReport &&
               (!o.lines.empty() || o.module || o.showCache || o.explain != ExplainMode::Off)) {
      result_.error =
          "--zone explains the zone and evaluates nothing: give no expressions, --module, "
          "--show-cache or --explain with it";
    }
  }

  const std::vector<std::string>& arguments_;
  std::size_t next_ = 0;  // the argument to read next
  CommandLine result_;
  std::set<std::string> given_;         // the options met so far, --no-tz as --tz and -h as --help
  std::string name_;                    // the option being read
  std::optional<std::string> written_;  // its value after '=', if any
};

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  return CommandLineReader(arguments).Read();
}

std::string HelpText() {
  return "usage: chronomark [--tz VALUE|--no-tz] [--module PATH] [--show-cache]\n"
         "                  [--explain[=steps]] [EXPR ...]\n"
         "       chronomark [--tz VALUE|--no-tz] --zone [YEAR]\n"
         "       chronomark --help [NAME|expressions] | --version\n"
         "\n"
         "Evaluates expressions of the Chronomark module through its entry points, as\n"
         "the host does. Each EXPR is one input line; without any, lines are read from\n"
         "standard input (at a terminal: a prompt, with help, quit and line editing).\n"
         "\n"
         "options (each at most once):\n"
         "  --tz VALUE         set TZ to VALUE before the module is loaded\n"
         "  --no-tz            remove TZ before the module is loaded (the system's zone)\n"
         "  --zone [YEAR]      show how the module reads the zone and YEAR's transitions\n"
         "  --module PATH      load this module instead of the one beside the command\n"
         "  --show-cache       after each result, a tab and the object's calendar cache\n"
         "  --explain[=steps]  under each result, why (explain EXPR); =steps: and how\n"
         "  --help NAME        one expression; --help expressions: all 28\n"
         "  --version          show the command's version\n"
         "\n"
         "input lines:\n"
         "  [@N] Name(argument, ...)   on object N (1-64, default 1); Name alone if it\n"
         "                             has no parameters; an argument is an integer, a\n"
         "                             \"text\" or another expression (at most 100 calls\n"
         "                             deep, the outermost counted)\n"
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
         "             2 the module could not be loaded or broke the host protocol,\n"
         "               a result differed from its explanation, or a wrong command line,\n"
         "             3 standard input could not be read or standard output written,\n"
         "             130 Ctrl-C at the prompt\n";
}

std::string ExpressionListText() {
  std::string text = "expressions (slot, name, parameters, result):\n";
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

std::optional<std::string> TopicHelpText(std::string_view topic) {
  if (topic == "expressions") return ExpressionListText();
  const ExpressionInfo* e = FindExpression(topic);
  if (e == nullptr) return std::nullopt;
  std::string text = std::string(e->name) + "(";
  for (std::size_t i = 0; i < e->parameters.size(); ++i) {
    if (i > 0) text += ", ";
    text += std::string(KindName(e->parameters[i].kind)) + " " + std::string(e->parameters[i].name);
  }
  return text + ") -> " + std::string(KindName(e->result)) + ", slot " + std::to_string(e->slot) +
         ": " + std::string(e->summary) + "\n";
}

std::string VersionText() {
  return "chronomark " CHRONOMARK_VERSION "\n";
}

}  // namespace chronomark::tool
