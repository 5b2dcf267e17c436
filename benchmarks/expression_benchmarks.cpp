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
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "benchmarks/bench_support.h"
#include "benchmarks/core_benchmarks.h"
#include "benchmarks/family_names.h"
#include "benchmarks/lean_host.h"
#include "benchmarks/libc_baseline.h"
#include "benchmarks/rows.h"
#include "benchmarks/summary.h"
#include "expressions/add_rows.h"
#include "expressions/difference_steps.h"
#include "expressions/text_steps.h"
#include "module/expression_list.h"
#include "module/host_interface.h"

namespace chronomark::bench {
namespace {

inline constexpr std::size_t ExpressionTableAddressOffset = 8;

using GetRunObjectInfosEntry = std::uint16_t(CHRONOMARK_CALL*)(std::uint32_t, void*);
using CreateRunObjectEntry = std::uint16_t(CHRONOMARK_CALL*)(ObjectRecord*, std::uint32_t,
                                                             std::uint32_t);

struct Module {
  ExpressionRoutine slots[ExpressionCount];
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
  for (std::size_t slot = 0; slot < ExpressionCount; ++slot) {
    out.slots[slot] = reinterpret_cast<ExpressionRoutine>(static_cast<std::uintptr_t>(table[slot]));
    if (out.slots[slot] == nullptr) {
      std::fprintf(stderr, "expression slot %zu is empty\n", slot);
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
  LeanEvaluation parameters;
};

Evaluation Make(ObjectRecord* record, std::initializer_list<std::int64_t> values) {
  Evaluation e{record, {}};
  int k = 0;
  for (const std::int64_t v : values) {
    e.parameters.values[k++] = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
  }
  return e;
}

// The address of a text, as a text parameter passes it.
std::int64_t TextAddress(const std::string& text) {
  return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(text.c_str()));
}

// The lean host with objects created by the module.
class Host {
 public:
  explicit Host(const Module& module) : module_(module) {}
  ObjectRecord* NewObject() {
    ObjectRecord* record = host_.NewObject();
    module_.createRunObject(record, 0, 0);
    return record;
  }
  static std::int32_t Call(ExpressionRoutine routine, Evaluation& e) {
    return LeanHost::Call(routine, e.record, e.parameters);
  }

