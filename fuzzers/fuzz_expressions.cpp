// fuzz_expressions: runs of expression evaluations, through the module's expression table and the
// host stand-in, with random slots and random 32-bit parameters under a random zone.
//
// Input: one byte choosing a zone from kZones (a value past the table's end takes a TZ text of
// the following length byte's size from the input instead), then evaluations, each one byte
// (slot = byte % ExpressionCount, bit 7 picks one of two objects, bits 5-6 the result-type bits
// the host left in the word) and its parameters, of the kinds the expression list gives. An integer
// parameter is a byte below 0xC0 followed by four bytes of value, or a byte from 0xC0 naming one
// of kInteresting or one of the last results. A text parameter is a length byte (0xFF: a null
// text) and its bytes.
//
// The byte 0xFF instead of an evaluation scribbles over a cache: one byte choosing the object and
// the key (four bytes of the input, one of kInteresting or of the last results), then 36 bytes of
// fields. Evaluations on such a cache are held only to the protocol and to leaving the header and
// the other object alone, under the sanitizers, until a writer replaces the entry.
//
// After every evaluation: the fetch protocol was kept; the result-type word got exactly the
// expression's flag and lost no bit; the host's header is otherwise untouched and the other object
// not at all; the result is what the oracle of the expression's shape (expression_oracles.cpp)
// expects, and the cache holds what the oracle says the expression leaves there, with fields that
// are ToLocalFields of its key; the text each text expression handed out last is still unchanged
// unless that expression has since succeeded.
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/time_core.h"
#include "core/zone_settings.h"
#include "core/zone_state.h"
#include "fuzzers/expression_calls.h"
#include "fuzzers/expression_oracles.h"
#include "fuzzers/expression_references.h"
#include "fuzzers/failure_report.h"
#include "host_standin/host_standin.h"
#include "module/expression_list.h"
#include "module/expression_table.h"
#include "module/host_interface.h"

namespace {

using namespace chronomark;
using namespace chronomark::fuzzing;

const char* const kZones[] = {
    "UTC0",
    "<+0545>-5:45",
    "<-0930>9:30",
    "EST5EDT,M3.2.0,M11.1.0",
    "AEST-10AEDT,M10.1.0,M4.1.0/3",
    "XST3XDT1,M3.2.0,M11.1.0",
    "IST-1GMT0,M10.5.0,M3.5.0/1",
    "IST-2IDT,M3.4.4/26,M10.5.0",
    "XST5XDT,M12.5.0/50,M3.2.0/-3",
    "EST5EDT,0/0,J365/25",
    "GMT+24",
    "<+14>-14",
    "<-12>12<-11>,J1/0,J365/25",
};
constexpr std::size_t kZoneCount = sizeof kZones / sizeof kZones[0];

const std::int32_t kInteresting[] = {
    0,
    1,
    -1,
    INT_MAX,
    INT_MIN,
    -2,
    2,
    12,
    13,
    24,
    28,
    29,
    31,
    59,
    60,
    100,
    1900,
    1969,
    1970,
    2038,
    2106,
    3000,
    3600,
    86399,
    86400,
    28800,
    -28800,
    1142146800,
    1162706400 - 1800,
    1162706400,
    2147483647 - 86400,
    -86400,
    -86400 * 60,
    951782400 /* 2000-02-29 */,
};
constexpr std::size_t kInterestingCount = sizeof kInteresting / sizeof kInteresting[0];

// An operation byte that scribbles over a cache instead of evaluating (so DayOf on the second
// object with the host's bits 0x3FFF left in the word, which the byte would name, is never
// evaluated).
constexpr std::uint8_t kScribble = 0xFF;
static_assert(kScribble % ExpressionCount == SlotOf("DayOf"));

// The result-type bits a host may have left in the word before a call.
constexpr std::uint16_t kHostBits[] = {0, 0x0001, 0x2000, 0x3FFF};

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
  bool Empty() const { return p_ == end_; }
  std::uint8_t Byte() { return p_ == end_ ? 0 : *p_++; }
  std::uint32_t Word() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t{Byte()} << (8 * i);
    return v;
  }
  std::string Bytes(std::size_t n) {
    std::string s;
    while (n-- != 0 && p_ != end_) s += static_cast<char>(*p_++);
    return s;
  }

 private:
  const std::uint8_t* p_;
  const std::uint8_t* end_;
};

// A text an expression handed out, and what it held then.
struct HandedOut {
  const char* text = nullptr;
  std::string content;
};

// One run: two objects of the host stand-in in one zone, the last results, the scribbled caches
// and the texts handed out.
class Session {
 public:
  Session() : oracles_(CurrentZone().settings) {
    for (ObjectRecord*& o : objects_) {
      o = host_.NewObject();
      MarkCacheEmpty(*o);
    }
  }

