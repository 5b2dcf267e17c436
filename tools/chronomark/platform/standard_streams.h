// Whether standard input and output did what was asked of them, in the words of the one line the
// command writes on standard error when they did not:
//
//   chronomark: cannot write the standard output: No space left on device
//   chronomark: cannot read the standard input: Is a directory
//
// Each reads the system's last error, so it is asked right after the read or write in question.
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_PLATFORM_STANDARD_STREAMS_H
#define CHRONOMARK_TOOLS_CHRONOMARK_PLATFORM_STANDARD_STREAMS_H

#include <string>

namespace chronomark::tool {

// Flushes standard output; empty when everything written to it got through, else what failed and
// why (the flush of a stream that failed before writes nothing, so the reason stays that one's).
std::string StandardOutputFailure();

// Empty when no read of standard input has failed (its end is no failure), else what failed and
// why.
std::string StandardInputFailure();

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_PLATFORM_STANDARD_STREAMS_H
