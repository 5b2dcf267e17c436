// What the command needs of the platform, in the page's WebAssembly module: the page starts the
// module afresh for every run, with TZ already in its environment and the box's lines as standard
// input, so there is no terminal and the zone cannot change once the module runs.
#include "tools/chronomark/platform/platform.h"

namespace chronomark::tool {

// The module's zone was read when the page started it: TZ is the page's to set, not the command's.
bool SetTimeZoneVariable(const std::optional<std::string>&) {
  return false;
}

void UseBinaryStandardOutput() {}

bool StandardInputIsTerminal() {
  return false;
}

bool ReadTerminalLine(const char*, std::string&) {
  return false;
}

// The page has no Ctrl-C to catch: a run ends with its input.
void EndOnInterrupt(int) {}

std::string ExecutableDirectory(const char*) {
  return {};
}

}  // namespace chronomark::tool
