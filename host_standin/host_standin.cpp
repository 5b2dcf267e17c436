/*
 * Runs one routine at a time on an object record and checks how it fetches its parameters. Call
 * keeps an Evaluation on its stack and points `current` at it. The two parameter services, whose
 * addresses go into the run-time record, both end in Serve, which counts the fetch, compares its
 * arguments with the queued parameter and returns the value. A mismatch does not stop the routine:
 * its message comes back in the HostResult beside the value.
 */
#include "host_standin/host_standin.h"

#include <cstring>

#include "host_standin/host_records.h"

namespace chronomark {

// The one evaluation in progress: the services are plain functions, and the host is
// single-threaded, so they find it here.
struct HostStandIn::Evaluation {
  ObjectRecord* record;
  std::uint32_t cookie;
  const std::vector<HostParameter>* parameters;
  std::size_t fetched = 0;
  std::string error;
  // The text parameters handed to the routine (in 32-bit builds nothing: the strings serve).
  [[no_unique_address]] HandedTexts texts;

  // Later failures are dropped, so the message names the earliest break of the protocol.
  void Fail(const std::string& what) {
    if (error.empty()) error = what;
  }
};

namespace {
HostStandIn::Evaluation* current = nullptr;
}  // namespace

float HostResult::Float() const {
  float f = 0;
  // Copies the bits instead of converting the number: a value of 0x3F800000 reads as 1.0f.
  std::memcpy(&f, &value, 4);
  return f;
}

HostStandIn::HostStandIn()
    : runTimeRecord_(NewRunTimeRecord(&GetFirstParameter, &GetNextParameter)) {}

HostStandIn::~HostStandIn() = default;

ObjectRecord* HostStandIn::NewObject() {
  // Each record has its own allocation, so the address returned stays good when the vector grows.
  objects_.push_back(NewObjectRecord(runTimeRecord_.get()));
  return objects_.back().get();
}

HostResult HostStandIn::Call(ExpressionRoutine routine, ObjectRecord* record,
                             const std::vector<HostParameter>& parameters,
                             std::uint16_t resultTypeBefore) {
  // A new cookie per call lets Serve catch a routine that kept one from an earlier call.
  Evaluation evaluation{record, nextCookie_++, &parameters, 0, {}, {}};
  std::memcpy(record->hostHeader + ResultTypeOffset, &resultTypeBefore, 2);
  current = &evaluation;
  HostResult result;
  result.value = routine(record, evaluation.cookie);
  current = nullptr;
  std::memcpy(&result.resultType, record->hostHeader + ResultTypeOffset, 2);
  // Too few fetches show only here. After too many, Serve has already failed the evaluation and
  // its message stays.
  if (evaluation.fetched != parameters.size()) {
    evaluation.Fail("fetched " + std::to_string(evaluation.fetched) + " of " +
                    std::to_string(parameters.size()) + " parameters");
  }
  // A routine may add bits but not drop any: 0x0100 before and 0x0101 after passes, 0x0001 after
  // fails.
  if ((result.resultType & resultTypeBefore) != resultTypeBefore) {
    evaluation.Fail("cleared bits of the result-type word");
  }
  result.protocolError = evaluation.error;
  return result;
}

std::int32_t CHRONOMARK_CALL HostStandIn::GetFirstParameter(ObjectRecord* record,
                                                            std::int32_t typeCode,
                                                            std::uint32_t cookie) {
  return Serve(true, record, typeCode, cookie);
}

std::int32_t CHRONOMARK_CALL HostStandIn::GetNextParameter(ObjectRecord* record,
                                                           std::int32_t typeCode,
                                                           std::uint32_t cookie) {
  return Serve(false, record, typeCode, cookie);
}

std::int32_t HostStandIn::Serve(bool first, ObjectRecord* record, std::int32_t typeCode,
                                std::uint32_t cookie) {
  Evaluation* e = current;
  if (e == nullptr) return 0;  // called outside an evaluation: nothing to check it against
  const std::size_t index = e->fetched++;
  // The message is made only for a failure: the benchmarks time routines through these services.
  auto which = [index] { return "parameter " + std::to_string(index + 1) + ": "; };
  if (record != e->record) e->Fail(which() + "wrong object record");
  if (cookie != e->cookie) e->Fail(which() + "wrong cookie");
  if (first != (index == 0)) {
    e->Fail(which() + (first ? "GetFirstParameter called again" : "GetNextParameter called first"));
  }
  // Must come before the indexing below; an excess fetch gets 0.
  if (index >= e->parameters->size()) {
    e->Fail(which() + "fetched, but the expression has only " +
            std::to_string(e->parameters->size()));
    return 0;
  }
  const HostParameter& p = (*e->parameters)[index];
  if (typeCode != p.typeCode) {
    e->Fail(which() + "type code " + std::to_string(typeCode) + ", expected " +
            std::to_string(p.typeCode));
  }
  // The queued type decides what is returned, not the type asked for, so a routine with a wrong
  // type code still gets the real parameter.
  if (p.typeCode == IntegerParameter) return p.integer;
  if (!p.text) return 0;
  return static_cast<std::int32_t>(e->texts.Hand(*p.text));
}

}  // namespace chronomark
