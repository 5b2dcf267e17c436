// fuzz_expressions: runs of expression evaluations, through the module's expression table and the
// host stand-in, with random slots and random 32-bit parameters under a random zone.
//
// Input: one byte choosing a zone from kZones (a value past the table's end takes a TZ text of
// the following length byte's size from the input instead), then evaluations, each one byte
// (slot = byte % 28, bit 7 picks one of two objects, bits 5-6 the result-type bits the host left
// in the word) and its parameters. An integer parameter is a byte below 0xC0 followed by four
// bytes of value, or a byte from 0xC0 naming one of kInteresting or one of the last results. A
// text parameter is a length byte (0xFF: a null text) and its bytes.
//
// The byte 0xFF instead of an evaluation scribbles over a cache: one byte choosing the object and
// the key (four bytes of the input, one of kInteresting or of the last results), then 36 bytes of
// fields. Evaluations on such a cache are held only to the protocol and to leaving the header and
// the other object alone, under the sanitizers, until a writer replaces the entry.
//
// After every evaluation: the fetch protocol was kept; the result-type word got exactly the
// expression's flag and lost no bit; the host's header is otherwise untouched and the other object
// not at all; the result lies in its documented range or is -1, texts are the error text or
// well formed, and agree with ToLocalFields; the cache holds what the expression leaves there
// (getters and digit texts: the input on success; MakeTime and the arithmetic: the result on
// success; otherwise unchanged), and its fields are ToLocalFields of its key; the text each text
// expression handed out last is still unchanged unless that expression has since succeeded.
#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/time_core.h"
#include "core/zone_state.h"
#include "expressions/expressions.h"
#include "fuzzers/text_reference.h"
#include "host_standin/host_standin.h"
#include "module/expression_table.h"
#include "tools/verify/zone_model.h"

namespace {

using namespace chronomark;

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

// An operation byte that scribbles over a cache instead of evaluating (slot 3 of the second
// object with the host's bits 0x3FFF left in the word is not evaluated).
constexpr std::uint8_t kScribble = 0xFF;

enum class Shape { Make, Getter, Clock, Text, Arithmetic, Zone, Digits, Difference, FromText };

struct Slot {
  Shape shape;
  int parameters;
};

constexpr std::array<Slot, 28> kSlots = {{
    {Shape::Make, 6},       {Shape::Getter, 1},     {Shape::Getter, 1},     {Shape::Getter, 1},
    {Shape::Getter, 1},     {Shape::Getter, 1},     {Shape::Getter, 1},     {Shape::Clock, 0},
    {Shape::Getter, 1},     {Shape::Text, 1},       {Shape::Arithmetic, 2}, {Shape::Arithmetic, 2},
    {Shape::Arithmetic, 2}, {Shape::Arithmetic, 2}, {Shape::Arithmetic, 2}, {Shape::Arithmetic, 2},
    {Shape::Arithmetic, 2}, {Shape::Zone, 0},       {Shape::Digits, 1},     {Shape::Digits, 1},
    {Shape::Difference, 2}, {Shape::Difference, 2}, {Shape::Difference, 2}, {Shape::Difference, 2},
    {Shape::Difference, 2}, {Shape::Difference, 2}, {Shape::Text, 1},       {Shape::FromText, 1},
}};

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

std::string gContext;  // the evaluation under test, for failure reports

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", gContext.c_str(), what.c_str());
  std::abort();
}

void Require(bool ok, const char* what) {
  if (!ok) Fail(what);
}

CalendarFields LocalFields(TimeValue t) {
  CalendarFields f{};
  Require(ToLocalFields(t, f), "ToLocalFields failed");
  return f;
}

std::string TwoDigits(int v) {
  char text[3];
  std::snprintf(text, sizeof text, "%02d", v);
  return text;
}

// The date-and-time line of t's fields, built from the line's own description.
std::string ExpectedLine(const CalendarFields& f) {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char year[8];
  std::snprintf(year, sizeof year, "%04d", f.year + 1900);
  return std::string(kDays[f.weekDay]) + " " + kMonths[f.month] + " " + TwoDigits(f.monthDay) +
         " " + TwoDigits(f.hour) + ":" + TwoDigits(f.minute) + ":" + TwoDigits(f.second) + " " +
         year + "\n";
}

std::int32_t GetterField(std::size_t slot, const CalendarFields& f) {
  switch (slot) {
    case 1:
      return f.year + 1900;
    case 2:
      return f.month + 1;
    case 3:
      return f.monthDay;
    case 4:
      return f.hour;
    case 5:
      return f.minute;
    case 6:
      return f.second;
    default:
      return f.weekDay;
  }
}

struct HandedOut {
  const char* text = nullptr;
  std::string content;
};

