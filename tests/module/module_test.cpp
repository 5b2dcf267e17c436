// The library as a host meets it: loaded by the platform's loader, entry points found by name and
// called with the host's argument counts, the registration record read from host storage, and
// expressions evaluated through the expression table it points to. The same tests run against the
// native shared object and, under Windows, against the DLL. The registration record is read here
// at its literal offsets, deliberately not through host_standin/registration.h as every other
// reader does: the one reading made apart from it, so that a wrong offset there or here shows.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "core/time_core.h"
#include "host_standin/host_standin.h"
#include "host_standin/module_loader.h"
#include "module/host_interface.h"
#include "tests/module/entry_point_list.h"
#include "tests/module/expression_cases.h"
#include "tests/module/loaded_module.h"
#include "tests/module/stack_checked_call.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace chronomark::testing {
namespace {

constexpr std::size_t kRegistrationSize = 32;
constexpr std::size_t kExpressionSlots = 28;

// Arguments an entry point must not read: values no valid pointer has.
const std::vector<std::vector<std::uint32_t>> kGarbageArguments = {
    {0, 0, 0, 0, 0, 0, 0},
    {0xFFFFFFFF, 0xFFFFFFF0, 0x80000000, 0x00000010, 0xDEADBEEF, 0x7FFFFFFF, 0xFFFFFFFF},
};

std::uint32_t AddressOf(const void* p) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p));
}

template <typename T>
const T* PointerAt(const unsigned char* bytes, std::size_t offset) {
  std::uint32_t address = 0;
  std::memcpy(&address, bytes + offset, 4);
  return reinterpret_cast<const T*>(static_cast<std::uintptr_t>(address));
}

std::uint16_t Read16(const unsigned char* bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// A byte pattern that differs from offset to offset, so a write anywhere shows.
template <std::size_t N>
std::array<unsigned char, N> Pattern(unsigned seed) {
  std::array<unsigned char, N> bytes{};
  for (std::size_t i = 0; i < N; ++i) bytes[i] = static_cast<unsigned char>(i * 37 + seed);
  return bytes;
}

const HostEntryPoint& EntryPointNamed(const char* name) {
  for (const HostEntryPoint& e : EntryPoints) {
    if (std::strcmp(e.name, name) == 0) return e;
  }
  ADD_FAILURE() << "no entry point " << name;
  return EntryPoints[0];
}

// One loaded library and the host's view of it.
class Module {
 public:
  explicit Module(const char* tz) {
    std::string error;
    library_ = LoadModuleUnder(ModuleFile(), std::string(tz), error);
    EXPECT_NE(library_, nullptr) << ModuleFile().string() << ": " << error;
  }

  // Loaded with the environment as the test left it.
  struct CurrentEnvironment {};
  explicit Module(CurrentEnvironment) {
    std::string error;
    library_ = OpenModuleCopy(ModuleFile(), error);
    EXPECT_NE(library_, nullptr) << ModuleFile().string() << ": " << error;
  }

  bool Loaded() const { return library_ != nullptr; }
  const void* Entry(const char* name) const { return library_->Find(name); }

  // Calls an entry point with the host's argument count; the stack must balance.
  std::uint32_t Call(const char* name, std::vector<std::uint32_t> arguments) const {
    const HostEntryPoint& expected = EntryPointNamed(name);
    arguments.resize(static_cast<std::size_t>(expected.arguments));
    const void* address = Entry(name);
    if (address == nullptr) {
      ADD_FAILURE() << name << " is not exported";
      return 0;
    }
    const CheckedCallResult r = StackCheckedCall(address, arguments);
    EXPECT_EQ(r.stackBalance, 0) << name << " does not take " << expected.arguments << " arguments";
    return r.eax;
  }

  // The expression table the registration record points to.
  const ExpressionRoutine* Expressions() const {
    std::array<unsigned char, kRegistrationSize> record{};
    Call("GetRunObjectInfos", {0, AddressOf(record.data())});
    return PointerAt<ExpressionRoutine>(record.data(), 8);
  }

  // A new object as the host makes one: allocated, then announced to CreateRunObject.
  ObjectRecord* NewObject(HostStandIn& host) const {
    ObjectRecord* record = host.NewObject();
    Call("CreateRunObject", {AddressOf(record), 0, 0});
    return record;
  }

 private:
  std::unique_ptr<ModuleLibrary> library_;
};

class ModuleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { module_ = new Module("UTC0"); }
  static void TearDownTestSuite() {
    delete module_;
    module_ = nullptr;
  }
  void SetUp() override {
    if (!module_->Loaded()) GTEST_SKIP() << "the library did not load";
  }

  static Module* module_;
};
Module* ModuleTest::module_ = nullptr;

