// What Windows XP SP3 lacks, for the files that must run there: the module and the command.
#ifndef CHRONOMARK_TESTS_WINDOWS_HOST_WINDOWS_XP_H
#define CHRONOMARK_TESTS_WINDOWS_HOST_WINDOWS_XP_H

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tests/windows_host/pe_image.h"

namespace chronomark::testing {

// XP as a PE file writes the Windows version it asks for: major * 256 + minor.
inline constexpr std::uint16_t kWindowsXp = 0x0501;

// Functions that Windows XP SP3 lacks and that toolchain runtimes commonly pull in (a loader
// without them refuses the whole file), as whole-name patterns.
std::span<const char* const> LaterThanXp();

// The imported functions whose names match one of the patterns, as "dll!name".
std::vector<std::string> MatchingImports(const std::vector<PeImport>& imports,
                                         std::span<const char* const> patterns);

// "dll!name", or "dll!#ordinal" for an import by ordinal.
std::string Describe(const PeImport& import);

}  // namespace chronomark::testing

#endif  // CHRONOMARK_TESTS_WINDOWS_HOST_WINDOWS_XP_H
