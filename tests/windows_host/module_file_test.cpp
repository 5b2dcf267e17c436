// The built Windows library, read as a file: what the host's loader and the host find in it
// before any of its code runs. Its export table, the DLLs it needs, its version block and its
// raw-data resource.
#include "tests/windows_host/module_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/module/entry_point_list.h"
#include "tests/windows_host/system_dlls.h"

#ifndef CHRONOMARK_RESOURCE_200
#error "the build passes the value of resource 200 as CHRONOMARK_RESOURCE_200"
#endif
#if !defined(CHRONOMARK_VERSION) || !defined(CHRONOMARK_LEGAL_NOTICE)
#error "the build passes the version (file VERSION) and the copyright line of LICENSE"
#endif

namespace chronomark::testing {
namespace {

// The numbers Windows gives its predefined resource types: 16 is a version block, 10 is raw data.
constexpr std::uint32_t kVersionType = 16;
constexpr std::uint32_t kRawDataType = 10;
constexpr std::uint32_t kEnglishUs = 0x0409;

// The four version words of a version text: "0.10" gives 0, 10, 0, 0.
std::vector<std::uint32_t> VersionWords(const std::string& text) {
  std::vector<std::uint32_t> words;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, '.');) {
    // std::stoul throws on a part that does not start with a number, as in "1..2", and the test
    // that called then fails.
    words.push_back(static_cast<std::uint32_t>(std::stoul(part)));
  }
  // Pads a short version with zeros and cuts a longer one after its fourth part.
  words.resize(4, 0);
  return words;
}

class ModuleFileTest : public BuiltModuleTest {
 protected:
  // The pointers lead into the image that is kept for the whole run, so they stay valid after the
  // call.
  std::vector<const PeResource*> ResourcesOfType(std::uint32_t type) const {
    std::vector<const PeResource*> found;
    for (const PeResource& r : Image().resources) {
      if (r.type == type) found.push_back(&r);
    }
    return found;
  }
};

TEST_F(ModuleFileTest, IsA32BitDll) {
  // 0x14C is the machine number of 32-bit x86, and 0x10B below marks the 32-bit form of the
  // optional header.
  EXPECT_EQ(Image().machine, 0x14C);
  EXPECT_EQ(Image().optionalMagic, 0x10B);
  EXPECT_NE(Image().characteristics & 0x2000, 0) << "the DLL flag";
}

TEST_F(ModuleFileTest, ExportsTheEntryPointsAtTheirOrdinalsAndNothingElse) {
  const PeExports& e = Image().exports;
  EXPECT_EQ(e.dllName, "Chronomark.cox");
  EXPECT_EQ(e.ordinalBase, static_cast<std::uint32_t>(FirstOrdinal));
  // The function table has a slot for each ordinal from the first to the last, the unused ones
  // included.
  ASSERT_EQ(e.functions.size(), static_cast<std::size_t>(LastOrdinal - FirstOrdinal + 1));

  std::map<std::string, std::uint32_t> named;
  // A name that occurs twice overwrites its first entry, which leaves the map smaller than the
  // list; the next check relies on that.
  for (const PeExports::Name& n : e.names) named[n.name] = n.ordinal;
  EXPECT_EQ(e.names.size(), named.size()) << "a name exported twice";
  std::map<std::string, std::uint32_t> expected;
  for (const HostEntryPoint& s : EntryPoints)
    expected[s.name] = static_cast<std::uint32_t>(s.ordinal);
  // Comparing whole maps finds a missing name, an extra one and a wrong ordinal in one step.
  EXPECT_EQ(named, expected);

  // Each named ordinal leads to code in the library; every other slot is empty.
  std::set<std::uint32_t> usedOrdinals;
  for (const auto& [name, ordinal] : expected) usedOrdinals.insert(ordinal);
  std::size_t empty = 0;
  for (std::size_t i = 0; i < e.functions.size(); ++i) {
    // Slots are numbered from zero, so slot 0 belongs to the ordinal base itself.
    const std::uint32_t ordinal = e.ordinalBase + static_cast<std::uint32_t>(i);
    const std::uint32_t rva = e.functions[i];
    if (usedOrdinals.count(ordinal) == 0) {
      EXPECT_EQ(rva, 0u) << "ordinal " << ordinal << " should be empty";
      ++empty;
      continue;
    }
    EXPECT_TRUE(Image().IsCode(rva)) << "ordinal " << ordinal << " at RVA " << rva;
    // An address inside the export directory is not code but the name of a function in another
    // DLL. The first comparison must stay in front: with a smaller rva the unsigned subtraction
    // would wrap round.
    EXPECT_FALSE(rva >= e.directoryRva && rva - e.directoryRva < e.directorySize)
        << "ordinal " << ordinal << " is forwarded";
  }
  // The count of gaps is fixed by hand. An entry point added in a gap lowers it to 31, and this
  // number has to follow.
  EXPECT_EQ(empty, 32u);
}

TEST_F(ModuleFileTest, ImportsOnlySystemDlls) {
  std::set<std::string> imports;
  for (const std::string& name : Image().imports) imports.insert(Lower(name));
  // Equality asks for more than a limit: each DLL of the set must also be imported.
  EXPECT_EQ(imports, SystemDlls());
  EXPECT_EQ(Image().delayImportSize, 0u) << "no DLL may be loaded later either";
}

