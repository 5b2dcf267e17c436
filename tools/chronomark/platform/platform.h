// What the command needs of the platform besides loading the module: the TZ variable, binary
// standard output, the terminal and Ctrl-C, and where the command itself lives.
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_PLATFORM_PLATFORM_H
#define CHRONOMARK_TOOLS_CHRONOMARK_PLATFORM_PLATFORM_H

#include <optional>
#include <string>

namespace chronomark::tool {

// Sets TZ to `value`, or removes it for nullopt, in the environment the module reads when it
// loads (the C runtime's on Windows). False when the environment refused the change.
bool SetTimeZoneVariable(const std::optional<std::string>& value);

// Makes standard output write bytes as given: a line feed stays one byte on every platform.
void UseBinaryStandardOutput();

bool StandardInputIsTerminal();

// Reads one line typed at the terminal after showing `prompt` on standard error, with line
// editing and history where the platform has them (libedit on Linux); false at the end of input.
bool ReadTerminalLine(const char* prompt, std::string& line);

// From now on Ctrl-C (on Windows also Ctrl-Break) ends the command at once with `status`, after a
// line feed on standard error, with the terminal as it was before line editing took it over.
// What was printed stays printed: every result is flushed as it is written.
void EndOnInterrupt(int status);

// The directory of the running executable, with a trailing separator; empty when unknown.
std::string ExecutableDirectory(const char* argv0);

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_PLATFORM_PLATFORM_H
