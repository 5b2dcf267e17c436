// The chronomark command from its arguments to its exit status.
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_COMMAND_H
#define CHRONOMARK_TOOLS_CHRONOMARK_COMMAND_H

namespace chronomark::tool {

// Sets the zone, loads the module, answers the EXPR arguments or the lines of standard input,
// and returns 0, 1 or 2 (see session.h); a usage error also gives 2, a failed read of standard
// input or write of standard output 3 (after one line on standard error), Ctrl-C at the prompt
// 130.
int RunCommand(int argc, char** argv);

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_COMMAND_H
