// The TZ environment variable on Windows, from the process environment: what the host set with
// SetEnvironmentVariable as well as what a C runtime's _putenv set (it updates both copies). The
// C runtime's own copy, which getenv reads, misses the former.

#include <windows.h>

#include "core/zone_settings.h"

namespace chronomark {

std::size_t ReadTzVariable(char* buffer, std::size_t size) {
  // Room for the terminator GetEnvironmentVariableA writes; it reports the size needed, the
  // terminator included, when the value does not fit, and 0 when the variable is unset or empty.
  char value[kMaxTzLength + 1];
  const DWORD n = GetEnvironmentVariableA("TZ", value, static_cast<DWORD>(sizeof value));
  if (n == 0) return 0;
  if (n >= sizeof value || n > size) return size + 1;
  for (DWORD i = 0; i < n; ++i) buffer[i] = value[i];
  return n;
}

}  // namespace chronomark