TEST_F(ModuleTest, ExportsEveryEntryPointByName) {
  for (const HostEntryPoint& e : EntryPoints) {
    EXPECT_NE(module_->Entry(e.name), nullptr) << e.name;
  }
  // The routines are reached through the expression table only.
  for (const char* internal : {"MakeTime", "YearOf", "ValueFromText", "DllMain"}) {
    EXPECT_EQ(module_->Entry(internal), nullptr) << internal;
  }
}

TEST_F(ModuleTest, GetInfosAnswersEachSelector) {
  const struct {
    std::uint32_t selector;
    std::uint32_t answer;
  } cases[] = {{0, 768}, {1, 0}, {2, 256}, {3, 0}, {0xFFFFFFFF, 0}, {768, 0}, {0x10000, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(module_->Call("GetInfos", {c.selector}), c.answer) << "selector " << c.selector;
  }
}

TEST_F(ModuleTest, GetRunObjectInfosFillsTheRecordAndSparesByte23) {
  constexpr std::size_t kStorage = 64;  // the host's storage reaches past the record
  const auto before = Pattern<kStorage>(11);
  auto record = before;
  const std::uint32_t result =
      module_->Call("GetRunObjectInfos", {0xDEADBEEF, AddressOf(record.data())});
  EXPECT_EQ(result & 0xFFFF, 1u);

  const unsigned char* r = record.data();
  EXPECT_EQ(Read16(r, 12), 0) << "conditions";
  EXPECT_EQ(Read16(r, 14), 0) << "actions";
  EXPECT_EQ(Read16(r, 16), kExpressionSlots) << "expressions";
  EXPECT_EQ(Read16(r, 18), 16);
  EXPECT_EQ(Read16(r, 20), 0);
  EXPECT_EQ(r[22], 100);
  EXPECT_EQ(r[23], before[23]) << "byte 23 is the host's";
  EXPECT_EQ(Read16(r, 24), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 26), 4), "VORK");
  EXPECT_EQ(Read16(r, 30), 100);
  for (std::size_t i = kRegistrationSize; i < kStorage; ++i) {
    EXPECT_EQ(record[i], before[i]) << "byte " << i << " lies beyond the record";
  }

  // The tables: no conditions, no actions, and exactly as many routines as announced.
  const auto* conditions = PointerAt<std::uint32_t>(r, 0);
  const auto* actions = PointerAt<std::uint32_t>(r, 4);
  const auto* expressions = PointerAt<std::uint32_t>(r, 8);
  ASSERT_NE(conditions, nullptr);
  ASSERT_NE(actions, nullptr);
  ASSERT_NE(expressions, nullptr);
  EXPECT_EQ(conditions[0], 0u);
  EXPECT_EQ(actions[0], 0u);
  std::size_t routines = 0;
  while (routines <= kExpressionSlots && expressions[routines] != 0) ++routines;
  EXPECT_EQ(routines, Read16(r, 16)) << "the count must match the table's entries before its zero";

  // The same answer every time, into storage holding something else.
  auto again = Pattern<kStorage>(200);
  module_->Call("GetRunObjectInfos", {0, AddressOf(again.data())});
  for (std::size_t i = 0; i < kRegistrationSize; ++i) {
    if (i != 23) {
      EXPECT_EQ(again[i], record[i]) << "byte " << i;
    }
  }
}

TEST_F(ModuleTest, GetRunObjectInfosWithoutStorageWritesNothing) {
  EXPECT_EQ(module_->Call("GetRunObjectInfos", {0, 0}) & 0xFFFF, 0u);
}

TEST_F(ModuleTest, ExpressionTableHoldsTwoArgumentCalleeCleanedRoutines) {
  // Outside an evaluation the stand-in's services answer 0 to every fetch, so any routine can be
  // called bare; it must pop exactly the record and the cookie.
  HostStandIn host;
  ObjectRecord* object = module_->NewObject(host);
  const ExpressionRoutine* table = module_->Expressions();
  for (std::size_t slot = 0; slot < kExpressionSlots; ++slot) {
    const CheckedCallResult r = StackCheckedCall(reinterpret_cast<const void*>(table[slot]),
                                                 {AddressOf(object), 0x5EED0000});
    EXPECT_EQ(r.stackBalance, 0) << "slot " << slot;
  }
}

