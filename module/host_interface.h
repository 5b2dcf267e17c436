// What the module relies on of the host: the call of an expression routine, the two parameter
// services, and the result-type word. Layouts are byte offsets into host-owned records; values are
// read and written with memcpy because the host's fields are not aligned.
//
//   ObjectRecord (192 bytes, host-allocated, valid for the duration of the call)
//     +6   uint32  address of the host's run-time record (unaligned)
//     +98  uint16  result-type word: routines only OR bits into it
//     +152 CalendarCache (the module's)
//   run-time record (host-owned)
//     +800 address of GetFirstParameter
//     +804 address of GetNextParameter
#ifndef CHRONOMARK_MODULE_HOST_INTERFACE_H
#define CHRONOMARK_MODULE_HOST_INTERFACE_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/calendar_records.h"

// The calling convention of the routines, the host's services and the entry points: the Windows
// API's, callee-cleaned, on 32-bit x86; x86-64 (the sanitizers' 64-bit build of the routines) and
// WebAssembly (the guide's Try it box) have only one.
#if defined(_WIN32)
#define CHRONOMARK_CALL __stdcall
#elif defined(__i386__)
#define CHRONOMARK_CALL __attribute__((__stdcall__))
#else
#define CHRONOMARK_CALL
#endif

namespace chronomark {

// The host's records hold addresses in 4-byte fields. A 64-bit build of the routines works only
// where everything handed over by address lies below 4 GiB: the build over the host stand-in that
// defines CHRONOMARK_LOW_HOST_ADDRESSES (see host_standin/low_memory.h).
#if !defined(CHRONOMARK_LOW_HOST_ADDRESSES)
static_assert(sizeof(void*) == 4, "the host interface is 32-bit");
#endif

inline constexpr std::size_t RunTimeRecordAddressOffset = 6;
inline constexpr std::size_t ResultTypeOffset = 98;
inline constexpr std::size_t GetFirstParameterOffset = 800;
inline constexpr std::size_t GetNextParameterOffset = 804;
static_assert(RunTimeRecordAddressOffset + 4 <= HostHeaderSize);
static_assert(ResultTypeOffset + 2 <= HostHeaderSize);

inline constexpr std::uint16_t ResultIsText = 0x8000;
inline constexpr std::uint16_t ResultIsFloat = 0x4000;

// Type codes a routine passes to the parameter services.
inline constexpr std::int32_t IntegerParameter = 0;
inline constexpr std::int32_t TextParameter = 1;  // the value is the address of a host-owned text

// An expression routine: the object's record and the host's opaque cookie; one 32-bit result.
using ExpressionRoutine = std::int32_t(CHRONOMARK_CALL*)(ObjectRecord* record,
                                                         std::uint32_t cookie);

// GetFirstParameter / GetNextParameter: the record and cookie the routine received, and a type
// code.
using ParameterService = std::int32_t(CHRONOMARK_CALL*)(ObjectRecord* record, std::int32_t typeCode,
                                                        std::uint32_t cookie);

// Fetches one routine's parameters in order: GetFirstParameter once, then GetNextParameter.
class ParameterFetch {
 public:
  ParameterFetch(ObjectRecord& record, std::uint32_t cookie) : record_(record), cookie_(cookie) {}
  ParameterFetch(const ParameterFetch&) = delete;
  ParameterFetch& operator=(const ParameterFetch&) = delete;

  std::int32_t Integer() { return Fetch(IntegerParameter); }
  TimeValue Time() { return static_cast<TimeValue>(Fetch(IntegerParameter)); }
  // The host's text, read and not kept; a null address reads as the empty text.
  const char* Text() {
    const auto address =
        static_cast<std::uintptr_t>(static_cast<std::uint32_t>(Fetch(TextParameter)));
    return address == 0 ? "" : reinterpret_cast<const char*>(address);
  }

 private:
  std::int32_t Fetch(std::int32_t typeCode) {
    std::uint32_t runTimeRecord = 0;
    std::memcpy(&runTimeRecord, record_.hostHeader + RunTimeRecordAddressOffset, 4);
    const std::size_t serviceOffset = first_ ? GetFirstParameterOffset : GetNextParameterOffset;
    first_ = false;
    std::uint32_t serviceAddress = 0;
    std::memcpy(
        &serviceAddress,
        reinterpret_cast<const unsigned char*>(std::uintptr_t{runTimeRecord}) + serviceOffset, 4);
    const auto service = reinterpret_cast<ParameterService>(std::uintptr_t{serviceAddress});
    // Open: a throw edge of copies no test runs, which gcov leaves unmarked.
    return service(&record_, typeCode, cookie_);
  }

  ObjectRecord& record_;
  std::uint32_t cookie_;
  bool first_ = true;
};

// ORs a flag into the result-type word; no bit is ever cleared.
inline void MarkResultType(ObjectRecord& record, std::uint16_t flag) {
  std::uint16_t word = 0;
  std::memcpy(&word, record.hostHeader + ResultTypeOffset, 2);
  word = static_cast<std::uint16_t>(word | flag);
  std::memcpy(record.hostHeader + ResultTypeOffset, &word, 2);
}

// A text result: its address as the 32-bit result.
inline std::int32_t TextResult(const char* text) {
  return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(text));
}

}  // namespace chronomark

#endif  // CHRONOMARK_MODULE_HOST_INTERFACE_H
