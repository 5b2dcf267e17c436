// Runs lines through a session over the real routines, linked in, with every line explained, and
// checks the answers of such a run.
#ifndef CHRONOMARK_TESTS_TOOL_EXPLAINED_RUN_H
#define CHRONOMARK_TESTS_TOOL_EXPLAINED_RUN_H

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/chronomark/host/linked_module.h"
#include "tools/chronomark/session.h"

namespace chronomark::tool::testing {

struct Outcome {
  std::string output;
  std::string errors;
  int status = -1;
};

inline Outcome RunLines(const char* tz, const std::vector<std::string>& lines, ExplainMode mode) {
  Outcome run;
  std::unique_ptr<ModuleHost> host = LinkedModuleHost(tz);
  if (host == nullptr) {
    ADD_FAILURE() << "the linked module does not load";
    return run;
  }
  std::ostringstream out;
  std::ostringstream err;
  Session session(*host, out, err, false, mode);
  for (const std::string& line : lines) {
    if (!session.Run(line)) break;
  }
  run.output = out.str();
  run.errors = err.str();
  run.status = session.ExitStatus();
  return run;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A line and what its explanation must say: each of `answer` within a line of the last call's
// answer, in order, and none of `absent` anywhere in the output.
struct Case {
  const char* tz;
  const char* line;
  const char* result;               // the first output line
  std::vector<const char*> answer;  // sentences of the last call's answer, in order
  std::vector<const char*> absent;  // nowhere in the output
};

// The answer of the line's last call: the lines after its call line.
inline std::vector<std::string> LastAnswer(const std::vector<std::string>& lines) {
  std::size_t call = lines.size();
  while (call > 0 && lines[call - 1].rfind("    ", 0) == 0) --call;
  std::vector<std::string> answer;
  for (std::size_t i = call; i < lines.size(); ++i) answer.push_back(lines[i].substr(4));
  return answer;
}

inline void CheckCase(const Case& c) {
  SCOPED_TRACE(std::string(c.tz) + ": " + c.line);
  const Outcome run = RunLines(c.tz, {c.line}, ExplainMode::Answers);
  EXPECT_EQ(run.status, ExitEvaluated) << run.errors;
  const std::vector<std::string> lines = Lines(run.output);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], c.result);
  const std::vector<std::string> answer = LastAnswer(lines);
  // Each sentence in order, each in a line of its own.
  std::size_t next = 0;
  for (const char* sentence : c.answer) {
    while (next < answer.size() && answer[next].find(sentence) == std::string::npos) ++next;
    EXPECT_LT(next, answer.size()) << "missing, or out of order: " << sentence << "\nin:\n"
                                   << run.output;
    ++next;
  }
  for (const char* words : c.absent) {
    EXPECT_EQ(run.output.find(words), std::string::npos) << words << "\nin:\n" << run.output;
  }
}

}  // namespace chronomark::tool::testing

#endif  // CHRONOMARK_TESTS_TOOL_EXPLAINED_RUN_H
