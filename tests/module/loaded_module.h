// The built module as the module tests load it: a private copy of the library file opened by the
// platform's loader (host_standin/module_loader.h), with TZ set while it loads, since the module
// reads TZ once, at load. Every load is a library of its own, so one test process runs several
// zones.
#ifndef CHRONOMARK_TESTS_MODULE_LOADED_MODULE_H
#define CHRONOMARK_TESTS_MODULE_LOADED_MODULE_H

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "host_standin/module_library.h"

namespace chronomark::testing {

// Loads a copy of the library at `path` with TZ set to `tz` (nullopt: unset) while it loads;
// TZ is restored afterwards. Null, with `error` set, when the copy or the load fails.
std::unique_ptr<ModuleLibrary> LoadModuleUnder(const std::filesystem::path& path,
                                               const std::optional<std::string>& tz,
                                               std::string& error);

// Sets or, with nullopt, removes an environment variable of this process.
void SetEnvironment(const char* name, const std::optional<std::string>& value);
std::optional<std::string> GetEnvironment(const char* name);

// The built library, as the build passes it in: CHRONOMARK_MODULE_FILE.
std::filesystem::path ModuleFile();

}  // namespace chronomark::testing

#endif  // CHRONOMARK_TESTS_MODULE_LOADED_MODULE_H