TEST_F(ModuleTest, CreateRunObjectEmptiesTheCacheAndLeavesTheHeader) {
  constexpr TimeValue kT = 1142430330;  // 2006-03-15 13:45:30 UTC
  HostStandIn host;
  ObjectRecord* object = host.NewObject();
  // Host bytes around the one field the stand-in set (the run-time record address, bytes 6-9).
  const auto header = Pattern<HostHeaderSize>(3);
  std::memcpy(object->hostHeader, header.data(), 6);
  std::memcpy(object->hostHeader + 10, header.data() + 10, HostHeaderSize - 10);
  unsigned char headerBefore[HostHeaderSize];
  std::memcpy(headerBefore, object->hostHeader, HostHeaderSize);
  // Leftovers of an earlier object in the same storage: fields no conversion of kT gives.
  object->cache.fields = CalendarFields{11, 22, 13, 24, 5, 96, 4, 77, 0};
  object->cache.key = kT;

  EXPECT_EQ(module_->Call("CreateRunObject", {AddressOf(object), 0xDEADBEEF, 0xFFFFFFFF}) & 0xFFFF,
            0u);
  EXPECT_EQ(object->cache.key, InvalidTime);
  EXPECT_EQ(std::memcmp(object->hostHeader, headerBefore, HostHeaderSize), 0);

  const HostResult year = host.Call(module_->Expressions()[1], object, {HostParameter::Int(kT)});
  EXPECT_EQ(year.protocolError, "");
  EXPECT_EQ(year.value, 2006) << "YearOf converted the value instead of using the leftovers";
}

TEST_F(ModuleTest, CreateRunObjectWithoutARecordDoesNothing) {
  EXPECT_EQ(module_->Call("CreateRunObject", {0, 0xDEADBEEF, 0xFFFFFFFF}) & 0xFFFF, 0u);
}

TEST_F(ModuleTest, PutObjectStoresASixteenBitZeroAtItsSecondArgument) {
  auto storage = Pattern<16>(9);
  const auto before = storage;
  constexpr std::size_t kAt = 5;  // unaligned
  module_->Call("PutObject", {0xDEADBEEF, AddressOf(storage.data() + kAt), 0xFFFFFFFF, 0});
  for (std::size_t i = 0; i < storage.size(); ++i) {
    const bool written = i == kAt || i == kAt + 1;
    EXPECT_EQ(storage[i], written ? 0 : before[i]) << "byte " << i;
  }
  module_->Call("PutObject", {0xDEADBEEF, 0, 0xFFFFFFFF, 0});  // no storage: nothing to write
}

TEST_F(ModuleTest, InertEntryPointsAnswerTheirFixedValueAndTouchNothing) {
  // Every argument points at host memory that must stay as it was...
  constexpr std::size_t kGuard = 64;
  std::array<std::array<unsigned char, kGuard>, 7> guards{};
  std::vector<std::uint32_t> pointers;
  for (std::size_t i = 0; i < guards.size(); ++i) {
    guards[i] = Pattern<kGuard>(static_cast<unsigned>(i * 13));
    pointers.push_back(AddressOf(guards[i].data()));
  }
  const auto guardsBefore = guards;
  std::vector<std::vector<std::uint32_t>> argumentSets = kGarbageArguments;
  argumentSets.push_back(pointers);  // ...or is no valid address at all.

  for (const HostEntryPoint& e : EntryPoints) {
    if (!e.inert) continue;
    for (const auto& arguments : argumentSets) {
      const std::uint32_t eax = module_->Call(e.name, arguments);
      switch (e.result) {
        case Result::Int32:
          EXPECT_EQ(eax, e.value) << e.name;
          break;
        case Result::Low16:
          EXPECT_EQ(eax & 0xFFFF, e.value) << e.name;
          break;
        case Result::None:
          break;
      }
    }
    EXPECT_EQ(guards, guardsBefore) << e.name << " wrote through an argument";
  }
}