TEST_F(ModuleFileTest, CarriesTheVersionBlockAndTheRawDataResourceOnly) {
  // With two resources in all and one of each type below, there is no room for a third kind.
  ASSERT_EQ(Image().resources.size(), 2u);
  ASSERT_EQ(ResourcesOfType(kVersionType).size(), 1u);
  ASSERT_EQ(ResourcesOfType(kRawDataType).size(), 1u);
}

TEST_F(ModuleFileTest, RawDataResource200HoldsTheHostsFourBytes) {
  const auto raw = ResourcesOfType(kRawDataType);
  // Repeated from the test above because each test can run alone, and raw[0] needs an element.
  ASSERT_EQ(raw.size(), 1u);
  EXPECT_EQ(raw[0]->id, 200u);
  EXPECT_EQ(raw[0]->language, kEnglishUs);
  ASSERT_EQ(raw[0]->data.size(), 4u);
  const std::uint32_t expected = CHRONOMARK_RESOURCE_200;
  // Lowest byte first, whatever the byte order of the machine running the test: 0x01020304 would
  // be 04 03 02 01.
  const std::vector<unsigned char> littleEndian = {
      static_cast<unsigned char>(expected), static_cast<unsigned char>(expected >> 8),
      static_cast<unsigned char>(expected >> 16), static_cast<unsigned char>(expected >> 24)};
  EXPECT_EQ(raw[0]->data, littleEndian);
}

TEST_F(ModuleFileTest, VersionBlockDescribesTheModule) {
  const auto version = ResourcesOfType(kVersionType);
  ASSERT_EQ(version.size(), 1u);
  EXPECT_EQ(version[0]->language, kEnglishUs);
  std::string error;
  const auto root = ReadVersionBlock(version[0]->data, error);
  ASSERT_TRUE(root) << error;
  EXPECT_EQ(root->key, "VS_VERSION_INFO");

  // The fixed part: 13 little-endian 32-bit words.
  ASSERT_EQ(root->value.size(), 52u);
  std::uint32_t fixed[13];
  for (int i = 0; i < 13; ++i) {
    const unsigned char* b = root->value.data() + i * 4;
    // The top byte is cast before the shift because a byte of 0x80 or more, such as the FE of the
    // signature, does not fit a signed int when moved up by 24 bits.
    fixed[i] = b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
  }
  const std::vector<std::uint32_t> v = VersionWords(CHRONOMARK_VERSION);
  // Two version parts share a word, the first in the upper half: "0.10" gives a high word of 10
  // and a low word of 0.
  const std::uint32_t high = v[0] << 16 | v[1];
  const std::uint32_t low = v[2] << 16 | v[3];
  const struct {
    int word;
    const char* what;
    std::uint32_t value;
  } fields[] = {
      {0, "signature", 0xFEEF04BD},
      {2, "file version, high", high},
      {3, "file version, low", low},
      {4, "product version, high", high},
      {5, "product version, low", low},
      {6, "flag mask", 0},
      {7, "flags", 0},
      {8, "operating system", 0x10001},
      {9, "file type", 1},
      {10, "file subtype", 0},
      {11, "file date, high", 0},
      {12, "file date, low", 0},
  };
  for (const auto& f : fields) EXPECT_EQ(fixed[f.word], f.value) << f.what;

  const VersionBlock* strings = root->Child("StringFileInfo");
  ASSERT_NE(strings, nullptr);
  ASSERT_EQ(strings->children.size(), 1u);
  const VersionBlock& table = strings->children[0];
  // The key is the language and the code page in hexadecimal: 0409 and 04E4, which is 1252. It has
  // to agree with the Translation value checked at the end.
  EXPECT_EQ(table.key, "040904E4");
  std::map<std::string, std::string> values;
  // Inside this loop v is a child block; after it the name means the version words again.
  for (const VersionBlock& v : table.children) values[v.key] = v.Text();
  EXPECT_EQ(values["FileDescription"], "Chronomark Object");
  EXPECT_EQ(values["FileVersion"], CHRONOMARK_VERSION);
  EXPECT_EQ(values["OriginalFilename"], "Chronomark.cox");
  // Built from the four words, so "0.10" is expected as "0, 10, 0, 0", while FileVersion keeps the
  // text as written.
  EXPECT_EQ(values["ProductVersion"], std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " +
                                          std::to_string(v[2]) + ", " + std::to_string(v[3]));
  EXPECT_EQ(values["CompanyName"], "Chronomark");
  EXPECT_EQ(values["LegalCopyright"], CHRONOMARK_LEGAL_NOTICE);
  EXPECT_EQ(values["LegalCopyright"], "Copyright (c) The Chronomark developers");
  // Looking up a missing key above adds it with an empty text, which fails its own comparison;
  // this count is there to find a string beyond the six.
  EXPECT_EQ(values.size(), 6u);

  const VersionBlock* variables = root->Child("VarFileInfo");
  ASSERT_NE(variables, nullptr);
  const VersionBlock* translation = variables->Child("Translation");
  ASSERT_NE(translation, nullptr);
  // Two 16-bit numbers, each with its low byte first.
  EXPECT_EQ(translation->value, (std::vector<unsigned char>{0x09, 0x04, 0xE4, 0x04}))
      << "language 0x0409, code page 1252";
}

}  // namespace
}  // namespace chronomark::testing
