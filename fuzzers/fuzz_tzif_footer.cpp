// fuzz_tzif_footer: arbitrary bytes as the content of a zoneinfo file.
//
// ParseTzifFooter must read nothing past the content (held in a buffer of exactly its size) and
// survive any counts in the headers; a zone it gives lies within the limits of the POSIX TZ
// grammar and is the one ParsePosixTz gives for some line of the content.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "core/zone_settings.h"
#include "fuzzers/zone_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace chronomark;
  const std::unique_ptr<char[]> buffer(new char[size == 0 ? 1 : size]);
  if (size != 0) std::memcpy(buffer.get(), data, size);
  const std::string_view content(buffer.get(), size);

  const std::optional<ZoneSettings> zone = ParseTzifFooter(content);
  if (!zone) return 0;
  fuzzing::CheckZoneLimits("(footer)", *zone);
  for (std::size_t open = content.find('\n'); open != std::string_view::npos;) {
    const std::size_t close = content.find('\n', open + 1);
    if (close == std::string_view::npos) break;
    const std::optional<ZoneSettings> line =
        ParsePosixTz(content.substr(open + 1, close - open - 1));
    if (line && *line == *zone) return 0;
    open = close;
  }
  fuzzing::FailZone("(footer)", "a zone that no line of the file gives");
}
