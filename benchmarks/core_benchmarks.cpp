// The time core's two conversions, side by side with the C library's under the same TZ, and with
// libstdc++'s <chrono> civil conversions as the floor of their calendar part. A breakdown of the
// core's own parts (the calendar, the daylight-saving decision) shows where a conversion's time
// goes.
#include "benchmarks/core_benchmarks.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include "benchmarks/bench_support.h"
#include "benchmarks/family_names.h"
#include "benchmarks/libc_baseline.h"
#include "benchmarks/rows.h"
#include "core/civil_calendar.h"
#include "core/zone_state.h"

namespace chronomark::bench {
namespace {

// The fields of a set's values under the zone in use, with the flag -1 or as the conversion gave
// it.
std::vector<CalendarFields> NormalizerInputs(const InputSet& set, bool decideDaylight) {
  std::vector<CalendarFields> fields = LocalFieldsOf(set.values);
  if (decideDaylight) {
    // With -1, mktime works out for itself whether daylight saving holds at that wall time;
    // otherwise the flag from the conversion is passed on.
    for (CalendarFields& f : fields) f.daylight = -1;
  }
  return fields;
}

void NormalizeFieldsBench(benchmark::State& state, const InputSet& set, bool decideDaylight) {
  NormalizeEach(state, NormalizerInputs(set, decideDaylight));
}

void LocaltimeBench(benchmark::State& state, const Zone&, const InputSet& set) {
  const TimeValue* values = set.values.data();
  std::uint32_t i = 0;
  for (auto _ : state) {
    CalendarFields f;
    // The mask wraps the index at InputCount: after 1023 comes 1024 & 1023 = 0. When i itself
    // overflows it also returns to 0, and since 1024 divides 2^32 the values keep their order.
    benchmark::DoNotOptimize(LibcLocalTime(values[i++ & InputMask], f));
    benchmark::DoNotOptimize(f);
  }
}

void MktimeBench(benchmark::State& state, const InputSet& set, bool decideDaylight) {
  const std::vector<CalendarFields> inputs = NormalizerInputs(set, decideDaylight);
  std::uint32_t i = 0;
  for (auto _ : state) {
    // mktime rewrites its argument, a flag of -1 included, so each iteration takes a fresh copy;
    // without it, later passes would meet fields already decided. NormalizeEach copies inside its
    // timed loop too, so both rows carry that cost.
    CalendarFields f = inputs[i++ & InputMask];
    benchmark::DoNotOptimize(LibcMakeTime(f));
    benchmark::DoNotOptimize(f);
  }
}

// <chrono>: seconds to a date, time of day, weekday and day of year; no zone.
void ChronoToFieldsBench(benchmark::State& state, const Zone&, const InputSet& set) {
  using namespace std::chrono;
  const TimeValue* values = set.values.data();
  std::uint32_t i = 0;
  for (auto _ : state) {
    const sys_seconds s{seconds{values[i++ & InputMask]}};
    // The floor is the day, and s - d is then the time of day, 0 to 86399 s. For 90061 that is day
    // 1, 1970-01-02, and 3661 s, which hh_mm_ss splits into 01:01:01.
    const sys_days d = floor<days>(s);
    const year_month_day ymd{d};
    const hh_mm_ss<seconds> hms{s - d};
    // The initialisers are positional, so their order must follow CalendarFields. Month and day of
    // year count from 0, the year from 1900 and the weekday from Sunday as 0: 90061 gives 1, 1, 1,
    // 2, 0, 70, 5, 1, and the flag stays 0 because no zone is consulted.
    const CalendarFields f{
        static_cast<std::int32_t>(hms.seconds().count()),
        static_cast<std::int32_t>(hms.minutes().count()),
        static_cast<std::int32_t>(hms.hours().count()),
        static_cast<std::int32_t>(static_cast<unsigned>(ymd.day())),
        static_cast<std::int32_t>(static_cast<unsigned>(ymd.month())) - 1,
        static_cast<std::int32_t>(ymd.year()) - 1900,
        static_cast<std::int32_t>(weekday{d}.c_encoding()),
        static_cast<std::int32_t>((d - sys_days{ymd.year() / January / 1}).count()),
        0};
    benchmark::DoNotOptimize(f);
  }
}

// <chrono>: a date and time of day to seconds; no zone.
void ChronoFromFieldsBench(benchmark::State& state, const Zone&, const InputSet& set) {
  using namespace std::chrono;
  const std::vector<CalendarFields> inputs = LocalFieldsOf(set.values);
  std::uint32_t i = 0;
  for (auto _ : state) {
    const CalendarFields& f = inputs[i++ & InputMask];
    // Undoes the offsets of the fields: year 124 and month 0 become 2024 and January. The fields
    // are local time but are read here as if they were UTC, so s differs from the original value
    // by the zone's offset.
    const sys_days d{year{f.year + 1900} / month(static_cast<unsigned>(f.month + 1)) /
                     day(static_cast<unsigned>(f.monthDay))};
    const sys_seconds s = d + hours{f.hour} + minutes{f.minute} + seconds{f.second};
    benchmark::DoNotOptimize(s);
  }
}

// The core's parts.
void CivilFromDaysBench(benchmark::State& state, const Zone&, const InputSet& set) {
  const TimeValue* values = set.values.data();
  std::uint32_t i = 0;
  for (auto _ : state) {
    // The quotient is the UTC day, with no zone offset applied: 86399 gives day 0 and 86400 gives
    // day 1. The division is timed along with the call.
    benchmark::DoNotOptimize(
        CivilFromDays(static_cast<std::int32_t>(values[i++ & InputMask] / 86400u)));
  }
}

void DaysFromCivilBench(benchmark::State& state, const Zone&, const InputSet& set) {
  const std::vector<CalendarFields> inputs = LocalFieldsOf(set.values);
  std::uint32_t i = 0;
  for (auto _ : state) {
    const CalendarFields& f = inputs[i++ & InputMask];
    // Only the year gets its offset back; the month is passed counting from 0, and the day of the
    // month plays no part in this row.
    benchmark::DoNotOptimize(DaysFromCivil(f.year + 1900, f.month));
  }
}

void TableCivilFromDaysBench(benchmark::State& state, const Zone&, const InputSet& set) {
  const TimeValue* values = set.values.data();
  std::uint32_t i = 0;
  for (auto _ : state) {
    CivilDate date;
    benchmark::DoNotOptimize(
        TableCivilFromDays(static_cast<std::int32_t>(values[i++ & InputMask] / 86400u), date));
    benchmark::DoNotOptimize(date);
  }
}

void TableDaysFromCivilBench(benchmark::State& state, const Zone&, const InputSet& set) {
  const std::vector<CalendarFields> inputs = LocalFieldsOf(set.values);
  std::uint32_t i = 0;
  for (auto _ : state) {
    const CalendarFields& f = inputs[i++ & InputMask];
    std::int32_t day = 0;
    benchmark::DoNotOptimize(TableDaysFromCivil(f.year + 1900, f.month, day));
    benchmark::DoNotOptimize(day);
  }
}

void IsDaylightAtBench(benchmark::State& state, const Zone&, const InputSet& set) {
  // Fetched once outside the loop, so the row times the daylight-saving decision without the
  // lookup of the zone.
  const ActiveZone& zone = CurrentZone();
  const TimeValue* values = set.values.data();
  std::uint32_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(IsDaylightAt(zone, values[i++ & InputMask]));
  }
}

}  // namespace

