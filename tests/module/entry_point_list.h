// What the host expects of each of the module's 47 entry points: its export ordinal, its name, its
// argument count (32-bit each, callee-cleaned) and its answer. Written from the host's side, not
// from the module's code, so the tests compare the library against it.
#ifndef CHRONOMARK_TESTS_MODULE_ENTRY_POINT_LIST_H
#define CHRONOMARK_TESTS_MODULE_ENTRY_POINT_LIST_H

#include <array>
#include <cstdint>

namespace chronomark::testing {

enum class Result {
  None,   // no result value
  Int32,  // the whole result register
  Low16,  // only the low 16 bits are promised
};

struct HostEntryPoint {
  int ordinal;
  const char* name;
  int arguments;
  Result result;
  std::uint32_t value;  // the answer when the arguments do not matter (see `inert`)
  bool inert;           // reads none of its arguments
};

inline constexpr int FirstOrdinal = 2;
inline constexpr int LastOrdinal = 80;

inline constexpr std::array<HostEntryPoint, 47> EntryPoints{{
    {2, "GetInfos", 1, Result::Int32, 0, false},
    {6, "LoadObject", 4, Result::Int32, 0, true},
    {7, "UnloadObject", 3, Result::None, 0, true},
    {8, "PutObject", 4, Result::None, 0, false},
    {9, "RemoveObject", 4, Result::None, 0, true},
    {10, "MakeIcon", 5, Result::Int32, 0, true},
    {12, "AppendPopup", 5, Result::None, 0, true},
    {13, "SelectPopup", 7, Result::Int32, 0, true},
    {14, "CreateObject", 3, Result::Int32, 0, true},
    {15, "ModifyObject", 6, Result::Int32, 0, true},
    {16, "RebuildExt", 6, Result::Int32, 0, true},
    {17, "EndModifyObject", 3, Result::None, 0, true},
    {19, "GetObjectRect", 4, Result::None, 0, true},
    {20, "EditorDisplay", 5, Result::None, 0, true},
    {21, "IsTransparent", 5, Result::Int32, 0, true},
    {22, "PrepareToWriteObject", 3, Result::None, 0, true},
    {23, "UpdateFileNames", 4, Result::None, 0, true},
    {24, "EnumElts", 6, Result::Int32, 0, true},
    {25, "Initialize", 2, Result::Int32, 0, true},
    {26, "Free", 1, Result::Int32, 0, true},
    {30, "UsesFile", 1, Result::Int32, 0, true},
    {31, "CreateFromFile", 2, Result::None, 0, true},
    {36, "GetObjInfos", 7, Result::None, 0, true},
    {50, "CreateRunObject", 3, Result::Low16, 0, false},
    {51, "DestroyRunObject", 2, Result::Low16, 0, true},
    {52, "HandleRunObject", 1, Result::Low16, 1, true},
    {53, "DisplayRunObject", 1, Result::Low16, 0, true},
    {57, "PauseRunObject", 1, Result::Low16, 0, true},
    {58, "ContinueRunObject", 1, Result::Low16, 0, true},
    {59, "GetRunObjectInfos", 2, Result::Low16, 1, false},
    {60, "GetConditionMenu", 3, Result::Int32, 0, true},
    {61, "GetActionMenu", 3, Result::Int32, 0, true},
    {62, "GetExpressionMenu", 3, Result::Int32, 0, true},
    {63, "GetConditionCodeFromMenu", 2, Result::Low16, 0xFFFF, true},
    {64, "GetActionCodeFromMenu", 2, Result::Low16, 0xFFFF, true},
    {65, "GetExpressionCodeFromMenu", 2, Result::Low16, 0xFFFF, true},
    {66, "GetConditionString", 4, Result::None, 0, true},
    {67, "GetActionString", 4, Result::None, 0, true},
    {68, "GetExpressionString", 4, Result::None, 0, true},
    {72, "GetConditionTitle", 5, Result::None, 0, true},
    {73, "GetActionTitle", 5, Result::None, 0, true},
    {74, "GetExpressionTitle", 4, Result::None, 0, true},
    {75, "GetConditionInfos", 2, Result::Int32, 0, true},
    {76, "GetActionInfos", 2, Result::Int32, 0, true},
    {77, "GetExpressionInfos", 2, Result::Int32, 0, true},
    {78, "UpdateEditStructure", 2, Result::Int32, 0, true},
    {80, "GetRunObjectDataSize", 2, Result::Low16, 192, true},
}};

}  // namespace chronomark::testing

#endif  // CHRONOMARK_TESTS_MODULE_ENTRY_POINT_LIST_H
