// Every expression as the host calls it: through the expression table that the built module hands
// out (GetRunObjectInfos, bytes 8-11 of the registration record), with the host stand-in's
// parameter services, on objects made by the module's CreateRunObject. Each is measured with a
// cache hit and with a miss where it reads the cache, against the C library's way of doing the
// same work and against "fetch the parameters and return" routines as the floor of a host call.
//
// The module reads TZ once, when it is loaded; each zone therefore gets its own copy of the
// library, loaded with TZ set to that zone.
#include "benchmarks/expression_benchmarks.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "benchmarks/bench_support.h"
#include "benchmarks/libc_baseline.h"
#include "benchmarks/summary.h"
#include "host_standin/host_standin.h"
#include "module/host_interface.h"

namespace chronomark::bench {
namespace {

inline constexpr int SlotCount = 28;
inline constexpr std::size_t ExpressionTableAddressOffset = 8;

using GetRunObjectInfosEntry = std::uint16_t(CHRONOMARK_CALL*)(std::uint32_t, void*);
using CreateRunObjectEntry = std::uint16_t(CHRONOMARK_CALL*)(ObjectRecord*, std::uint32_t,
                                                             std::uint32_t);

struct Module {
  ExpressionRoutine slots[SlotCount];
  CreateRunObjectEntry createRunObject;
};

// Module copies by zone name.
std::map<std::string, Module>& Modules() {
  static std::map<std::string, Module> modules;
  return modules;
}

const char* ModulePath() {
  const char* path = std::getenv("CHRONOMARK_BENCH_MODULE");
  return path != nullptr && *path != '\0' ? path : CHRONOMARK_MODULE_PATH;
}

bool LoadModule(const Zone& zone, Module& out) {
  namespace fs = std::filesystem;
  const fs::path copy = fs::temp_directory_path() /
                        ("chronomark_bench_" + std::to_string(getpid()) + "_" + zone.name + ".so");
  std::error_code error;
  fs::copy_file(ModulePath(), copy, fs::copy_options::overwrite_existing, error);
  if (error) {
    std::fprintf(stderr, "cannot copy the module %s: %s\n", ModulePath(), error.message().c_str());
    return false;
  }
  setenv("TZ", zone.tz, 1);  // read by the module while it loads
  void* library = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  fs::remove(copy, error);
  if (library == nullptr) {
    std::fprintf(stderr, "cannot load the module: %s\n", dlerror());
    return false;
  }
  const auto getInfos =
      reinterpret_cast<GetRunObjectInfosEntry>(dlsym(library, "GetRunObjectInfos"));
  out.createRunObject = reinterpret_cast<CreateRunObjectEntry>(dlsym(library, "CreateRunObject"));
  if (getInfos == nullptr || out.createRunObject == nullptr) {
    std::fprintf(stderr, "the module lacks GetRunObjectInfos or CreateRunObject\n");
    return false;
  }
  unsigned char registration[32] = {};
  getInfos(0, registration);
  std::uint32_t tableAddress = 0;
  std::memcpy(&tableAddress, registration + ExpressionTableAddressOffset, 4);
  const auto* table =
      reinterpret_cast<const std::uint32_t*>(static_cast<std::uintptr_t>(tableAddress));
  for (int slot = 0; slot < SlotCount; ++slot) {
    out.slots[slot] = reinterpret_cast<ExpressionRoutine>(static_cast<std::uintptr_t>(table[slot]));
    if (out.slots[slot] == nullptr) {
      std::fprintf(stderr, "expression slot %d is empty\n", slot);
      return false;
    }
  }
  return true;
}

// The floors: routines that fetch their parameters like an expression and return.
std::int32_t CHRONOMARK_CALL FloorNone(ObjectRecord*, std::uint32_t) {
  return 0;
}

std::int32_t CHRONOMARK_CALL FloorOne(ObjectRecord* record, std::uint32_t cookie) {
  ParameterFetch fetch(*record, cookie);
  return fetch.Integer();
}

std::int32_t CHRONOMARK_CALL FloorTwo(ObjectRecord* record, std::uint32_t cookie) {
  ParameterFetch fetch(*record, cookie);
  const std::int32_t a = fetch.Integer();
  return a ^ fetch.Integer();
}

std::int32_t CHRONOMARK_CALL FloorSix(ObjectRecord* record, std::uint32_t cookie) {
  ParameterFetch fetch(*record, cookie);
  std::int32_t r = 0;
  for (int i = 0; i < 6; ++i) r ^= fetch.Integer();
  return r;
}

std::int32_t CHRONOMARK_CALL FloorText(ObjectRecord* record, std::uint32_t cookie) {
  ParameterFetch fetch(*record, cookie);
  return TextResult(fetch.Text());
}

// One evaluation's record and parameters, made before the timed loop and changed in place.
struct Evaluation {
  ObjectRecord* record;
  std::vector<HostParameter> parameters;
};

// A stand-in host with objects created by the module.
class Host {
 public:
  explicit Host(const Module& module) : module_(module) {}
  ObjectRecord* NewObject() {
    ObjectRecord* record = standIn_.NewObject();
    module_.createRunObject(record, 0, 0);
    return record;
  }
  std::int32_t Call(ExpressionRoutine routine, Evaluation& e) {
    return standIn_.Call(routine, e.record, e.parameters).value;
  }

