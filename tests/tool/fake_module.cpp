/*
 * Builds a module in this process whose entry points behave as the shared state tells them to.
 * FakeLibrary hands out an object that finds the entry points by name; loading through it calls
 * GetRunObjectInfos, which lays out the routine table from the current settings. CreateRunObject
 * then numbers records, and the table's routines fetch arguments, log the call and shape the
 * result. Settings that affect registration have to be made after ResetFake and before LoadFake,
 * while those read inside a routine take effect at its next call.
 */
#include "tests/tool/fake_module.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "core/time_core.h"
#include "tools/chronomark/input/expression_catalog.h"

namespace chronomark::tool::testing {
namespace {

FakeModuleState state;
// Keeps a returned text alive after its routine ends; the pointer holds until the same slot runs
// again.
std::array<std::string, 28> textResults;  // one buffer per text routine, as the module has

std::string ObjectName(const ObjectRecord* record) {
  const auto found = state.objects.find(record);
  std::string name(1, '#');
  name += found == state.objects.end() ? std::string("?") : std::to_string(found->second);
  return name;
}

std::string Quote(const char* text) {
  return std::string("\"") + text + "\"";
}

// The slot is a template argument because the call itself passes only a record and a cookie, so a
// shared function could not tell which expression was meant.
template <int Slot>
std::int32_t CHRONOMARK_CALL Routine(ObjectRecord* record, std::uint32_t cookie) {
  const ExpressionInfo& e = Expressions()[Slot];
  ParameterFetch fetch(*record, cookie);
  std::string call = std::string(e.name) + "(";
  std::uint32_t sum = 0;
  // With -1 a one-parameter routine fetches nothing; with +1 it makes a second fetch, which counts
  // as an integer unless wrongTypeCode flips it to text.
  const int fetches = static_cast<int>(e.parameters.size()) + state.extraFetches[Slot];
  for (int i = 0; i < fetches; ++i) {
    const bool known = i < static_cast<int>(e.parameters.size());
    bool text = known && e.parameters[static_cast<std::size_t>(i)].kind == ValueKind::Text;
    if (state.wrongTypeCode[Slot]) text = !text;
    if (i > 0) call += ", ";
    if (text) {
      const char* s = fetch.Text();
      call += Quote(s);
      // Adding in unsigned arithmetic lets large or negative arguments wrap instead of overflowing
      // a signed integer.
      sum += static_cast<std::uint32_t>(std::strlen(s));
    } else {
      const std::int32_t v = fetch.Integer();
      call += std::to_string(v);
      sum += static_cast<std::uint32_t>(v);
    }
  }
  call += ")";
  state.log.push_back(ObjectName(record) + " " + call);

  switch (e.result) {
    case ValueKind::Text:
      if (!state.unflaggedText[Slot]) MarkResultType(*record, ResultIsText);
      textResults[Slot] = call;
      // The call is already logged and buffered here, so a null result still leaves its trace.
      if (state.nullText[Slot]) return 0;
      return TextResult(textResults[Slot].c_str());
    case ValueKind::Float: {
      MarkResultType(*record, ResultIsFloat);
      std::int32_t bits = 0;
      std::memcpy(&bits, &state.floatResult, 4);
      return bits;
    }
    case ValueKind::Integer:
      break;
  }
  // The override replaces the sum before caching, so the cached key and the returned value agree.
  if (state.integerResult[Slot]) sum = static_cast<std::uint32_t>(*state.integerResult[Slot]);
  record->cache.key = sum;
  record->cache.fields = CalendarFields{Slot, 0, 0, 1, 0, 70, 4, 0, 0};
  return static_cast<std::int32_t>(sum);
}

template <std::size_t... Slots>
constexpr std::array<ExpressionRoutine, 29> MakeTable(std::index_sequence<Slots...>) {
  return {&Routine<static_cast<int>(Slots)>..., nullptr};
}
std::array<ExpressionRoutine, 29> table = MakeTable(std::make_index_sequence<28>());
std::array<ExpressionRoutine, 40> shownTable{};  // the table as this test's module registers it

std::uint16_t CHRONOMARK_CALL GetRunObjectInfos(std::uint32_t, void* registration) {
  // Cleared first, so a shorter table keeps no routines from an earlier, longer one.
  shownTable = {};
  // A tableSize of 27 leaves entry 27 null; 29 fills entry 28 with a repeat of routine 0. The last
  // of the 40 entries stays null whatever the size, so a scan for the zero entry ends.
  for (std::size_t i = 0; i < state.tableSize && i < 28; ++i) shownTable[i] = table[i];
  for (std::size_t i = 28; i < state.tableSize && i < shownTable.size() - 1; ++i) {
    shownTable[i] = table[0];
  }
  // Only four address bytes are stored, which presumes 32-bit pointers.
  auto* bytes = static_cast<unsigned char*>(registration);
  const auto address =
      static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(shownTable.data()));
  std::memcpy(bytes + ExpressionTableOffset, &address, 4);
  std::memcpy(bytes + ExpressionCountOffset, &state.registeredCount, 2);
  return 1;
}

std::uint16_t CHRONOMARK_CALL GetRunObjectDataSize(std::uint32_t, std::uint32_t) {
  return state.dataSize;
}

std::uint16_t CHRONOMARK_CALL CreateRunObject(ObjectRecord* record, std::uint32_t, std::uint32_t) {
  const int number = static_cast<int>(state.objects.size()) + 1;
  state.objects[record] = number;
  state.log.push_back("CreateRunObject #" + std::to_string(number));
  MarkCacheEmpty(*record);
  return 0;
}

std::uint16_t CHRONOMARK_CALL DestroyRunObject(std::uint32_t record, std::uint32_t) {
  state.log.push_back("DestroyRunObject " +
                      ObjectName(reinterpret_cast<const ObjectRecord*>(record)));
  return 0;
}

class Library final : public ModuleLibrary {
 public:
  void* Find(const char* name) const override {
    // Checked before the lookup, so a test can hide an entry point that exists.
    if (state.missing.count(name) != 0) return nullptr;
    const std::pair<const char*, void*> entries[] = {
        {"GetRunObjectInfos", reinterpret_cast<void*>(&GetRunObjectInfos)},
        {"GetRunObjectDataSize", reinterpret_cast<void*>(&GetRunObjectDataSize)},
        {"CreateRunObject", reinterpret_cast<void*>(&CreateRunObject)},
        {"DestroyRunObject", reinterpret_cast<void*>(&DestroyRunObject)},
    };
    for (const auto& [entryName, address] : entries) {
      if (std::strcmp(name, entryName) == 0) return address;
    }
    return nullptr;
  }
};

}  // namespace

FakeModuleState& Fake() {
  return state;
}

void ResetFake() {
  state = FakeModuleState();
}

std::unique_ptr<ModuleLibrary> FakeLibrary() {
  return std::make_unique<Library>();
}

void LoadFake(std::unique_ptr<ModuleHost>& host) {
  std::string error;
  // A failed assertion leaves only this function, hence the check callers need.
  host = ModuleHost::Load(FakeLibrary(), error);
  ASSERT_NE(host, nullptr) << error;
}

}  // namespace chronomark::tool::testing
