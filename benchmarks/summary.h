// The summary printed after Google Benchmark's own table: the time of each subject, its ratio to
// the baseline doing the same work in the same run, to the host-call floor and to the sum of its
// parts (the host call, the core operations it runs and its own steps, each measured on its own in
// the same run), its per-year times (1970, 2038, 2105; the fastest repetitions) with their spread,
// and at the end each target with the worst ratio held against it and whether it is met.
#ifndef CHRONOMARK_BENCHMARKS_SUMMARY_H
#define CHRONOMARK_BENCHMARKS_SUMMARY_H

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace chronomark::bench {

// A benchmark family that is part of a subject's work, `count` times.
struct Part {
  std::string family{};
  int count = 1;
};

// One line of the summary per zone: a subject family and what it is held against.
struct SummaryRow {
  std::string subject{};   // a family registered with RegisterFamily
  std::string baseline{};  // the family doing the same work the C library's way ("" for none)
  double target = 0;       // the most subject/baseline may be in a daylight-saving zone (0: none)
  std::string floor{};     // the host-call floor, a family ("" for none)
  double floorTarget = 0;  // the most subject/floor may be (0: none)
  std::vector<Part> parts{};  // what the subject is made of (empty: not broken down)
  std::string goal{};         // the target's name in the closing list (rows with a target)
  bool reference = false;     // a baseline, floor or part: shown, never judged
};

// Rows print in the order they were added, under the current section heading.
void AddSummarySection(const std::string& title);
void AddSummaryRow(SummaryRow row);

// Largest spread of the per-year times allowed: (max - min) / min.
inline constexpr double FlatnessTarget = 0.10;
// The most an expression may cost beyond the sum of its parts: subject / parts.
inline constexpr double PartsTarget = 1.2;

// A console reporter that also keeps one aggregate of each benchmark, in ns: by default the
// fastest of its repetitions ("median", "mean": those aggregates; without repetitions, the
// single run).
class AggregateCollector : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, as Google Benchmark's own reporter does by default.
  explicit AggregateCollector(std::string statistic);
  void ReportRuns(const std::vector<Run>& reports) override;
  const std::map<std::string, double>& Values() const { return values_; }
  // The fastest repetition of each benchmark.
  const std::map<std::string, double>& Fastest() const { return fastest_; }

 private:
  std::string statistic_;
  std::map<std::string, double> values_;
  std::map<std::string, double> fastest_;
};

// Prints the summary of the rows whose subject was measured: `values` (the aggregate `statistic`
// names) for the times and ratios, `fastest` for the per-year times and their flatness.
void PrintSummary(const std::map<std::string, double>& values,
                  const std::map<std::string, double>& fastest, const std::string& statistic,
                  std::ostream& out);

}  // namespace chronomark::bench

#endif  // CHRONOMARK_BENCHMARKS_SUMMARY_H
