// The module loaded the way a host loads it: the library file opened by the platform's loader
// (dlopen, LoadLibrary) and its entry points found by name.
//
// The module reads TZ once, while it loads, so each load takes the zone it is to run under. To let
// one test process run several zones, every load opens a private copy of the library file: each
// copy is a separate library with its own state. The copy is removed when it is unloaded.
#ifndef CHRONOMARK_TESTS_MODULE_LOADED_MODULE_H
#define CHRONOMARK_TESTS_MODULE_LOADED_MODULE_H

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace chronomark::testing {

class LoadedModule {
 public:
  // Loads a copy of the library at `path` with TZ set to `tz` (nullopt: unset) while it loads;
  // TZ is restored afterwards. Null, with `error` set, when the copy or the load fails.
  static std::unique_ptr<LoadedModule> Load(const std::filesystem::path& path,
                                            const std::optional<std::string>& tz,
                                            std::string& error);
  // The same with the environment as it is.
  static std::unique_ptr<LoadedModule> LoadInCurrentEnvironment(const std::filesystem::path& path,
                                                                std::string& error);
  ~LoadedModule();
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  // The address of an exported entry point; null when the library has none of that name.
  const void* Find(const char* name) const;

 private:
  LoadedModule(void* handle, std::filesystem::path copy)
      : handle_(handle), copy_(std::move(copy)) {}

  void* handle_;
  std::filesystem::path copy_;
};

// Sets or, with nullopt, removes an environment variable of this process.
void SetEnvironment(const char* name, const std::optional<std::string>& value);
std::optional<std::string> GetEnvironment(const char* name);

// The built library, as the build passes it in: CHRONOMARK_MODULE_FILE.
std::filesystem::path ModuleFile();

}  // namespace chronomark::testing

#endif  // CHRONOMARK_TESTS_MODULE_LOADED_MODULE_H
