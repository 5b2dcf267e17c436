// Random calls of all 28 expressions, explained with their steps, in zones of either hemisphere,
// a half-hour jump and an Irish rule: each explanation arrives at the module's result, every slot
// of every message is filled, no line shows raw field arithmetic, and what the answers claim is
// what the module says when asked itself: the parts of a difference are the six difference
// routines' results for the same a and b, and a value with its reading is TimeText's of it.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "tests/tool/explained_run.h"
#include "tools/chronomark/input/expression_catalog.h"

namespace chronomark::tool {
namespace {

using testing::Lines;
using testing::Outcome;
using testing::RunLines;

std::vector<std::string> RandomLines(std::mt19937& random, int rounds) {
  const std::int64_t interesting[] = {
      -1,         0,          1,          59,        86399, 2147483647, -2147483648LL,
      4294967294, 1711843200, 1729992600, 951782400, 60,    -3600,      3600};
  auto integer = [&]() -> std::string {
    if (random() % 3 == 0) return std::to_string(interesting[random() % std::size(interesting)]);
    return std::to_string(static_cast<std::int32_t>(random()));
  };
  auto smallInteger = [&]() { return std::to_string(static_cast<int>(random() % 2001) - 1000); };
  auto timeArgument = [&]() -> std::string {
    switch (random() % 4) {
      case 0:
        return "MakeTime(" + std::to_string(1965 + random() % 150) + ", " + smallInteger() + ", " +
               smallInteger() + ", " + smallInteger() + ", 0, 0)";
      case 1:
        return "AddHours(" + std::to_string(random()) + ", " + smallInteger() + ")";
      default:
        return integer();
    }
  };
  std::vector<std::string> lines;
  for (int i = 0; i < rounds; ++i) {
    for (const ExpressionInfo& e : Expressions()) {
      // Appended a piece at a time: GCC 12 takes a sum of temporaries for an overlapping copy.
      std::string line = "@";
      line += std::to_string(1 + random() % 3);
      line += ' ';
      line += e.name;
      if (!e.parameters.empty()) {
        line += "(";
        for (std::size_t p = 0; p < e.parameters.size(); ++p) {
          if (p > 0) line += ", ";
          if (e.parameters[p].kind == ValueKind::Text) {
            line += random() % 2 ? "ValueText(" + timeArgument() + ")" : "\" +" + integer() + "\"";
          } else {
            line += e.slot == 0 ? smallInteger() : timeArgument();
          }
        }
        line += ")";
      }
      lines.push_back(line);
    }
  }
  return lines;
}

// A claim of an answer, and the lines whose results the module must give for it to hold.
struct Claim {
  std::string sentence;
  std::vector<std::string> ask;
  std::vector<std::string> expected;
};

const char* const kUnits[] = {"year", "month", "day", "hour", "minute", "second"};
const char* const kDifferences[] = {"DiffYears", "DiffMonths",  "DiffDays",
                                    "DiffHours", "DiffMinutes", "DiffSeconds"};

// "From b (...) to a (...) is 1 year, 25 days and 20 hours.": the six parts, signed as the
// routines give them (back from b: each negated; where the parts are listed signed, as written).
std::optional<Claim> BreakdownClaim(const std::string& a, const std::string& b, bool calendar,
                                    const std::string& sentence) {
  static const std::regex breakdown(
      R"(^From b \(.*\) (back )?to a \(.*\) (is|the parts are) (.*?)(\.| beyond the whole days|a whole number of days;|: they do not add back).*)");
  std::smatch m;
  if (!std::regex_match(sentence, m, breakdown)) return std::nullopt;
  const bool back = m[1].matched;
  const bool listedSigned = m[2] == "the parts are";
  const bool calendarFailed = m[4] == " beyond the whole days" || m[4] == "a whole number of days;";
  const std::string parts = m[3];
  Claim claim{sentence, {}, {}};
  // A clock part's answer gives the distance as a length: days, then the clock parts.
  for (std::size_t i = calendarFailed || !calendar ? 3 : 0; i < 6; ++i) {
    const std::regex part("(-?\\d+) " + std::string(kUnits[i]) + "s?\\b");
    std::smatch p;
    long long v = std::regex_search(parts, p, part) ? std::stoll(p[1]) : 0;
    if (back && !listedSigned) v = -v;
    claim.ask.push_back(std::string(kDifferences[i]) + "(" + a + ", " + b + ")");
    claim.expected.push_back(std::to_string(v));
  }
  return claim;
}

// "You get 1709337600 (Saturday 2 March 2024 00:00:00 UTC)" and "1709337600 is Saturday 2 March
// 2024 00:00:00 UTC.": the value's line from TimeText, which the explanation did not write.
std::optional<Claim> ReadingClaim(const std::string& sentence) {
  static const std::regex reading(
      R"((?:^You get |^)(\d+) (?:\(|is )([A-Z][a-z]{2})[a-z]* (\d+) ([A-Z][a-z]{2})[a-z]* (\d{4}) (\d\d:\d\d:\d\d)\b.*)");
  std::smatch m;
  if (!std::regex_match(sentence, m, reading)) return std::nullopt;
  const std::string day = m[3].length() == 1 ? "0" + m[3].str() : m[3].str();
  return Claim{sentence,
               {"TimeText(" + m[1].str() + ")"},
               {"\"" + m[2].str() + " " + m[4].str() + " " + day + " " + m[6].str() + " " +
                m[5].str() + "\\n\""}};
}

void CheckLine(const std::string& line) {
  EXPECT_EQ(line.rfind("  ", 0), 0u) << "an explanation line is indented: " << line;
  EXPECT_EQ(line.find("?}"), std::string::npos) << "a slot left unfilled: " << line;
  static const std::regex rawSum(R"(\d\d:\d{3,}|\b\d{2}:\d{2}:6\d\b|-\d+ [A-Z][a-z]+ \d{4})");
  EXPECT_FALSE(std::regex_search(line, rawSum)) << "raw field arithmetic: " << line;
  for (const char* internal : {"bucket", "normaliser", "cache key", "fields name", "A's", "B's"}) {
    EXPECT_EQ(line.find(internal), std::string::npos) << line;
  }
}

TEST(ExplainProperty, AnswersClaimWhatTheModuleSays) {
  std::mt19937 random(29);
  for (const char* tz : {"CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0",
                         "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", "IST-1GMT0,M10.5.0,M3.5.0/1"}) {
    SCOPED_TRACE(tz);
    const Outcome run = RunLines(tz, RandomLines(random, 150), ExplainMode::Steps);
    EXPECT_EQ(run.status, ExitEvaluated) << run.errors;
    std::vector<Claim> claims;
    static const std::regex call(R"(^  (Diff[A-Za-z]+)\((-?\d+), (-?\d+)\) = .*)");
    std::string a;
    std::string b;
    bool calendar = false;
    for (const std::string& line : Lines(run.output)) {
      if (line.rfind("  ", 0) != 0) continue;
      CheckLine(line);
      std::smatch m;
      if (std::regex_match(line, m, call)) {
        a = m[2];
        b = m[3];
        calendar = m[1] == "DiffYears" || m[1] == "DiffMonths" || m[1] == "DiffDays";
      } else if (line.rfind("  ", 0) == 0 && line[2] != ' ') {
        a.clear();
      }
      if (line.rfind("    ", 0) != 0 || line[4] == ' ') continue;
      const std::string sentence = line.substr(4);
      if (!a.empty()) {
        if (std::optional<Claim> c = BreakdownClaim(a, b, calendar, sentence)) claims.push_back(*c);
      }
      if (std::optional<Claim> c = ReadingClaim(sentence)) claims.push_back(*c);
    }
    EXPECT_GT(claims.size(), 200u);
    std::vector<std::string> asks;
    for (const Claim& c : claims) asks.insert(asks.end(), c.ask.begin(), c.ask.end());
    const std::vector<std::string> answers = Lines(RunLines(tz, asks, ExplainMode::Off).output);
    ASSERT_EQ(answers.size(), asks.size());
    std::size_t k = 0;
    for (const Claim& c : claims) {
      for (const std::string& expected : c.expected) {
        EXPECT_EQ(answers[k], expected) << asks[k] << " for the claim: " << c.sentence;
        ++k;
      }
    }
  }
}

}  // namespace
}  // namespace chronomark::tool