 private:
  const Module& module_;
  LeanHost host_;
};

const Module& ModuleFor(const Zone& zone) {
  return Modules().at(zone.name);
}

// The sign of an amount that keeps the result inside the range.
std::int32_t Toward(TimeValue t, std::int32_t n) {
  return t < 0x80000000u ? n : -n;
}

void RunLoop(benchmark::State& state, ExpressionRoutine routine,
             std::vector<Evaluation>& evaluations) {
  const std::uint32_t mask = static_cast<std::uint32_t>(evaluations.size()) - 1;
  std::uint32_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Host::Call(routine, evaluations[i++ & mask]));
  }
}

// Parameters of one input per evaluation: all inputs on one object (misses, and routines that do
// not use the cache), or the first HitInputCount inputs each on its own object, whose cache holds
// the evaluation's first value (hits: a run of queries on the values a few objects hold).
enum class Cache { Miss, Hit, Unused };

using ParametersOf = std::vector<std::int64_t> (*)(const InputSet&, std::uint32_t);

std::vector<Evaluation> Evaluations(Host& host, const Module& module, const InputSet& set,
                                    Cache cache, ParametersOf parameters) {
  std::vector<Evaluation> evaluations;
  ObjectRecord* shared = cache == Cache::Hit ? nullptr : host.NewObject();
  const std::uint32_t count = cache == Cache::Hit ? HitInputCount : InputCount;
  for (std::uint32_t i = 0; i < count; ++i) {
    Evaluation e{cache == Cache::Hit ? host.NewObject() : shared, {}};
    const std::vector<std::int64_t> values = parameters(set, i);
    for (std::size_t k = 0; k < values.size(); ++k) {
      e.parameters.values[k] = static_cast<std::int32_t>(static_cast<std::uint32_t>(values[k]));
    }
    if (cache == Cache::Hit) {
      Evaluation prime = Make(e.record, {set.values[i]});
      Host::Call(module.slots[SlotOf("YearOf")], prime);  // it caches the value
    }
    evaluations.push_back(e);
  }
  return evaluations;
}

std::vector<std::int64_t> OneValue(const InputSet& set, std::uint32_t i) {
  return {set.values[i]};
}

std::vector<std::int64_t> TwoValues(const InputSet& set, std::uint32_t i) {
  return {set.values[i], set.partners[i]};
}

// The decimal texts of a set's values, which live as long as the program.
const std::vector<std::string>& TextsOf(const InputSet& set) {
  static std::map<const InputSet*, std::vector<std::string>> texts;
  std::vector<std::string>& t = texts[&set];
  if (t.empty()) {
    for (const TimeValue v : set.values) t.push_back(std::to_string(v));
  }
  return t;
}

std::vector<std::int64_t> ValueAsText(const InputSet& set, std::uint32_t i) {
  return {TextAddress(TextsOf(set)[i])};
}

// A routine of one value, or of two values (the differences), hit or miss.
FamilyBody ValueRoutine(std::size_t slot, Cache cache, ParametersOf parameters = OneValue) {
  return [=](benchmark::State& state, const Zone& zone, const InputSet& set) {
    const Module& module = ModuleFor(zone);
    Host host(module);
    std::vector<Evaluation> evaluations = Evaluations(host, module, set, cache, parameters);
    RunLoop(state, module.slots[slot], evaluations);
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
    evaluations.push_back(
        Make(record, {f.year + 1900, f.month + 1, f.monthDay, f.hour, f.minute, f.second}));
  }
  RunLoop(state, module.slots[SlotOf("MakeTime")], evaluations);
}

struct AddRoutineInfo {
  consteval AddRoutineInfo(const char* name_, std::int32_t amount_, const AmountRow& row)
      : name(name_),
        slot(SlotOf(name_)),
        amount(amount_),
        field(row.field),
        multiplier(row.multiplier),
        secondsPerUnit(row.secondsPerUnit) {}

