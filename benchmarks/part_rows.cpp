// The parts of the expressions measured alone: the normalisations the Add routines and the
// calendar differences run, the routines' own steps, and the parts of the hit rows on the inputs
// the hits run on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "benchmarks/add_routines.h"
#include "benchmarks/core_benchmarks.h"
#include "benchmarks/expression_calls.h"
#include "benchmarks/expression_sections.h"
#include "benchmarks/family_names.h"
#include "benchmarks/subject_names.h"
#include "expressions/difference_steps.h"
#include "expressions/text_steps.h"

namespace chronomark::bench {
namespace {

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

}  // namespace

Section PartSection() {
  Section section{"the host-call floors and the parts measured alone", {}};
  for (std::vector<Row> rows : {FloorRows(), NormalizationRows(), StepRows(), HitPartRows()}) {
    for (Row& row : rows) section.rows.push_back(std::move(row));
  }
  return section;
}

}  // namespace chronomark::bench
