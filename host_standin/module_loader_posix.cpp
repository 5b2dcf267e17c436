// The module file where the platform loads shared objects with dlopen.
#include <dlfcn.h>

#include "host_standin/module_loader.h"

namespace chronomark {
namespace {

class SharedObject final : public ModuleLibrary {
 public:
  explicit SharedObject(void* handle) : handle_(handle) {}
  ~SharedObject() override { dlclose(handle_); }
  SharedObject(const SharedObject&) = delete;
  SharedObject& operator=(const SharedObject&) = delete;

  void* Find(const char* name) const override { return dlsym(handle_, name); }

 private:
  void* handle_;
};

}  // namespace

std::unique_ptr<ModuleLibrary> OpenModuleFile(const std::string& path, std::string& error) {
  // A path without a slash would make dlopen search the library path instead of the file.
  const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    error = why != nullptr ? why : "dlopen failed";
    return nullptr;
  }
  return std::make_unique<SharedObject>(handle);
}

}  // namespace chronomark
