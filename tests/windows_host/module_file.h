// The built library as a file, read once per test program: its bytes and what the PE reader
// makes of them.
#ifndef CHRONOMARK_TESTS_WINDOWS_HOST_MODULE_FILE_H
#define CHRONOMARK_TESTS_WINDOWS_HOST_MODULE_FILE_H

#include <optional>
#include <string>
#include <vector>

#include "tests/windows_host/pe_image.h"

namespace chronomark::testing {

struct ModuleFile {
  std::string path;
  std::vector<unsigned char> bytes;
  std::optional<PeImage> image;  // nullopt, with error set, when the file is missing or malformed
  std::string error;
};

// The file the build passes in as CHRONOMARK_MODULE_FILE.
const ModuleFile& BuiltModuleFile();

}  // namespace chronomark::testing

#endif  // CHRONOMARK_TESTS_WINDOWS_HOST_MODULE_FILE_H
