// The expressions the bad-input table runs against: natively the routines linked into the test
// with the zone chosen in-process, under Windows the built library loaded with LoadLibrary with
// TZ set while it loads (the module reads TZ once, at load).
#ifndef CHRONOMARK_TESTS_BAD_INPUT_MODULE_UNDER_TEST_H
#define CHRONOMARK_TESTS_BAD_INPUT_MODULE_UNDER_TEST_H

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "core/time_core.h"
#include "core/zone_settings.h"
#include "module/host_interface.h"

namespace chronomark::testing {

class ModuleUnderTest {
 public:
  // The module running under TZ = tz (nullopt: TZ unset); null with `error` set when it cannot be
  // loaded.
  static std::unique_ptr<ModuleUnderTest> Open(const std::optional<std::string>& tz,
                                               std::string& error);
  virtual ~ModuleUnderTest() = default;

  // The routine of expression slot 0-27.
  virtual ExpressionRoutine Routine(std::size_t slot) const = 0;

  // Makes a record a new object: its cache empty, as object creation leaves it.
  virtual void Create(ObjectRecord& record) const = 0;

  // Whether the zone settings are visible to the test (native builds): then they are filled in.
  virtual bool Settings(ZoneSettings& out) const = 0;
};

}  // namespace chronomark::testing

#endif  // CHRONOMARK_TESTS_BAD_INPUT_MODULE_UNDER_TEST_H
