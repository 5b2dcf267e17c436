// The C library's ways of doing the expressions' work, which the expression rows are held
// against.
#include <cstdint>
#include <string>
#include <vector>

#include "benchmarks/expression_calls.h"
#include "benchmarks/expression_sections.h"
#include "benchmarks/family_names.h"
#include "benchmarks/libc_baseline.h"

namespace chronomark::bench {
namespace {

// Field 3 is the day of the month, so an iteration costs one localtime_r and one mktime, as the
// row's name says.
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
    // One index serves both arrays, so a value is always paired with its own partner.
    const std::uint32_t k = i++ & InputMask;
    benchmark::DoNotOptimize(LibcDiff(set.values[k], set.partners[k]));
  }
}

void LibcTimeTextBench(benchmark::State& state, const Zone&, const InputSet& set) {
  // Large enough for the 25 characters of a four-digit year's line and its terminator.
  char buffer[32];
  std::uint32_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LibcTimeText(set.values[i++ & InputMask], buffer, sizeof buffer));
    // DoNotOptimize covers only the returned length; this makes the compiler treat the buffer's
    // contents as read too.
    benchmark::ClobberMemory();
  }
}

void StrtoulBench(benchmark::State& state, const Zone&, const InputSet& set) {
  // Fetched before the loop so that obtaining the texts is not timed.
  const std::vector<std::string>& texts = TextsOf(set);
  std::uint32_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LibcParse(texts[i++ & InputMask].c_str()));
  }
}

}  // namespace

Section LibcSection() {
  // Expression rows find their baseline by these names: TimeText, for example, is held against
  // LocaltimeStrftime.
  return {"the C library's ways",
          {ReferenceRow(family::LocaltimeMktime, LibcAddBench),
           ReferenceRow(family::TwiceLocaltimeMktime, LibcDiffBench),
           ReferenceRow(family::LocaltimeStrftime, LibcTimeTextBench),
           ReferenceRow(family::Strtoul, StrtoulBench)}};
}

}  // namespace chronomark::bench