  const char* name;
  std::size_t slot;
  std::int32_t amount;
  std::int32_t CalendarFields::*field;
  std::int32_t multiplier;
  // A field that carries linearly: a miss moves t's wall time instead of normalising fields.
  std::int32_t secondsPerUnit;
};

// An Add* routine. On a miss every input is a new value on one object. On a hit each object adds
// to the result of its previous evaluation, which the routine left in its cache, alternately
// forward and back, so the values stay where the set put them.
FamilyBody AddRoutine(const AddRoutineInfo& a, Cache cache) {
  return [=](benchmark::State& state, const Zone& zone, const InputSet& set) {
    const Module& module = ModuleFor(zone);
    Host host(module);
    std::vector<Evaluation> evaluations = Evaluations(host, module, set, cache, TwoValues);
    for (std::uint32_t i = 0; i < evaluations.size(); ++i) {
      evaluations[i].parameters.values[1] = Toward(set.values[i], a.amount);
    }
    const ExpressionRoutine routine = module.slots[a.slot];
    if (cache == Cache::Miss) {
      RunLoop(state, routine, evaluations);
      return;
    }
    std::uint32_t i = 0;
    for (auto _ : state) {
      const std::uint32_t k = i++ & (HitInputCount - 1);
      Evaluation& e = evaluations[k];
      const std::int32_t result = Host::Call(routine, e);
      std::int32_t& value = e.parameters.values[0];
      std::int32_t& n = e.parameters.values[1];
      value = result != -1 ? result : static_cast<std::int32_t>(set.values[k]);
      n = -n;
    }
  };
}

// The normalisation an Add* routine runs on a miss: the fields of the input with the amount
// added, the flag -1.
FamilyBody AddNormalization(const AddRoutineInfo& a) {
  return [=](benchmark::State& state, const Zone&, const InputSet& set) {
    std::vector<CalendarFields> inputs = LocalFieldsOf(set.values);
    for (std::uint32_t i = 0; i < inputs.size(); ++i) {
      CalendarFields& f = inputs[i];
      f.*a.field += Toward(set.values[i], a.amount) * a.multiplier;
      f.daylight = -1;
    }
    NormalizeEach(state, inputs);
  };
}

// The normalisations an Add* routine runs on a hit, in the order of the hit rows: the amount
// added to the fields of each object's value, then taken away from the fields of the result.
FamilyBody AddHitNormalization(const AddRoutineInfo& a) {
  return [=](benchmark::State& state, const Zone&, const InputSet& set) {
    std::vector<CalendarFields> inputs(2 * HitInputCount);
    for (std::uint32_t k = 0; k < HitInputCount; ++k) {
      const std::int32_t n = Toward(set.values[k], a.amount) * a.multiplier;
      CalendarFields& forward = inputs[k];
      ToLocalFields(set.values[k], forward);
      forward.*a.field += n;
      forward.daylight = -1;
      CalendarFields& back = inputs[k + HitInputCount];
      back = forward;
      NormalizeFields(back);
      back.*a.field -= n;
      back.daylight = -1;
    }
    NormalizeEach(state, inputs);
  };
}

// The wall-time move a linear Add* routine normalises on a miss: the amount in seconds, from t.
FamilyBody AddWallTimeMove(const AddRoutineInfo& a) {
  return [=](benchmark::State& state, const Zone&, const InputSet& set) {
    std::vector<std::int64_t> seconds;
    for (const TimeValue t : set.values) {
      seconds.push_back(std::int64_t{Toward(t, a.amount)} * a.multiplier * a.secondsPerUnit);
    }
    std::uint32_t i = 0;
    for (auto _ : state) {
      const std::uint32_t k = i++ & InputMask;
      benchmark::DoNotOptimize(NormalizedWallTimeMove(set.values[k], seconds[k]));
    }
  };
}

// A floor routine over the set's inputs, on as many objects as the hits use. Measured once per
// zone, so that each row is held against a floor of its own zone's stretch of the run.
FamilyBody Floor(ExpressionRoutine routine, int integers, bool text) {
  return [=](benchmark::State& state, const Zone& zone, const InputSet& set) {
    Host host(ModuleFor(zone));
    std::vector<Evaluation> evaluations;
    for (std::uint32_t i = 0; i < HitInputCount; ++i) {
      Evaluation e{host.NewObject(), {}};
      for (int k = 0; k < integers; ++k) {
        e.parameters.values[k] =
            static_cast<std::int32_t>(k == 0 ? set.values[i] : set.partners[i]);
      }
      if (text) {
        e.parameters.values[0] = static_cast<std::int32_t>(TextAddress(TextsOf(set)[i]));
      }
      evaluations.push_back(e);
    }
    RunLoop(state, routine, evaluations);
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

void ReadClockBench(benchmark::State& state, const Zone&, const InputSet&) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadClock());
}

void RefreshZoneBench(benchmark::State& state, const Zone&, const InputSet&) {
  for (auto _ : state) benchmark::DoNotOptimize(RefreshZone());
}

// The routines' own steps, each alone on the set's fields, values or texts: writing and reading
// the texts, and the calendar differences' steps beyond the normalisations.
template <std::size_t N, void (*Write)(char (&)[N], const CalendarFields&)>
void WriteFieldsStepBench(benchmark::State& state, const Zone&, const InputSet& set) {
  const std::vector<CalendarFields> fields = LocalFieldsOf(set.values);
  char text[N];
  std::uint32_t i = 0;
  for (auto _ : state) {
    Write(text, fields[i++ & InputMask]);
    benchmark::DoNotOptimize(text);
  }
}

void WriteDecimalStepBench(benchmark::State& state, const Zone&, const InputSet& set) {
  char text[11];
  std::uint32_t i = 0;
  for (auto _ : state) {
    WriteDecimal(text, set.values[i++ & InputMask]);
    benchmark::DoNotOptimize(text);
  }
}

void ReadDecimalStepBench(benchmark::State& state, const Zone&, const InputSet& set) {
  const std::vector<std::string>& texts = TextsOf(set);
  std::uint32_t i = 0;
  for (auto _ : state) {
    const auto* text = reinterpret_cast<const unsigned char*>(texts[i++ & InputMask].c_str());
    benchmark::DoNotOptimize(ReadDecimal(text));
  }
}

// The zone's offset as the float ZoneOffsetHours gives, for offsets of the zone's kind.
void OffsetHoursStepBench(benchmark::State& state, const Zone&, const InputSet&) {
  const std::int32_t offsets[] = {18000, -36000, 0, -19800, 12600, -3600, 28800, -45900};
  std::uint32_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(OffsetHoursBits(offsets[i++ & 7]));
}

// A cached A read on B's clock, as the calendar differences do on a hit: only where the two
// flags differ.
void OntoClockOfBStepBench(benchmark::State& state, const Zone&, const InputSet& set) {
  const std::vector<CalendarFields> as = LocalFieldsOf(set.values);
  const std::vector<CalendarFields> bs = LocalFieldsOf(set.partners);
  std::uint32_t i = 0;
  for (auto _ : state) {
    const std::uint32_t k = i++ & InputMask;
    CalendarFields fa = as[k];
    if (fa.daylight != bs[k].daylight) ReadOnClockOf(fa, bs[k].daylight);
    benchmark::DoNotOptimize(fa);
  }
}

// The normalisation DiffYears or DiffMonths runs: A's fields read on B's clock, placed in B's year
// (and month), with B's flag.
template <bool InMonthOfB>
void DifferenceNormalizationBench(benchmark::State& state, const Zone&, const InputSet& set) {
  std::vector<CalendarFields> inputs = LocalFieldsOf(set.values);
  const std::vector<CalendarFields> bs = LocalFieldsOf(set.partners);
  for (std::uint32_t k = 0; k < InputCount; ++k) {
    CalendarFields& fa = inputs[k];
    if (fa.daylight != bs[k].daylight) ReadOnClockOf(fa, bs[k].daylight);
    fa.year = bs[k].year;
    if (InMonthOfB) fa.month = bs[k].month;
  }
  NormalizedInstantOfEach(state, inputs);
}

// A clock component of A - B.
template <std::int32_t (Difference::*Component)() const>
void ClockComponentStepBench(benchmark::State& state, const Zone&, const InputSet& set) {
  std::uint32_t i = 0;
  for (auto _ : state) {
    const std::uint32_t k = i++ & InputMask;
    benchmark::DoNotOptimize((DifferenceOf(set.values[k], set.partners[k]).*Component)());
  }
}

// The two day numbers DiffDays counts between.
void DayNumbersStepBench(benchmark::State& state, const Zone&, const InputSet& set) {
  const std::vector<CalendarFields> as = LocalFieldsOf(set.values);
  const std::vector<CalendarFields> bs = LocalFieldsOf(set.partners);
  std::uint32_t i = 0;
  for (auto _ : state) {
    const std::uint32_t k = i++ & InputMask;
    benchmark::DoNotOptimize(DayNumberOf(as[k]) - DayNumberOf(bs[k]));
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
  const std::vector<std::string>& texts = TextsOf(set);
  std::uint32_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LibcParse(texts[i++ & InputMask].c_str()));
  }
}

