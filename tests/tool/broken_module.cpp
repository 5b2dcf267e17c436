// A module that registers correctly but whose every routine fetches no parameter and returns 7:
// right for the expressions without parameters, a breach of the host protocol for all others.
// The command must report the breach and exit with status 2.
#include <cstdint>
#include <cstring>

#include "module/host_interface.h"

namespace {

std::int32_t CHRONOMARK_CALL FetchesNothing(chronomark::ObjectRecord*, std::uint32_t) {
  return 7;
}

chronomark::ExpressionRoutine table[29] = {
    FetchesNothing, FetchesNothing, FetchesNothing, FetchesNothing, FetchesNothing, FetchesNothing,
    FetchesNothing, FetchesNothing, FetchesNothing, FetchesNothing, FetchesNothing, FetchesNothing,
    FetchesNothing, FetchesNothing, FetchesNothing, FetchesNothing, FetchesNothing, FetchesNothing,
    FetchesNothing, FetchesNothing, FetchesNothing, FetchesNothing, FetchesNothing, FetchesNothing,
    FetchesNothing, FetchesNothing, FetchesNothing, FetchesNothing, nullptr};

}  // namespace

#if defined(_WIN32)
#define BROKEN_EXPORT extern "C" __declspec(dllexport)
#else
#define BROKEN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

BROKEN_EXPORT std::uint16_t CHRONOMARK_CALL GetRunObjectInfos(std::uint32_t, void* registration) {
  auto* bytes = static_cast<unsigned char*>(registration);
  const auto address = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(table));
  const std::uint16_t count = 28;
  std::memcpy(bytes + 8, &address, 4);
  std::memcpy(bytes + 16, &count, 2);
  return 1;
}

BROKEN_EXPORT std::uint16_t CHRONOMARK_CALL GetRunObjectDataSize(std::uint32_t, std::uint32_t) {
  return 192;
}

BROKEN_EXPORT std::uint16_t CHRONOMARK_CALL CreateRunObject(chronomark::ObjectRecord* record,
                                                            std::uint32_t, std::uint32_t) {
  record->cache.key = chronomark::InvalidTime;
  return 0;
}
