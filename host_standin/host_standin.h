// A stand-in for the host, for tests and tools: it allocates object records, owns a run-time
// record whose bytes 800 and 804 hold its two parameter services, queues one evaluation's
// parameters, calls a routine and checks the protocol on every call: GetFirstParameter once and
// first, then GetNextParameter, in order, with the queued type codes, the record and cookie the
// routine received, and exactly as many fetches as parameters.
#ifndef CHRONOMARK_HOST_STANDIN_HOST_STANDIN_H
#define CHRONOMARK_HOST_STANDIN_HOST_STANDIN_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host_standin/low_memory.h"
#include "module/host_interface.h"

namespace chronomark {

// One parameter as the host passes it.
struct HostParameter {
  std::int32_t typeCode = IntegerParameter;
  std::int32_t integer = 0;         // IntegerParameter
  std::optional<std::string> text;  // TextParameter; nullopt passes a null address

  static HostParameter Int(std::int64_t v) {
    return {IntegerParameter, static_cast<std::int32_t>(static_cast<std::uint32_t>(v)), {}};
  }
  static HostParameter Str(std::string s) { return {TextParameter, 0, std::move(s)}; }
  static HostParameter NullText() { return {TextParameter, 0, std::nullopt}; }
};

struct HostResult {
  std::int32_t value = 0;
  std::uint16_t resultType = 0;  // the word after the call
  std::string protocolError;     // empty when the routine kept the protocol

  bool IsText() const { return (resultType & ResultIsText) != 0; }
  bool IsFloat() const { return (resultType & ResultIsFloat) != 0; }
  // The text a text result points to.
  const char* Text() const {
    return reinterpret_cast<const char*>(
        static_cast<std::uintptr_t>(static_cast<std::uint32_t>(value)));
  }
  float Float() const;
};

class HostStandIn {
 public:
  HostStandIn();
  ~HostStandIn();
  HostStandIn(const HostStandIn&) = delete;
  HostStandIn& operator=(const HostStandIn&) = delete;

  // A new zero-filled 192-byte record whose header points at the run-time record. It lives as long
  // as the stand-in. The caller then hands it to CreateRunObject (or MarkCacheEmpty).
  ObjectRecord* NewObject();

  // Evaluates one routine on a record with the given parameters. The result-type word is set to
  // `resultTypeBefore` first, as a host using other bits of it would leave it.
  HostResult Call(ExpressionRoutine routine, ObjectRecord* record,
                  const std::vector<HostParameter>& parameters, std::uint16_t resultTypeBefore = 0);

  // The evaluation in progress, which the parameter services check against.
  struct Evaluation;

 private:
  static std::int32_t CHRONOMARK_CALL GetFirstParameter(ObjectRecord* record, std::int32_t typeCode,
                                                        std::uint32_t cookie);
  static std::int32_t CHRONOMARK_CALL GetNextParameter(ObjectRecord* record, std::int32_t typeCode,
                                                       std::uint32_t cookie);
  static std::int32_t Serve(bool first, ObjectRecord* record, std::int32_t typeCode,
                            std::uint32_t cookie);

  LowBytes runTimeRecord_;
  std::vector<std::unique_ptr<ObjectRecord>> objects_;
  std::uint32_t nextCookie_ = 0x5EED0001;
};

}  // namespace chronomark

#endif  // CHRONOMARK_HOST_STANDIN_HOST_STANDIN_H