// An expression by its name in the shared list; the slot is the list's.
struct Named {
  // Implicit, so that the tables below read as lists of names.
  consteval Named(const char* name_) : name(name_), slot(SlotOf(name_)) {}

  const char* name;
  std::size_t slot;
};

// An expression and the family of its own step, one of its parts.
struct WithStep {
  Named expression;
  const char* step;
};

// A calendar difference: the normalisation it runs, and how often (DiffYears and DiffMonths
// normalise A's fields placed in B's year or month; DiffDays twice, on dates its own comparisons
// pick, then counts between two day numbers), and its target.
struct CalendarDifference {
  Named expression;
  const char* normalization;
  int normalizations;
  const char* dayNumbers;  // the step that counts the days, or null
  double target;
  const char* goal;
};

const Named kGetters[] = {"YearOf",   "MonthOf",  "DayOf",    "HourOf",
                          "MinuteOf", "SecondOf", "WeekdayOf"};
const WithStep kDigits[] = {{"DateDigits", family::StepDateDigits},
                            {"TimeDigits", family::StepTimeDigits}};

const AddRoutineInfo kAdds[] = {
    {"AddYears", 1, add_rows::Years},       {"AddMonths", 5, add_rows::Months},
    {"AddWeeks", 3, add_rows::Weeks},       {"AddDays", 10, add_rows::Days},
    {"AddHours", 30, add_rows::Hours},      {"AddMinutes", 100, add_rows::Minutes},
    {"AddSeconds", 4000, add_rows::Seconds}};
