/*
 * Turns the raw bytes of a PE32 file into a PeImage, and the raw bytes of a version resource into
 * a tree of VersionBlocks; the two readers share no state. For an image, the headers, data
 * directories and section table come first, because the export, import and resource readers find
 * their bytes by mapping RVAs through the sections. File reads go through one bounds-checked
 * reader. The first failure leaves its message in the caller's error string and ends the reading,
 * and the entry point then returns nullopt instead of a half-filled result.
 */
#include "tests/windows_host/pe_image.h"

#include <cstring>

namespace chronomark::testing {
namespace {

constexpr std::uint32_t kExportDirectory = 0;
constexpr std::uint32_t kImportDirectory = 1;
constexpr std::uint32_t kResourceDirectory = 2;
constexpr std::uint32_t kDelayImportDirectory = 13;
constexpr std::uint32_t kSectionCode = 0x00000020;
constexpr std::uint32_t kSectionExecute = 0x20000000;
constexpr std::uint16_t kPe32Magic = 0x10B;

// Little-endian reads at file offsets, built on Bytes, which does the bounds check. It keeps a
// reference to the vector, so the file bytes must outlive it.
class Reader {
 public:
  explicit Reader(const std::vector<unsigned char>& file) : file_(file) {}

  bool U8(std::uint64_t offset, std::uint8_t& v) const { return Bytes(offset, &v, 1); }
  bool U16(std::uint64_t offset, std::uint16_t& v) const {
    unsigned char b[2];
    if (!Bytes(offset, b, 2)) return false;
    v = static_cast<std::uint16_t>(b[0] | b[1] << 8);
    return true;
  }
  bool U32(std::uint64_t offset, std::uint32_t& v) const {
    unsigned char b[4];
    if (!Bytes(offset, b, 4)) return false;
    // The top byte is widened before its shift: as a signed int, a value of 0x80 or more would be
    // shifted into the sign bit.
    v = b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    return true;
  }
  bool Bytes(std::uint64_t offset, void* out, std::uint64_t n) const {
    // Comparing n with the bytes left, instead of computing offset + n, keeps a huge n from
    // wrapping round. The first test must come first, or the subtraction could underflow.
    if (offset > file_.size() || file_.size() - offset < n) return false;
    if (n > 0) std::memcpy(out, file_.data() + offset, n);
    return true;
  }
  // A zero-terminated text at a file offset, at most `limit` bytes before the terminator.
  bool CString(std::uint64_t offset, std::string& out, std::size_t limit = 4096) const {
    out.clear();
    // One pass more than `limit`, so that a text of exactly `limit` characters can still meet its
    // terminator.
    for (std::size_t i = 0; i <= limit; ++i) {
      std::uint8_t c = 0;
      if (!U8(offset + i, c)) return false;
      if (c == 0) return true;
      out.push_back(static_cast<char>(c));
    }
    return false;
  }

 private:
  const std::vector<unsigned char>& file_;
};

struct Directory {
  std::uint32_t rva = 0, size = 0;
};

// Fills the caller's image in place, one part after another. Its methods return false once Fail
// has set the error, and callers pass that straight up so that the first message survives.
class ImageReader {
 public:
  ImageReader(const std::vector<unsigned char>& file, PeImage& image, std::string& error)
      : r_(file), image_(image), error_(error) {}

