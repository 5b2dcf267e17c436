// The host's side of loading the module: the entry points a host calls to set up and run
// objects, and the registration record GetRunObjectInfos fills in host storage. Written from the
// host's view, apart from the module's own writing of the record, so that the tests reading a
// built module through this header check the one against the other.
//
//   registration record (32 bytes, little-endian, host storage; byte 23 is the host's)
//     +0   uint32  address of the condition table (zero-terminated)
//     +4   uint32  address of the action table (zero-terminated)
//     +8   uint32  address of the expression table: one routine per slot, then a zero entry
//     +12  uint16  condition count
//     +14  uint16  action count
//     +16  uint16  expression count
//     +18  uint16, +20 uint16, +22 uint8, +24 uint16: the module's fixed answers
//     +26  4 bytes the module's identifier
//     +30  uint16  the module's fixed answer
#ifndef CHRONOMARK_HOST_STANDIN_REGISTRATION_H
#define CHRONOMARK_HOST_STANDIN_REGISTRATION_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "module/host_interface.h"

namespace chronomark {

inline constexpr std::size_t RegistrationRecordSize = 32;
inline constexpr std::size_t ConditionTableOffset = 0;
inline constexpr std::size_t ActionTableOffset = 4;
inline constexpr std::size_t ExpressionTableOffset = 8;
inline constexpr std::size_t ConditionCountOffset = 12;
inline constexpr std::size_t ActionCountOffset = 14;
inline constexpr std::size_t ExpressionCountOffset = 16;
inline constexpr std::size_t Word18Offset = 18;
inline constexpr std::size_t Word20Offset = 20;
inline constexpr std::size_t Byte22Offset = 22;
inline constexpr std::size_t HostByteOffset = 23;  // never written by the module
inline constexpr std::size_t Word24Offset = 24;
inline constexpr std::size_t IdentifierOffset = 26;
inline constexpr std::size_t IdentifierSize = 4;
inline constexpr std::size_t Word30Offset = 30;
static_assert(Word30Offset + 2 == RegistrationRecordSize);

// The entry points a host calls at run time; 16-bit results promise only the low 16 bits.
using GetRunObjectInfosEntry = std::uint16_t(CHRONOMARK_CALL*)(std::uint32_t, void* registration);
using GetRunObjectDataSizeEntry = std::uint16_t(CHRONOMARK_CALL*)(std::uint32_t, std::uint32_t);
using CreateRunObjectEntry = std::uint16_t(CHRONOMARK_CALL*)(ObjectRecord* record, std::uint32_t,
                                                             std::uint32_t);
using DestroyRunObjectEntry = std::uint16_t(CHRONOMARK_CALL*)(std::uint32_t, std::uint32_t);

// The record's fields as the host reads them.
struct Registration {
  std::uint16_t answer = 0;  // GetRunObjectInfos's result, low 16 bits
  std::uint32_t conditionTable = 0;
  std::uint32_t actionTable = 0;
  std::uint32_t expressionTable = 0;
  std::uint16_t conditionCount = 0;
  std::uint16_t actionCount = 0;
  std::uint16_t expressionCount = 0;
  std::uint16_t word18 = 0;
  std::uint16_t word20 = 0;
  std::uint8_t byte22 = 0;
  std::uint16_t word24 = 0;
  unsigned char identifier[IdentifierSize] = {};
  std::uint16_t word30 = 0;
};

namespace registration_detail {

inline std::uint16_t Read16(const unsigned char* bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

inline std::uint32_t Read32(const unsigned char* bytes, std::size_t offset) {
  return Read16(bytes, offset) | std::uint32_t{Read16(bytes, offset + 2)} << 16;
}

}  // namespace registration_detail

// Has the module fill a record in zero-filled host storage, with room to spare beyond the bytes
// it fills as a host's own storage would have, and reads the fields.
inline Registration ReadRegistration(GetRunObjectInfosEntry getRunObjectInfos) {
  using registration_detail::Read16;
  using registration_detail::Read32;
  unsigned char bytes[2 * RegistrationRecordSize] = {};
  Registration r;
  r.answer = getRunObjectInfos(0, bytes);
  r.conditionTable = Read32(bytes, ConditionTableOffset);
  r.actionTable = Read32(bytes, ActionTableOffset);
  r.expressionTable = Read32(bytes, ExpressionTableOffset);
  r.conditionCount = Read16(bytes, ConditionCountOffset);
  r.actionCount = Read16(bytes, ActionCountOffset);
  r.expressionCount = Read16(bytes, ExpressionCountOffset);
  r.word18 = Read16(bytes, Word18Offset);
  r.word20 = Read16(bytes, Word20Offset);
  r.byte22 = bytes[Byte22Offset];
  r.word24 = Read16(bytes, Word24Offset);
  std::memcpy(r.identifier, bytes + IdentifierOffset, IdentifierSize);
  r.word30 = Read16(bytes, Word30Offset);
  return r;
}

// Entry `index` of a table of 32-bit addresses at `table` (the expression table: a routine, or 0
// after the last one).
inline std::uint32_t TableEntry(std::uint32_t table, std::size_t index) {
  std::uint32_t entry = 0;
  std::memcpy(&entry, reinterpret_cast<const unsigned char*>(std::uintptr_t{table}) + 4 * index, 4);
  return entry;
}

inline ExpressionRoutine RoutineAt(std::uint32_t entry) {
  return reinterpret_cast<ExpressionRoutine>(std::uintptr_t{entry});
}

}  // namespace chronomark

#endif  // CHRONOMARK_HOST_STANDIN_REGISTRATION_H
