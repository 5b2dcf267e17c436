// The host's side of the two records a routine reads: the run-time record with the addresses of
// the two parameter services, and an object record that points at it. Every stand-in for the host
// (the checking one here, the lean one of the benchmarks, the fuzzers' own) builds them this way.
#ifndef CHRONOMARK_HOST_STANDIN_HOST_RECORDS_H
#define CHRONOMARK_HOST_STANDIN_HOST_RECORDS_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "host_standin/low_memory.h"
#include "module/host_interface.h"

namespace chronomark {

inline constexpr std::size_t RunTimeRecordSize = 1024;

// A zeroed run-time record whose bytes 800 and 804 hold the two services.
inline LowBytes NewRunTimeRecord(ParameterService first, ParameterService next) {
  LowBytes record = NewLowBytes(RunTimeRecordSize, "the run-time record");
  const std::uint32_t firstAddress =
      HostAddress(reinterpret_cast<std::uintptr_t>(first), "GetFirstParameter");
  const std::uint32_t nextAddress =
      HostAddress(reinterpret_cast<std::uintptr_t>(next), "GetNextParameter");
  std::memcpy(record.get() + GetFirstParameterOffset, &firstAddress, 4);
  std::memcpy(record.get() + GetNextParameterOffset, &nextAddress, 4);
  return record;
}

// A new object record whose bytes 6-9 hold the run-time record's address and every other byte
// `fill` (zero unless given). Its cache is not marked empty: that is CreateRunObject's or
// MarkCacheEmpty's work, as with a real host.
inline std::unique_ptr<ObjectRecord> NewObjectRecord(const unsigned char* runTimeRecord,
                                                     unsigned char fill = 0) {
  auto record = std::make_unique<ObjectRecord>();
  std::memset(record.get(), fill, sizeof(ObjectRecord));
  const std::uint32_t address =
      HostAddress(reinterpret_cast<std::uintptr_t>(runTimeRecord), "the run-time record");
  std::memcpy(record->hostHeader + RunTimeRecordAddressOffset, &address, 4);
  return record;
}

}  // namespace chronomark

#endif  // CHRONOMARK_HOST_STANDIN_HOST_RECORDS_H
