#include "benchmarks/lean_host.h"

#include <cstring>

namespace chronomark::bench {
namespace {

inline constexpr std::size_t RunTimeRecordSize = 1024;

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
  return e.values[e.next++ & LeanEvaluation::Mask];
}

}  // namespace

LeanHost::LeanHost() : runTimeRecord_(new unsigned char[RunTimeRecordSize]()) {
  const ParameterService first = &GetFirstParameter;
  const ParameterService next = &GetNextParameter;
  std::memcpy(runTimeRecord_.get() + GetFirstParameterOffset, &first, 4);
  std::memcpy(runTimeRecord_.get() + GetNextParameterOffset, &next, 4);
}

ObjectRecord* LeanHost::NewObject() {
  objects_.push_back(std::make_unique<ObjectRecord>());
  ObjectRecord* record = objects_.back().get();
  std::memset(record, 0, sizeof(ObjectRecord));
  const auto address =
      static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(runTimeRecord_.get()));
  std::memcpy(record->hostHeader + RunTimeRecordAddressOffset, &address, 4);
  return record;
}

}  // namespace chronomark::bench
