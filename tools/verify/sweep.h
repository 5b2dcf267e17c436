// The checks the verifier runs on each time value of a zone, and what a sweep of part of the range
// finds. One sweep runs per thread; the zone must have been loaded (CurrentZone()) before any
// sweep starts, after which the conversions only read it.
#ifndef CHRONOMARK_TOOLS_VERIFY_SWEEP_H
#define CHRONOMARK_TOOLS_VERIFY_SWEEP_H

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "core/time_core.h"
#include "tools/verify/zone_model.h"

namespace chronomark::verify {

struct Mismatch {
  std::int64_t t;
  std::string check;   // which check failed
  std::string detail;  // what was found and what was expected
};

// Mismatches from all threads: every one counted, the first kKept kept.
class MismatchLog {
 public:
  static constexpr std::size_t kKept = 1000;

  void Add(Mismatch m);
  std::uint64_t Count() const { return count_.load(); }
  // The kept mismatches, lowest t first.
  std::vector<Mismatch> Sorted() const;

 private:
  std::atomic<std::uint64_t> count_{0};
  mutable std::mutex mutex_;
  std::vector<Mismatch> kept_;
};

// What one sweep saw, merged across threads afterwards.
struct SweepFindings {
  std::vector<Transition> transitions;  // where the flag of ToLocalFields changed
  std::uint64_t values = 0;
  std::uint64_t repeatedExceptions = 0;  // values in a repeated interval not given back by flag -1
};

std::string FieldsText(const CalendarFields& f);

// Checks every time value in [first, end), end <= LastValidInstant + 1:
//  - ToLocalFields(t + 1) is ToLocalFields(t) one wall-clock second later, or, where the flag
//    changes, the wall clock moved by the bias as well (t + 1 is then recorded as a transition);
//  - the fields of `first` and of every transition instant are those the model gives;
//  - NormalizeFields of the fields of t with their own flag gives t and the same fields back;
//    with the flag -1 it does too, except in a repeated interval, where it may give the other
//    occurrence of the same wall-clock time (counted).
// `progress` grows by the number of values checked as the sweep goes.
void SweepRange(const ZoneModel& model, std::int64_t first, std::int64_t end,
                SweepFindings& findings, MismatchLog& log, std::atomic<std::uint64_t>& progress);

}  // namespace chronomark::verify

#endif  // CHRONOMARK_TOOLS_VERIFY_SWEEP_H
