// The chronomark command from its arguments to its exit status.
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_COMMAND_H
#define CHRONOMARK_TOOLS_CHRONOMARK_COMMAND_H

namespace chronomark::tool {

// Sets the zone, loads the module, answers the EXPR arguments or the lines of standard input,
// and returns 0, 1 or 2 (see session.h); a usage error also gives 2.
int RunCommand(int argc, char** argv);

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_COMMAND_H