void ToLocalFieldsBench(benchmark::State& state, const Zone&, const InputSet& set) {
  const TimeValue* values = set.values.data();
  std::uint32_t i = 0;
  for (auto _ : state) {
    CalendarFields f;
    benchmark::DoNotOptimize(ToLocalFields(values[i++ & InputMask], f));
    benchmark::DoNotOptimize(f);
  }
}

void NormalizeEach(benchmark::State& state, const std::vector<CalendarFields>& inputs) {
  // The mask needs a non-empty list whose size is a power of two: 16 inputs give 15 and reach
  // every index, while 12 would give 11, binary 1011, and skip 4 to 7. For an empty list it would
  // become all ones and the loop would read past the end.
  const std::uint32_t mask = static_cast<std::uint32_t>(inputs.size()) - 1;
  std::uint32_t i = 0;
  for (auto _ : state) {
    CalendarFields f = inputs[i++ & mask];
    benchmark::DoNotOptimize(NormalizeFields(f));
    benchmark::DoNotOptimize(f);
  }
}

void NormalizedInstantOfEach(benchmark::State& state, const std::vector<CalendarFields>& inputs) {
  const std::uint32_t mask = static_cast<std::uint32_t>(inputs.size()) - 1;
  std::uint32_t i = 0;
  // The inputs are const and passed straight from the list, so unlike NormalizeEach this loop
  // makes no copy of its own.
  for (auto _ : state) benchmark::DoNotOptimize(NormalizedInstant(inputs[i++ & mask]));
}

