// fuzz_value_from_text: arbitrary bytes as the text parameter of ValueFromText.
//
// The routine is called the way the host calls it, through the host's records
// (host_standin/host_records.h) with parameter services of this file's own that hand over the text
// in a buffer of exactly its length plus the terminator, so that a read past the terminator is
// caught. It must fetch one text parameter, set no result-type flag, leave the object's record
// alone, and give the value the text denotes. A text with a zero byte ends there, as the host's
// zero-terminated texts do.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "expressions/expressions.h"
#include "fuzzers/text_reference.h"
#include "host_standin/host_records.h"
#include "module/host_interface.h"

namespace {

using namespace chronomark;

const char* gText = nullptr;
int gFetches = 0;
bool gWrongFetch = false;

std::int32_t CHRONOMARK_CALL FirstParameter(ObjectRecord*, std::int32_t typeCode, std::uint32_t) {
  ++gFetches;
  gWrongFetch = gWrongFetch || typeCode != TextParameter;
  return TextResult(gText);
}

std::int32_t CHRONOMARK_CALL NextParameter(ObjectRecord*, std::int32_t, std::uint32_t) {
  gWrongFetch = true;
  return 0;
}

[[noreturn]] void Fail(const char* what, std::int32_t got, std::int32_t expected) {
  std::fprintf(stderr, "ValueFromText(\"%s\"): %s (got %d, expected %d)\n", gText, what, got,
               expected);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t length = strnlen(reinterpret_cast<const char*>(data), size);
  const std::unique_ptr<char[]> text(new char[length + 1]);
  std::memcpy(text.get(), data, length);
  text[length] = '\0';

  static const LowBytes runTime = NewRunTimeRecord(&FirstParameter, &NextParameter);
  // Every byte of the record set, so that a write of any value to it shows.
  const std::unique_ptr<ObjectRecord> record = NewObjectRecord(runTime.get(), 0xA5);
  ObjectRecord before;
  std::memcpy(&before, record.get(), sizeof before);

  gText = text.get();
  gFetches = 0;
  gWrongFetch = false;
  const std::int32_t value = ValueFromText(record.get(), 0x1234);
  const std::int32_t expected = fuzzing::ExpectedValueFromText(text.get());
  if (gFetches != 1 || gWrongFetch) Fail("fetch protocol broken", gFetches, 1);
  if (std::memcmp(&before, record.get(), sizeof before) != 0) Fail("the record changed", 0, 0);
  if (value != expected) Fail("wrong value", value, expected);
  return 0;
}
