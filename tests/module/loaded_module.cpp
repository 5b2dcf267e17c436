#include "tests/module/loaded_module.h"

#include <atomic>
#include <cstdlib>
#include <system_error>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <process.h>
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

#ifndef CHRONOMARK_MODULE_FILE
#error "the build passes the library's path as CHRONOMARK_MODULE_FILE"
#endif

namespace chronomark::testing {
namespace {

int ProcessId() {
#if defined(_WIN32)
  return _getpid();
#else
  return static_cast<int>(getpid());
#endif
}

// A fresh directory per load: the copy keeps the library's own file name.
std::filesystem::path PrivateCopyOf(const std::filesystem::path& path, std::error_code& ec) {
  static std::atomic<int> loads{0};
  const std::filesystem::path directory =
      std::filesystem::temp_directory_path(ec) /
      ("chronomark-module-" + std::to_string(ProcessId()) + "-" + std::to_string(++loads));
  if (ec) return {};
  std::filesystem::create_directories(directory, ec);
  if (ec) return {};
  const std::filesystem::path copy = directory / path.filename();
  std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing, ec);
  return copy;
}

void RemoveCopy(const std::filesystem::path& copy) {
  std::error_code ec;
  std::filesystem::remove(copy, ec);
  std::filesystem::remove(copy.parent_path(), ec);
}

}  // namespace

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
  return std::string(value);
}

std::filesystem::path ModuleFile() {
  return std::filesystem::path(CHRONOMARK_MODULE_FILE);
}

std::unique_ptr<LoadedModule> LoadedModule::Load(const std::filesystem::path& path,
                                                 const std::optional<std::string>& tz,
                                                 std::string& error) {
  const std::optional<std::string> savedTz = GetEnvironment("TZ");
  SetEnvironment("TZ", tz);
  std::unique_ptr<LoadedModule> module = LoadInCurrentEnvironment(path, error);
  SetEnvironment("TZ", savedTz);
  return module;
}

std::unique_ptr<LoadedModule> LoadedModule::LoadInCurrentEnvironment(
    const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  const std::filesystem::path copy = PrivateCopyOf(path, ec);
  if (ec) {
    error = "cannot copy " + path.string() + ": " + ec.message();
    return nullptr;
  }
#if defined(_WIN32)
  void* handle = reinterpret_cast<void*>(LoadLibraryW(copy.wstring().c_str()));
  if (handle == nullptr) error = "LoadLibrary failed, error " + std::to_string(GetLastError());
#else
  void* handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) error = dlerror();
#endif
  if (handle == nullptr) {
    RemoveCopy(copy);
    return nullptr;
  }
  return std::unique_ptr<LoadedModule>(new LoadedModule(handle, copy));
}

LoadedModule::~LoadedModule() {
#if defined(_WIN32)
  FreeLibrary(static_cast<HMODULE>(handle_));
#else
  dlclose(handle_);
#endif
  RemoveCopy(copy_);
}

const void* LoadedModule::Find(const char* name) const {
#if defined(_WIN32)
  return reinterpret_cast<const void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
#else
  return dlsym(handle_, name);
#endif
}

}  // namespace chronomark::testing
