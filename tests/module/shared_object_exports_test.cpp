// The native library's dynamic symbol table, read from the file: it defines exactly the host's 47
// entry points, so nothing of the module's insides (or of a statically linked library) leaks into
// the process that loads it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/module/entry_point_list.h"
#include "tests/module/loaded_module.h"

namespace chronomark::testing {
namespace {

// The ELF32 little-endian structures this reader needs.
struct Elf32Header {
  // Bytes 0 to 3 of ident are the ELF signature, byte 4 the word size and byte 5 the byte order.
  unsigned char ident[16];
  std::uint16_t type, machine;
  std::uint32_t version, entry, phoff, shoff, flags;
  std::uint16_t ehsize, phentsize, phnum, shentsize, shnum, shstrndx;
};
struct Elf32Section {
  std::uint32_t name, type, flags, addr, offset, size, link, info, addralign, entsize;
};
struct Elf32Symbol {
  std::uint32_t name, value, size;
  unsigned char info, other;
  std::uint16_t shndx;
};
// ReadAt copies file bytes straight over these structs, so padding would shift the later fields.
// The header adds up to 16 + 2*2 + 5*4 + 6*2 = 52 bytes.
static_assert(sizeof(Elf32Header) == 52 && sizeof(Elf32Section) == 40 && sizeof(Elf32Symbol) == 16);

constexpr std::uint32_t kDynamicSymbols = 11;  // SHT_DYNSYM
constexpr unsigned kLocalBinding = 0;          // STB_LOCAL
constexpr std::uint16_t kUndefined = 0;        // SHN_UNDEF

template <typename T>
bool ReadAt(const std::vector<char>& file, std::uint64_t offset, T& out) {
  // The offset is compared first, so the subtraction cannot wrap below zero. In a 100-byte file a
  // 16-byte symbol fits at offset 84 but not at 85.
  if (offset > file.size() || file.size() - offset < sizeof(T)) return false;
  std::memcpy(&out, file.data() + offset, sizeof(T));
  return true;
}

// Names of the symbols the file's dynamic symbol table defines with global or weak binding.
std::optional<std::set<std::string>> DefinedDynamicSymbols(const std::vector<char>& file,
                                                           std::string& error) {
  Elf32Header header{};
  if (!ReadAt(file, 0, header) ||
      std::memcmp(header.ident,
                  "\x7f"
                  "ELF",
                  4) != 0 ||
      header.ident[4] != 1 || header.ident[5] != 1) {
    error = "not a 32-bit little-endian ELF file";
    return std::nullopt;
  }
  // With a section count of zero both loops are skipped and the result is the "no dynamic symbol
  // table" error.
  std::vector<Elf32Section> sections(header.shnum);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    // The product is taken in 64 bits, so a large table offset cannot wrap round to a place inside
    // the file.
    if (!ReadAt(file, header.shoff + i * std::uint64_t{header.shentsize}, sections[i])) {
      error = "section header beyond the file";
      return std::nullopt;
    }
  }
  for (const Elf32Section& s : sections) {
    if (s.type != kDynamicSymbols) continue;
    // A string table index outside the section list ends the search with the last error below.
    if (s.link >= sections.size()) break;
    const Elf32Section& strings = sections[s.link];
    std::set<std::string> names;
    // Only whole 16-byte entries are read: a size of 40 gives two symbols and the last 8 bytes are
    // ignored.
    for (std::uint64_t at = 0; at + sizeof(Elf32Symbol) <= s.size; at += sizeof(Elf32Symbol)) {
      Elf32Symbol symbol{};
      if (!ReadAt(file, s.offset + at, symbol) || symbol.name >= strings.size) {
        error = "symbol beyond the file";
        return std::nullopt;
      }
      // Undefined symbols are the library's imports, not its exports. The binding is the high four
      // bits of info: 0x12 gives 1, global, which is kept, and 0x02 gives 0, local, which is
      // skipped.
      if (symbol.shndx == kUndefined || (symbol.info >> 4) == kLocalBinding) continue;
      const char* name = file.data() + strings.offset + symbol.name;
      names.insert(std::string(name, strnlen(name, strings.size - symbol.name)));
    }
    return names;
  }
  error = "no dynamic symbol table";
  return std::nullopt;
}

TEST(SharedObjectExports, DefinesExactlyTheEntryPoints) {
  std::ifstream in(ModuleFile(), std::ios::binary);
  ASSERT_TRUE(in) << ModuleFile().string();
  const std::vector<char> file{std::istreambuf_iterator<char>(in), {}};
  std::string error;
  const auto defined = DefinedDynamicSymbols(file, error);
  ASSERT_TRUE(defined) << error;

  std::set<std::string> expected;
  // Both sides are sets, so symbol order does not matter, and a missing name fails the comparison
  // just as an extra one does.
  for (const HostEntryPoint& e : EntryPoints) expected.insert(e.name);
  EXPECT_EQ(*defined, expected);
}

}  // namespace
}  // namespace chronomark::testing
