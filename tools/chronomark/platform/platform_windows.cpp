#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

#include <cstdio>
#include <iostream>

#include "tools/chronomark/platform/platform.h"

namespace chronomark::tool {

bool SetTimeZoneVariable(const std::optional<std::string>& value) {
  // "TZ=" removes the variable: the module then finds no TZ, as after --no-tz. (_putenv, not
  // _putenv_s, which the C runtime of Windows XP lacks.)
  const std::string assignment = "TZ=" + value.value_or("");
  return _putenv(assignment.c_str()) == 0;
}

void UseBinaryStandardOutput() {
  fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
}

bool StandardInputIsTerminal() {
  return _isatty(_fileno(stdin)) != 0;
}

bool ReadTerminalLine(const char* prompt, std::string& line) {
  std::fputs(prompt, stderr);
  std::fflush(stderr);
  return static_cast<bool>(std::getline(std::cin, line));
}

namespace {

UINT interruptStatus = 0;

// Runs on a thread of its own while the main thread may be inside the C runtime, holding its
// locks: the process ends without the runtime's clean-up, which could wait for them forever.
BOOL WINAPI EndInterrupted(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), "\n", 1, &written, nullptr);
  TerminateProcess(GetCurrentProcess(), interruptStatus);
  return TRUE;
}

}  // namespace

void EndOnInterrupt(int status) {
  interruptStatus = static_cast<UINT>(status);
  SetConsoleCtrlHandler(EndInterrupted, TRUE);
}

std::string ExecutableDirectory(const char* argv0) {
  char path[MAX_PATH + 1];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string file = length > 0 && length < MAX_PATH ? std::string(path, length)
                                                     : std::string(argv0 != nullptr ? argv0 : "");
  const std::size_t separator = file.find_last_of("\\/");
  return separator == std::string::npos ? std::string() : file.substr(0, separator + 1);
}

}  // namespace chronomark::tool
