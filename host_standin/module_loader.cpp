/*
 * Copies a module file into a new temporary directory, loads the copy through OpenModuleFile and
 * wraps the library so that destroying the wrapper also deletes the copy. When a step fails, the
 * caller gets nullptr and a message, and a copy already begun is removed.
 */
#include "host_standin/module_loader.h"

#include <atomic>
#include <system_error>
#include <utility>

#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif

namespace chronomark {
namespace {

int ProcessId() {
#if defined(_WIN32)
  return _getpid();
#else
  return static_cast<int>(getpid());
#endif
}

// A fresh directory per load, so that the copy keeps the library's own file name.
std::filesystem::path PrivateCopyOf(const std::filesystem::path& path, std::error_code& ec) {
  // The process id separates running processes and the counter separates loads within one, also
  // across threads: the third load in process 812 uses chronomark-module-812-3.
  static std::atomic<int> loads{0};
  const std::filesystem::path directory =
      std::filesystem::temp_directory_path(ec) /
      ("chronomark-module-" + std::to_string(ProcessId()) + "-" + std::to_string(++loads));
  if (ec) return {};
  std::filesystem::create_directories(directory, ec);
  if (ec) return {};
  const std::filesystem::path copy = directory / path.filename();
  // A directory left by an earlier process with the same id may still hold the file, hence the
  // overwriting.
  std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing, ec);
  // Returned even when copying failed, so that the caller can remove the directory.
  return copy;
}

void RemoveCopy(const std::filesystem::path& copy) {
  std::error_code ec;
  // The file goes first, because remove deletes a directory only when it is empty. Errors are
  // ignored.
  std::filesystem::remove(copy, ec);
  std::filesystem::remove(copy.parent_path(), ec);
}

class PrivateCopy final : public ModuleLibrary {
 public:
  PrivateCopy(std::unique_ptr<ModuleLibrary> library, std::filesystem::path copy)
      : library_(std::move(library)), copy_(std::move(copy)) {}
  ~PrivateCopy() override {
    library_.reset();  // unloaded first: a loaded file cannot be removed everywhere
    RemoveCopy(copy_);
  }
  PrivateCopy(const PrivateCopy&) = delete;
  PrivateCopy& operator=(const PrivateCopy&) = delete;

  void* Find(const char* name) const override { return library_->Find(name); }

 private:
  std::unique_ptr<ModuleLibrary> library_;
  std::filesystem::path copy_;
};

}  // namespace

std::unique_ptr<ModuleLibrary> OpenModuleCopy(const std::filesystem::path& path,
                                              std::string& error) {
  std::error_code ec;
  const std::filesystem::path copy = PrivateCopyOf(path, ec);
  if (ec) {
    error = "cannot copy " + path.string() + ": " + ec.message();
    // Empty when the failure came before the copy had a path.
    if (!copy.empty()) RemoveCopy(copy);
    return nullptr;
  }
  std::unique_ptr<ModuleLibrary> library = OpenModuleFile(copy.string(), error);
  if (!library) {
    RemoveCopy(copy);
    return nullptr;
  }
  return std::make_unique<PrivateCopy>(std::move(library), copy);
}

}  // namespace chronomark
