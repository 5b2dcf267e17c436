// The POSIX TZ string at the end of a TZif file.
//
// Layout (version 2 and later):
//   header (44 bytes), version 1 data block    32-bit transition times
//   header (44 bytes), version 2+ data block   64-bit transition times
//   "\n" POSIX TZ string "\n"
// A header is "TZif", a version byte, 15 reserved bytes and six 32-bit big-endian counts:
// isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/zone_settings.h"

namespace chronomark {

namespace {

constexpr std::size_t kHeaderSize = 44;
constexpr std::size_t kCountsOffset = 20;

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
  if (content.size() < at || content.size() - at < kHeaderSize) return std::nullopt;
  const std::string_view header = content.substr(at, kHeaderSize);
  if (header.substr(0, 4) != "TZif") return std::nullopt;
  if (header[4] != '2' && header[4] != '3' && header[4] != '4') return std::nullopt;
  const auto* counts = reinterpret_cast<const unsigned char*>(header.data()) + kCountsOffset;
  return TzifCounts{ReadBigEndian32(counts),      ReadBigEndian32(counts + 4),
                    ReadBigEndian32(counts + 8),  ReadBigEndian32(counts + 12),
                    ReadBigEndian32(counts + 16), ReadBigEndian32(counts + 20)};
}

// Size of a data block whose transition times and leap-second times take timeSize bytes each.
// Every count is below 2^32, so the sum stays far below 2^64.
std::uint64_t DataBlockSize(const TzifCounts& c, std::uint64_t timeSize) {
  return c.time * timeSize + c.time + c.type * 6 + c.chars + c.leap * (timeSize + 4) + c.isStd +
         c.isUt;
}

}  // namespace

std::string_view TzifFooterText(std::string_view fileContent) {
  const std::optional<TzifCounts> v1 = ReadHeader(fileContent, 0);
  if (!v1) return {};
  const std::uint64_t v1Size = DataBlockSize(*v1, 4);
  if (v1Size > fileContent.size() - kHeaderSize) return {};
  const std::size_t v2HeaderAt = kHeaderSize + static_cast<std::size_t>(v1Size);

  const std::optional<TzifCounts> v2 = ReadHeader(fileContent, v2HeaderAt);
  if (!v2) return {};
  const std::size_t v2DataAt = v2HeaderAt + kHeaderSize;
  const std::uint64_t v2Size = DataBlockSize(*v2, 8);
  if (v2Size > fileContent.size() - v2DataAt) return {};

  std::string_view footer = fileContent.substr(v2DataAt + static_cast<std::size_t>(v2Size));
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

}  // namespace chronomark
