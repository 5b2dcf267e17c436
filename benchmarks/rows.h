// The benchmark programs' registration as tables: a row is a family and its line in the summary,
// registered together, so that every subject of the summary is a family registered under that
// name; a section is a heading and its rows.
#ifndef CHRONOMARK_BENCHMARKS_ROWS_H
#define CHRONOMARK_BENCHMARKS_ROWS_H

#include <string>
#include <vector>

#include "benchmarks/bench_support.h"
#include "benchmarks/summary.h"

namespace chronomark::bench {

struct Row {
  SummaryRow summary;  // summary.subject: the family's name
  FamilyBody body;
  std::vector<std::string> sets{};  // the input sets it runs on (empty: all)
};

struct Section {
  std::string title;
  std::vector<Row> rows;
};

// A row shown for reference and never judged: a baseline, a floor or a part.
Row ReferenceRow(const std::string& family, FamilyBody body, std::vector<std::string> sets = {},
                 const std::string& baseline = "");

// Registers the family of each row (RegisterFamily) and adds the heading and the rows to the
// summary, in order.
void AddSection(const Section& section);

}  // namespace chronomark::bench

#endif  // CHRONOMARK_BENCHMARKS_ROWS_H