#ifdef _WIN32
// TZ comes from the process environment, however the host set it before loading the library:
// through the Windows API, which the C runtime's own copy of the environment never sees, or through
// the C runtime's _putenv, which sets both.
TEST(ModuleZone, ReadsTzFromTheProcessEnvironmentAtLoad) {
  struct Way {
    const char* name;
    void (*set)(const char* value);  // null: remove
  };
  const Way ways[] = {
      {"SetEnvironmentVariableA", [](const char* value) { SetEnvironmentVariableA("TZ", value); }},
      {"_putenv", [](const char* value) { _putenv_s("TZ", value != nullptr ? value : ""); }},
  };
  char saved[1024];
  const DWORD savedLength = GetEnvironmentVariableA("TZ", saved, sizeof saved);
  for (const Way& way : ways) {
    way.set("CET-1CEST,M3.5.0,M10.5.0/3");
    Module module(Module::CurrentEnvironment{});
    way.set(nullptr);
    ASSERT_TRUE(module.Loaded()) << way.name;
    HostStandIn host;
    ObjectRecord* object = module.NewObject(host);
    const ExpressionRoutine* table = module.Expressions();
    EXPECT_EQ(host.Call(table[17], object, {}).Float(), 1.0f) << way.name;
    EXPECT_EQ(host.Call(table[4], object, {HostParameter::Int(1151769600)}).value, 18)
        << way.name << ": 2006-07-01 16:00 UTC in Central European summer time";
  }
  _putenv_s("TZ", savedLength > 0 && savedLength < sizeof saved ? saved : "");
}
#endif

// The library reads TZ while it loads; changes to the environment afterwards are not seen, not
// even by ZoneOffsetHours, which re-reads the zone settings.
TEST(ModuleZone, KeepsTheZoneItWasLoadedUnder) {
  Module module("EST5EDT,M3.2.0,M11.1.0");
  ASSERT_TRUE(module.Loaded());
  const std::optional<std::string> savedTz = GetEnvironment("TZ");
  SetEnvironment("TZ", std::string("UTC0"));

  HostStandIn host;
  ObjectRecord* object = module.NewObject(host);
  const ExpressionRoutine* table = module.Expressions();
  const HostResult offset = host.Call(table[17], object, {});
  const HostResult hour = host.Call(table[4], object, {HostParameter::Int(1151769600)});
  SetEnvironment("TZ", savedTz);

  EXPECT_TRUE(offset.IsFloat());
  EXPECT_EQ(offset.Float(), -5.0f);
  EXPECT_EQ(hour.value, 12) << "2006-07-01 16:00 UTC in New York";
}

class ZoneCasesTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ZoneCasesTest, EvaluatesThroughTheExpressionTable) {
  const ZoneCases& zone = AllZoneCases()[GetParam()];
  Module module(zone.tz);
  ASSERT_TRUE(module.Loaded());
  const ExpressionRoutine* table = module.Expressions();
  HostStandIn host;
  ObjectRecord* object = module.NewObject(host);

  // Bits a host may keep in the result-type word for its own use.
  constexpr std::uint16_t kHostBits = 0x0021;
  for (const ExpressionCase& c : zone.cases) {
    SCOPED_TRACE(Describe(c));
    const HostResult r = host.Call(table[c.slot], object, c.parameters, kHostBits);
    EXPECT_EQ(r.protocolError, "");
    switch (c.expect) {
      case Expect::Integer:
        EXPECT_EQ(r.resultType, kHostBits);
        EXPECT_EQ(r.value, static_cast<std::int32_t>(static_cast<std::uint32_t>(c.integer)));
        break;
      case Expect::Float:
        EXPECT_EQ(r.resultType, kHostBits | ResultIsFloat);
        EXPECT_EQ(static_cast<std::uint32_t>(r.value), static_cast<std::uint32_t>(c.integer))
            << "as a float: " << r.Float();
        break;
      case Expect::Text:
        EXPECT_EQ(r.resultType, kHostBits | ResultIsText);
        if (r.IsText()) {
          EXPECT_EQ(std::string(r.Text()), c.text);
        }
        break;
      case Expect::Clock: {
        EXPECT_EQ(r.resultType, kHostBits);
        const auto now = static_cast<std::int64_t>(std::time(nullptr));
        const auto value = static_cast<std::int64_t>(static_cast<std::uint32_t>(r.value));
        EXPECT_LE(std::llabs(value - now), 60) << value;
        break;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Zones, ZoneCasesTest,
                         ::testing::Range<std::size_t>(0, AllZoneCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(AllZoneCases()[info.param].name);
                         });

}  // namespace
}  // namespace chronomark::testing
