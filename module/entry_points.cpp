// The library's entry points. The host finds them by name; nothing here keeps state, and only
// GetRunObjectInfos, CreateRunObject and PutObject write anything, each into storage the host
// hands over.
#include "module/entry_points.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/time_core.h"
#include "module/expression_table.h"

namespace chronomark {
namespace {

// GetInfos answers.
inline constexpr std::int32_t InfoSelectorVersion = 0;
// GetInfos answers 0 for a selector other than these two.
inline constexpr std::int32_t InfoSelectorFlags = 2;
inline constexpr std::int32_t InfoVersion = 0x300;
inline constexpr std::int32_t InfoFlags = 0x100;

// The registration record: byte offsets into the host's storage. Byte 23 is the host's and is
// never written, which is why the record is written field by field rather than as a struct.
inline constexpr std::size_t ConditionTableOffset = 0;    // 32-bit address
inline constexpr std::size_t ActionTableOffset = 4;       // 32-bit address
inline constexpr std::size_t ExpressionTableOffset = 8;   // 32-bit address
inline constexpr std::size_t ConditionCountOffset = 12;   // 16-bit
inline constexpr std::size_t ActionCountOffset = 14;      // 16-bit
inline constexpr std::size_t ExpressionCountOffset = 16;  // 16-bit
inline constexpr std::size_t Word18Offset = 18;           // 16-bit
inline constexpr std::size_t Word20Offset = 20;           // 16-bit
inline constexpr std::size_t Byte22Offset = 22;           // 8-bit
inline constexpr std::size_t Word24Offset = 24;           // 16-bit
inline constexpr std::size_t IdentifierOffset = 26;       // 4 bytes
// The last field: its two bytes end the record at 32.
inline constexpr std::size_t Word30Offset = 30;           // 16-bit

inline constexpr std::uint16_t Word18Value = 16;
inline constexpr std::uint8_t Byte22Value = 100;
inline constexpr std::uint16_t Word30Value = 100;
// Spelled as four characters, not as a string literal, so no terminating zero is added and sizeof
// gives the 4 bytes between offsets 26 and 30.
inline constexpr unsigned char Identifier[4] = {'V', 'O', 'R', 'K'};

// The count is stored in a 16-bit field, where 65537 would turn into 1.
static_assert(ExpressionCount <= 0xFFFF);
// GetRunObjectDataSize returns this size in 16 bits.
static_assert(sizeof(ObjectRecord) <= 0xFFFF);

// Little-endian stores at a byte offset, whatever the alignment.
void Store8(unsigned char* base, std::size_t offset, std::uint8_t v) {
  base[offset] = v;
}

void Store16(unsigned char* base, std::size_t offset, std::uint16_t v) {
  // Low byte first: 0x1234 is stored as 34 12. Writing single bytes also works at an odd offset.
  base[offset] = static_cast<unsigned char>(v);
  base[offset + 1] = static_cast<unsigned char>(v >> 8);
}

void Store32(unsigned char* base, std::size_t offset, std::uint32_t v) {
  // Low half first, so 0x0A0B0C0D is stored as 0D 0C 0B 0A.
  Store16(base, offset, static_cast<std::uint16_t>(v));
  Store16(base, offset + 2, static_cast<std::uint16_t>(v >> 16));
}

template <typename Table>
std::uint32_t AddressOf(const Table& table) {
  // The record has room for 32 bits, so the address is whole only when the table lies below 4 GiB,
  // as in any 32-bit build.
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&table[0]));
}

}  // namespace
}  // namespace chronomark

using namespace chronomark;

#if defined(_WIN32)
// Called by the runtime's start-up code after the standard library is initialised.
extern "C" int CHRONOMARK_CALL DllMain(void*, std::uint32_t, void*) {
  // A nonzero answer lets the load go on; 0 while a process attaches would make LoadLibraryA fail.
  return 1;
}
#endif

// Load and registration.

