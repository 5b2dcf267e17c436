// The built library brings nothing into the host's process but itself: it is small, imports only
// the system functions it needs (each one listed here with the part that needs it), none that
// Windows XP SP3 lacks and nothing that creates, suspends or inspects threads, keeps the loader's
// security flags and carries no time stamp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/windows_host/module_file.h"
#include "tests/windows_host/system_dlls.h"
#include "tests/windows_host/windows_xp.h"

namespace chronomark::testing {
namespace {

// 49152 bytes; a file of exactly this size still passes.
constexpr std::size_t kMaxFileBytes = 48 * 1024;

// One permitted import. The DLL name must be in lower case because the imported name is lowered
// before the two are compared; neededBy is for the reader and takes no part in a check.
struct AllowedImport {
  const char* dll;  // lower case
  const char* function;
  const char* neededBy;
};

// Every function the library may import. The C runtime's DLL start-up is the MinGW-w64 one: it
// runs the static constructors, applies pseudo-relocations, keeps the module's own atexit table
// and the table of per-thread destructors.
constexpr AllowedImport kAllowedImports[] = {
    {"kernel32.dll", "GetSystemTimeAsFileTime", "the clock (core/clock_windows.cpp)"},
    {"kernel32.dll", "GetTimeZoneInformation", "the system's zone (core/zone_from_os_windows.cpp)"},
    {"kernel32.dll", "GetEnvironmentVariableA", "TZ, read at load (core/tz_variable_windows.cpp)"},
    {"kernel32.dll", "InitializeCriticalSection", "start-up: the per-thread destructor table"},
    {"kernel32.dll", "DeleteCriticalSection", "start-up: the per-thread destructor table"},
    {"kernel32.dll", "EnterCriticalSection", "start-up: the per-thread destructor table"},
    {"kernel32.dll", "LeaveCriticalSection", "start-up: the per-thread destructor table"},
    {"kernel32.dll", "TlsGetValue", "start-up: the per-thread destructor table"},
    {"kernel32.dll", "GetLastError", "start-up: the per-thread destructor table"},
    {"kernel32.dll", "Sleep", "start-up: waits while another thread runs the start-up"},
    {"kernel32.dll", "VirtualQuery", "start-up: pseudo-relocations"},
    {"kernel32.dll", "VirtualProtect", "start-up: pseudo-relocations"},
    {"msvcrt.dll", "memchr", "finding a character in a TZ value (core/zone_settings_reading.cpp)"},
    {"msvcrt.dll", "memcmp", "comparing texts: the zoneinfo directory, zone names"},
    {"msvcrt.dll", "memcpy", "copies of records and of the kept TZ value"},
    {"msvcrt.dll", "memmove", "copies the compiler emits (the zone tables)"},
    {"msvcrt.dll", "strlen", "text lengths; start-up: pseudo-relocations"},
    {"msvcrt.dll", "strncmp", "start-up: finds sections by name"},
    {"msvcrt.dll", "_initterm", "start-up: runs the static constructors"},
    {"msvcrt.dll", "_amsg_exit", "start-up: a start-up that cannot go on"},
    {"msvcrt.dll", "_lock", "start-up: the module's atexit table"},
    {"msvcrt.dll", "_unlock", "start-up: the module's atexit table"},
    {"msvcrt.dll", "calloc", "start-up: the module's atexit table"},
    {"msvcrt.dll", "realloc", "start-up: the module's atexit table"},
    {"msvcrt.dll", "free", "start-up: the module's atexit table"},
    {"msvcrt.dll", "_iob", "start-up: reports a failed pseudo-relocation on stderr"},
    {"msvcrt.dll", "fwrite", "start-up: reports a failed pseudo-relocation on stderr"},
    {"msvcrt.dll", "vfprintf", "start-up: reports a failed pseudo-relocation on stderr"},
    {"msvcrt.dll", "abort", "start-up: after a failed pseudo-relocation"},
};

// This limits the list above, not the file directly: 12 entries are in use, so 8 more can be added
// before the test asks for a decision.
constexpr std::size_t kMaxKernel32Imports = 20;
// The same limit for the C runtime, with 17 entries in use.
constexpr std::size_t kMaxMsvcrtImports = 30;

// What creates, ends, suspends or inspects threads: a threads library that came along.
const char* const kThreadControl[] = {
    "CreateThread",
    "CreateRemoteThread(Ex)?",
    "_beginthread(ex)?",
    "_endthread(ex)?",
    "ExitThread",
    "TerminateThread",
    "SuspendThread",
    "ResumeThread",
    "(Get|Set)ThreadContext",
    "Wow64(Get|Set)ThreadContext",
    "(Get|Set)ThreadPriority",
    "QueueUserAPC",
};

using LeanModuleTest = BuiltModuleTest;

// Counts the bytes of the file on disk, headers and resources included, not the memory it takes
// once loaded.
TEST_F(LeanModuleTest, FileIsAtMost48Kilobytes) {
  EXPECT_LE(BuiltModuleFile().bytes.size(), kMaxFileBytes);
}

// Checks the list itself first, then the file against it. The second check goes one way: an import
// missing from the list fails, while a listed function that the file does not import passes.
TEST_F(LeanModuleTest, ImportsOnlyFunctionsOnTheAllowList) {
  std::map<std::string, std::size_t> allowedPerDll;
  std::set<std::string> dlls;
  for (const AllowedImport& a : kAllowedImports) {
    // A DLL seen for the first time starts at zero, as operator[] of the map creates the entry.
    ++allowedPerDll[a.dll];
    dlls.insert(a.dll);
  }
  // Ties the list to the shared set of system DLLs, so a row for another DLL, or one spelled in
  // capitals, fails here.
  EXPECT_EQ(dlls, SystemDlls());
  EXPECT_LE(allowedPerDll["kernel32.dll"], kMaxKernel32Imports);
  EXPECT_LE(allowedPerDll["msvcrt.dll"], kMaxMsvcrtImports);

  // Without this an import table that came out empty would pass the loop below with nothing
  // checked.
  ASSERT_FALSE(Image().importedFunctions.empty());
  for (const PeImport& import : Image().importedFunctions) {
    const bool allowed = std::any_of(
        std::begin(kAllowedImports), std::end(kAllowedImports), [&](const AllowedImport& a) {
          // DLL names are compared without regard to case, as Windows does; function names must
          // match exactly, since exports are looked up by their exact spelling.
          return Lower(import.dll) == a.dll && import.name == a.function;
        });
    EXPECT_TRUE(allowed) << Describe(import) << " is not on the allow-list";
  }
}

TEST_F(LeanModuleTest, ImportsNothingWindowsXpLacks) {
  // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
  // offending imports.
  EXPECT_EQ(MatchingImports(Image().importedFunctions, LaterThanXp()), std::vector<std::string>{});
}

TEST_F(LeanModuleTest, ImportsNoThreadControl) {
  // Holds apart from the allow-list: a thread function added to that list would still fail here.
  EXPECT_EQ(MatchingImports(Image().importedFunctions, kThreadControl), std::vector<std::string>{});
}

// The patterns above do catch what a runtime with a threads library imports.
TEST(LeanModulePatterns, CatchTheImportsOfAThreadsLibrary) {
  // Nine imports: the first five must be caught as later than XP, the next two as thread control,
  // and the last two by neither, which shows that the patterns do not catch too much.
  const std::vector<PeImport> imports = {
      {"KERNEL32.dll", "GetTickCount64", 0},
      {"KERNEL32.dll", "AcquireSRWLockExclusive", 0},
      {"KERNEL32.dll", "FlsAlloc", 0},
      {"msvcrt.dll", "strcpy_s", 0},
      {"KERNEL32.dll", "CreateEventExW", 0},
      {"msvcrt.dll", "_beginthreadex", 0},
      {"KERNEL32.dll", "SetThreadContext", 0},
      {"KERNEL32.dll", "GetTimeZoneInformation", 0},
      {"msvcrt.dll", "memset", 0},
  };
  // Whole lists are compared, so order counts, and so would an import reported twice. The DLL name
  // is given as the import spells it, in capitals here.
  EXPECT_EQ(MatchingImports(imports, LaterThanXp()),
            (std::vector<std::string>{
                "KERNEL32.dll!GetTickCount64", "KERNEL32.dll!AcquireSRWLockExclusive",
                "KERNEL32.dll!FlsAlloc", "msvcrt.dll!strcpy_s", "KERNEL32.dll!CreateEventExW"}));
  EXPECT_EQ(
      MatchingImports(imports, kThreadControl),
      (std::vector<std::string>{"msvcrt.dll!_beginthreadex", "KERNEL32.dll!SetThreadContext"}));
}

// Each flag is masked out and tested alone, so other bits of the field may be set or clear without
// failing the test.
TEST_F(LeanModuleTest, KeepsTheNoExecuteAndRelocationFlags) {
  // Lets the loader place the library at another address than its preferred one.
  constexpr std::uint16_t kDynamicBase = 0x0040;
  // Declares that the library runs with data pages that cannot be executed.
  constexpr std::uint16_t kNxCompatible = 0x0100;
  EXPECT_NE(Image().dllCharacteristics & kDynamicBase, 0) << "dynamic base";
  EXPECT_NE(Image().dllCharacteristics & kNxCompatible, 0) << "NX compatible";
}

TEST_F(LeanModuleTest, AsksForNoWindowsLaterThanXp) {
  // The loader refuses a file that asks for a later system than the one it runs on, so a higher
  // number would keep the library from loading on XP.
  EXPECT_LE(Image().operatingSystemVersion, kWindowsXp);
  EXPECT_LE(Image().subsystemVersion, kWindowsXp);
  // A field left at zero would pass the upper limit above, so it is ruled out separately.
  EXPECT_GT(Image().subsystemVersion, 0);
}

// The stamp can stand in two places, and both must be zero: a link time in either one would make
// two builds of the same source differ.
TEST_F(LeanModuleTest, CarriesNoTimeStamp) {
  EXPECT_EQ(Image().timeDateStamp, 0u) << "file header";
  EXPECT_EQ(Image().exports.timeDateStamp, 0u) << "export directory";
}

}  // namespace
}  // namespace chronomark::testing
