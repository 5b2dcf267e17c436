// fuzz_tz_parser: arbitrary bytes as a TZ value.
//
// ParsePosixTz must read nothing past the text (the input lies in a buffer of exactly its size),
// and what it accepts must be a zone within the grammar's limits; asked why it refuses a text, it
// must name a place in the text and what it expected there. ZoneSettingsFor must take the POSIX
// path for what ParsePosixTz accepts and give UTC for everything else but absolute paths (names
// are looked up in a directory that does not exist). A parsed zone is then loaded as the module's
// zone and its conversions are held against the verifier's rule model: the local fields on both
// sides of every transition and at instants drawn from the input, and the round trip through
// NormalizeFields.
//
// The seeds (corpus/fuzz_tz_parser/) reach every edge of the parser's functions but two kinds,
// which no run can record (-print_coverage=1 -runs=0 on the seeds shows ParsePosixTz at 25 of its
// 37 edges, ParseName at 24 of 29, ParseHms at 10 of 17; fuzzers/README.md has the command):
//   - the blocks UndefinedBehaviorSanitizer adds to report an overflow or a null, misaligned or
//     wrapping pointer (12 of ParsePosixTz's edges: `standardWest - 3600` and
//     `daylightWest - standardWest` take offsets of at most 24 hours, the pointers are the text's);
//     reaching one would abort the run;
//   - ParseName's test for the end of the text at its first character, which only the empty text
//     takes: libFuzzer runs the empty input once before the corpus without recording its coverage,
//     and leaves empty seed files out.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "core/time_core.h"
#include "core/zone_settings.h"
#include "core/zone_state.h"
#include "fuzzers/zone_limits.h"
#include "tools/verify/sweep.h"
#include "tools/verify/zone_model.h"

namespace {

using namespace chronomark;

constexpr std::string_view kNoZoneinfo = "/nonexistent-zoneinfo-for-fuzzing";

std::uint32_t Mix(std::uint32_t h, unsigned char c) {
  return (h ^ c) * 16777619u;
}

// The loaded zone against the model: fields, and NormalizeFields with the fields' own flag.
void CheckConversions(std::string_view tz, const verify::ZoneModel& model, std::int64_t t) {
  if (t < 0 || t > LastValidInstant) return;
  CalendarFields f{};
  ToLocalFields(static_cast<TimeValue>(t), f);
  const CalendarFields expected = model.FieldsAt(t);
  if (f != expected) {
    fuzzing::FailZone(tz, "t=" + std::to_string(t) + ": ToLocalFields " + verify::FieldsText(f) +
                              ", the rule gives " + verify::FieldsText(expected));
  }
  CalendarFields g = f;
  const std::optional<std::int64_t> back = NormalizeFields(g);
  if (!back || *back != t || g != f) {
    fuzzing::FailZone(tz, "t=" + std::to_string(t) + ": NormalizeFields of " +
                              verify::FieldsText(f) +
                              (back ? " gave " + std::to_string(*back) : std::string(" failed")));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Exactly the input's bytes, so that a read past the end is caught.
  const std::unique_ptr<char[]> buffer(new char[size == 0 ? 1 : size]);
  if (size != 0) std::memcpy(buffer.get(), data, size);
  const std::string_view tz(buffer.get(), size);

  const std::optional<ZoneSettings> parsed = ParsePosixTz(tz);
  if (parsed) fuzzing::CheckZoneLimits(tz, *parsed);
  // Asked why, the parser answers the same and points inside the text (or just past it).
  TzParseFailure failure{size + 1, nullptr};
  if (ParsePosixTz(tz, &failure) != parsed)
    fuzzing::FailZone(tz, "the answer depends on asking why");
  if (!parsed &&
      (failure.position > size || failure.expected == nullptr || failure.expected[0] == '\0')) {
    fuzzing::FailZone(tz, "a failure without a position in the text or an expectation");
  }
  if (tz.empty()) return 0;  // the operating system's zone: nothing of the input's

  // An absolute path names a file of this machine, which may well be a zone file.
  const bool path = tz.front() == '/' || (tz.size() > 1 && tz[0] == ':' && tz[1] == '/');
  const ZoneSettings chosen = ZoneSettingsFor(tz, kNoZoneinfo);
  if (parsed ? !(chosen == *parsed) : (!(chosen == UtcZone) && !path)) {
    fuzzing::FailZone(tz, parsed ? "ZoneSettingsFor differs from ParsePosixTz"
                                 : "ZoneSettingsFor of no zone is not UTC");
  }
  if (!parsed) return 0;

  UseTz(std::string(tz));
  if (!(CurrentZone().settings == *parsed))
    fuzzing::FailZone(tz, "the loaded zone differs from the parsed one");
  const verify::ZoneModel model(*parsed);
  for (const verify::Transition& t : model.Transitions()) {
    CheckConversions(tz, model, t.at - 1);
    CheckConversions(tz, model, t.at);
  }
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) h = Mix(h, data[i]);
  for (int k = 0; k < 8; ++k, h = Mix(h, static_cast<unsigned char>(k))) {
    CheckConversions(tz, model, h == InvalidTime ? 0 : h);
  }
  CheckConversions(tz, model, 0);
  CheckConversions(tz, model, LastValidInstant);
  return 0;
}
