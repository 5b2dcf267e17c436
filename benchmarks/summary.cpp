/*
 * Keeps section titles and rows in one list, gathers times from the benchmark reporter, and prints
 * a table with a closing list of targets. AggregateCollector fills two maps keyed by run name, one
 * for the chosen statistic and one for the fastest repetition. PrintSummary takes such maps and
 * looks times up by family, zone and input set joined with slashes, so these keys must match the
 * run names exactly. A time that was not measured travels as an empty optional and ends as a dash.
 * Titles and rows must be added before PrintSummary runs.
 */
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

// Built on first use, so sections can be added even from static initialisers; both Add functions
// and PrintSummary share this one list.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

using Times = std::map<std::string, double>;

std::optional<double> Find(const Times& times, const std::string& name) {
  const auto it = times.find(name);
  if (it == times.end()) return std::nullopt;
  return it->second;
}

std::string Format(const char* format, double v) {
  char text[32];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

std::string Ns(std::optional<double> ns) {
  if (!ns) return "-";
  // Keeps a tenth only for short times: 12.34 prints as 12.3, 250.4 as 250.
  return Format(*ns < 100 ? "%.1f" : "%.0f", *ns);
}

std::optional<double> Ratio(std::optional<double> a, std::optional<double> b) {
  // A zero or negative divisor gives no ratio, so no infinity reaches the table or the goals.
  if (!a || !b || *b <= 0) return std::nullopt;
  return *a / *b;
}

std::string RatioText(std::optional<double> ratio) {
  if (!ratio) return "-";
  return Format(*ratio < 10 ? "%.3f" : "%.1f", *ratio);
}

// One target and the ratios held against it, in the order the rows name it.
struct Goal {
  std::string name{};
  double limit = 0;
  double worst = 0;
  std::string worstAt{};
  int held = 0;
  int met = 0;
};

class Goals {
 public:
  // "ok" / "MISS" when the ratio is held against the limit, "" otherwise.
  std::string Hold(const std::string& name, double limit, std::optional<double> ratio,
                   const std::string& where, bool hold) {
    // A limit of 0 means there is no such target, and an unmeasured ratio counts neither as held
    // nor as met.
    if (!hold || limit <= 0 || !ratio) return "";
    // Goals are keyed by name, so rows that share a goal text add to one entry; a new name goes to
    // the end, which sets the print order.
    auto it =
        std::find_if(goals_.begin(), goals_.end(), [&](const Goal& g) { return g.name == name; });
    if (it == goals_.end()) it = goals_.insert(goals_.end(), Goal{name, limit});
    const bool met = *ratio <= limit;
    ++it->held;
    it->met += met;
    // The worst is the ratio farthest past (or nearest to) the limit, relative to it.
    if (it->held == 1 || *ratio / limit > it->worst / it->limit) {
      it->worst = *ratio;
      it->worstAt = where;
    }
    return met ? "ok" : "MISS";
  }

  void Print(std::ostream& out) const {
    // With nothing held, as in a 64-bit build, the closing list is left out instead of claiming
    // that every target is met.
    if (goals_.empty()) return;
    out << "\nTargets (" << goals_.size()
        << "), each held in the daylight-saving zones on the spread set (flatness: per year); "
           "worst: the ratio nearest to or farthest past the limit:\n";
    int metGoals = 0;
    for (const Goal& g : goals_) {
      const bool met = g.met == g.held;
      metGoals += met;
      char line[256];
      std::snprintf(line, sizeof line, "  %-8s %-58s worst %-7s %-28s %d of %d rows\n",
                    met ? "met" : "NOT MET", g.name.c_str(), RatioText(g.worst).c_str(),
                    g.worstAt.c_str(), g.met, g.held);
      out << line;
    }
    const int missed = static_cast<int>(goals_.size()) - metGoals;
    if (missed == 0) {
      out << "Every target is met.\n";
    } else {
      out << missed << " of " << goals_.size() << " targets not met.\n";
    }
  }

 private:
  std::vector<Goal> goals_;
};

void PrintLine(std::ostream& out, const std::vector<std::string>& cells) {
  // A negative width makes %*s pad on the right, so those columns align left and the others align
  // right. The order is that of the heading and of RowLine's cells.
  static constexpr int kWidths[] = {-23, -7, 7, -22, 6, 6, -4, 6, -4, 6,
                                    6,   -4, 6, 6,   6, 6, 6,  6, -4};
  // Zero-based columns: 1 is the zone, 6 the baseline verdict, 8 the floor verdict, 11 the parts
  // verdict and 13 the 2024 ratio.
  static constexpr std::size_t kSeparatorsAfter[] = {1, 6, 8, 11, 13};  // a "|" after these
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

std::string LimitText(double limit) {
  return Format("%g", limit);
}

}  // namespace

void AddSummarySection(const std::string& title) {
  Entries().emplace_back(title);
}

void AddSummaryRow(SummaryRow row) {
  Entries().emplace_back(std::move(row));
}

AggregateCollector::AggregateCollector(std::string statistic)
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular),
      statistic_(std::move(statistic)) {}

