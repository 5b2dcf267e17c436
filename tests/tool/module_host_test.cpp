// What the host checks when it loads a module, and the records it hands to it.
#include "tools/chronomark/host/module_host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include "tests/tool/fake_module.h"
#include "tools/chronomark/host/linked_module.h"

namespace chronomark::tool {
namespace {

using testing::Fake;

// The arrange step is a plain function pointer, so its lambdas can capture nothing and change the
// fake through Fake() instead.
struct Refusal {
  const char* name;
  void (*arrange)();
  const char* error;
};

// GoogleTest finds this by argument type and prints the case name in place of raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) {
  *os << r.name;
}

class ModuleHostRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(ModuleHostRefuses, ABrokenRegistration) {
  // Resetting first leaves the case's own change as the only deviation; it has to be made before
  // Load, which reads the registration.
  testing::ResetFake();
  GetParam().arrange();
  std::string error;
  EXPECT_EQ(ModuleHost::Load(testing::FakeLibrary(), error), nullptr);
  EXPECT_EQ(error, GetParam().error);
}

// The numeric cases miss the accepted value by one: 27 registered, 27 or 29 in the table, 191
// bytes. The count and the table length are set separately, so each check is reached alone. The
// names become part of the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Registrations, ModuleHostRefuses,
    ::testing::Values(
        Refusal{"NoRegistration", [] { Fake().missing = {"GetRunObjectInfos"}; },
                "the module exports no entry point GetRunObjectInfos"},
        Refusal{"NoDataSize", [] { Fake().missing = {"GetRunObjectDataSize"}; },
                "the module exports no entry point GetRunObjectDataSize"},
        Refusal{"NoCreate", [] { Fake().missing = {"CreateRunObject"}; },
                "the module exports no entry point CreateRunObject"},
        Refusal{"CountTooSmall", [] { Fake().registeredCount = 27; },
                "the module registers 27 expressions; this command knows 28"},
        Refusal{"TableTooShort", [] { Fake().tableSize = 27; },
                "the module's expression table holds 27 routines before its zero entry; this "
                "command knows 28"},
        Refusal{"TableTooLong", [] { Fake().tableSize = 29; },
                "the module's expression table holds 29 routines before its zero entry; this "
                "command knows 28"},
        Refusal{"RecordTooSmall", [] { Fake().dataSize = 191; },
                "the module asks for 191 bytes per object, fewer than the 192 of an object "
                "record"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModuleHost, ObjectsHaveTheRequestedSizeAndTheStandInsServices) {
  testing::ResetFake();
  // Larger than the 192-byte minimum, so the size seen below must come from the module's answer.
  Fake().dataSize = 256;
  Fake().missing = {"DestroyRunObject"};  // optional
  std::unique_ptr<ModuleHost> host;
  ASSERT_NO_FATAL_FAILURE(testing::LoadFake(host));
  EXPECT_EQ(host->ObjectSize(), 256u);
  ObjectRecord* a = host->CreateObject();
  ObjectRecord* b = host->CreateObject();
  EXPECT_NE(a, b);
  EXPECT_EQ(a->cache.key, InvalidTime);  // CreateRunObject ran on the record
  // The result-type word is cleared before each call and the parameters reach the routine.
  std::memset(b->hostHeader + 98, 0xFF, 2);
  // Slot 26 returns its own log text, so "ValueText(12)" proves that the argument arrived; the
  // equality on the type would fail if any of the 0xFF bytes set above survived.
  const HostResult r = host->Evaluate(26, b, {HostParameter::Int(12)});
  EXPECT_EQ(r.resultType, ResultIsText);
  EXPECT_STREQ(r.Text(), "ValueText(12)");
  EXPECT_EQ(r.protocolError, "");
}

// The linked module is found by the run-time entry points' names only, as a library exports
// them; the editor's are not linked in.
TEST(LinkedModule, FindsTheRunTimeEntryPointsByName) {
  const std::unique_ptr<ModuleLibrary> library = LinkedModuleLibrary();
  for (const char* name :
       {"GetRunObjectInfos", "GetRunObjectDataSize", "CreateRunObject", "DestroyRunObject"}) {
    EXPECT_NE(library->Find(name), nullptr) << name;
  }
  // Near misses show that the whole name must match, including case: a lower-case first letter,
  // one letter too many and an empty name all find nothing.
  for (const char* name : {"GetExpressionTitle", "createRunObject", "CreateRunObjectX", ""}) {
    EXPECT_EQ(library->Find(name), nullptr) << name;
  }
}

}  // namespace
}  // namespace chronomark::tool
