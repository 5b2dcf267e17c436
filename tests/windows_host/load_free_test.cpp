// A host that loads and frees the library over and over, as an editor does between test runs:
// each load and unload must give back everything it took. The process's free TLS indexes are
// counted by allocating them until none is left (and freeing them again), its open handles by
// asking the system.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

#ifndef CHRONOMARK_MODULE_FILE
#error "the build passes the library's path as CHRONOMARK_MODULE_FILE"
#endif

namespace chronomark::testing {
namespace {

constexpr int kLoads = 2000;

int FreeTlsIndexes() {
  std::vector<DWORD> taken;
  for (DWORD index; (index = TlsAlloc()) != TLS_OUT_OF_INDEXES;) taken.push_back(index);
  for (const DWORD index : taken) TlsFree(index);
  return static_cast<int>(taken.size());
}

DWORD OpenHandles() {
  DWORD count = 0;
  EXPECT_TRUE(GetProcessHandleCount(GetCurrentProcess(), &count));
  return count;
}

// Loads the library, calls an entry point and frees it; false when a step fails.
bool LoadCallAndFree() {
  const HMODULE module = LoadLibraryA(CHRONOMARK_MODULE_FILE);
  if (module == nullptr) return false;
  using GetInfos = std::int32_t(__stdcall*)(std::int32_t);
  const auto getInfos =
      reinterpret_cast<GetInfos>(reinterpret_cast<void (*)()>(GetProcAddress(module, "GetInfos")));
  const bool answered = getInfos != nullptr && getInfos(0) == 0x300;
  return FreeLibrary(module) != 0 && answered;
}

TEST(LoadAndFree, TwoThousandTimesLeavesNoTlsIndexAndNoHandleBehind) {
  // The first load may bring in what stays for good (the C runtime the library imports).
  ASSERT_TRUE(LoadCallAndFree());
  const int tlsBefore = FreeTlsIndexes();
  const DWORD handlesBefore = OpenHandles();
  ASSERT_GT(tlsBefore, 0);

  for (int i = 0; i < kLoads; ++i) ASSERT_TRUE(LoadCallAndFree()) << "load " << i + 1;

  EXPECT_EQ(FreeTlsIndexes(), tlsBefore);
  EXPECT_EQ(OpenHandles(), handlesBefore);
}

}  // namespace
}  // namespace chronomark::testing