 private:
  const Module& module_;
  HostStandIn standIn_;
};

const Module& ModuleFor(const Zone& zone) {
  return Modules().at(zone.name);
}

// The sign of an amount that keeps the result inside the range.
std::int32_t Toward(TimeValue t, std::int32_t n) {
  return t < 0x80000000u ? n : -n;
}

void RunLoop(benchmark::State& state, Host& host, ExpressionRoutine routine,
             std::vector<Evaluation>& evaluations) {
  const std::uint32_t mask = static_cast<std::uint32_t>(evaluations.size()) - 1;
  std::uint32_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(host.Call(routine, evaluations[i++ & mask]));
  }
}

// Parameters of one input per evaluation: all inputs on one object (misses, and routines that do
// not use the cache), or the first HitObjects inputs each on its own object, whose cache holds the
// evaluation's first value (hits: a run of queries on the values a few objects hold).
enum class Cache { Miss, Hit, Unused };
inline constexpr std::uint32_t HitObjects = 16;

std::vector<Evaluation> Evaluations(Host& host, const Module& module, const InputSet& set,
                                    Cache cache,
                                    std::vector<HostParameter> (*parameters)(const InputSet&,
                                                                             std::uint32_t)) {
  std::vector<Evaluation> evaluations;
  ObjectRecord* shared = cache == Cache::Hit ? nullptr : host.NewObject();
  const std::uint32_t count = cache == Cache::Hit ? HitObjects : InputCount;
  for (std::uint32_t i = 0; i < count; ++i) {
    Evaluation e{cache == Cache::Hit ? host.NewObject() : shared, parameters(set, i)};
    if (cache == Cache::Hit) {
      Evaluation prime{e.record, {HostParameter::Int(set.values[i])}};
      host.Call(module.slots[1], prime);  // YearOf caches the value
    }
    evaluations.push_back(std::move(e));
  }
  return evaluations;
}

std::vector<HostParameter> OneValue(const InputSet& set, std::uint32_t i) {
  return {HostParameter::Int(set.values[i])};
}

std::vector<HostParameter> TwoValues(const InputSet& set, std::uint32_t i) {
  return {HostParameter::Int(set.values[i]), HostParameter::Int(set.partners[i])};
}

std::vector<HostParameter> ValueAsText(const InputSet& set, std::uint32_t i) {
  return {HostParameter::Str(std::to_string(set.values[i]))};
}

// A routine of one value, or of two values (the differences), hit or miss.
FamilyBody ValueRoutine(int slot, Cache cache, bool twoValues = false) {
  return [=](benchmark::State& state, const Zone& zone, const InputSet& set) {
    const Module& module = ModuleFor(zone);
    Host host(module);
    std::vector<Evaluation> evaluations =
        Evaluations(host, module, set, cache, twoValues ? TwoValues : OneValue);
    RunLoop(state, host, module.slots[slot], evaluations);
  };
}

// MakeTime of the local fields of the inputs.
void MakeTimeBench(benchmark::State& state, const Zone& zone, const InputSet& set) {
  const Module& module = ModuleFor(zone);
  Host host(module);
  const std::vector<CalendarFields> fields = LocalFieldsOf(set.values);
  std::vector<Evaluation> evaluations;
  ObjectRecord* record = host.NewObject();
  for (const CalendarFields& f : fields) {
    evaluations.push_back({record,
                           {HostParameter::Int(f.year + 1900), HostParameter::Int(f.month + 1),
                            HostParameter::Int(f.monthDay), HostParameter::Int(f.hour),
                            HostParameter::Int(f.minute), HostParameter::Int(f.second)}});
  }
  RunLoop(state, host, module.slots[0], evaluations);
}

// An Add* routine. On a miss every input is a new value on one object. On a hit each object adds
// to the result of its previous evaluation, which the routine left in its cache, alternately
// forward and back, so the values stay where the set put them.
FamilyBody AddRoutine(int slot, std::int32_t amount, Cache cache) {
  return [=](benchmark::State& state, const Zone& zone, const InputSet& set) {
    const Module& module = ModuleFor(zone);
    Host host(module);
    std::vector<Evaluation> evaluations =
        Evaluations(host, module, set, cache, [](const InputSet& s, std::uint32_t i) {
          return std::vector<HostParameter>{HostParameter::Int(s.values[i]), HostParameter::Int(0)};
        });
    for (std::uint32_t i = 0; i < evaluations.size(); ++i) {
      evaluations[i].parameters[1] = HostParameter::Int(Toward(set.values[i], amount));
    }
    const ExpressionRoutine routine = module.slots[slot];
    std::uint32_t i = 0;
    if (cache == Cache::Miss) {
      RunLoop(state, host, routine, evaluations);
      return;
    }
    for (auto _ : state) {
      const std::uint32_t k = i++ & (HitObjects - 1);
      Evaluation& e = evaluations[k];
      const std::int32_t result = host.Call(routine, e);
      std::int32_t& value = e.parameters[0].integer;
      std::int32_t& n = e.parameters[1].integer;
      value = result != -1 ? result : static_cast<std::int32_t>(set.values[k]);
      n = -n;
    }
  };
}

// A floor routine over the set's inputs, on as many objects as the hits use. Measured once per
// zone, so that each row is held against a floor of its own zone's stretch of the run.
FamilyBody Floor(ExpressionRoutine routine, int integers, bool text) {
  return [=](benchmark::State& state, const Zone& zone, const InputSet& set) {
    Host host(ModuleFor(zone));
    std::vector<Evaluation> evaluations;
    for (std::uint32_t i = 0; i < HitObjects; ++i) {
      Evaluation e{host.NewObject(), {}};
      for (int k = 0; k < integers; ++k) {
        e.parameters.push_back(HostParameter::Int(k == 0 ? set.values[i] : set.partners[i]));
      }
      if (text) e.parameters.push_back(ValueAsText(set, i)[0]);
      evaluations.push_back(std::move(e));
    }
    RunLoop(state, host, routine, evaluations);
  };
}

// The C library's ways that the expression rows are held against.
void LibcAddBench(benchmark::State& state, const Zone&, const InputSet& set) {
  std::uint32_t i = 0;
  for (auto _ : state) {
    const TimeValue t = set.values[i++ & InputMask];
    benchmark::DoNotOptimize(LibcAdd(t, 3, Toward(t, 10)));
  }
}

void LibcDiffBench(benchmark::State& state, const Zone&, const InputSet& set) {
  std::uint32_t i = 0;
  for (auto _ : state) {
    const std::uint32_t k = i++ & InputMask;
    benchmark::DoNotOptimize(LibcDiff(set.values[k], set.partners[k]));
  }
}

void LibcTimeTextBench(benchmark::State& state, const Zone&, const InputSet& set) {
  char buffer[32];
  std::uint32_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LibcTimeText(set.values[i++ & InputMask], buffer, sizeof buffer));
    benchmark::ClobberMemory();
  }
}

