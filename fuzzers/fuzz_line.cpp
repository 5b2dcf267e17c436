// fuzz_line: random input lines for the command, with and without --explain=steps.
//
// The first byte picks the zone; the rest is lines, each answered as the command answers standard
// input: a prompt word, an expression line, or an input error. The lines run twice over the real
// routines linked in (tools/chronomark/host/linked_module.h): plainly, and with every line
// explained. Neither run may break off, and the explained run must print the plain run's lines with
// only the explanation lines (those starting with two spaces) between them: each explained value is
// the result. Runs that read the clock are not compared, as the two runs may read it apart.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/chronomark/host/linked_module.h"
#include "tools/chronomark/input/prompt_commands.h"
#include "tools/chronomark/session.h"

namespace {

using namespace chronomark::tool;

constexpr const char* kZones[] = {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0",
                                  "IST-1GMT0,M10.5.0,M3.5.0/1"};
constexpr std::size_t kMaxLines = 64;

struct Outcome {
  std::string output;
  std::string errors;
  int status;
};

Outcome RunLines(const char* tz, std::string_view text, ExplainMode explain) {
  std::unique_ptr<ModuleHost> host = LinkedModuleHost(tz);
  if (host == nullptr) {
    std::fprintf(stderr, "the linked module does not load\n");
    std::abort();
  }
  std::ostringstream out;
  std::ostringstream err;
  Session session(*host, out, err, false, explain);
  std::size_t lines = 0;
  bool first = true;
  while (!text.empty() && lines++ < kMaxLines) {
    const std::size_t end = text.find('\n');
    const std::string_view line = CleanInputLine(text.substr(0, end), first);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    first = false;
    if (!session.RunInputLine(line)) break;
  }
  return {out.str(), err.str(), session.ExitStatus()};
}

// The output without its explanation lines.
std::string WithoutExplanations(const std::string& output) {
  std::string kept;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    end = end == std::string::npos ? output.size() : end + 1;
    if (output.compare(start, 2, "  ") != 0) kept.append(output, start, end - start);
    start = end;
  }
  return kept;
}

[[noreturn]] void Fail(const char* what, const Outcome& plain, const Outcome& explained) {
  std::fprintf(stderr, "%s\n--- plain (status %d):\n%s%s--- explained (status %d):\n%s%s", what,
               plain.status, plain.output.c_str(), plain.errors.c_str(), explained.status,
               explained.output.c_str(), explained.errors.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char* tz = kZones[data[0] % std::size(kZones)];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const Outcome plain = RunLines(tz, text, ExplainMode::Off);
  const Outcome explained = RunLines(tz, text, ExplainMode::Steps);
  if (plain.status == ExitModuleFailure) Fail("the plain run broke off", plain, explained);
  if (explained.status == ExitModuleFailure) Fail("the explained run broke off", plain, explained);
  if (text.find("CurrentTime") != std::string_view::npos) return 0;
  // Prompt answers of help may themselves hold lines starting with two spaces.
  if (WithoutExplanations(explained.output) != WithoutExplanations(plain.output)) {
    Fail("the explained run's results are not the plain run's", plain, explained);
  }
  if (explained.status != plain.status) Fail("the exit statuses differ", plain, explained);
  return 0;
}