void NormalizedInstantBench(benchmark::State& state, const Zone&, const InputSet& set) {
  NormalizedInstantOfEach(state, NormalizerInputs(set, false));
}

void RegisterCoreBenchmarks() {
  const auto normalize = [](bool decideDaylight) -> FamilyBody {
    // Captures the flag by value, because the body is stored at registration and runs after this
    // function has returned.
    return [=](benchmark::State& state, const Zone&, const InputSet& set) {
      NormalizeFieldsBench(state, set, decideDaylight);
    };
  };
  const auto mktime = [](bool decideDaylight) -> FamilyBody {
    return [=](benchmark::State& state, const Zone&, const InputSet& set) {
      MktimeBench(state, set, decideDaylight);
    };
  };
  // The baselines are given by name and measured by the rows of the last section below, so both
  // places must use the same family names.
  AddSection(
      {"core conversions against the C library under the same TZ",
       {{{.subject = family::ToLocalFields, .baseline = family::Localtime, .target = 0.08},
         ToLocalFieldsBench},
        {{.subject = family::NormalizeFieldsDecided,
          .baseline = family::MktimeDecided,
          .target = 0.08},
         normalize(true)},
        {{.subject = "NormalizeFields(flag)", .baseline = family::MktimeFlag, .target = 0.08},
         normalize(false)},
        ReferenceRow(family::NormalizedInstantFlag, NormalizedInstantBench, {},
                     family::MktimeFlag)}});
  AddSection(
      {"floor of the calendar part: libstdc++ <chrono>, no zone",
       {ReferenceRow("chrono:to_fields", ChronoToFieldsBench, {}, family::Localtime),
        ReferenceRow("chrono:from_fields", ChronoFromFieldsBench, {}, family::MktimeDecided)}});
  AddSection(
      {"parts of the core conversions",
       {ReferenceRow("part:CivilFromDays", CivilFromDaysBench, {}, family::Localtime),
        ReferenceRow("part:TableCivilFromDays", TableCivilFromDaysBench, {}, family::Localtime),
        ReferenceRow("part:IsDaylightAt", IsDaylightAtBench, {}, family::Localtime),
        ReferenceRow("part:DaysFromCivil", DaysFromCivilBench, {}, family::MktimeDecided),
        ReferenceRow("part:TableDaysFromCivil", TableDaysFromCivilBench, {},
                     family::MktimeDecided)}});
  AddSection({"the C library itself",
              {ReferenceRow(family::Localtime, LocaltimeBench),
               ReferenceRow(family::MktimeDecided, mktime(true)),
               ReferenceRow(family::MktimeFlag, mktime(false))}});
}

}  // namespace chronomark::bench
