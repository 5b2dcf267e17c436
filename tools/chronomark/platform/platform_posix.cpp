#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#ifdef CHRONOMARK_HAVE_LIBEDIT
#include <editline/readline.h>
#endif

#include "tools/chronomark/platform/platform.h"

namespace chronomark::tool {

bool SetTimeZoneVariable(const std::optional<std::string>& value) {
  return (value ? setenv("TZ", value->c_str(), 1) : unsetenv("TZ")) == 0;
}

void UseBinaryStandardOutput() {}

bool StandardInputIsTerminal() {
  return isatty(STDIN_FILENO) == 1;
}

#ifdef CHRONOMARK_HAVE_LIBEDIT
bool ReadTerminalLine(const char* prompt, std::string& line) {
  // libedit writes the prompt to standard output; standard error keeps it apart from results.
  // (The branches left open are the guard's for another thread setting it up: the command has
  // one thread.)
  static const bool ready = [] {
    rl_outstream = stderr;
    using_history();
    return true;
  }();
  static_cast<void>(ready);
  char* text = readline(prompt);
  if (text == nullptr) return false;
  line = text;
  if (line.find_first_not_of(" \t") != std::string::npos) add_history(text);
  std::free(text);
  return true;
}
#else
bool ReadTerminalLine(const char* prompt, std::string& line) {
  std::fputs(prompt, stderr);
  std::fflush(stderr);
  return static_cast<bool>(std::getline(std::cin, line));
}
#endif

namespace {

volatile sig_atomic_t interruptStatus = 0;

// Ctrl-C at the prompt: the coverage map cannot see it, as the process ends in _exit without
// writing its counters; tests/tool/at_terminal.py presses it.
void EndInterrupted(int) {
  const char lineFeed = '\n';
  static_cast<void>(write(STDERR_FILENO, &lineFeed, 1));
  _exit(interruptStatus);
}

}  // namespace

void EndOnInterrupt(int status) {
  // libedit, while it reads a line, catches SIGINT itself: it gives the terminal back its own
  // settings, then passes the signal on to the handler it found, this one.
  interruptStatus = status;
  struct sigaction action = {};
  action.sa_handler = EndInterrupted;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

std::string ExecutableDirectory(const char* argv0) {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  // /proc/self/exe, an absolute path, is there wherever the tests run: argv0 and the empty answer
  // are for no test.
  std::string file = length > 0 ? std::string(path, static_cast<std::size_t>(length))
                                : std::string(argv0 != nullptr ? argv0 : "");
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

}  // namespace chronomark::tool