const CalendarDifference kCalendarDiffs[] = {
    {"DiffYears", family::NormalizedInstantDiffYears, 1, nullptr, 0.22,
     "DiffYears, DiffMonths <= 0.22 x localtime_r"},
    {"DiffMonths", family::NormalizedInstantDiffMonths, 1, nullptr, 0.22,
     "DiffYears, DiffMonths <= 0.22 x localtime_r"},
    {"DiffDays", family::NormalizedInstantFlag, 2, family::StepDayNumbers, 0.40,
     "DiffDays <= 0.40 x localtime_r"},
};
const WithStep kClockDiffs[] = {{"DiffHours", family::StepDiffHours},
                                {"DiffMinutes", family::StepDiffMinutes},
                                {"DiffSeconds", family::StepDiffSeconds}};
constexpr Named kMakeTime = "MakeTime";
constexpr Named kTimeText = "TimeText";
constexpr Named kValueText = "ValueText";
constexpr Named kValueFromText = "ValueFromText";
constexpr Named kCurrentTime = "CurrentTime";
constexpr Named kZoneOffsetHours = "ZoneOffsetHours";

std::string Hit(const char* name) {
  return std::string(name) + ":hit";
}
std::string Miss(const char* name) {
  return std::string(name) + ":miss";
}
std::string NormalizationOf(const char* name) {
  return std::string("NormalizeFields:") + name;
}
std::string WallTimeMoveOf(const char* name) {
  return std::string("NormalizedWallTimeMove:") + name;
}
// A part as a hit row's: on the inputs the hits run on.
std::string OnHits(const std::string& part) {
  return "hits:" + part;
}

// The parts each expression is made of: its host call, the core operations it runs and its own
// steps (step:*), each measured alone; a hit's parts (hits:*) on the inputs the hits run on.
const Part kHost0{family::Floor0};
const Part kHost1{family::Floor1};
const Part kHost2{family::Floor2};
const Part kHost6{family::Floor6};
const Part kToFields{family::ToLocalFields};

// An expression without parameters, on one object.
FamilyBody WithoutParameters(std::size_t slot) {
  return [slot](benchmark::State& state, const Zone& zone, const InputSet&) {
    const Module& module = ModuleFor(zone);
    Host host(module);
    std::vector<Evaluation> evaluations{{host.NewObject(), {}}};
    RunLoop(state, module.slots[slot], evaluations);
  };
}

