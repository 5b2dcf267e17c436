// The TZ environment variable where the C library's environment is the process's.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/zone_settings.h"

namespace chronomark {

std::size_t ReadTzVariable(char* buffer, std::size_t size) {
  const char* tz = std::getenv("TZ");
  if (tz == nullptr) return 0;
  const std::size_t length = std::strlen(tz);
  if (length <= size) std::copy_n(tz, length, buffer);  // no terminator: the length is returned
  return length;
}

}  // namespace chronomark
