// The C library's way of doing what the module does, for the baselines: glibc's local-time
// conversion, normalisation, formatting and parsing under an explicit POSIX TZ. The source file
// is built with a 64-bit time_t in every build, so values from 2038 on convert as they do in the
// module; nothing here exposes time_t.
#ifndef CHRONOMARK_BENCHMARKS_LIBC_BASELINE_H
#define CHRONOMARK_BENCHMARKS_LIBC_BASELINE_H

#include <cstddef>
#include <cstdint>

#include "core/time_core.h"

namespace chronomark::bench {

// setenv("TZ", tz) and tzset().
void LibcSelectZone(const char* tz);

// localtime_r of t; the fields in the core's layout.
bool LibcLocalTime(std::int64_t t, CalendarFields& out);

// mktime of f (rewritten in place); -1 on failure.
std::int64_t LibcMakeTime(CalendarFields& f);

// The getter's way: localtime_r, one field.
std::int32_t LibcYearOf(std::int64_t t);

// The arithmetic's way: localtime_r, add n to one field (an index into CalendarFields: 0 second
// to 5 year), let mktime decide daylight saving.
std::int64_t LibcAdd(std::int64_t t, int field, std::int32_t n);

// The differences' way: localtime_r of both, A's fields placed in B's year, and one more mktime
// on B's date.
std::int64_t LibcDiff(std::int64_t a, std::int64_t b);

// The date-and-time line: localtime_r + strftime("%a %b %d %H:%M:%S %Y\n"); the text's length.
std::size_t LibcTimeText(std::int64_t t, char* buffer, std::size_t size);

// strtoul(text, nullptr, 10).
std::uint32_t LibcParse(const char* text);

}  // namespace chronomark::bench

#endif  // CHRONOMARK_BENCHMARKS_LIBC_BASELINE_H