extern "C" std::int32_t CHRONOMARK_CALL GetInfos(std::int32_t selector) {
  switch (selector) {
    case InfoSelectorVersion:
      return InfoVersion;
    case InfoSelectorFlags:
      return InfoFlags;
    default:
      return 0;
  }
}

// A host that passes no storage gets nothing written and 0 back rather than a crash.
extern "C" std::uint16_t CHRONOMARK_CALL GetRunObjectInfos(std::uint32_t, void* registration) {
  if (registration == nullptr) return 0;
  auto* r = static_cast<unsigned char*>(registration);
  // The host gets addresses of the module's own tables, not copies, so they hold only while the
  // library stays loaded.
  Store32(r, ConditionTableOffset, AddressOf(ConditionTable));
  Store32(r, ActionTableOffset, AddressOf(ActionTable));
  Store32(r, ExpressionTableOffset, AddressOf(ExpressionTable));
  // With both counts at 0 the module offers no conditions or actions, though the addresses of
  // their tables are still filled in.
  Store16(r, ConditionCountOffset, 0);
  Store16(r, ActionCountOffset, 0);
  // The cast loses nothing: the static_assert above keeps the count within 16 bits.
  Store16(r, ExpressionCountOffset, static_cast<std::uint16_t>(ExpressionCount));
  Store16(r, Word18Offset, Word18Value);
  Store16(r, Word20Offset, 0);
  // A one-byte store on purpose: a 16-bit store at offset 22 would overwrite the host's byte 23.
  Store8(r, Byte22Offset, Byte22Value);
  Store16(r, Word24Offset, 0);
  // Copied as bytes, so the identifier lies in memory in the order it is spelled.
  std::memcpy(r + IdentifierOffset, Identifier, sizeof Identifier);
  Store16(r, Word30Offset, Word30Value);
  return 1;
}

// The size of the record that CreateRunObject and the routines take. Both arguments are ignored,
// so every object gets the same size.
extern "C" std::uint16_t CHRONOMARK_CALL GetRunObjectDataSize(std::uint32_t, std::uint32_t) {
  return static_cast<std::uint16_t>(sizeof(ObjectRecord));
}
static_assert(sizeof(ObjectRecord) == 192);

// Run-time object lifecycle. The new object's record is the first argument.

extern "C" std::uint16_t CHRONOMARK_CALL CreateRunObject(ObjectRecord* record, std::uint32_t,
                                                         std::uint32_t) {
  // The only set-up the module does on a new record. A null record is skipped, and the answer is 0
  // either way, so the caller cannot tell the two apart.
  if (record != nullptr) MarkCacheEmpty(*record);
  return 0;
}

// Releases nothing, so a host may leave the call out; FindRunTimeEntryPoints accepts a module
// without it.
extern "C" std::uint16_t CHRONOMARK_CALL DestroyRunObject(std::uint32_t, std::uint32_t) {
  return 0;
}
// Answers 1, where displaying, pausing and continuing answer 0. It gets no further than the
// answer: no record is read or changed.
extern "C" std::uint16_t CHRONOMARK_CALL HandleRunObject(std::uint32_t) {
  return 1;
}
extern "C" std::uint16_t CHRONOMARK_CALL DisplayRunObject(std::uint32_t) {
  return 0;
}
// Pausing and continuing leave the object as it is, so the two calls need not be paired.
extern "C" std::uint16_t CHRONOMARK_CALL PauseRunObject(std::uint32_t) {
  return 0;
}
extern "C" std::uint16_t CHRONOMARK_CALL ContinueRunObject(std::uint32_t) {
  return 0;
}

// Editor side: inert.

extern "C" std::int32_t CHRONOMARK_CALL LoadObject(std::uint32_t, std::uint32_t, std::uint32_t,
                                                   std::uint32_t) {
  return 0;
}
// The unused parameters still matter. CHRONOMARK_CALL is also DllMain's convention, which on
// 32-bit Windows has the called function pop its arguments: three of 4 bytes here, so 12 bytes.
// Adding or dropping one would unbalance the host's stack.
extern "C" void CHRONOMARK_CALL UnloadObject(std::uint32_t, std::uint32_t, std::uint32_t) {}

