// The C library's local-time conversion, as an independent oracle for the verifier. Built with a
// 64-bit time_t in every build, so that it reaches 2106. Not thread-safe: the C library keeps one
// zone for the process.
#ifndef CHRONOMARK_TOOLS_VERIFY_LIBC_ORACLE_H
#define CHRONOMARK_TOOLS_VERIFY_LIBC_ORACLE_H

#include <cstdint>
#include <string>

#include "core/time_core.h"

namespace chronomark::verify {

// Makes the C library use the POSIX TZ value tz.
void LibcUseTz(const std::string& tz);

// localtime_r of the instant t under the zone last selected; false when the library fails.
bool LibcLocalFields(std::int64_t t, CalendarFields& out);

}  // namespace chronomark::verify

#endif  // CHRONOMARK_TOOLS_VERIFY_LIBC_ORACLE_H