void StrtoulBench(benchmark::State& state, const Zone&, const InputSet& set) {
  std::vector<std::string> texts;
  for (const TimeValue v : set.values) texts.push_back(std::to_string(v));
  std::uint32_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LibcParse(texts[i++ & InputMask].c_str()));
  }
}

struct Named {
  const char* name;
  int slot;
};

const Named kGetters[] = {{"YearOf", 1},   {"MonthOf", 2},  {"DayOf", 3},    {"HourOf", 4},
                          {"MinuteOf", 5}, {"SecondOf", 6}, {"WeekdayOf", 8}};
const Named kDigits[] = {{"DateDigits", 18}, {"TimeDigits", 19}};

struct AddRoutineInfo {
  const char* name;
  int slot;
  std::int32_t amount;
};
const AddRoutineInfo kAdds[] = {
    {"AddYears", 10, 1},  {"AddMonths", 11, 5},    {"AddWeeks", 12, 3},     {"AddDays", 13, 10},
    {"AddHours", 14, 30}, {"AddMinutes", 15, 100}, {"AddSeconds", 16, 4000}};
const Named kCalendarDiffs[] = {{"DiffYears", 20}, {"DiffMonths", 21}, {"DiffDays", 22}};
const Named kClockDiffs[] = {{"DiffHours", 23}, {"DiffMinutes", 24}, {"DiffSeconds", 25}};