// The normalisation as the expressions' description lays it down, step by step, with the rule
// model's daylight-saving state: the oracle for MakeTime, the arithmetic and two differences.
class ReferenceNormalizer {
 public:
  explicit ReferenceNormalizer(const ZoneSettings& settings) : model_(settings) {}

  std::optional<std::int64_t> operator()(const CalendarFields& f) const {
    std::int64_t year = f.year;
    std::int64_t month = f.month;
    if (year < 69 || year > 1100) return std::nullopt;
    if (month < 0 || month > 11) {
      year += month / 12;
      month %= 12;
      if (month < 0) month += 12, --year;
      if (year < 69 || year > 1100) return std::nullopt;
    }
    using namespace std::chrono;
    const sys_days first{std::chrono::year{static_cast<int>(year + 1900)} /
                         std::chrono::month{static_cast<unsigned>(month + 1)} / 1};
    const std::int64_t days = first.time_since_epoch().count() + std::int64_t{f.monthDay} - 1;
    const std::int64_t wall = ((days * 24 + f.hour) * 60 + f.minute) * 60 + f.second;
    const ZoneSettings& zone = model_.Settings();
    std::int64_t s = wall + zone.standardOffsetWest;
    // Where daylight time is behind standard time, a standard reading up to B before 1970 may
    // still be a valid daylight reading.
    if (s < std::min<std::int64_t>(0, -std::int64_t{zone.daylightBias})) return std::nullopt;
    if (s > LargestConvertibleInstant) return std::nullopt;
    if (f.daylight > 0 || (f.daylight < 0 && model_.DaylightAt(s))) s += zone.daylightBias;
    if (s < 0) return std::nullopt;
    return s;
  }

 private:
  verify::ZoneModel model_;
};

