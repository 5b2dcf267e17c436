// The zone names of a zoneinfo directory, walked with readdir. Also the page's: the WebAssembly
// command lists the zone table the page carries the same way.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string>

#include "core/zone_settings.h"
#include "tools/chronomark/zone/zone_names.h"

namespace chronomark::tool {
namespace {

constexpr std::array<std::string_view, 4> kNotNames = {"posix", "right", "localtime", "posixrules"};
constexpr int kMaxDepth = 4;              // Etc/..., America/Argentina/... go two deep
constexpr std::size_t kMaxNames = 10000;  // the database holds about 600

// The content of the regular file `path`, at most kMaxZoneFileSize bytes; empty otherwise.
std::string RegularFileContent(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return {};
  std::string content;
  struct stat s = {};
  // fstat of a descriptor just opened fails on I/O errors only, which no test can arrange.
  if (fstat(fd, &s) == 0 && S_ISREG(s.st_mode) &&
      static_cast<std::size_t>(s.st_size) <= kMaxZoneFileSize) {
    content.resize(static_cast<std::size_t>(s.st_size));
    std::size_t done = 0;
    while (done < content.size()) {
      const ssize_t n = read(fd, content.data() + done, content.size() - done);
      if (n <= 0) break;  // not taken: a file that shrinks, or an I/O error, while it is read
      done += static_cast<std::size_t>(n);
    }
    content.resize(done);
  }
  close(fd);
  return content;
}

bool IsLink(const std::string& path, const dirent& entry) {
  // Not taken here: the file systems the tests run on fill in d_type.
  if (entry.d_type != DT_UNKNOWN) return entry.d_type == DT_LNK;
  struct stat s = {};
  return lstat(path.c_str(), &s) == 0 && S_ISLNK(s.st_mode);
}

// The name the link `path` (the name `name`) leads to under `top`: its target read relative to
// the link's folder, "." and ".." parts resolved; empty when it leads outside.
std::string LinkTarget(const std::string& top, const std::string& path, const std::string& name) {
  char buffer[kMaxZonePathLength + 1];
  const ssize_t n = readlink(path.c_str(), buffer, sizeof buffer - 1);
  if (n <= 0) return {};  // not taken: a link that is removed between the walk and here
  std::string target(buffer, static_cast<std::size_t>(n));
  if (target.front() == '/') {
    if (target.compare(0, top.size() + 1, top + "/") != 0) return {};
    target.erase(0, top.size() + 1);
  } else {
    target.insert(0, name.substr(0, name.rfind('/') + 1));
  }
  std::vector<std::string> parts;
  for (std::size_t start = 0; start <= target.size();) {
    std::size_t end = target.find('/', start);
    if (end == std::string::npos) end = target.size();
    const std::string part = target.substr(start, end - start);
    if (part == "..") {
      if (parts.empty()) return {};
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string resolved;
  for (const std::string& part : parts) resolved += (resolved.empty() ? "" : "/") + part;
  return resolved;
}

bool IsDirectory(const std::string& path) {
  struct stat s = {};
  return stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

void Walk(const std::string& top, const std::string& directory, const std::string& prefix,
          int depth, std::vector<ZoneName>& names) {
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view file = entry->d_name;
    // readdir gives no empty name.
    if (file.empty() || file.front() == '.' || names.size() >= kMaxNames) continue;
    if (prefix.empty() && std::find(kNotNames.begin(), kNotNames.end(), file) != kNotNames.end()) {
      continue;
    }
    const std::string path = directory + "/" + std::string(file);
    const std::string name = prefix + std::string(file);
    if (IsDirectory(path)) {
      if (depth < kMaxDepth && !IsLink(path, *entry)) Walk(top, path, name + "/", depth + 1, names);
      continue;
    }
    const std::string content = RegularFileContent(path);
    if (!StartsAsTzifFile(content)) continue;
    names.push_back({name, std::string(TzifFooterText(content)),
                     IsLink(path, *entry) ? LinkTarget(top, path, name) : std::string()});
  }
  closedir(dir);
}

}  // namespace

std::vector<ZoneName> ListZoneNames(std::string_view directory) {
  std::vector<ZoneName> names;
  const std::string top(directory);
  Walk(top, top, "", 0, names);
  std::sort(names.begin(), names.end(),
            [](const ZoneName& a, const ZoneName& b) { return a.name < b.name; });
  for (const ZoneName& link : names) {
    const auto target =
        std::lower_bound(names.begin(), names.end(), link.target,
                         [](const ZoneName& z, const std::string& name) { return z.name < name; });
    if (!link.target.empty() && target != names.end() && target->name == link.target) {
      ++target->linkedFrom;
    }
  }
  return names;
}

}  // namespace chronomark::tool
