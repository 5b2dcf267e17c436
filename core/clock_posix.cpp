// The system clock, in 64-bit seconds (the C runtime's time_t may be 32-bit).
#include <chrono>

#include "core/time_core.h"

namespace chronomark {

std::int64_t ReadClock() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::floor<std::chrono::seconds>(now).count();
}

}  // namespace chronomark
