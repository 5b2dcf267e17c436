// An in-process stand-in for the module, found through the same ModuleLibrary interface the
// command uses for the real one. Its 28 routines fetch the parameters the command's table lists
// and log each call as "#OBJECT Name(arguments)"; knobs make it break the host protocol.
//
// Results: an integer routine returns the sum of its integer arguments plus the lengths of its
// texts (MakeTime(1, 2, 3, 4, 5, 6) gives 21) and caches that value with second = its slot; a
// text routine returns the text of its own log entry without the object ("TimeText(7)") and
// leaves the cache alone; ZoneOffsetHours returns `floatResult`; an integer routine given an
// `integerResult` returns that instead of its sum.
#ifndef CHRONOMARK_TESTS_TOOL_FAKE_MODULE_H
#define CHRONOMARK_TESTS_TOOL_FAKE_MODULE_H

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/chronomark/host/module_host.h"
#include "tools/chronomark/host/module_library.h"

namespace chronomark::tool::testing {

struct FakeModuleState {
  // Registration.
  std::uint16_t registeredCount = 28;
  std::size_t tableSize = 28;  // routines before the zero entry
  std::uint16_t dataSize = 192;
  std::set<std::string> missing;  // entry points not exported

  // Behaviour per slot.
  std::array<int, 28> extraFetches{};  // -1: one fetch too few, +1: one too many
  std::array<bool, 28> wrongTypeCode{};
  std::array<bool, 28> unflaggedText{};  // a text result without ResultIsText
  std::array<bool, 28> nullText{};       // a text result of address 0
  std::array<std::optional<std::int32_t>, 28> integerResult{};
  float floatResult = 5.5f;

  // What happened.
  std::vector<std::string> log;  // routine calls, "CreateRunObject #N", "DestroyRunObject #N"
  std::map<const ObjectRecord*, int> objects;  // record -> creation number from 1
};

// The state of the one fake module; Reset() before each test.
FakeModuleState& Fake();
void ResetFake();

// The fake module as a library; it shares the one state.
std::unique_ptr<ModuleLibrary> FakeLibrary();

// A ModuleHost over the fake as it is set up into `host`; a fatal failure when it does not load
// (callers stop with ASSERT_NO_FATAL_FAILURE).
void LoadFake(std::unique_ptr<ModuleHost>& host);

}  // namespace chronomark::tool::testing

#endif  // CHRONOMARK_TESTS_TOOL_FAKE_MODULE_H
