#include "tools/chronomark/platform/standard_streams.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace chronomark::tool {
namespace {

std::string Reason(int error) {
  return error != 0 ? std::strerror(error) : "the system gave no reason";
}

}  // namespace

std::string StandardOutputFailure() {
  std::cout.flush();
  if (std::cout) return {};
  return "cannot write the standard output: " + Reason(errno);
}

std::string StandardInputFailure() {
  // std::cin reads through stdin (it is synchronised with C's streams), whose error flag keeps a
  // failed read apart from the end of the input.
  if (std::ferror(stdin) == 0) return {};
  return "cannot read the standard input: " + Reason(errno);
}

}  // namespace chronomark::tool
