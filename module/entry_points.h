// The module as the host sees it: the entry points it looks up by name in the library. Every
// argument is 32 bits wide and every entry point is callee-cleaned (CHRONOMARK_CALL), so the
// argument counts below are part of the interface. Results marked 16-bit promise only the low 16
// bits of the result register and are declared with 16-bit types.
//
// The editor-side entry points are inert: they read none of their arguments and answer with a
// fixed value or nothing; PutObject alone writes something, a 16-bit zero.
#ifndef CHRONOMARK_MODULE_ENTRY_POINTS_H
#define CHRONOMARK_MODULE_ENTRY_POINTS_H

#include <cstdint>

#include "module/host_interface.h"

#define CHRONOMARK_ENTRY(result) extern "C" result CHRONOMARK_CALL

// Load and registration.
CHRONOMARK_ENTRY(std::int32_t) GetInfos(std::int32_t selector);
CHRONOMARK_ENTRY(std::uint16_t) GetRunObjectInfos(std::uint32_t ignored, void* registration);
CHRONOMARK_ENTRY(std::uint16_t) GetRunObjectDataSize(std::uint32_t, std::uint32_t);

// Run-time object lifecycle.
CHRONOMARK_ENTRY(std::uint16_t)
CreateRunObject(chronomark::ObjectRecord* record, std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(std::uint16_t) DestroyRunObject(std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(std::uint16_t) HandleRunObject(std::uint32_t);
CHRONOMARK_ENTRY(std::uint16_t) DisplayRunObject(std::uint32_t);
CHRONOMARK_ENTRY(std::uint16_t) PauseRunObject(std::uint32_t);
CHRONOMARK_ENTRY(std::uint16_t) ContinueRunObject(std::uint32_t);

// Editor side.
CHRONOMARK_ENTRY(std::int32_t)
LoadObject(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(void) UnloadObject(std::uint32_t, std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(void) PutObject(std::uint32_t, void* target, std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(void) RemoveObject(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(std::int32_t)
MakeIcon(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(void)
AppendPopup(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(std::int32_t)
SelectPopup(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
            std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(std::int32_t) CreateObject(std::uint32_t, std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(std::int32_t)
ModifyObject(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
             std::uint32_t);
CHRONOMARK_ENTRY(std::int32_t)
RebuildExt(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
           std::uint32_t);
CHRONOMARK_ENTRY(void) EndModifyObject(std::uint32_t, std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(void) GetObjectRect(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(void)
EditorDisplay(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(std::int32_t)
IsTransparent(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(void) PrepareToWriteObject(std::uint32_t, std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(void) UpdateFileNames(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(std::int32_t)
EnumElts(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(std::int32_t) Initialize(std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(std::int32_t) Free(std::uint32_t);
CHRONOMARK_ENTRY(std::int32_t) UsesFile(std::uint32_t);
CHRONOMARK_ENTRY(void) CreateFromFile(std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(void)
GetObjInfos(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
            std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(std::int32_t) GetConditionMenu(std::uint32_t, std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(std::int32_t) GetActionMenu(std::uint32_t, std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(std::int32_t) GetExpressionMenu(std::uint32_t, std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(std::int16_t) GetConditionCodeFromMenu(std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(std::int16_t) GetActionCodeFromMenu(std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(std::int16_t) GetExpressionCodeFromMenu(std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(void)
GetConditionString(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(void) GetActionString(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(void)
GetExpressionString(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(void)
GetConditionTitle(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(void)
GetActionTitle(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);
// Four arguments, unlike the condition and action titles.
CHRONOMARK_ENTRY(void)
GetExpressionTitle(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(std::int32_t) GetConditionInfos(std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(std::int32_t) GetActionInfos(std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(std::int32_t) GetExpressionInfos(std::uint32_t, std::uint32_t);
CHRONOMARK_ENTRY(std::int32_t) UpdateEditStructure(std::uint32_t, std::uint32_t);

#undef CHRONOMARK_ENTRY

#endif  // CHRONOMARK_MODULE_ENTRY_POINTS_H
