// Reading zoneinfo files where the platform has a zoneinfo database.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

#include "core/zone_reading.h"
#include "core/zone_settings.h"
#include "core/zone_sources.h"

namespace chronomark {

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::optional<std::string> ReadZoneFile(const std::string& path) {
  // O_NONBLOCK: opening a FIFO or a device must not wait. The type is checked on the open file,
  // so it cannot change between the check and the read.
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) return std::nullopt;
  struct stat info {};
  if (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > kMaxZoneFileSize) {
    return std::nullopt;
  }

  // One byte more than fstat reported: a file that grew since is not read half.
  std::string content(static_cast<std::size_t>(info.st_size) + 1, '\0');
  std::size_t size = 0;
  while (size < content.size()) {
    const ssize_t n = read(file.get(), content.data() + size, content.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
  }
  if (size == content.size()) return std::nullopt;
  content.resize(size);
  return content;
}

std::optional<ZoneSettings> LookUpZoneName(std::string_view name,
                                           std::string_view zoneinfoDirectory,
                                           ZoneReading* reading) {
  if (reading != nullptr) reading->why = ZoneReading::UtcReason::NoZoneinfoFile;
  if (!IsZoneNameAcceptable(name)) return std::nullopt;
  std::string path(zoneinfoDirectory);
  path += '/';
  path += name;
  if (reading != nullptr) ZoneReading::Put(reading->file, path);
  const std::optional<std::string> content = ReadZoneFile(path);
  if (!content) return std::nullopt;
  if (reading != nullptr) {
    reading->why = ZoneReading::UtcReason::NoUsableFooter;
    ZoneReading::Put(reading->footer, TzifFooterText(*content));
  }
  return ParseTzifFooter(*content);
}

std::optional<ZoneSettings> LookUpZoneName(std::string_view name,
                                           std::string_view zoneinfoDirectory) {
  return LookUpZoneName(name, zoneinfoDirectory, nullptr);
}

}  // namespace chronomark

#endif  // _WIN32
