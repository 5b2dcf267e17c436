#include "benchmarks/summary.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <variant>
#include <vector>

#include "benchmarks/bench_support.h"

namespace chronomark::bench {
namespace {

using Entry = std::variant<std::string, SummaryRow>;  // a section title or a row

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

std::optional<double> Find(const std::map<std::string, double>& medians, const std::string& name) {
  const auto it = medians.find(name);
  if (it == medians.end()) return std::nullopt;
  return it->second;
}

std::string Ns(std::optional<double> ns) {
  if (!ns) return "-";
  char text[32];
  std::snprintf(text, sizeof text, *ns < 100 ? "%.1f" : "%.0f", *ns);
  return text;
}

std::string Ratio(std::optional<double> a, std::optional<double> b) {
  if (!a || !b || *b <= 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, *a / *b < 10 ? "%.3f" : "%.1f", *a / *b);
  return text;
}

// "ok" / "MISS" against a target, "" when there is none to hold.
std::string Verdict(std::optional<double> a, std::optional<double> b, double target, bool hold) {
  if (!hold || target <= 0 || !a || !b || *b <= 0) return "";
  return *a / *b <= target ? "ok" : "MISS";
}

void PrintLine(std::ostream& out, const std::vector<std::string>& cells) {
  static constexpr int kWidths[] = {-23, -7, 7, -22, 6, 6, -4, 6, -4, 6, 6, 6, 6, 6, 6, 6, -4};
  static constexpr std::size_t kSeparatorsAfter[] = {1, 6, 9, 11};  // a "|" after these columns
  std::string line;
  for (std::size_t i = 0; i < std::size(kWidths); ++i) {
    char cell[64];
    std::snprintf(cell, sizeof cell, "%*s ", kWidths[i], i < cells.size() ? cells[i].c_str() : "");
    line += cell;
    if (std::find(std::begin(kSeparatorsAfter), std::end(kSeparatorsAfter), i) !=
        std::end(kSeparatorsAfter)) {
      line += "| ";
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  out << line << '\n';
}

// The subject's own share: what it costs beyond the floor, against the baseline.
std::string NetRatio(std::optional<double> subject, std::optional<double> floor,
                     std::optional<double> baseline) {
  if (!subject || !floor || !baseline || *baseline <= 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", (*subject - *floor) / *baseline);
  return text;
}

}  // namespace

void AddSummarySection(const std::string& title) {
  Entries().emplace_back(title);
}

void AddSummaryRow(std::string subject, std::string baseline, double target, std::string floor,
                   double floorTarget) {
  Entries().emplace_back(
      SummaryRow{std::move(subject), std::move(baseline), target, std::move(floor), floorTarget});
}

AggregateCollector::AggregateCollector(std::string statistic)
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular),
      statistic_(std::move(statistic)) {}

void AggregateCollector::ReportRuns(const std::vector<Run>& reports) {
  for (const Run& run : reports) {
    if (run.error_occurred) continue;
    const bool aggregate = run.run_type == Run::RT_Aggregate;
    const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
    if (!aggregate && !single) continue;
    double ns = run.GetAdjustedRealTime();
    switch (run.time_unit) {
      case benchmark::kNanosecond:
        break;
      case benchmark::kMicrosecond:
        ns *= 1e3;
        break;
      case benchmark::kMillisecond:
        ns *= 1e6;
        break;
      case benchmark::kSecond:
        ns *= 1e9;
        break;
    }
    const std::string name = run.run_name.str();
    if (single || run.aggregate_name == statistic_) values_[name] = ns;
    if (single || run.aggregate_name == "min") fastest_[name] = ns;
  }
  ConsoleReporter::ReportRuns(reports);
}

void PrintSummary(const std::map<std::string, double>& medians,
                  const std::map<std::string, double>& fastest, const std::string& statistic,
                  std::ostream& out) {
  out << "\nSummary: " << statistic
      << " of the repetitions in ns; ratios to the baseline and the floor of the same run;\n"
         "net: (ns - floor) / baseline, what the routine adds to the host call.\n"
         "1970, 2038, 2105: the fastest repetition, the least disturbed by other work on the "
         "machine;\nflat: (max - min) / min of those, at most "
      << static_cast<int>(FlatnessTarget * 100)
      << " %. Targets are held in the daylight-saving zones of a 32-bit build.\n\n";
  PrintLine(out, {"subject", "zone", "spread", "C-library way", "ns", "ratio", "", "floor×", "",
                  "net", "2024", "ratio", "1970", "2038", "2105", "flat", ""});
  const std::vector<Entry>& entries = Entries();
  for (std::size_t index = 0; index < entries.size(); ++index) {
    if (const auto* title = std::get_if<std::string>(&entries[index])) {
      // A heading only above rows that were measured.
      bool any = false;
      for (std::size_t j = index + 1; j < entries.size(); ++j) {
        const auto* r = std::get_if<SummaryRow>(&entries[j]);
        if (r == nullptr) break;
        any = any || Find(medians, r->subject + "/" + Zones()[0].name + "/" + SpreadSet);
      }
      if (any) out << "-- " << *title << '\n';
      continue;
    }
    const SummaryRow& row = std::get<SummaryRow>(entries[index]);
    for (const Zone& zone : Zones()) {
      // The targets are the 32-bit build's (the product's data model), in daylight-saving zones.
      const bool holdTargets = zone.daylight && sizeof(void*) == 4;
      const std::string suffix = std::string("/") + zone.name + "/";
      auto subject = [&](const std::string& set) {
        return Find(medians, row.subject + suffix + set);
      };
      auto baseline = [&](const std::string& set) -> std::optional<double> {
        if (row.baseline.empty()) return std::nullopt;
        return Find(medians, row.baseline + suffix + set);
      };
      const std::optional<double> spread = subject(SpreadSet);
      if (!spread) continue;
      std::optional<double> floor;
      if (!row.floor.empty()) {
        floor = Find(medians, row.floor + suffix + SpreadSet);
        if (!floor) floor = Find(medians, row.floor);
      }
      std::vector<double> years;
      std::vector<std::string> yearCells;
      for (const char* set : FlatnessSets) {
        const std::optional<double> ns = Find(fastest, row.subject + suffix + set);
        yearCells.push_back(Ns(ns));
        if (ns) years.push_back(*ns);
      }
      std::string flat = "-";
      std::string flatVerdict;
      if (years.size() == std::size(FlatnessSets)) {
        const auto [lo, hi] = std::minmax_element(years.begin(), years.end());
        const double spreadOfYears = (*hi - *lo) / *lo;
        char text[16];
        std::snprintf(text, sizeof text, "%.1f%%", spreadOfYears * 100);
        flat = text;
        flatVerdict = spreadOfYears <= FlatnessTarget ? "ok" : "MISS";
      }
      const std::optional<double> oneYear = subject(OneYearSet);
      PrintLine(out, {row.subject, zone.name, Ns(spread), row.baseline.empty() ? "-" : row.baseline,
                      Ns(baseline(SpreadSet)), Ratio(spread, baseline(SpreadSet)),
                      Verdict(spread, baseline(SpreadSet), row.target, holdTargets),
                      Ratio(spread, floor), Verdict(spread, floor, row.floorTarget, true),
                      NetRatio(spread, floor, baseline(SpreadSet)), Ns(oneYear),
                      Ratio(oneYear, baseline(OneYearSet)), yearCells[0], yearCells[1],
                      yearCells[2], flat, flatVerdict});
    }
  }
}

}  // namespace chronomark::bench
