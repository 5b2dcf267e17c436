// The module file on Windows: a dynamic-link library loaded with LoadLibraryA.
#include <windows.h>

#include <string>

#include "host_standin/module_loader.h"

namespace chronomark {
namespace {

class DynamicLinkLibrary final : public ModuleLibrary {
 public:
  explicit DynamicLinkLibrary(HMODULE handle) : handle_(handle) {}
  ~DynamicLinkLibrary() override { FreeLibrary(handle_); }
  DynamicLinkLibrary(const DynamicLinkLibrary&) = delete;
  DynamicLinkLibrary& operator=(const DynamicLinkLibrary&) = delete;

  void* Find(const char* name) const override {
    return reinterpret_cast<void*>(GetProcAddress(handle_, name));
  }

 private:
  HMODULE handle_;
};

}  // namespace

std::unique_ptr<ModuleLibrary> OpenModuleFile(const std::string& path, std::string& error) {
  std::string file = path;
  for (char& c : file) {
    if (c == '/') c = '\\';
  }
  // No message boxes for a missing file or a bad image: the caller reports it itself.
  const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  HMODULE handle = LoadLibraryA(file.c_str());
  const DWORD code = GetLastError();
  SetErrorMode(previous);
  if (handle == nullptr) {
    char text[256] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                   text, sizeof text, nullptr);
    std::string why = text;
    while (!why.empty() && (why.back() == '\n' || why.back() == '\r' || why.back() == ' ')) {
      why.pop_back();
    }
    error = "error " + std::to_string(code) + (why.empty() ? "" : ": " + why);
    return nullptr;
  }
  return std::make_unique<DynamicLinkLibrary>(handle);
}

}  // namespace chronomark