Section MissSection() {
  Section section{"the field getters and digit texts, cache miss: one conversion", {}};
  for (const Named& g : kGetters) {
    section.rows.push_back({{.subject = Miss(g.name),
                             .baseline = family::Localtime,
                             .target = 0.10,
                             .floor = family::Floor1,
                             .parts = {kHost1, kToFields},
                             .goal = "getter miss <= 0.10 x localtime_r"},
                            ValueRoutine(g.slot, Cache::Miss)});
  }
  for (const WithStep& d : kDigits) {
    section.rows.push_back({{.subject = Miss(d.expression.name),
                             .baseline = family::Localtime,
                             .floor = family::Floor1,
                             .parts = {kHost1, kToFields, {d.step}}},
                            ValueRoutine(d.expression.slot, Cache::Miss)});
  }
  return section;
}

Section HitSection() {
  Section section{"cache hit: the host call and a field", {}};
  for (const Named& g : kGetters) {
    section.rows.push_back({{.subject = Hit(g.name),
                             .floor = family::Floor1,
                             .floorTarget = 1.3,
                             .parts = {kHost1},
                             .goal = "getter cache hit <= 1.3 x floor:1"},
                            ValueRoutine(g.slot, Cache::Hit)});
  }
  for (const WithStep& d : kDigits) {
    section.rows.push_back({{.subject = Hit(d.expression.name),
                             .floor = family::Floor1,
                             .parts = {kHost1, {OnHits(d.step)}}},
                            ValueRoutine(d.expression.slot, Cache::Hit)});
  }
  return section;
}

Section ArithmeticSection() {
  Section section{"construction and arithmetic: a normalisation", {}};
  section.rows.push_back({{.subject = kMakeTime.name,
                           .baseline = family::MktimeDecided,
                           .target = 0.11,
                           .floor = family::Floor6,
                           .parts = {kHost6, {family::NormalizeFieldsDecided}},
                           .goal = "MakeTime <= 0.11 x mktime(-1)"},
                          MakeTimeBench});
  for (const AddRoutineInfo& a : kAdds) {
    // A miss of a linear field moves t's wall time and converts the result into the cache; the
    // others convert t and normalise the fields.
    std::vector<Part> parts = a.secondsPerUnit != 0
                                  ? std::vector<Part>{kHost2, {WallTimeMoveOf(a.name)}, kToFields}
                                  : std::vector<Part>{kHost2, kToFields, {NormalizationOf(a.name)}};
    section.rows.push_back({{.subject = Miss(a.name),
                             .baseline = family::Localtime,
                             .target = 0.20,
                             .floor = family::Floor2,
                             .parts = std::move(parts),
                             .goal = "Add* on a miss <= 0.20 x localtime_r"},
                            AddRoutine(a, Cache::Miss)});
  }
  for (const AddRoutineInfo& a : kAdds) {
    section.rows.push_back({{.subject = Hit(a.name),
                             .baseline = family::Localtime,
                             .floor = family::Floor2,
                             .parts = {kHost2, {OnHits(NormalizationOf(a.name))}}},
                            AddRoutine(a, Cache::Hit)});
  }
  return section;
}