std::int32_t Wrapped(std::int64_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

class Session {
 public:
  Session() : normalize_(CurrentZone().settings) {
    for (ObjectRecord*& o : objects_) {
      o = host_.NewObject();
      MarkCacheEmpty(*o);
    }
  }

  void Evaluate(Input& in) {
    const std::uint8_t op = in.Byte();
    if (op == kScribble) return Scribble(in);
    const std::size_t slot = op % 28;
    ObjectRecord& object = *objects_[op >> 7];
    ObjectRecord& other = *objects_[1 - (op >> 7)];
    static constexpr std::uint16_t kHostBits[] = {0, 0x0001, 0x2000, 0x3FFF};
    const std::uint16_t before = kHostBits[(op >> 5) & 3];

    std::vector<HostParameter> parameters;
    std::vector<std::uint32_t> integers;
    std::string text;
    bool nullText = false;
    for (int i = 0; i < kSlots[slot].parameters; ++i) {
      if (kSlots[slot].shape == Shape::FromText) {
        const std::uint8_t length = in.Byte();
        nullText = length == 0xFF;
        text = nullText ? std::string() : in.Bytes(length);
        parameters.push_back(nullText ? HostParameter::NullText() : HostParameter::Str(text));
        continue;
      }
      const std::uint8_t pick = in.Byte();
      std::uint32_t v = 0;
      if (pick < 0xC0) {
        v = in.Word();
      } else if (pick < 0xE0) {
        v = static_cast<std::uint32_t>(kInteresting[(pick - 0xC0) % kInterestingCount]);
      } else {
        v = results_[(pick - 0xE0) % results_.size()];
      }
      integers.push_back(v);
      parameters.push_back(HostParameter::Int(v));
    }

    gContext = "slot " + std::to_string(slot) + " (";
    for (const std::uint32_t v : integers) gContext += std::to_string(v) + " ";
    if (kSlots[slot].shape == Shape::FromText) gContext += nullText ? "null" : '"' + text + '"';
    gContext += ")";

    ObjectRecord objectBefore;
    ObjectRecord otherBefore;
    std::memcpy(&objectBefore, &object, sizeof object);
    std::memcpy(&otherBefore, &other, sizeof other);
    const std::int64_t clockBefore = ReadClock();
    const HostResult r = host_.Call(ExpressionTable[slot], &object, parameters, before);
    const std::int64_t clockAfter = ReadClock();
    if (!r.protocolError.empty()) Fail("protocol: " + r.protocolError);

    // The header: only the result-type word changes, and only by the expression's own flag.
    const Shape shape = kSlots[slot].shape;
    const bool isText = shape == Shape::Text || shape == Shape::Digits;
    const std::uint16_t flag = isText                 ? ResultIsText
                               : shape == Shape::Zone ? ResultIsFloat
                                                      : std::uint16_t{0};
    Require(r.resultType == (before | flag), "result-type word");
    std::memcpy(objectBefore.hostHeader + ResultTypeOffset, object.hostHeader + ResultTypeOffset,
                2);
    Require(std::memcmp(objectBefore.hostHeader, object.hostHeader, HostHeaderSize) == 0,
            "the host's header changed");
    Require(std::memcmp(&otherBefore, &other, sizeof other) == 0, "the other object changed");

    // On a cache the host scribbled over, any answer is right as long as it is defined (the
    // sanitizers watch); the entry is sound again once a writer has replaced it.
    const std::size_t objectIndex = op >> 7;
    if (scribbled_[objectIndex]) {
      const CalendarCache& cache = object.cache;
      scribbled_[objectIndex] =
          cache.key != InvalidTime && !(cache.fields == LocalFields(cache.key));
      if (isText && r.Text() != nullptr) handedOut_[slot] = {r.Text(), r.Text()};
      results_[next_++ % results_.size()] = static_cast<std::uint32_t>(r.value);
      return;
    }

    const CalendarCache& cacheBefore = objectBefore.cache;
    const std::uint32_t value = static_cast<std::uint32_t>(r.value);
    const std::uint32_t a = integers.empty() ? 0 : integers[0];
    const std::uint32_t b = integers.size() < 2 ? 0 : integers[1];
    bool cacheKeptAsIs = true;  // whether the cache must be as it was
    TimeValue newKey = InvalidTime;

    switch (shape) {
      case Shape::Make:
      case Shape::Arithmetic: {
        const TimeValue expected =
            shape == Shape::Make ? ExpectedMakeTime(integers) : ExpectedSum(slot, a, b);
        if (value != expected) {
          Fail("gave " + std::to_string(value) + ", expected " + std::to_string(expected));
        }
        if (value != InvalidTime) cacheKeptAsIs = false, newKey = value;
        break;
      }
      case Shape::Getter: {
        if (a == InvalidTime) {
          Require(r.value == -1, "getter of -1");
          break;
        }
        const std::int32_t expected = GetterField(slot, LocalFields(a));
        if (r.value != expected) {
          Fail("getter gave " + std::to_string(r.value) + ", expected " + std::to_string(expected));
        }
        cacheKeptAsIs = false, newKey = a;
        break;
      }
      case Shape::Clock:
        Require(value == ApplyRangeRule(clockBefore) || value == ApplyRangeRule(clockAfter),
                "CurrentTime is not the clock");
        break;
      case Shape::Text:
      case Shape::Digits: {
        const std::string got = r.Text();
        if (a == InvalidTime) {
          Require(got == ErrorText, "a text of -1 is not the error text");
          Require(r.Text() == ErrorText, "the error text is not the module's constant");
        } else {
          std::string expected;
          const CalendarFields f = LocalFields(a);
          char digits[16];
          if (slot == 9) {
            expected = ExpectedLine(f);
          } else if (slot == 18) {
            std::snprintf(digits, sizeof digits, "%04d%02d%02d", f.year + 1900, f.month + 1,
                          f.monthDay);
            expected = digits;
          } else if (slot == 19) {
            std::snprintf(digits, sizeof digits, "%02d%02d%02d", f.hour, f.minute, f.second);
            expected = digits;
          } else {
            expected = std::to_string(a);
          }
          if (got != expected) Fail("text \"" + got + "\", expected \"" + expected + "\"");
          if (shape == Shape::Digits) cacheKeptAsIs = false, newKey = a;
          handedOut_[slot] = {r.Text(), got};
        }
        break;
      }
      case Shape::Zone: {
        const std::int32_t west = CurrentZone().settings.standardOffsetWest;
        // -W as an integer: UTC gives +0.0.
        const float expected = static_cast<float>(static_cast<double>(-std::int64_t{west}) *
                                                  static_cast<double>(0.00027777778f));
        Require(std::bit_cast<std::uint32_t>(r.Float()) == std::bit_cast<std::uint32_t>(expected),
                "ZoneOffsetHours");
        break;
      }
      case Shape::Difference:
        CheckDifference(slot, a, b, r.value);
        break;
      case Shape::FromText:
        Require(r.value == fuzzing::ExpectedValueFromText(nullText ? "" : text.c_str()),
                "ValueFromText");
        break;
    }

    const CalendarCache& cache = object.cache;
    if (cacheKeptAsIs) {
      Require(std::memcmp(&cacheBefore, &cache, sizeof cache) == 0, "the cache changed");
    } else {
      Require(cache.key == newKey, "cache key");
    }
    if (cache.key != InvalidTime) {
      Require(cache.fields == LocalFields(cache.key), "cached fields are not those of the key");
    }
    for (const auto& [textSlot, handed] : handedOut_) {
      Require(handed.content == handed.text, "a text handed out earlier changed");
    }
    results_[next_++ % results_.size()] = value;
  }

 private:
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

  TimeValue ExpectedMakeTime(const std::vector<std::uint32_t>& p) const {
    CalendarFields f{};
    f.year = Wrapped(std::int64_t{static_cast<std::int32_t>(p[0])} - 1900);
    f.month = Wrapped(std::int64_t{static_cast<std::int32_t>(p[1])} - 1);
    f.monthDay = static_cast<std::int32_t>(p[2]);
    f.hour = static_cast<std::int32_t>(p[3]);
    f.minute = static_cast<std::int32_t>(p[4]);
    f.second = static_cast<std::int32_t>(p[5]);
    f.daylight = -1;
    return ApplyRangeRule(normalize_(f));
  }

  TimeValue ExpectedSum(std::size_t slot, TimeValue t, std::uint32_t amount) const {
    if (t == InvalidTime) return InvalidTime;
    CalendarFields f = LocalFields(t);
    const std::int64_t n = static_cast<std::int32_t>(amount);
    switch (slot) {
      case 10:
        f.year = Wrapped(f.year + n);
        break;
      case 11:
        f.month = Wrapped(f.month + n);
        break;
      case 12:
        f.monthDay = Wrapped(f.monthDay + std::int64_t{Wrapped(7 * n)});
        break;
      case 13:
        f.monthDay = Wrapped(f.monthDay + n);
        break;
      case 14:
        f.hour = Wrapped(f.hour + n);
        break;
      case 15:
        f.minute = Wrapped(f.minute + n);
        break;
      default:
        f.second = Wrapped(f.second + n);
        break;
    }
    f.daylight = -1;
    return ApplyRangeRule(normalize_(f));
  }

  // DiffYears and DiffMonths: A's fields as B's clock shows A (the wall time at B's offset),
  // placed in B's year (and month).
  std::int32_t ExpectedYearsOrMonths(std::size_t slot, TimeValue a, TimeValue b) const {
    const CalendarFields fb = LocalFields(b);
    const ZoneSettings& zone = CurrentZone().settings;
    const std::int64_t offsetWest =
        std::int64_t{zone.standardOffsetWest} + (fb.daylight > 0 ? zone.daylightBias : 0);
    CalendarFields fa = verify::FieldsOfWallSeconds(std::int64_t{a} - offsetWest, fb.daylight);
    const std::int32_t yearA = fa.year;
    const std::int32_t monthA = fa.month;
    fa.year = fb.year;
    if (slot == 21) fa.month = fb.month;
    const std::optional<std::int64_t> r = normalize_(fa);
    if (!r) return -1;
    const std::int64_t later = a > b;
    if (slot == 20) {
      const std::int32_t d = yearA - fb.year;
      if (later) return *r < b ? d - 1 : d;
      return *r > b ? d + 1 : d;
    }
    const std::int32_t d = monthA - fb.month;
    if (later) return (*r < b ? d + 11 : d + 12) % 12;
    return (*r > b ? d - 11 : d - 12) % 12;
  }

  void CheckDifference(std::size_t slot, std::uint32_t a, std::uint32_t b,
                       std::int32_t result) const {
    if (slot >= 23) {
      const std::int64_t d = std::int64_t{a} - std::int64_t{b};
      const std::int64_t expected = slot == 23 ? d / 3600 % 24 : slot == 24 ? d / 60 % 60 : d % 60;
      Require(result == expected, "clock component of the difference");
      return;
    }
    if (a == InvalidTime || b == InvalidTime) {
      Require(result == -1, "difference with -1");
      return;
    }
    if (a == b) {
      Require(result == 0, "difference of equal values");
      return;
    }
    if (slot <= 21) {
      const std::int32_t expected = ExpectedYearsOrMonths(slot, a, b);
      if (result != expected) {
        Fail("gave " + std::to_string(result) + ", expected " + std::to_string(expected));
      }
    }
    // Normalisations fail only when B lies at the very start of the range by the local calendar.
    const bool nearStart = b < 31622400 + 2 * 86400;  // before 1971-01-03 UTC
    const bool daylight = CurrentZone().settings.observesDaylight;
    const bool neverNegative = slot != 22 || !daylight;  // for a later A
    if (result == -1 && a > b && neverNegative && !nearStart) Fail("-1 for a later A");
    if (result == -1) return;
    const bool later = a > b;
    switch (slot) {
      case 20:
        Require(later ? result >= 0 && result <= 137 : result <= 0 && result >= -137, "DiffYears");
        break;
      case 21:
        Require(later ? result >= 0 && result <= 11 : result <= 0 && result >= -11, "DiffMonths");
        break;
      default:
        if (daylight) {
          Require(result >= -31 && result <= 31, "DiffDays");
        } else {
          Require(later ? result >= 0 && result <= 30 : result >= -30 && result <= 3, "DiffDays");
        }
    }
  }

  ReferenceNormalizer normalize_;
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
