// Hand-built TZif files for tests: two headers with the given counts, zero-filled data blocks of
// the sizes those counts imply, then the footer text as given; or a file that lists changes of
// the clocks.
#ifndef CHRONOMARK_TESTS_CORE_TZIF_FIXTURE_H
#define CHRONOMARK_TESTS_CORE_TZIF_FIXTURE_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace chronomark::testing_tzif {

struct Counts {
  std::uint32_t isUt = 0;
  std::uint32_t isStd = 0;
  std::uint32_t leap = 0;
  std::uint32_t time = 0;
  std::uint32_t type = 1;
  std::uint32_t chars = 4;
};

inline void AppendBigEndian32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

inline std::string Header(Counts c, char version = '2', std::string_view magic = "TZif") {
  std::string h(magic);
  h += version;
  h += std::string(15, '\0');
  for (std::uint32_t v : {c.isUt, c.isStd, c.leap, c.time, c.type, c.chars}) {
    AppendBigEndian32(h, v);
  }
  return h;
}

// Data block of a header's counts; timeSize is 4 after the first header, 8 after the second.
inline std::string Block(Counts c, std::size_t timeSize) {
  const std::size_t size = c.time * timeSize + c.time + c.type * 6 + c.chars +
                           c.leap * (timeSize + 4) + c.isStd + c.isUt;
  return std::string(size, '\0');
}

// The counts differ between the two blocks, and each size has every kind of term, so a file is
// only read right when both blocks are skipped with their own sizes.
inline constexpr Counts kV1Counts{1, 1, 2, 3, 1, 4};
inline constexpr Counts kV2Counts{2, 2, 1, 5, 2, 8};

inline std::string File(std::string_view footer, char version = '2', Counts v1 = kV1Counts,
                        Counts v2 = kV2Counts) {
  return Header(v1, version) + Block(v1, 4) + Header(v2, version) + Block(v2, 8) +
         std::string(footer);
}

// One change of the clocks a file lists: from `at` the clock is offsetEast ahead of UTC.
struct ListedChange {
  std::int64_t at;
  std::int32_t offsetEast;
  bool daylight;
};

// A version 2 file whose second data block lists the changes, each with a type of its own after
// a first type (the time before them, offsetBefore), then the footer as given.
inline std::string FileListing(std::string_view footer, const std::vector<ListedChange>& changes,
                               std::int32_t offsetBefore = 0) {
  const auto n = static_cast<std::uint32_t>(changes.size());
  const Counts v2{0, 0, 0, n, n + 1, 4};
  std::string block;
  for (const ListedChange& c : changes) {
    AppendBigEndian32(block, static_cast<std::uint32_t>(static_cast<std::uint64_t>(c.at) >> 32));
    AppendBigEndian32(block, static_cast<std::uint32_t>(c.at));
  }
  for (std::uint32_t i = 0; i < n; ++i) block += static_cast<char>(i + 1);
  const auto appendType = [&block](std::int32_t offsetEast, bool daylight) {
    AppendBigEndian32(block, static_cast<std::uint32_t>(offsetEast));
    block += static_cast<char>(daylight ? 1 : 0);
    block += '\0';
  };
  appendType(offsetBefore, false);
  for (const ListedChange& c : changes) appendType(c.offsetEast, c.daylight);
  block += std::string("XXX\0", 4);
  return Header(kV1Counts) + Block(kV1Counts, 4) + Header(v2) + block + std::string(footer);
}

}  // namespace chronomark::testing_tzif

#endif  // CHRONOMARK_TESTS_CORE_TZIF_FIXTURE_H
