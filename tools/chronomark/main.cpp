// chronomark: evaluates the module's expressions from the command line or standard input.
#include "tools/chronomark/command.h"

int main(int argc, char** argv) {
  return chronomark::tool::RunCommand(argc, argv);
}
