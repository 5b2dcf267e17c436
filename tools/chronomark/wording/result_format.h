// How the command prints a result and an object's cache: one line's worth of text, no line feed.
//
//   integer   the signed 32-bit value as the host sees it        -1   1136073600
//   float     shortest decimal that reads back to the same float  5.5  -5.0  0.0
//   text      quoted; \" \\ \n \t \r and \xHH for other bytes    "Thu Jan 01 00:00:00 1970\n"
//   cache     cache=empty | cache=KEY S MI H MD MON Y WD YD DST
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_WORDING_RESULT_FORMAT_H
#define CHRONOMARK_TOOLS_CHRONOMARK_WORDING_RESULT_FORMAT_H

#include <cstdint>
#include <string>
#include <string_view>

#include "core/time_core.h"
#include "host_standin/host_standin.h"

namespace chronomark::tool {

std::string FormatInteger(std::int32_t value);
std::string FormatFloat(float value);
std::string FormatText(std::string_view text);

// By the result-type word: ResultIsText first, then ResultIsFloat, else an integer. A text result
// must point to a zero-terminated text.
std::string FormatResult(const HostResult& result);

// The key as unsigned decimal, then the nine fields in record order as signed decimals.
std::string FormatCache(const CalendarCache& cache);

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_WORDING_RESULT_FORMAT_H
