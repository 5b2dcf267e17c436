// No expression allocates from the heap once the zone is read: a million calls of each, with
// parameters that reach their main paths and their failures, in a zone read from a zone file (the
// operating system's zone on Windows), whose refresh at every ZoneOffsetHours is part of the run.
// Every operator new of the test program is counted while the calls run.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "core/zone_settings.h"
#include "module/expression_list.h"
#include "module/expression_table.h"
#include "tests/expressions/expression_fixture.h"

#ifndef _WIN32
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/core/tzif_fixture.h"
#endif

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* Allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace chronomark {
namespace {

using testing::ExpressionTest;

constexpr int kCalls = 1000000;

// Parameter lists built before counting starts: values across the range, around daylight-saving
// changes and month ends, -1, and MakeTime fields in and out of range.
std::vector<std::vector<HostParameter>> ParameterSets(const ExpressionSignature& e) {
  const std::int64_t values[] = {0,          1151755200, 1143334800, 1162098000, 2147483648,
                                 4294967294, -1,         1138665600, 1234567890, 86399};
  const std::int64_t amounts[] = {1, -1, 13, -400, 2147483647, 0, 7, -29, 100000, 3};
  std::vector<std::vector<HostParameter>> sets;
  for (int k = 0; k < 10; ++k) {
    if (e.parameterCount == 1 && e.parameters[0].kind == ValueKind::Text) {
      const char* const texts[] = {"  42ab", "-1", "", "4294967296", "+ 7"};
      sets.push_back({HostParameter::Str(texts[k % 5])});
      continue;
    }
    std::vector<HostParameter> set;
    if (e.parameterCount == 6) {
      for (const std::int64_t v :
           {std::int64_t{2006} + k * 11, std::int64_t{k} * 3 - 4, std::int64_t{31} - k,
            std::int64_t{2} + k % 3, std::int64_t{30} * k, std::int64_t{-k}}) {
        set.push_back(HostParameter::Int(v));
      }
    } else if (e.parameterCount >= 1) {
      set.push_back(HostParameter::Int(values[k]));
      if (e.parameterCount == 2) {
        const bool difference = e.name.starts_with("Diff");
        set.push_back(HostParameter::Int(difference ? values[(k + 3) % 10] : amounts[k]));
      }
    }
    sets.push_back(set);
  }
  return sets;
}

class AllocationTest : public ExpressionTest {
 protected:
  void SetUp() override {
#ifndef _WIN32
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "chronomark-alloc-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    std::ofstream(directory_ / "Zone", std::ios::binary)
        << testing_tzif::File("\nCET-1CEST,M3.5.0,M10.5.0/3\n");
    UseTz("Zone", directory_.string());
    ASSERT_EQ(RefreshZone(), -3600) << "the zone file is read";
#else
    UseTz(std::nullopt);  // the operating system's zone
    RefreshZone();
#endif
  }
  void TearDown() override {
    UseTz("UTC0");
#ifndef _WIN32
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
#endif
  }
#ifndef _WIN32
  std::filesystem::path directory_;
#endif
};

TEST_F(AllocationTest, AMillionCallsOfEachExpressionAllocateNothing) {
  // The count sees an allocation (the program's operator new is the counting one).
  counting = true;
  delete new int(1);
  counting = false;
  ASSERT_EQ(allocations.exchange(0), 1);

  for (const ExpressionSignature& e : ExpressionList) {
    const ExpressionRoutine routine = ExpressionTable[e.slot];
    const std::vector<std::vector<HostParameter>> sets = ParameterSets(e);
    HostResult result = Run(routine, sets[0]);  // anything lazily made on a first call
    allocations = 0;
    counting = true;
    for (int i = 0; i < kCalls; ++i) {
      result = host_.Call(routine, object_, sets[i % sets.size()]);
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0) << e.name;
    EXPECT_EQ(result.protocolError, "") << e.name;
  }
}

}  // namespace
}  // namespace chronomark