  bool Read() {
    std::uint16_t mz = 0;
    std::uint32_t peOffset = 0, signature = 0;
    if (!r_.U16(0, mz) || mz != 0x5A4D || !r_.U32(0x3C, peOffset) || !r_.U32(peOffset, signature) ||
        signature != 0x00004550) {
      return Fail("no PE signature");
    }
    // Widened to 64 bits before adding, so a header offset near the 32-bit maximum runs into the
    // bounds check instead of wrapping to the start of the file.
    const std::uint64_t coff = std::uint64_t{peOffset} + 4;
    std::uint16_t sectionCount = 0, optionalSize = 0;
    if (!r_.U16(coff, image_.machine) || !r_.U16(coff + 2, sectionCount) ||
        !r_.U32(coff + 4, image_.timeDateStamp) || !r_.U16(coff + 16, optionalSize) ||
        !r_.U16(coff + 18, image_.characteristics)) {
      return Fail("truncated file header");
    }
    const std::uint64_t optional = coff + 20;
    std::uint32_t directoryCount = 0;
    std::uint16_t osMajor = 0, osMinor = 0, subsystemMajor = 0, subsystemMinor = 0;
    // The magic is tested before the later fields because the directory count at 92 and the table
    // at 96 sit there only in PE32; PE32+ places them further on.
    if (!r_.U16(optional, image_.optionalMagic) || image_.optionalMagic != kPe32Magic ||
        !r_.U16(optional + 40, osMajor) || !r_.U16(optional + 42, osMinor) ||
        !r_.U16(optional + 48, subsystemMajor) || !r_.U16(optional + 50, subsystemMinor) ||
        !r_.U16(optional + 70, image_.dllCharacteristics) ||
        !r_.U32(optional + 92, directoryCount)) {
      return Fail("not a PE32 optional header");
    }
    // Major 5 and minor 1 give 0x0501. The mask keeps a minor above 255 from spilling into the
    // major byte.
    image_.operatingSystemVersion = static_cast<std::uint16_t>(osMajor << 8 | (osMinor & 0xFF));
    image_.subsystemVersion =
        static_cast<std::uint16_t>(subsystemMajor << 8 | (subsystemMinor & 0xFF));
    // The file's count may exceed the 16 slots of directories_, hence the second bound. Slots the
    // file doesn't list keep size 0, which the later readers take as an absent directory.
    for (std::uint32_t i = 0; i < directoryCount && i < 16; ++i) {
      Directory d;
      if (!r_.U32(optional + 96 + i * 8, d.rva) || !r_.U32(optional + 100 + i * 8, d.size)) {
        return Fail("truncated data directories");
      }
      directories_[i] = d;
    }
    // The section table is located by the header's declared size, not by where the directories
    // just read ended.
    const std::uint64_t sectionTable = optional + optionalSize;
    for (std::uint16_t i = 0; i < sectionCount; ++i) {
      const std::uint64_t s = sectionTable + i * std::uint64_t{40};
      PeImage::Section section{};
      if (!r_.U32(s + 8, section.virtualSize) || !r_.U32(s + 12, section.rva) ||
          !r_.U32(s + 16, section.fileSize) || !r_.U32(s + 20, section.fileOffset) ||
          !r_.U32(s + 36, section.characteristics)) {
        return Fail("truncated section table");
      }
      image_.sections.push_back(section);
    }
    image_.delayImportSize = directories_[kDelayImportDirectory].size;
    // Needs image_.sections complete, since Offset searches it.
    return ReadExports() && ReadImports() && ReadResources();
  }

 private:
  bool Fail(const std::string& what) {
    error_ = what;
    return false;
  }

  // The file offset of an RVA that lies in a section's file data.
  bool Offset(std::uint32_t rva, std::uint64_t& offset) const {
    for (const PeImage::Section& s : image_.sections) {
      // Only the size in the file counts, as a zero-filled tail in memory has no bytes to read.
      // With rva 0x1000, fileOffset 0x400 and fileSize 0x200, RVA 0x1010 maps to 0x410, while
      // 0x1200 is refused.
      const std::uint32_t extent = s.fileSize;
      if (rva >= s.rva && rva - s.rva < extent) {
        offset = std::uint64_t{s.fileOffset} + (rva - s.rva);
        return true;
      }
    }
    return false;
  }
  bool U32At(std::uint32_t rva, std::uint32_t& v) const {
    std::uint64_t o = 0;
    return Offset(rva, o) && r_.U32(o, v);
  }
  bool U16At(std::uint32_t rva, std::uint16_t& v) const {
    std::uint64_t o = 0;
    return Offset(rva, o) && r_.U16(o, v);
  }
  bool StringAt(std::uint32_t rva, std::string& s) const {
    std::uint64_t o = 0;
    return Offset(rva, o) && r_.CString(o, s);
  }

  bool ReadExports() {
    const Directory d = directories_[kExportDirectory];
    PeExports& e = image_.exports;
    e.directoryRva = d.rva;
    e.directorySize = d.size;
    if (d.size == 0) return true;
    std::uint32_t nameRva = 0, functionCount = 0, nameCount = 0, functions = 0, names = 0,
                  ordinals = 0;
    if (!U32At(d.rva + 4, e.timeDateStamp) || !U32At(d.rva + 12, nameRva) ||
        !U32At(d.rva + 16, e.ordinalBase) || !U32At(d.rva + 20, functionCount) ||
        !U32At(d.rva + 24, nameCount) || !U32At(d.rva + 28, functions) ||
        !U32At(d.rva + 32, names) || !U32At(d.rva + 36, ordinals) ||
        !StringAt(nameRva, e.dllName)) {
      return Fail("truncated export directory");
    }
    // Checked before the loops, so a corrupt count can't drive them for billions of rounds.
    if (functionCount > 0x10000 || nameCount > 0x10000) return Fail("implausible export counts");
    for (std::uint32_t i = 0; i < functionCount; ++i) {
      std::uint32_t rva = 0;
      if (!U32At(functions + i * 4, rva)) return Fail("truncated export address table");
      // Zero entries are kept as well, so that an entry's position stays its ordinal minus the
      // base.
      e.functions.push_back(rva);
    }
    for (std::uint32_t i = 0; i < nameCount; ++i) {
      std::uint32_t entryNameRva = 0;
      std::uint16_t index = 0;
      PeExports::Name n;
      if (!U32At(names + i * 4, entryNameRva) || !U16At(ordinals + i * 2, index) ||
          !StringAt(entryNameRva, n.name)) {
        return Fail("truncated export name table");
      }
      // The ordinal table holds indexes without the base: base 5 and index 2 give ordinal 7.
      n.ordinal = e.ordinalBase + index;
      e.names.push_back(n);
    }
    return true;
  }

