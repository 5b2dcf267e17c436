// The expressions' rows: each expression on a cache miss and a cache hit where it reads the cache,
// held against the C library's way of doing the same work, against the floor of a host call and
// against the parts it is made of.
#include <string>
#include <utility>
#include <vector>

#include "benchmarks/add_routines.h"
#include "benchmarks/expression_bodies.h"
#include "benchmarks/expression_sections.h"
#include "benchmarks/family_names.h"
#include "benchmarks/subject_names.h"
#include "module/expression_list.h"

namespace chronomark::bench {
namespace {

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

// The parts each expression is made of: its host call, the core operations it runs and its own
// steps (step:*), each measured alone; a hit's parts (hits:*) on the inputs the hits run on.
const Part kHost0{family::Floor0};
const Part kHost1{family::Floor1};
const Part kHost2{family::Floor2};
const Part kHost6{family::Floor6};
const Part kToFields{family::ToLocalFields};

}  // namespace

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

}  // namespace chronomark::bench