  // One operation of the run: a scribble over a cache, or an evaluation and its checks.
  void Evaluate(Input& in) {
    const std::uint8_t op = in.Byte();
    if (op == kScribble) return Scribble(in);
    const std::size_t index = op >> 7;
    ObjectRecord& object = *objects_[index];
    const ObjectRecord& other = *objects_[1 - index];
    const std::uint16_t hostBits = kHostBits[(op >> 5) & 3];

    ExpressionCall call = ReadCall(op % ExpressionCount, in);
    SetFailureContext(Describe(call));
    const ObjectRecord objectBefore = object;
    const ObjectRecord otherBefore = other;
    Call(call, object, hostBits);
    CheckHeader(call, hostBits, objectBefore, object);
    Require(std::memcmp(&otherBefore, &other, sizeof other) == 0, "the other object changed");
    if (scribbled_[index]) {
      AfterScribble(call, index);
    } else {
      CheckLeaves(oracles_.Check(call), call, objectBefore.cache, object.cache);
    }
    results_[next_++ % results_.size()] = call.Value();
  }

 private:
  // The expression's parameters from the input, each of the kind the list gives.
  ExpressionCall ReadCall(std::size_t slot, Input& in) const {
    ExpressionCall call;
    call.slot = slot;
    const ExpressionSignature& e = ExpressionList[slot];
    for (std::size_t i = 0; i < e.parameterCount; ++i) {
      if (e.parameters[i].kind == ValueKind::Text) {
        const std::uint8_t length = in.Byte();
        call.nullText = length == 0xFF;
        call.text = call.nullText ? std::string() : in.Bytes(length);
      } else {
        call.integers.push_back(ReadInteger(in));
      }
    }
    return call;
  }

  // Four bytes of value, one of kInteresting or one of the last results.
  std::uint32_t ReadInteger(Input& in) const {
    const std::uint8_t pick = in.Byte();
    if (pick < 0xC0) return in.Word();
    if (pick < 0xE0)
      return static_cast<std::uint32_t>(kInteresting[(pick - 0xC0) % kInterestingCount]);
    return results_[(pick - 0xE0) % results_.size()];
  }

  // The call through the host stand-in, which checks the fetch protocol, between two clock reads.
  void Call(ExpressionCall& call, ObjectRecord& object, std::uint16_t hostBits) {
    const std::vector<HostParameter> parameters = HostParameters(call);
    call.clockBefore = ReadClock();
    call.result = host_.Call(ExpressionTable[call.slot], &object, parameters, hostBits);
    call.clockAfter = ReadClock();
    if (!call.result.protocolError.empty()) Fail("protocol: " + call.result.protocolError);
  }

  // On a cache the host scribbled over, any answer is right as long as it is defined (the
  // sanitizers watch); the entry is sound again once a writer has replaced it.
  void AfterScribble(const ExpressionCall& call, std::size_t index) {
    const CalendarCache& cache = objects_[index]->cache;
    scribbled_[index] = cache.key != InvalidTime && !(cache.fields == LocalFields(cache.key));
    if (GivesText(call.slot) && call.result.Text() != nullptr) HandOut(call);
  }

  // The cache and the texts handed out are as the oracle says the call leaves them.
  void CheckLeaves(const CallLeaves& leaves, const ExpressionCall& call,
                   const CalendarCache& cacheBefore, const CalendarCache& cache) {
    if (leaves.handsOutText) HandOut(call);
    if (leaves.cacheAsBefore) {
      Require(std::memcmp(&cacheBefore, &cache, sizeof cache) == 0, "the cache changed");
    } else {
      Require(cache.key == leaves.cacheKey, "cache key");
    }
    if (cache.key != InvalidTime) {
      Require(cache.fields == LocalFields(cache.key), "cached fields are not those of the key");
    }
    for (const auto& [textSlot, handed] : handedOut_) {
      Require(handed.content == handed.text, "a text handed out earlier changed");
    }
  }

  // The text the call gave is the expression's latest, to stay as it is until it next succeeds.
  void HandOut(const ExpressionCall& call) {
    handedOut_[call.slot] = {call.result.Text(), call.result.Text()};
  }

  // The host scribbles over an object's cache area: a key (often one the run uses) and fields
  // from the input, whatever they hold.
  void Scribble(Input& in) {
    const std::uint8_t how = in.Byte();
    ObjectRecord& object = *objects_[how & 1];
    CalendarCache scribbled;
    const std::uint8_t pick = how >> 1;
    scribbled.key =
        pick < 0x40   ? in.Word()
        : pick < 0x60 ? static_cast<std::uint32_t>(kInteresting[(pick - 0x40) % kInterestingCount])
                      : results_[(pick - 0x60) % results_.size()];
    std::uint32_t words[9];
    for (std::uint32_t& w : words) w = in.Word();
    static_assert(sizeof words == sizeof scribbled.fields);
    std::memcpy(&scribbled.fields, words, sizeof words);
    std::memcpy(&object.cache, &scribbled, sizeof scribbled);
    scribbled_[how & 1] = true;
  }

  ExpressionOracles oracles_;
  HostStandIn host_;
  std::array<ObjectRecord*, 2> objects_{};
  std::array<bool, 2> scribbled_{};
  std::array<std::uint32_t, 8> results_{};
  std::size_t next_ = 0;
  std::map<std::size_t, HandedOut> handedOut_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  const std::uint8_t zone = in.Byte();
  if (zone < kZoneCount) {
    UseTz(kZones[zone]);
  } else {
    UseTz(in.Bytes(in.Byte()));
  }
  Session session;
  for (int evaluations = 0; !in.Empty() && evaluations < 64; ++evaluations) session.Evaluate(in);
  return 0;
}