  bool ReadImports() {
    const Directory d = directories_[kImportDirectory];
    if (d.size == 0) return true;
    for (std::uint32_t at = d.rva;; at += 20) {
      std::uint32_t lookup = 0, nameRva = 0, thunks = 0;
      if (!U32At(at, lookup) || !U32At(at + 12, nameRva) || !U32At(at + 16, thunks)) {
        return Fail("truncated import directory");
      }
      // The list ends at a descriptor whose three fields read here are zero; the directory's size
      // is not consulted.
      if (lookup == 0 && nameRva == 0 && thunks == 0) return true;
      std::string name;
      if (!StringAt(nameRva, name)) return Fail("import name beyond the file");
      image_.imports.push_back(name);
      if (image_.imports.size() > 1000) return Fail("import directory without end");
      // Without a lookup table the address table is read instead; in a file not yet bound it holds
      // the same entries.
      if (!ReadImportedFunctions(name, lookup != 0 ? lookup : thunks)) return false;
    }
  }

  // The lookup table of one DLL: 32-bit entries, an ordinal when the top bit is set, else the RVA
  // of a 16-bit hint followed by the name; a zero entry ends it.
  bool ReadImportedFunctions(const std::string& dll, std::uint32_t table) {
    for (std::uint32_t i = 0;; ++i) {
      // Stops a table whose zero entry never comes.
      if (i > 0x10000) return Fail("import lookup table without end");
      std::uint32_t entry = 0;
      if (!U32At(table + i * 4, entry)) return Fail("truncated import lookup table");
      if (entry == 0) return true;
      PeImport import{dll, {}, 0};
      // 0x80000010 is ordinal 16, the low 16 bits. Otherwise the entry is an RVA, and adding 2
      // steps over the hint to the name.
      if ((entry & 0x80000000u) != 0) {
        import.ordinal = static_cast<std::uint16_t>(entry);
      } else if (!StringAt(entry + 2, import.name)) {
        return Fail("imported name beyond the file");
      }
      image_.importedFunctions.push_back(std::move(import));
    }
  }

  bool ReadResources() {
    const Directory d = directories_[kResourceDirectory];
    if (d.size == 0) return true;
    return ReadResourceLevel(d.rva, 0, 0, {});
  }

  // One directory of the resource tree: types, then ids, then languages.
  bool ReadResourceLevel(std::uint32_t root, std::uint32_t offset, int level,
                         std::vector<std::uint32_t> path) {
    // Also ends the recursion when a subdirectory entry points back to a directory above it.
    if (level > 2) return Fail("resource tree deeper than three levels");
    std::uint16_t named = 0, ids = 0;
    if (!U16At(root + offset + 12, named) || !U16At(root + offset + 14, ids)) {
      return Fail("truncated resource directory");
    }
    // Named entries and id entries follow each other in one array of 8-byte entries after the
    // 16-byte header, so one loop covers both.
    for (std::uint32_t i = 0; i < std::uint32_t{named} + ids; ++i) {
      const std::uint32_t entry = root + offset + 16 + i * 8;
      std::uint32_t name = 0, target = 0;
      if (!U32At(entry, name) || !U32At(entry + 4, target)) return Fail("truncated resource entry");
      std::vector<std::uint32_t> here = path;
      here.push_back((name & 0x80000000u) != 0 ? 0xFFFFFFFFu : name);
      // The top bit marks a subdirectory; the remaining bits are its offset from the root of the
      // tree, not from this directory.
      if ((target & 0x80000000u) != 0) {
        if (!ReadResourceLevel(root, target & 0x7FFFFFFFu, level + 1, here)) return false;
        continue;
      }
      // Past this check `here` holds exactly three values, which the indexing below relies on.
      if (level != 2) return Fail("resource data above the language level");
      std::uint32_t dataRva = 0, size = 0;
      std::uint64_t dataOffset = 0;
      // The data entry is found relative to the root, but the address inside it is an ordinary RVA
      // and goes through the sections.
      if (!U32At(root + target, dataRva) || !U32At(root + target + 4, size) ||
          !Offset(dataRva, dataOffset)) {
        return Fail("truncated resource data entry");
      }
      PeResource resource{here[0], here[1], here[2], std::vector<unsigned char>(size)};
      if (!r_.Bytes(dataOffset, resource.data.data(), size))
        return Fail("resource data beyond the file");
      image_.resources.push_back(std::move(resource));
    }
    return true;
  }