void AggregateCollector::ReportRuns(const std::vector<Run>& reports) {
  for (const Run& run : reports) {
    if (run.error_occurred) continue;
    const bool aggregate = run.run_type == Run::RT_Aggregate;
    // Without repetitions the library reports no aggregates, so the one run serves as both the
    // statistic and the fastest time. With repetitions, the individual runs are skipped and the
    // aggregates used.
    const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
    if (!aggregate && !single) continue;
    // The library gives this time per iteration in the run's own unit; the switch turns it into
    // ns, so 1.5 us becomes 1500.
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
    // run_name leaves out the aggregate suffix, so the statistic and the minimum of one benchmark
    // share a key.
    const std::string name = run.run_name.str();
    if (single || run.aggregate_name == statistic_) values_[name] = ns;
    if (single || run.aggregate_name == "min") fastest_[name] = ns;
  }
  ConsoleReporter::ReportRuns(reports);
}

namespace {

void PrintHeading(const std::string& statistic, std::ostream& out) {
  out << "\nSummary: " << statistic
      << " of the repetitions in ns; ratios to the baseline, the host-call floor and the sum of\n"
         "the parts (the host call, the core operations and the routine's own steps; a cache "
         "hit's\nparts, hits:*, on the inputs the hits run on), all of the same run.\n"
         "1970, 2038, 2105: the fastest repetition; flat: (max - min) / min of those. Targets are "
         "held\nin the daylight-saving zones of a 32-bit build; baselines, floors and parts are "
         "not judged.\n\n";
  PrintLine(out, {"subject", "zone", "spread", "C-library way", "ns", "ratio", "", "floor×", "",
                  "parts", "×parts", "", "2024", "ratio", "1970", "2038", "2105", "flat", ""});
}

// Whether a row of the section whose title is entries[index] was measured: a title shows only
// above rows that were.
bool SectionMeasured(const std::vector<Entry>& entries, std::size_t index, const Times& values) {
  for (std::size_t j = index + 1; j < entries.size(); ++j) {
    const auto* row = std::get_if<SummaryRow>(&entries[j]);
    if (row == nullptr) break;
    for (const Zone& zone : Zones()) {
      if (Find(values, row->subject + "/" + zone.name + "/" + SpreadSet)) return true;
    }
  }
  return false;
}

// The times of one zone's run: a family's on an input set ("" has none).
class ZoneTimes {
 public:
  // Keeps a reference to the map, which must outlive this object. For a zone named Z the suffix is
  // /Z/, so family F on set S is looked up as F/Z/S.
  ZoneTimes(const Times& times, const Zone& zone)
      : times_(times), suffix_(std::string("/") + zone.name + "/") {}
  std::optional<double> Of(const std::string& family, const std::string& set) const {
    return family.empty() ? std::nullopt : Find(times_, family + suffix_ + set);
  }

