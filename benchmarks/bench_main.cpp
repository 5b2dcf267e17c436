// The benchmark programs' main: Google Benchmark's table, then the summary of times and ratios,
// then the targets.
//
// By default the short run: the spread set only, 24 repetitions of at least 0.002 s each; --full
// runs every input set (the one-year and per-year columns) with 24 repetitions of at least 0.004 s.
// Unless given on the command line, repetitions are interleaved in random order with those of all
// the others (so that a slow spell of the machine is shared out instead of falling on a few
// benchmarks), and the table shows their aggregates. The summary uses the fastest repetition
// (the least disturbed by other work on the machine), or the aggregate --summary_statistic names
// (median, mean); the per-year columns always use the fastest.
#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "benchmarks/bench_support.h"
#include "benchmarks/core_benchmarks.h"
#include "benchmarks/summary.h"
#ifdef CHRONOMARK_BENCH_EXPRESSIONS
#include "benchmarks/expression_benchmarks.h"
#endif

namespace {

bool Given(int argc, char** argv, const char* flag) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const bool full = Given(argc, argv, "--full");
  std::vector<std::string> defaults;
  // Many short repetitions: their fastest is more likely to fall in a quiet moment of a shared
  // machine, whose speed can change by half within a second.
  if (!Given(argc, argv, "--benchmark_repetitions")) {
    defaults.push_back("--benchmark_repetitions=24");
  }
  if (!Given(argc, argv, "--benchmark_min_time")) {
    defaults.push_back(full ? "--benchmark_min_time=0.004" : "--benchmark_min_time=0.002");
  }
  if (!Given(argc, argv, "--benchmark_enable_random_interleaving")) {
    defaults.push_back("--benchmark_enable_random_interleaving=true");
  }
  if (!Given(argc, argv, "--benchmark_display_aggregates_only")) {
    defaults.push_back("--benchmark_display_aggregates_only=true");
  }
  // Our own flags, taken out before Google Benchmark reads the rest.
  std::string statistic = "min";
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    constexpr std::string_view kFlag = "--summary_statistic=";
    if (i > 0 && std::string_view(argv[i]).starts_with(kFlag)) {
      statistic = std::string(argv[i] + kFlag.size());
      continue;
    }
    if (i > 0 && std::string_view(argv[i]) == "--full") continue;
    args.push_back(argv[i]);
  }
  if (statistic != "median" && statistic != "min" && statistic != "mean") {
    std::cerr << "--summary_statistic: median, min or mean\n";
    return 1;
  }
  for (std::string& d : defaults) args.push_back(d.data());
  args.push_back(nullptr);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

  chronomark::bench::SetFullRun(full);
  chronomark::bench::RegisterCoreBenchmarks();
#ifdef CHRONOMARK_BENCH_EXPRESSIONS
  if (!chronomark::bench::RegisterExpressionBenchmarks()) return 1;
#endif

  chronomark::bench::AggregateCollector reporter(statistic);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  chronomark::bench::PrintSummary(reporter.Values(), reporter.Fastest(), statistic, std::cout);
  benchmark::Shutdown();
  return 0;
}