// Both convert B; a miss converts A straight onto B's clock, a hit moves the cached A onto it
// where the flags differ.
Section DifferenceSection() {
  Section section{"differences: B converted, A converted on a miss", {}};
  for (const CalendarDifference& d : kCalendarDiffs) {
    std::vector<Part> parts{
        kHost2, {family::ToLocalFields, 2}, {d.normalization, d.normalizations}};
    if (d.dayNumbers != nullptr) parts.push_back({d.dayNumbers});
    section.rows.push_back({{.subject = Miss(d.expression.name),
                             .baseline = family::Localtime,
                             .target = d.target,
                             .floor = family::Floor2,
                             .parts = std::move(parts),
                             .goal = d.goal},
                            ValueRoutine(d.expression.slot, Cache::Miss, TwoValues)});
  }
  for (const CalendarDifference& d : kCalendarDiffs) {
    std::vector<Part> parts{kHost2,
                            {OnHits(family::ToLocalFieldsOfB)},
                            {OnHits(family::StepOntoClockOfB)},
                            {OnHits(d.normalization), d.normalizations}};
    if (d.dayNumbers != nullptr) parts.push_back({OnHits(d.dayNumbers)});
    section.rows.push_back({{.subject = Hit(d.expression.name),
                             .baseline = family::Localtime,
                             .floor = family::Floor2,
                             .parts = std::move(parts)},
                            ValueRoutine(d.expression.slot, Cache::Hit, TwoValues)});
  }
  for (const WithStep& d : kClockDiffs) {
    section.rows.push_back(
        {{.subject = d.expression.name, .floor = family::Floor2, .parts = {kHost2, {d.step}}},
         ValueRoutine(d.expression.slot, Cache::Unused, TwoValues)});
  }
  return section;
}

Section TextAndZoneSection() {
  return {"text and zone",
          {{{.subject = kTimeText.name,
             .baseline = family::LocaltimeStrftime,
             .target = 0.08,
             .floor = family::Floor1,
             .parts = {kHost1, kToFields, {family::StepDateTimeLine}},
             .goal = "TimeText <= 0.08 x localtime_r+strftime"},
            ValueRoutine(kTimeText.slot, Cache::Unused)},
           {{.subject = kValueText.name,
             .floor = family::Floor1,
             .parts = {kHost1, {family::StepWriteDecimal}}},
            ValueRoutine(kValueText.slot, Cache::Unused)},
           {{.subject = kValueFromText.name,
             .baseline = family::Strtoul,
             .floor = family::FloorText,
             .parts = {{family::FloorText}, {family::StepReadDecimal}}},
            ValueRoutine(kValueFromText.slot, Cache::Unused, ValueAsText)},
           {{.subject = kCurrentTime.name,
             .floor = family::Floor0,
             .parts = {kHost0, {family::ReadClock}}},
            WithoutParameters(kCurrentTime.slot),
            {SpreadSet}},
           {{.subject = kZoneOffsetHours.name,
             .floor = family::Floor0,
             .parts = {kHost0, {family::RefreshZone}, {family::StepOffsetHours}}},
            WithoutParameters(kZoneOffsetHours.slot),
            {SpreadSet}}}};
}

// The floors are measured once per zone, so that each row is held against a floor of its own
// zone's stretch of the run.
std::vector<Row> FloorRows() {
  return {ReferenceRow(family::Floor0, Floor(FloorNone, 0, false), {SpreadSet}),
          ReferenceRow(family::Floor1, Floor(FloorOne, 1, false), {SpreadSet}),
          ReferenceRow(family::Floor2, Floor(FloorTwo, 2, false), {SpreadSet}),
          ReferenceRow(family::Floor6, Floor(FloorSix, 6, false), {SpreadSet}),
          ReferenceRow(family::FloorText, Floor(FloorText, 0, true), {SpreadSet}),
          ReferenceRow(family::ReadClock, ReadClockBench, {SpreadSet}),
          ReferenceRow(family::RefreshZone, RefreshZoneBench, {SpreadSet})};
}

// The normalisations the Add routines and the calendar differences run, each alone.
std::vector<Row> NormalizationRows() {
  std::vector<Row> rows;
  for (const AddRoutineInfo& a : kAdds) {
    rows.push_back(
        ReferenceRow(NormalizationOf(a.name), AddNormalization(a), {}, family::MktimeDecided));
    if (a.secondsPerUnit != 0) {
      rows.push_back(ReferenceRow(WallTimeMoveOf(a.name), AddWallTimeMove(a)));
    }
  }
  rows.push_back(ReferenceRow(family::NormalizedInstantDiffYears,
                              DifferenceNormalizationBench<false>, {}, family::MktimeFlag));
  rows.push_back(ReferenceRow(family::NormalizedInstantDiffMonths,
                              DifferenceNormalizationBench<true>, {}, family::MktimeFlag));
  return rows;
}