 private:
  const Times& times_;
  std::string suffix_;
};

// The sum of a row's parts on the spread set; none when a part was not measured.
std::optional<double> PartsTime(const SummaryRow& row, const ZoneTimes& times) {
  // An empty sum would print as 0.0 where a dash is wanted.
  if (row.parts.empty()) return std::nullopt;
  double sum = 0;
  for (const Part& part : row.parts) {
    const std::optional<double> ns = times.Of(part.family, SpreadSet);
    // A partial sum would be too small and make the subject look worse against its parts than it
    // is.
    if (!ns) return std::nullopt;
    sum += part.count * *ns;
  }
  return sum;
}

// The per-year cells, the flatness and its verdict.
std::vector<std::string> FlatnessCells(const SummaryRow& row, const ZoneTimes& fastest,
                                       Goals& goals, const std::string& where, bool hold) {
  std::vector<double> years;
  std::vector<std::string> cells;
  for (const char* set : FlatnessSets) {
    const std::optional<double> ns = fastest.Of(row.subject, set);
    cells.push_back(Ns(ns));
    if (ns) years.push_back(*ns);
  }
  // Flatness needs every year, so one missing time gives a dash and an empty verdict; the two
  // cells keep the column count the same.
  if (years.size() != std::size(FlatnessSets)) {
    cells.insert(cells.end(), {"-", ""});
    return cells;
  }
  const auto [lo, hi] = std::minmax_element(years.begin(), years.end());
  // For 100, 104 and 109 ns this is 9 / 100 = 0.09, printed as 9.0%.
  const double spreadOfYears = (*hi - *lo) / *lo;
  cells.push_back(Format("%.1f%%", spreadOfYears * 100));
  // Hold compares a ratio with a limit, so both sides get 1 added: 0.09 against 0.10 is held as
  // 1.09 against 1.10 and passes.
  cells.push_back(goals.Hold(
      "1970, 2038 and 2105 within " + LimitText(FlatnessTarget * 100) + " % of each other",
      1 + FlatnessTarget, 1 + spreadOfYears, where, hold));
  return cells;
}

// A row's line in one zone, its ratios held against their targets; none where the subject was
// not measured there.
std::optional<std::vector<std::string>> RowLine(const SummaryRow& row, const Zone& zone,
                                                const Times& values, const Times& fastest,
                                                Goals& goals) {
  const ZoneTimes times(values, zone);
  const std::optional<double> spread = times.Of(row.subject, SpreadSet);
  if (!spread) return std::nullopt;
  // The targets are the 32-bit build's (the product's data model), in daylight-saving zones.
  const bool hold = !row.reference && zone.daylight && sizeof(void*) == 4;
  const std::string where = row.subject + "/" + zone.name;
  const std::optional<double> baseline = times.Of(row.baseline, SpreadSet);
  const std::optional<double> parts = PartsTime(row, times);
  // Without a name of its own, the goal is built from subject, limit and baseline, so the row's
  // zones share it.
  const std::string goal = row.goal.empty()
                               ? row.subject + " <= " + LimitText(row.target) + " x " + row.baseline
                               : row.goal;
  const std::optional<double> ratio = Ratio(spread, baseline);
  const std::string verdict = goals.Hold(goal, row.target, ratio, where, hold);
  const std::optional<double> floorRatio = Ratio(spread, times.Of(row.floor, SpreadSet));
  // Held under the same goal name as the baseline ratio, so both count towards one target in the
  // closing list.
  const std::string floorVerdict = goals.Hold(goal, row.floorTarget, floorRatio, where, hold);
  const std::optional<double> partsRatio = Ratio(spread, parts);
  // The name does not depend on the row, so the closing list has a single parts target for all
  // judged rows.
  const std::string partsVerdict =
      goals.Hold("every expression <= " + LimitText(PartsTarget) + " x the sum of its parts",
                 PartsTarget, partsRatio, where, hold);
  const std::vector<std::string> years =
      FlatnessCells(row, ZoneTimes(fastest, zone), goals, where, hold);
  // Shown for comparison only: this time and its ratio are not held against a target.
  const std::optional<double> oneYear = times.Of(row.subject, OneYearSet);
  // Fourteen cells, then the per-year times, the flatness and its verdict; an added cell needs a
  // heading and a width at the same position.
  std::vector<std::string> cells{row.subject,
                                 zone.name,
                                 Ns(spread),
                                 row.baseline.empty() ? "-" : row.baseline,
                                 Ns(baseline),
                                 RatioText(ratio),
                                 verdict,
                                 RatioText(floorRatio),
                                 floorVerdict,
                                 Ns(parts),
                                 RatioText(partsRatio),
                                 partsVerdict,
                                 Ns(oneYear),
                                 RatioText(Ratio(oneYear, times.Of(row.baseline, OneYearSet)))};
  cells.insert(cells.end(), years.begin(), years.end());
  return cells;
}

}  // namespace

void PrintSummary(const Times& values, const Times& fastest, const std::string& statistic,
                  std::ostream& out) {
  PrintHeading(statistic, out);
  Goals goals;
  const std::vector<Entry>& entries = Entries();
  for (std::size_t index = 0; index < entries.size(); ++index) {
    if (const auto* title = std::get_if<std::string>(&entries[index])) {
      if (SectionMeasured(entries, index, values)) out << "-- " << *title << '\n';
      continue;
    }
    const SummaryRow& row = std::get<SummaryRow>(entries[index]);
    for (const Zone& zone : Zones()) {
      if (const auto cells = RowLine(row, zone, values, fastest, goals)) PrintLine(out, *cells);
    }
  }
  // Must follow the loop, since RowLine fills goals while the lines are printed.
  goals.Print(out);
}

}  // namespace chronomark::bench
