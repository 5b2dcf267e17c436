// The POSIX TZ string at the end of a TZif file, and the changes of the clocks it lists before.
//
// Layout (version 2 and later):
//   header (44 bytes), version 1 data block    32-bit transition times
//   header (44 bytes), version 2+ data block   64-bit transition times
//   "\n" POSIX TZ string "\n"
// A header is "TZif", a version byte, 15 reserved bytes and six 32-bit big-endian counts:
// isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt. A data block starts with timecnt
// transition times, then timecnt type indexes (one byte each), then typecnt types of six bytes
// (a 32-bit big-endian UT offset, a daylight flag, an index into the names).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/zone_settings.h"

namespace chronomark {

namespace {

constexpr std::string_view kMagic = "TZif";
constexpr std::size_t kHeaderSize = 44;
constexpr std::size_t kCountsOffset = 20;
constexpr std::size_t kTypeSize = 6;

struct TzifCounts {
  std::uint64_t isUt = 0;
  std::uint64_t isStd = 0;
  std::uint64_t leap = 0;
  std::uint64_t time = 0;
  std::uint64_t type = 0;
  std::uint64_t chars = 0;
};

std::uint32_t ReadBigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

// Reads the header at offset `at`; nullopt unless it is whole and has a version from 2 on.
std::optional<TzifCounts> ReadHeader(std::string_view content, std::size_t at) {
  // Callers pass at <= size; the first test only keeps the subtraction from wrapping.
  if (content.size() < at || content.size() - at < kHeaderSize) return std::nullopt;
  const std::string_view header = content.substr(at, kHeaderSize);
  if (header.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  if (header[4] != '2' && header[4] != '3' && header[4] != '4') return std::nullopt;
  const auto* counts = reinterpret_cast<const unsigned char*>(header.data()) + kCountsOffset;
  return TzifCounts{ReadBigEndian32(counts),      ReadBigEndian32(counts + 4),
                    ReadBigEndian32(counts + 8),  ReadBigEndian32(counts + 12),
                    ReadBigEndian32(counts + 16), ReadBigEndian32(counts + 20)};
}

// Size of a data block whose transition times and leap-second times take timeSize bytes each.
// Every count is below 2^32, so the sum stays far below 2^64.
std::uint64_t DataBlockSize(const TzifCounts& c, std::uint64_t timeSize) {
  return c.time * timeSize + c.time + c.type * kTypeSize + c.chars + c.leap * (timeSize + 4) +
         c.isStd + c.isUt;
}

// The version 2+ data block: where it starts and its counts; nullopt unless both headers and
// both data blocks are whole.
struct DataBlock {
  std::size_t at;
  TzifCounts counts;
  std::size_t size;
};

std::optional<DataBlock> ReadV2DataBlock(std::string_view fileContent) {
  const std::optional<TzifCounts> v1 = ReadHeader(fileContent, 0);
  if (!v1) return std::nullopt;
  const std::uint64_t v1Size = DataBlockSize(*v1, 4);
  if (v1Size > fileContent.size() - kHeaderSize) return std::nullopt;
  const std::size_t v2HeaderAt = kHeaderSize + static_cast<std::size_t>(v1Size);

  const std::optional<TzifCounts> v2 = ReadHeader(fileContent, v2HeaderAt);
  if (!v2) return std::nullopt;
  const std::size_t v2DataAt = v2HeaderAt + kHeaderSize;
  const std::uint64_t v2Size = DataBlockSize(*v2, 8);
  if (v2Size > fileContent.size() - v2DataAt) return std::nullopt;
  return DataBlock{v2DataAt, *v2, static_cast<std::size_t>(v2Size)};
}

}  // namespace

bool StartsAsTzifFile(std::string_view fileContent) {
  return fileContent.substr(0, kMagic.size()) == kMagic;
}

std::string_view TzifFooterText(std::string_view fileContent) {
  const std::optional<DataBlock> block = ReadV2DataBlock(fileContent);
  if (!block) return {};
  std::string_view footer = fileContent.substr(block->at + block->size);
  if (footer.empty() || footer.front() != '\n') return {};
  footer.remove_prefix(1);
  const std::size_t close = footer.find('\n');
  if (close == std::string_view::npos) return {};
  return footer.substr(0, close);
}

std::optional<ZoneSettings> ParseTzifFooter(std::string_view fileContent) {
  const std::string_view footer = TzifFooterText(fileContent);
  if (footer.empty()) return std::nullopt;
  return ParsePosixTz(footer);
}

std::size_t TzifTransitions(std::string_view fileContent, TzifTransition* out,
                            std::size_t capacity) {
  const std::optional<DataBlock> block = ReadV2DataBlock(fileContent);
  if (!block) return 0;
  const auto* data = reinterpret_cast<const unsigned char*>(fileContent.data()) + block->at;
  const std::size_t count = static_cast<std::size_t>(block->counts.time);
  const unsigned char* const indexes = data + count * 8;
  const unsigned char* const types = indexes + count;
  for (std::size_t i = 0; i < count; ++i) {
    if (indexes[i] >= block->counts.type) return 0;
  }
  for (std::size_t i = 0; i < count && i < capacity; ++i) {
    const std::uint64_t at =
        (std::uint64_t{ReadBigEndian32(data + i * 8)} << 32) | ReadBigEndian32(data + i * 8 + 4);
    const unsigned char* const type = types + std::size_t{indexes[i]} * kTypeSize;
    out[i] = TzifTransition{static_cast<std::int64_t>(at),
                            static_cast<std::int32_t>(ReadBigEndian32(type)), type[4] != 0};
  }
  return count;
}

}  // namespace chronomark