// The host's field may be unaligned; a null address is skipped.
extern "C" void CHRONOMARK_CALL PutObject(std::uint32_t, void* target, std::uint32_t,
                                          std::uint32_t) {
  if (target == nullptr) return;
  const std::uint16_t zero = 0;
  // Exactly two bytes are cleared. Whatever follows them in the host's storage keeps its value.
  std::memcpy(target, &zero, sizeof zero);
}

extern "C" void CHRONOMARK_CALL RemoveObject(std::uint32_t, std::uint32_t, std::uint32_t,
                                             std::uint32_t) {}
// Answers 0 and draws nothing; the host's arguments are not read.
extern "C" std::int32_t CHRONOMARK_CALL MakeIcon(std::uint32_t, std::uint32_t, std::uint32_t,
                                                 std::uint32_t, std::uint32_t) {
  return 0;
}
extern "C" void CHRONOMARK_CALL AppendPopup(std::uint32_t, std::uint32_t, std::uint32_t,
                                            std::uint32_t, std::uint32_t) {}
// Seven parameters, so 28 bytes of arguments on 32-bit Windows, two more parameters than
// AppendPopup takes.
extern "C" std::int32_t CHRONOMARK_CALL SelectPopup(std::uint32_t, std::uint32_t, std::uint32_t,
                                                    std::uint32_t, std::uint32_t, std::uint32_t,
                                                    std::uint32_t) {
  return 0;
}
// Creating, modifying and rebuilding all answer 0 and store nothing, so no editor data needs
// undoing afterwards.
extern "C" std::int32_t CHRONOMARK_CALL CreateObject(std::uint32_t, std::uint32_t, std::uint32_t) {
  return 0;
}
extern "C" std::int32_t CHRONOMARK_CALL ModifyObject(std::uint32_t, std::uint32_t, std::uint32_t,
                                                     std::uint32_t, std::uint32_t, std::uint32_t) {
  return 0;
}
extern "C" std::int32_t CHRONOMARK_CALL RebuildExt(std::uint32_t, std::uint32_t, std::uint32_t,
                                                   std::uint32_t, std::uint32_t, std::uint32_t) {
  return 0;
}
extern "C" void CHRONOMARK_CALL EndModifyObject(std::uint32_t, std::uint32_t, std::uint32_t) {}
// Hands back no rectangle: nothing is written through the arguments, so the host's own values
// stand.
extern "C" void CHRONOMARK_CALL GetObjectRect(std::uint32_t, std::uint32_t, std::uint32_t,
                                              std::uint32_t) {}
extern "C" void CHRONOMARK_CALL EditorDisplay(std::uint32_t, std::uint32_t, std::uint32_t,
                                              std::uint32_t, std::uint32_t) {}
// The same answer for every object and position, since no argument is looked at.
extern "C" std::int32_t CHRONOMARK_CALL IsTransparent(std::uint32_t, std::uint32_t, std::uint32_t,
                                                      std::uint32_t, std::uint32_t) {
  return 0;
}
extern "C" void CHRONOMARK_CALL PrepareToWriteObject(std::uint32_t, std::uint32_t, std::uint32_t) {}
extern "C" void CHRONOMARK_CALL UpdateFileNames(std::uint32_t, std::uint32_t, std::uint32_t,
                                                std::uint32_t) {}
