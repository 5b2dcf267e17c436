/*
 * Loads a file whole, hands its bytes to the PE reader and returns both; a failure shows as an
 * empty image with the reason in error.
 */
#include "tests/windows_host/module_file.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#ifndef CHRONOMARK_MODULE_FILE
#error "the build passes the library's path as CHRONOMARK_MODULE_FILE"
#endif

namespace chronomark::testing {

ModuleFile ReadBuiltFile(const std::string& path) {
  ModuleFile file;
  file.path = path;
  std::ifstream in(file.path, std::ios::binary);
  if (!in) {
    file.error = "cannot open the file";
    return file;
  }
  file.bytes.assign(std::istreambuf_iterator<char>(in), {});
  file.image = ReadPeImage(file.bytes, file.error);
  return file;
}

std::string Lower(std::string s) {
  // std::tolower is undefined for negative values other than EOF, so each character goes through
  // unsigned char.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

const ModuleFile& BuiltModuleFile() {
  static const ModuleFile file = ReadBuiltFile(CHRONOMARK_MODULE_FILE);
  return file;
}

}  // namespace chronomark::testing