std::vector<Row> StepRows() {
  return {
      ReferenceRow(family::StepDateTimeLine, WriteFieldsStepBench<26, WriteDateTimeLine>),
      ReferenceRow(family::StepDateDigits, WriteFieldsStepBench<9, WriteDateDigits>),
      ReferenceRow(family::StepTimeDigits, WriteFieldsStepBench<7, WriteTimeDigits>),
      ReferenceRow(family::StepWriteDecimal, WriteDecimalStepBench),
      ReferenceRow(family::StepReadDecimal, ReadDecimalStepBench),
      ReferenceRow(family::StepOffsetHours, OffsetHoursStepBench, {SpreadSet}),
      ReferenceRow(family::StepOntoClockOfB, OntoClockOfBStepBench),
      ReferenceRow(family::StepDayNumbers, DayNumbersStepBench),
      ReferenceRow(family::StepDiffHours, ClockComponentStepBench<&Difference::Hours>),
      ReferenceRow(family::StepDiffMinutes, ClockComponentStepBench<&Difference::Minutes>),
      ReferenceRow(family::StepDiffSeconds, ClockComponentStepBench<&Difference::Seconds>),
  };
}

// The hit rows' parts, on the inputs the hits run on; only the spread set's rows are held against
// their parts.
std::vector<Row> HitPartRows() {
  std::vector<Row> rows;
  for (const AddRoutineInfo& a : kAdds) {
    rows.push_back(
        ReferenceRow(OnHits(NormalizationOf(a.name)), AddHitNormalization(a), {SpreadSet}));
  }
  const auto onHits = [&rows](const char* part, FamilyBody body) {
    rows.push_back(ReferenceRow(OnHits(part), OnHitInputs(std::move(body)), {SpreadSet}));
  };
  onHits(family::StepDateDigits, WriteFieldsStepBench<9, WriteDateDigits>);
  onHits(family::StepTimeDigits, WriteFieldsStepBench<7, WriteTimeDigits>);
  onHits(family::ToLocalFieldsOfB, OnPartners(ToLocalFieldsBench));
  onHits(family::StepOntoClockOfB, OntoClockOfBStepBench);
  onHits(family::NormalizedInstantFlag, NormalizedInstantBench);
  onHits(family::NormalizedInstantDiffYears, DifferenceNormalizationBench<false>);
  onHits(family::NormalizedInstantDiffMonths, DifferenceNormalizationBench<true>);
  onHits(family::StepDayNumbers, DayNumbersStepBench);
  return rows;
}

Section PartSection() {
  Section section{"the host-call floors and the parts measured alone", {}};
  for (std::vector<Row> rows : {FloorRows(), NormalizationRows(), StepRows(), HitPartRows()}) {
    for (Row& row : rows) section.rows.push_back(std::move(row));
  }
  return section;
}

Section LibcSection() {
  return {"the C library's ways",
          {ReferenceRow(family::LocaltimeMktime, LibcAddBench),
           ReferenceRow(family::TwiceLocaltimeMktime, LibcDiffBench),
           ReferenceRow(family::LocaltimeStrftime, LibcTimeTextBench),
           ReferenceRow(family::Strtoul, StrtoulBench)}};
}

}  // namespace

bool RegisterExpressionBenchmarks() {
  for (const Zone& zone : Zones()) {
    if (!LoadModule(zone, Modules()[zone.name])) return false;
  }
  for (const Section& section :
       {MissSection(), HitSection(), ArithmeticSection(), DifferenceSection(), TextAndZoneSection(),
        PartSection(), LibcSection()}) {
    AddSection(section);
  }
  return true;
}

}  // namespace chronomark::bench
