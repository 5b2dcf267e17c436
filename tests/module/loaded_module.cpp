/*
 * Opens a copy of the module library while TZ is swapped for a given value, and wraps the
 * platform's calls for reading and changing the environment.
 */
#include "tests/module/loaded_module.h"

#include <cstdlib>

#include "host_standin/module_loader.h"

#ifndef CHRONOMARK_MODULE_FILE
#error "the build passes the library's path as CHRONOMARK_MODULE_FILE"
#endif

namespace chronomark::testing {

void SetEnvironment(const char* name, const std::optional<std::string>& value) {
#if defined(_WIN32)
  // An empty value removes the variable.
  _putenv_s(name, value ? value->c_str() : "");
#else
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
#endif
}

std::optional<std::string> GetEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  // Copied, because a later change to the variable may invalidate getenv's pointer.
  return std::string(value);
}

std::filesystem::path ModuleFile() {
  return std::filesystem::path(CHRONOMARK_MODULE_FILE);
}

std::unique_ptr<ModuleLibrary> LoadModuleUnder(const std::filesystem::path& path,
                                               const std::optional<std::string>& tz,
                                               std::string& error) {
  const std::optional<std::string> savedTz = GetEnvironment("TZ");
  SetEnvironment("TZ", tz);
  // Must stay between the two TZ writes. A failed load returns null here, so the old TZ is still
  // put back.
  std::unique_ptr<ModuleLibrary> module = OpenModuleCopy(path, error);
  SetEnvironment("TZ", savedTz);
  return module;
}

}  // namespace chronomark::testing
