// A host for the benchmarks that costs what a real one costs: its parameter services read the
// next value of the evaluation's array and do nothing else. The checking stand-in
// (host_standin/) verifies the protocol on every call, which is right for the tests and too slow to
// time routines through.
//
//   cookie = address of a LeanEvaluation { next, values[0..5] }
//   GetFirstParameter: next = 1, values[0]      GetNextParameter: values[next++]
#ifndef CHRONOMARK_BENCHMARKS_LEAN_HOST_H
#define CHRONOMARK_BENCHMARKS_LEAN_HOST_H

#include <cstdint>
#include <memory>
#include <vector>

#include "host_standin/low_memory.h"
#include "module/host_interface.h"

namespace chronomark::bench {

// One evaluation's parameters (at most 6), as the services hand them out. A text parameter is
// the address of its text; the caller keeps the text alive.
struct LeanEvaluation {
  static constexpr std::uint32_t Mask = 7;  // a fetch past the end reads a spare slot

  std::uint32_t next = 0;
  std::int32_t values[Mask + 1] = {};
};

class LeanHost {
 public:
  LeanHost();
  LeanHost(const LeanHost&) = delete;
  LeanHost& operator=(const LeanHost&) = delete;

  // A zero-filled record whose header points at the run-time record; it lives as long as the host.
  ObjectRecord* NewObject();

  static std::int32_t Call(ExpressionRoutine routine, ObjectRecord* record, LeanEvaluation& e) {
    return routine(record, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&e)));
  }

 private:
  LowBytes runTimeRecord_;
  std::vector<std::unique_ptr<ObjectRecord>> objects_;
};

}  // namespace chronomark::bench

#endif  // CHRONOMARK_BENCHMARKS_LEAN_HOST_H
