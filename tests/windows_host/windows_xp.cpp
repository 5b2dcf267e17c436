/*
 * Picks out of a list of imports those whose function names fit given regular expressions, and
 * supplies the table of names that Windows XP lacks as one such set.
 */
#include "tests/windows_host/windows_xp.h"

#include <regex>

namespace chronomark::testing {
namespace {

constexpr const char* kLaterThanXp[] = {
    "GetTickCount64",
    "InitializeCriticalSectionEx",
    "InitOnce.*",
    ".*SRWLock.*",
    ".*ConditionVariable.*",
    "Fls.*",
    "WaitOnAddress",
    "WakeByAddress.*",
    "GetSystemTimePreciseAsFileTime",
    "Create(Event|Mutex|Semaphore)Ex[AW]?",
    "GetDynamicTimeZoneInformation",
    "_?[a-z0-9_]+_s",  // msvcrt's checked functions (strcpy_s, _itoa_s, ...)
    "_get_errno",
    "_set_invalid_parameter_handler",
    "_wassert",
    "___lc_codepage_func",
    "_configthreadlocale",
};

}  // namespace

std::span<const char* const> LaterThanXp() {
  return kLaterThanXp;
}

std::vector<std::string> MatchingImports(const std::vector<PeImport>& imports,
                                         std::span<const char* const> patterns) {
  std::vector<std::string> found;
  for (const PeImport& import : imports) {
    for (const char* pattern : patterns) {
      // The whole name must fit, so a pattern without wildcards matches just that name. A name
      // fitting two patterns is listed twice, and an import by ordinal, whose name is empty, fits
      // none in the table above.
      if (std::regex_match(import.name, std::regex(pattern))) found.push_back(Describe(import));
    }
  }
  return found;
}

std::string Describe(const PeImport& import) {
  if (import.name.empty()) return import.dll + "!#" + std::to_string(import.ordinal);
  return import.dll + "!" + import.name;
}

}  // namespace chronomark::testing