std::string Hit(const char* name) {
  return std::string(name) + ":hit";
}
std::string Miss(const char* name) {
  return std::string(name) + ":miss";
}

}  // namespace

bool RegisterExpressionBenchmarks() {
  for (const Zone& zone : Zones()) {
    if (!LoadModule(zone, Modules()[zone.name])) return false;
  }

  RegisterFamily("floor:0", Floor(FloorNone, 0, false), {SpreadSet});
  RegisterFamily("floor:1", Floor(FloorOne, 1, false), {SpreadSet});
  RegisterFamily("floor:2", Floor(FloorTwo, 2, false), {SpreadSet});
  RegisterFamily("floor:6", Floor(FloorSix, 6, false), {SpreadSet});
  RegisterFamily("floor:text", Floor(FloorText, 0, true), {SpreadSet});

  RegisterFamily("localtime_r+mktime", LibcAddBench);
  RegisterFamily("2x(localtime_r+mktime)", LibcDiffBench);
  RegisterFamily("localtime_r+strftime", LibcTimeTextBench);
  RegisterFamily("strtoul", StrtoulBench);

  for (const Named& g : kGetters) {
    RegisterFamily(Miss(g.name), ValueRoutine(g.slot, Cache::Miss));
    RegisterFamily(Hit(g.name), ValueRoutine(g.slot, Cache::Hit));
  }
  for (const Named& d : kDigits) {
    RegisterFamily(Miss(d.name), ValueRoutine(d.slot, Cache::Miss));
    RegisterFamily(Hit(d.name), ValueRoutine(d.slot, Cache::Hit));
  }
  RegisterFamily("MakeTime", MakeTimeBench);
  for (const AddRoutineInfo& a : kAdds) {
    RegisterFamily(Miss(a.name), AddRoutine(a.slot, a.amount, Cache::Miss));
    RegisterFamily(Hit(a.name), AddRoutine(a.slot, a.amount, Cache::Hit));
  }
  for (const Named& d : kCalendarDiffs) {
    RegisterFamily(Miss(d.name), ValueRoutine(d.slot, Cache::Miss, true));
    RegisterFamily(Hit(d.name), ValueRoutine(d.slot, Cache::Hit, true));
  }
  for (const Named& d : kClockDiffs) {
    RegisterFamily(d.name, ValueRoutine(d.slot, Cache::Unused, true));
  }
  RegisterFamily("TimeText", ValueRoutine(9, Cache::Unused));
  RegisterFamily("ValueText", ValueRoutine(26, Cache::Unused));
  RegisterFamily("ValueFromText",
                 [](benchmark::State& state, const Zone& zone, const InputSet& set) {
                   const Module& module = ModuleFor(zone);
                   Host host(module);
                   std::vector<Evaluation> evaluations =
                       Evaluations(host, module, set, Cache::Unused, ValueAsText);
                   RunLoop(state, host, module.slots[27], evaluations);
                 });
  RegisterFamily("CurrentTime",
                 [](benchmark::State& state, const Zone& zone, const InputSet&) {
                   const Module& module = ModuleFor(zone);
                   Host host(module);
                   std::vector<Evaluation> evaluations{{host.NewObject(), {}}};
                   RunLoop(state, host, module.slots[7], evaluations);
                 },
                 {SpreadSet});
  RegisterFamily("ZoneOffsetHours",
                 [](benchmark::State& state, const Zone& zone, const InputSet&) {
                   const Module& module = ModuleFor(zone);
                   Host host(module);
                   std::vector<Evaluation> evaluations{{host.NewObject(), {}}};
                   RunLoop(state, host, module.slots[17], evaluations);
                 },
                 {SpreadSet});

  AddSummarySection("expressions that convert, cache miss: against the C library's way (<= 0.1)");
  for (const Named& g : kGetters) AddSummaryRow(Miss(g.name), "localtime_r", 0.1, "floor:1");
  for (const Named& d : kDigits) AddSummaryRow(Miss(d.name), "localtime_r", 0.1, "floor:1");
  AddSummaryRow("MakeTime", "mktime(-1)", 0.1, "floor:6");
  for (const AddRoutineInfo& a : kAdds) {
    AddSummaryRow(Miss(a.name), "localtime_r+mktime", 0.1, "floor:2");
  }
  for (const Named& d : kCalendarDiffs) {
    AddSummaryRow(Miss(d.name), "2x(localtime_r+mktime)", 0.1, "floor:2");
  }
  AddSummaryRow("TimeText", "localtime_r+strftime", 0.1, "floor:1");
  AddSummaryRow("ValueFromText", "strtoul", 0.1, "floor:text");

  AddSummarySection("cache hit: against the host-call floor (a getter <= 1.5 x floor:1)");
  for (const Named& g : kGetters) AddSummaryRow(Hit(g.name), "localtime_r", 0, "floor:1", 1.5);
  for (const Named& d : kDigits) AddSummaryRow(Hit(d.name), "localtime_r", 0, "floor:1");
  for (const AddRoutineInfo& a : kAdds) {
    AddSummaryRow(Hit(a.name), "localtime_r+mktime", 0, "floor:2");
  }
  for (const Named& d : kCalendarDiffs) {
    AddSummaryRow(Hit(d.name), "2x(localtime_r+mktime)", 0, "floor:2");
  }

  AddSummarySection("expressions that do not convert: against the floor");
  for (const Named& d : kClockDiffs) AddSummaryRow(d.name, "", 0, "floor:2");
  AddSummaryRow("ValueText", "", 0, "floor:1");
  AddSummaryRow("CurrentTime", "", 0, "floor:0");
  AddSummaryRow("ZoneOffsetHours", "", 0, "floor:0");

  AddSummarySection("the host-call floors");
  for (const char* f : {"floor:0", "floor:1", "floor:2", "floor:6", "floor:text"}) {
    AddSummaryRow(f, "");
  }

  AddSummarySection("the C library's ways");
  AddSummaryRow("localtime_r+mktime", "");
  AddSummaryRow("2x(localtime_r+mktime)", "");
  AddSummaryRow("localtime_r+strftime", "");
  AddSummaryRow("strtoul", "");
  return true;
}

}  // namespace chronomark::bench
