// The names of the benchmark families that other rows of the summary name, as a baseline, a
// host-call floor or a part: each family is registered under its constant and named by it, so a
// misspelt name fails to compile instead of leaving a cell of the summary empty.
#ifndef CHRONOMARK_BENCHMARKS_FAMILY_NAMES_H
#define CHRONOMARK_BENCHMARKS_FAMILY_NAMES_H

namespace chronomark::bench::family {

// The core's conversions and the C library's (core_benchmarks.cpp).
inline constexpr const char* ToLocalFields = "ToLocalFields";
inline constexpr const char* NormalizeFieldsDecided = "NormalizeFields(-1)";
inline constexpr const char* NormalizedInstantFlag = "NormalizedInstant(flag)";
inline constexpr const char* Localtime = "localtime_r";
inline constexpr const char* MktimeDecided = "mktime(-1)";
inline constexpr const char* MktimeFlag = "mktime(flag)";

// The floors of a host call: routines that fetch 0, 1, 2 or 6 integers, or a text, and return.
inline constexpr const char* Floor0 = "floor:0";
inline constexpr const char* Floor1 = "floor:1";
inline constexpr const char* Floor2 = "floor:2";
inline constexpr const char* Floor6 = "floor:6";
inline constexpr const char* FloorText = "floor:text";

// The expressions' parts beside the conversions: the core's operations and the routines' own
// steps (step:*).
inline constexpr const char* ReadClock = "ReadClock";
inline constexpr const char* RefreshZone = "RefreshZone";
inline constexpr const char* ToLocalFieldsOfB = "ToLocalFields(B)";
inline constexpr const char* NormalizedInstantDiffYears = "NormalizedInstant:DiffYears";
inline constexpr const char* NormalizedInstantDiffMonths = "NormalizedInstant:DiffMonths";
inline constexpr const char* StepDateTimeLine = "step:DateTimeLine";
inline constexpr const char* StepDateDigits = "step:DateDigits";
inline constexpr const char* StepTimeDigits = "step:TimeDigits";
inline constexpr const char* StepWriteDecimal = "step:WriteDecimal";
inline constexpr const char* StepReadDecimal = "step:ReadDecimal";
inline constexpr const char* StepOffsetHours = "step:OffsetHours";
inline constexpr const char* StepOntoClockOfB = "step:OntoClockOfB";
inline constexpr const char* StepDayNumbers = "step:DayNumbers";
inline constexpr const char* StepDiffHours = "step:DiffHours";
inline constexpr const char* StepDiffMinutes = "step:DiffMinutes";
inline constexpr const char* StepDiffSeconds = "step:DiffSeconds";

// The C library's ways of doing the expressions' work.
inline constexpr const char* LocaltimeMktime = "localtime_r+mktime";
inline constexpr const char* TwiceLocaltimeMktime = "2x(localtime_r+mktime)";
inline constexpr const char* LocaltimeStrftime = "localtime_r+strftime";
inline constexpr const char* Strtoul = "strtoul";

}  // namespace chronomark::bench::family

#endif  // CHRONOMARK_BENCHMARKS_FAMILY_NAMES_H
