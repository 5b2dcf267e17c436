/*
 * Serves parameters straight from the LeanEvaluation whose address travels as the cookie. The
 * first fetch resets the cursor and later ones advance it, so the same evaluation can be run again
 * without refilling.
 */
#include "benchmarks/lean_host.h"

#include "host_standin/host_records.h"

namespace chronomark::bench {
namespace {

LeanEvaluation& EvaluationOf(std::uint32_t cookie) {
  return *reinterpret_cast<LeanEvaluation*>(static_cast<std::uintptr_t>(cookie));
}

std::int32_t CHRONOMARK_CALL GetFirstParameter(ObjectRecord*, std::int32_t, std::uint32_t cookie) {
  LeanEvaluation& e = EvaluationOf(cookie);
  e.next = 1;
  return e.values[0];
}

std::int32_t CHRONOMARK_CALL GetNextParameter(ObjectRecord*, std::int32_t, std::uint32_t cookie) {
  LeanEvaluation& e = EvaluationOf(cookie);
  // The mask wraps the index: with next at 8 the read is values[0], still inside the array.
  return e.values[e.next++ & LeanEvaluation::Mask];
}

}  // namespace

LeanHost::LeanHost() : runTimeRecord_(NewRunTimeRecord(&GetFirstParameter, &GetNextParameter)) {}

ObjectRecord* LeanHost::NewObject() {
  objects_.push_back(NewObjectRecord(runTimeRecord_.get()));
  return objects_.back().get();
}

}  // namespace chronomark::bench
