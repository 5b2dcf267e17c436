// The summary printed after Google Benchmark's own table: the median ns of each subject, its
// ratio to the baseline doing the same work in the same run, its ratio to the host-call floor,
// and its per-year times (1970, 2038, 2105; the fastest repetitions) with their spread.
#ifndef CHRONOMARK_BENCHMARKS_SUMMARY_H
#define CHRONOMARK_BENCHMARKS_SUMMARY_H

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace chronomark::bench {

// One line of the summary per zone: a subject family and what it is held against.
struct SummaryRow {
  std::string subject;     // a family registered with RegisterFamily
  std::string baseline;    // the family doing the same work the C library's way ("" for none)
  double target = 0;       // the most subject/baseline may be in a daylight-saving zone (0: none)
  std::string floor;       // a benchmark ("" for none): family, or single when floorIsSingle
  double floorTarget = 0;  // the most subject/floor may be (0: none)
};

// Rows print in the order they were added, under the current section heading.
void AddSummarySection(const std::string& title);
void AddSummaryRow(std::string subject, std::string baseline, double target = 0,
                   std::string floor = "", double floorTarget = 0);

// Largest spread of the per-year times allowed: (max - min) / min.
inline constexpr double FlatnessTarget = 0.10;

// A console reporter that also keeps one aggregate of each benchmark, in ns: by default the
// median of its repetitions ("min": the fastest; without repetitions, the single run).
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
