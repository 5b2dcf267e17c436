// Runs lines through a session over the real routines, linked in, with every line explained.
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

}  // namespace chronomark::tool::testing

#endif  // CHRONOMARK_TESTS_TOOL_EXPLAINED_RUN_H
