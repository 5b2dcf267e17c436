// GetTickCount64 for the command's own file, which Windows XP lacks. The threads library that
// comes with this toolchain's C++ runtime imports it for its timed waits (the command makes none),
// and a loader that cannot find an import refuses the whole program. This definition of the
// import's address slot comes before the system's import library on the link line, so the
// program imports nothing by that name and starts wherever the module loads.
#include <windows.h>

namespace {

// Milliseconds from a fixed moment, by the performance counter (Windows 2000 and later).
ULONGLONG WINAPI TickCount64() {
  LARGE_INTEGER count;
  LARGE_INTEGER frequency;
  if (QueryPerformanceFrequency(&frequency) == 0 || QueryPerformanceCounter(&count) == 0) {
    return GetTickCount();
  }
  const auto ticks = static_cast<ULONGLONG>(count.QuadPart);
  const auto perSecond = static_cast<ULONGLONG>(frequency.QuadPart);
  return ticks / perSecond * 1000 + ticks % perSecond * 1000 / perSecond;
}

}  // namespace

extern "C" {
// The slot through which an import of GetTickCount64 calls it.
extern ULONGLONG(WINAPI* const chronomarkGetTickCount64)() __asm__("__imp__GetTickCount64@0");
ULONGLONG(WINAPI* const chronomarkGetTickCount64)() = TickCount64;
}
