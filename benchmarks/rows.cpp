/*
 * Turns tables into registrations: each row's subject is also the family name given to
 * RegisterFamily, so the summary line and the measured times meet under one name.
 */
#include "benchmarks/rows.h"

#include <utility>

namespace chronomark::bench {

Row ReferenceRow(const std::string& family, FamilyBody body, std::vector<std::string> sets,
                 const std::string& baseline) {
  return Row{{.subject = family, .baseline = baseline, .reference = true},
             std::move(body),
             std::move(sets)};
}

void AddSection(const Section& section) {
  AddSummarySection(section.title);
  for (const Row& row : section.rows) {
    RegisterFamily(row.summary.subject, row.body, row.sets);
    AddSummaryRow(row.summary);
  }
}

}  // namespace chronomark::bench