// Answers 0 without calling anything back, so the host is told of no elements.
extern "C" std::int32_t CHRONOMARK_CALL EnumElts(std::uint32_t, std::uint32_t, std::uint32_t,
                                                 std::uint32_t, std::uint32_t, std::uint32_t) {
  return 0;
}
// These entry points keep no state, so Initialize and Free may come in any order, more than once
// or not at all.
extern "C" std::int32_t CHRONOMARK_CALL Initialize(std::uint32_t, std::uint32_t) {
  return 0;
}
extern "C" std::int32_t CHRONOMARK_CALL Free(std::uint32_t) {
  return 0;
}
// Answers 0 for every file, and CreateFromFile below accordingly does nothing.
extern "C" std::int32_t CHRONOMARK_CALL UsesFile(std::uint32_t) {
  return 0;
}
extern "C" void CHRONOMARK_CALL CreateFromFile(std::uint32_t, std::uint32_t) {}
// Fills in nothing: storage the host passes keeps its earlier contents, so the host must not count
// on text from here.
extern "C" void CHRONOMARK_CALL GetObjInfos(std::uint32_t, std::uint32_t, std::uint32_t,
                                            std::uint32_t, std::uint32_t, std::uint32_t,
                                            std::uint32_t) {}
// The three menu calls answer 0, so no menu comes from the module; the code lookups below have no
// choice to translate.
extern "C" std::int32_t CHRONOMARK_CALL GetConditionMenu(std::uint32_t, std::uint32_t,
                                                         std::uint32_t) {
  return 0;
}
extern "C" std::int32_t CHRONOMARK_CALL GetActionMenu(std::uint32_t, std::uint32_t, std::uint32_t) {
  return 0;
}
extern "C" std::int32_t CHRONOMARK_CALL GetExpressionMenu(std::uint32_t, std::uint32_t,
                                                          std::uint32_t) {
  return 0;
}
// The answer is -1 and not 0 because 0 could pass for a real index: the first slot of a table is
// entry 0. As 16 bits it is 0xFFFF.
extern "C" std::int16_t CHRONOMARK_CALL GetConditionCodeFromMenu(std::uint32_t, std::uint32_t) {
  return -1;
}
extern "C" std::int16_t CHRONOMARK_CALL GetActionCodeFromMenu(std::uint32_t, std::uint32_t) {
  return -1;
}
extern "C" std::int16_t CHRONOMARK_CALL GetExpressionCodeFromMenu(std::uint32_t, std::uint32_t) {
  return -1;
}
// The three string calls store no characters, not even a terminating zero, so a buffer must
// already hold valid text if the host reads it afterwards.
extern "C" void CHRONOMARK_CALL GetConditionString(std::uint32_t, std::uint32_t, std::uint32_t,
                                                   std::uint32_t) {}
extern "C" void CHRONOMARK_CALL GetActionString(std::uint32_t, std::uint32_t, std::uint32_t,
                                                std::uint32_t) {}
extern "C" void CHRONOMARK_CALL GetExpressionString(std::uint32_t, std::uint32_t, std::uint32_t,
                                                    std::uint32_t) {}
extern "C" void CHRONOMARK_CALL GetConditionTitle(std::uint32_t, std::uint32_t, std::uint32_t,
                                                  std::uint32_t, std::uint32_t) {}
extern "C" void CHRONOMARK_CALL GetActionTitle(std::uint32_t, std::uint32_t, std::uint32_t,
                                               std::uint32_t, std::uint32_t) {}
// One parameter fewer than the condition and action titles, 16 bytes of arguments against 20 on
// 32-bit Windows. Keep the difference when editing the three together.
extern "C" void CHRONOMARK_CALL GetExpressionTitle(std::uint32_t, std::uint32_t, std::uint32_t,
                                                   std::uint32_t) {}
extern "C" std::int32_t CHRONOMARK_CALL GetConditionInfos(std::uint32_t, std::uint32_t) {
  return 0;
}
extern "C" std::int32_t CHRONOMARK_CALL GetActionInfos(std::uint32_t, std::uint32_t) {
  return 0;
}
// Answers 0 for every expression, including those in the table GetRunObjectInfos registers: that
// table serves running objects, and the editor learns nothing of it here.
extern "C" std::int32_t CHRONOMARK_CALL GetExpressionInfos(std::uint32_t, std::uint32_t) {
  return 0;
}
// Answers 0 and leaves the host's data as it was; nothing is converted.
extern "C" std::int32_t CHRONOMARK_CALL UpdateEditStructure(std::uint32_t, std::uint32_t) {
  return 0;
}
