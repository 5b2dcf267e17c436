// The DLLs the Windows files of the build may import, written once for every check of them: the
// Windows kernel and the C runtime, which every Windows the module runs on has. Everything else is
// linked in (-static), so a file needs nothing beside it, on a host machine or under Wine.
#ifndef CHRONOMARK_TESTS_WINDOWS_HOST_SYSTEM_DLLS_H
#define CHRONOMARK_TESTS_WINDOWS_HOST_SYSTEM_DLLS_H

#include <set>
#include <string>

namespace chronomark::testing {

// In lower case. The module imports exactly these; the command and the test programs no others.
inline const std::set<std::string>& SystemDlls() {
  static const std::set<std::string> dlls = {"kernel32.dll", "msvcrt.dll"};
  return dlls;
}

}  // namespace chronomark::testing

#endif  // CHRONOMARK_TESTS_WINDOWS_HOST_SYSTEM_DLLS_H
