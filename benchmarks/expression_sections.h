// The sections of the expressions' summary, in the order it shows them, and the files that build
// them: the expressions themselves (expression_rows.cpp), the host-call floors and the parts
// measured alone (floor_rows.cpp, part_rows.cpp), and the C library's ways (libc_rows.cpp).
#ifndef CHRONOMARK_BENCHMARKS_EXPRESSION_SECTIONS_H
#define CHRONOMARK_BENCHMARKS_EXPRESSION_SECTIONS_H

#include <vector>

#include "benchmarks/rows.h"

namespace chronomark::bench {

Section MissSection();
Section HitSection();
Section ArithmeticSection();
Section DifferenceSection();
Section TextAndZoneSection();
Section PartSection();
Section LibcSection();

// The floors and the per-zone references (the clock, the zone refresh), a part of PartSection.
std::vector<Row> FloorRows();

}  // namespace chronomark::bench

#endif  // CHRONOMARK_BENCHMARKS_EXPRESSION_SECTIONS_H
