// Reading zoneinfo files where the platform has a zoneinfo database: a zone name's file under the
// zoneinfo directory, or the file an absolute path names. Nothing here allocates: the
// path is built and the file read in fixed storage, and a file whose identity (device, inode, size
// and modification time) is the one read last is not read again.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

#include "core/zone_settings.h"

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

struct FileIdentity {
  dev_t device;
  ino_t inode;
  off_t size;
  long long modifiedSeconds;
  long modifiedNanoseconds;

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

FileIdentity IdentityOf(const struct stat& info) {
  return FileIdentity{info.st_dev, info.st_ino, info.st_size,
                      static_cast<long long>(info.st_mtim.tv_sec), info.st_mtim.tv_nsec};
}

// The zone file read last and what it gave (nullopt: it has no usable footer). Its content stays
// in fileContent until another file is read.
struct LastZoneFile {
  bool known = false;
  char path[kMaxZonePathLength + 1] = {};
  FileIdentity identity{};
  std::size_t size = 0;
  std::optional<ZoneSettings> settings;

  bool Is(const char* p, const FileIdentity& id) const {
    return known && identity == id && std::strcmp(path, p) == 0;
  }
};

LastZoneFile lastFile;
char fileContent[kMaxZoneFileSize + 1];  // one byte more: a file that grew is not read half

// The settings of the file read last, telling `reading` what its footer holds.
std::optional<ZoneSettings> LastFileSettings(ZoneReading* reading) {
  if (reading != nullptr) {
    const std::string_view content = LastZoneFileContent();
    ZoneReading::Put(reading->footer, TzifFooterText(content));
    reading->why = lastFile.settings           ? ZoneReading::UtcReason::None
                   : StartsAsTzifFile(content) ? ZoneReading::UtcReason::NoUsableFooter
                                               : ZoneReading::UtcReason::NotAZoneFile;
  }
  return lastFile.settings;
}

// Records why the file cannot be used; nullopt.
std::optional<ZoneSettings> Unusable(ZoneReading* reading, ZoneReading::UtcReason why,
                                     int error = 0) {
  if (reading != nullptr) {
    reading->why = why;
    reading->fileError = error;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ZoneSettings> ReadZoneFileSettings(std::string_view path, ZoneReading* reading) {
  if (reading != nullptr) {
    ZoneReading::Put(reading->file, path);
    reading->why = ZoneReading::UtcReason::NoZoneinfoFile;
  }
  // LookUpZoneName refuses both cases below first, and /etc/localtime is neither.
  if (path.empty() || path.size() > kMaxZonePathLength) return std::nullopt;
  char terminated[kMaxZonePathLength + 1];
  std::memcpy(terminated, path.data(), path.size());
  terminated[path.size()] = '\0';
  if (std::memchr(terminated, '\0', path.size()) != nullptr) return std::nullopt;

  // Unchanged since the last read: its settings, without opening it.
  struct stat info {};
  if (stat(terminated, &info) == 0 && lastFile.Is(terminated, IdentityOf(info))) {
    return LastFileSettings(reading);
  }

  // O_NONBLOCK: opening a FIFO or a device must not wait. The type is checked on the open file,
  // so it cannot change between the check and the read.
  const FileDescriptor file(open(terminated, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  using Why = ZoneReading::UtcReason;
  if (file.get() < 0) return Unusable(reading, Why::NoZoneinfoFile, errno);
  // fstat of a descriptor just opened, and read of a regular file below, fail on I/O errors only.
  if (fstat(file.get(), &info) != 0) return Unusable(reading, Why::NoZoneinfoFile, errno);
  if (S_ISDIR(info.st_mode)) return Unusable(reading, Why::ZoneFileIsDirectory);
  if (!S_ISREG(info.st_mode)) return Unusable(reading, Why::NotARegularFile);
  // A size below 0 is a guard only: fstat gives none for a regular file.
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > kMaxZoneFileSize) {
    return Unusable(reading, Why::ZoneFileTooLarge);
  }
  const FileIdentity identity = IdentityOf(info);
  // Known after all only when the file changed between the stat above and the open.
  if (lastFile.Is(terminated, identity)) return LastFileSettings(reading);

  // fileContent is about to change: the file read last is no longer known, until this one is.
  lastFile.known = false;
  const std::size_t capacity = static_cast<std::size_t>(info.st_size) + 1;
  std::size_t size = 0;
  while (size < capacity) {
    const ssize_t n = read(file.get(), fileContent + size, capacity - size);
    // Not taken in the tests: no signal arrives during a read.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Unusable(reading, Why::NoZoneinfoFile, errno);
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
  }
  if (size == capacity) return Unusable(reading, Why::NoZoneinfoFile);  // it grew while read

  lastFile.settings = ParseTzifFooter(std::string_view(fileContent, size));
  std::memcpy(lastFile.path, terminated, path.size() + 1);
  lastFile.identity = identity;
  lastFile.size = size;
  lastFile.known = true;
  return LastFileSettings(reading);
}

std::string_view LastZoneFileContent() {
  return lastFile.known ? std::string_view(fileContent, lastFile.size) : std::string_view();
}

std::optional<ZoneSettings> LookUpZoneName(std::string_view name,
                                           std::string_view zoneinfoDirectory,
                                           ZoneReading* reading) {
  if (reading != nullptr) reading->why = ZoneReading::UtcReason::NoZoneinfoFile;
  if (!name.empty() && name.front() == '/') {  // a path: that file
    if (!IsZonePathAcceptable(name)) return UtcZone;
    return ReadZoneFileSettings(name, reading);
  }
  if (!IsZoneNameAcceptable(name)) return UtcZone;
  if (zoneinfoDirectory.size() + 1 + name.size() > kMaxZonePathLength) return std::nullopt;
  char path[kMaxZonePathLength];
  std::memcpy(path, zoneinfoDirectory.data(), zoneinfoDirectory.size());
  path[zoneinfoDirectory.size()] = '/';
  std::memcpy(path + zoneinfoDirectory.size() + 1, name.data(), name.size());
  return ReadZoneFileSettings(std::string_view(path, zoneinfoDirectory.size() + 1 + name.size()),
                              reading);
}

}  // namespace chronomark
