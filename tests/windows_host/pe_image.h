// A reader for the parts of a 32-bit Windows PE image that a host and its loader rely on: the
// export table, the imported DLLs and the resource tree. It reads a byte copy of the file, checks
// every offset against its size and reports a malformed image as an error rather than reading
// past the end.
#ifndef CHRONOMARK_TESTS_WINDOWS_HOST_PE_IMAGE_H
#define CHRONOMARK_TESTS_WINDOWS_HOST_PE_IMAGE_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace chronomark::testing {

struct PeExports {
  std::string dllName;
  std::uint32_t ordinalBase = 0;
  std::vector<std::uint32_t> functions;  // entry RVAs by ordinal - base; 0 marks an empty slot
  struct Name {
    std::string name;
    std::uint32_t ordinal;  // base included
  };
  std::vector<Name> names;
  std::uint32_t directoryRva = 0, directorySize = 0;  // an RVA inside it is a forwarder
  std::uint32_t timeDateStamp = 0;
};

// A function imported from a DLL: by name, or by ordinal with an empty name.
struct PeImport {
  std::string dll;
  std::string name;
  std::uint16_t ordinal = 0;
};

struct PeResource {
  std::uint32_t type;  // named entries are reported as 0xFFFFFFFF
  std::uint32_t id;
  std::uint32_t language;
  std::vector<unsigned char> data;
};

struct PeImage {
  std::uint16_t machine = 0;
  std::uint16_t characteristics = 0;
  std::uint16_t optionalMagic = 0;
  std::uint32_t timeDateStamp = 0;  // of the file header
  std::uint16_t dllCharacteristics = 0;
  // The Windows versions the file asks for, as major * 256 + minor (XP is 5.1: 0x0501).
  std::uint16_t operatingSystemVersion = 0;
  std::uint16_t subsystemVersion = 0;
  PeExports exports;
  std::vector<std::string> imports;  // DLL names in the import directory
  std::vector<PeImport> importedFunctions;
  std::uint32_t delayImportSize = 0;  // size of the delay-load import directory
  std::vector<PeResource> resources;

  // Whether the RVA lies in a section that holds code.
  bool IsCode(std::uint32_t rva) const;

  struct Section {
    std::uint32_t rva, virtualSize, fileOffset, fileSize, characteristics;
  };
  std::vector<Section> sections;
};

std::optional<PeImage> ReadPeImage(const std::vector<unsigned char>& file, std::string& error);

// A node of a version resource: its key, its value bytes and its child blocks.
struct VersionBlock {
  std::string key;
  std::uint16_t type = 0;  // 1: the value is text
  std::vector<unsigned char> value;
  std::vector<VersionBlock> children;

  const VersionBlock* Child(const std::string& childKey) const;
  std::string Text() const;  // a text value, UTF-16 narrowed, without the terminator
};

std::optional<VersionBlock> ReadVersionBlock(const std::vector<unsigned char>& data,
                                             std::string& error);

}  // namespace chronomark::testing

#endif  // CHRONOMARK_TESTS_WINDOWS_HOST_PE_IMAGE_H