  Reader r_;
  PeImage& image_;
  std::string& error_;
  Directory directories_[16];
};

// Does no bounds check: the caller must know that at + 1 lies inside the data.
std::uint16_t Word(const std::vector<unsigned char>& d, std::size_t at) {
  return static_cast<std::uint16_t>(d[at] | d[at + 1] << 8);
}

// Rounds up to a multiple of 4: 30 becomes 32, and 32 stays.
std::size_t Align4(std::size_t n) {
  return (n + 3) & ~std::size_t{3};
}

// One block starting at `at` and ending before `end`.
bool ReadBlock(const std::vector<unsigned char>& d, std::size_t at, std::size_t end,
               VersionBlock& out, std::size_t& next, std::string& error) {
  if (end > d.size() || end - at < 6) {
    error = "truncated version block";
    return false;
  }
  const std::size_t length = Word(d, at);
  const std::size_t valueLength = Word(d, at + 2);
  out.type = Word(d, at + 4);
  // The length counts from the block's start, its 6-byte header included. Bounding it by `end`
  // keeps a child inside its parent.
  if (length < 6 || length > end - at) {
    error = "version block length out of bounds";
    return false;
  }
  const std::size_t blockEnd = at + length;
  std::size_t p = at + 6;
  for (;; p += 2) {
    if (p + 2 > blockEnd) {
      error = "unterminated version block key";
      return false;
    }
    const std::uint16_t c = Word(d, p);
    if (c == 0) break;
    out.key.push_back(static_cast<char>(c));
  }
  // Skips the key's terminator, then the padding. An 11-character key in a block at 0 ends at 28,
  // its terminator at 30, and the value starts at 32.
  p = Align4(p + 2);
  // Text values give their length in 16-bit units, so 5 means 10 bytes; other types count bytes.
  const std::size_t valueBytes = out.type == 1 ? valueLength * 2 : valueLength;
  if (p > blockEnd || blockEnd - p < valueBytes) {
    error = "version value beyond its block";
    return false;
  }
  out.value.assign(d.begin() + static_cast<std::ptrdiff_t>(p),
                   d.begin() + static_cast<std::ptrdiff_t>(p + valueBytes));
  p = Align4(p + valueBytes);
  while (p < blockEnd) {
    VersionBlock child;
    std::size_t after = 0;
    if (!ReadBlock(d, p, blockEnd, child, after, error)) return false;
    out.children.push_back(std::move(child));
    // `after` is the child's unpadded end, so the padding before the next sibling is added here.
    // After the last child this may pass blockEnd, which simply ends the loop.
    p = Align4(after);
  }
  next = blockEnd;
  return true;
}

}  // namespace

// The first section containing the RVA decides, by either its code or its execute flag. Unlike the
// file offset lookup, it takes the larger of the two sizes, so addresses without file data count
// too.
bool PeImage::IsCode(std::uint32_t rva) const {
  for (const Section& s : sections) {
    const std::uint32_t extent = s.virtualSize > s.fileSize ? s.virtualSize : s.fileSize;
    if (rva >= s.rva && rva - s.rva < extent) {
      return (s.characteristics & (kSectionCode | kSectionExecute)) != 0;
    }
  }
  return false;
}

std::optional<PeImage> ReadPeImage(const std::vector<unsigned char>& file, std::string& error) {
  PeImage image;
  ImageReader reader(file, image, error);
  if (!reader.Read()) return std::nullopt;
  return image;
}

// Looks at direct children only and compares case-sensitively; the first of several equal keys
// wins. The pointer refers into `children` and is valid only while that vector is unchanged.
const VersionBlock* VersionBlock::Child(const std::string& childKey) const {
  for (const VersionBlock& c : children) {
    if (c.key == childKey) return &c;
  }
  return nullptr;
}

std::string VersionBlock::Text() const {
  std::string s;
  // An odd last byte is ignored, and each unit keeps only its low byte, so text outside Latin-1 is
  // not preserved.
  for (std::size_t i = 0; i + 1 < value.size(); i += 2) {
    const std::uint16_t c = static_cast<std::uint16_t>(value[i] | value[i + 1] << 8);
    if (c == 0) break;
    s.push_back(static_cast<char>(c));
  }
  return s;
}

std::optional<VersionBlock> ReadVersionBlock(const std::vector<unsigned char>& data,
                                             std::string& error) {
  VersionBlock root;
  std::size_t next = 0;
  // The root must start at offset 0; bytes after its declared length are not examined.
  if (!ReadBlock(data, 0, data.size(), root, next, error)) return std::nullopt;
  return root;
}

}  // namespace chronomark::testing
