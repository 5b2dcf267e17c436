/*
 * Builds, zone by zone, the calls to make through the expression table and the answers they must
 * give. Small helpers turn slot numbers, parameters and results into case records, and BuildCases
 * gathers these into one list per zone. AllZoneCases hands out that list, which the module tests
 * walk in order on a single object, so moving a case can change what the object's cache holds when
 * a later one runs. Describe turns a case into the label shown when it fails.
 */
#include "tests/module/expression_cases.h"

#include <initializer_list>
#include <sstream>

namespace chronomark::testing {
namespace {

std::vector<HostParameter> I(std::initializer_list<std::int64_t> values) {
  std::vector<HostParameter> parameters;
  for (const std::int64_t v : values) parameters.push_back(HostParameter::Int(v));
  return parameters;
}

// The result may be written signed or unsigned: the module test cuts it to 32 bits before
// comparing, so -1 and 4294967295 are the same expectation.
ExpressionCase Int(int slot, std::vector<HostParameter> parameters, std::int64_t result) {
  return {slot, std::move(parameters), Expect::Integer, result, {}};
}
ExpressionCase Text(int slot, std::vector<HostParameter> parameters, std::string result) {
  return {slot, std::move(parameters), Expect::Text, 0, std::move(result)};
}
// Takes no parameters. The bits are stored in `integer` as an unsigned number, so the pattern
// 0xC0A00000 stays positive there.
ExpressionCase FloatBits(int slot, std::uint32_t bits) {
  return {slot, {}, Expect::Float, bits, {}};
}

// Spelled out instead of taken from the module, so a changed error text there fails here.
constexpr const char* kError = "Error: Invalid Chronomark";

// 2006-03-15 13:45:30 UTC, a Wednesday; A and B: 2005-03-10 08:00:00 and 2004-01-15 12:00:00 UTC.
constexpr std::int64_t kT = 1142430330;
// A is the later time, 36273600 seconds after B, which is 419 days and 20 hours.
constexpr std::int64_t kA = 1110441600;
constexpr std::int64_t kB = 1074168000;
constexpr std::int64_t kLast = 4294967294;  // 2106-02-07 06:28:14 UTC

std::vector<ZoneCases> BuildCases() {
  std::vector<ZoneCases> all;

  // Slots 2 and 8 both answer 3 for kT, because March is month 3 and Wednesday is day 3 counted
  // from Sunday as 0; the NewYork case for slot 8 at time 0, a Wednesday in December, tells them
  // apart. Slot 7 is written without a helper because its answer is the current time. In slots 23
  // to 25 a first argument of -1 counts as 4294967295, whereas slots 1, 9, 13 and 18 answer it
  // with a failure.
  all.push_back(
      {"Utc",
       "UTC0",
       {
           Int(0, I({2006, 3, 15, 13, 45, 30}), kT),
           Int(1, I({kT}), 2006),
           Int(2, I({kT}), 3),
           Int(3, I({kT}), 15),
           Int(4, I({kT}), 13),
           Int(5, I({kT}), 45),
           Int(6, I({kT}), 30),
           {7, {}, Expect::Clock, 0, {}},
           Int(8, I({kT}), 3),
           Text(9, I({kT}), "Wed Mar 15 13:45:30 2006\n"),
           Int(10, I({kT, 1}), 1173966330),  // 2007-03-15
           Int(11, I({kT, 1}), 1145108730),  // 2006-04-15
           Int(12, I({kT, 1}), kT + 7 * 86400),
           Int(13, I({kT, 1}), kT + 86400),
           Int(14, I({kT, 1}), kT + 3600),
           Int(15, I({kT, 1}), kT + 60),
           Int(16, I({kT, 1}), kT + 1),
           FloatBits(17, 0x00000000),  // 0.0
           Text(18, I({kT}), "20060315"),
           Text(19, I({kT}), "134530"),
           // 1 year, 1 month, 25 days, 20 hours.
           Int(20, I({kA, kB}), 1),
           Int(21, I({kA, kB}), 1),
           Int(22, I({kA, kB}), 25),
           Int(23, I({kA, kB}), 20),
           // -1 - 0 = 4294967295 seconds: 6 hours, 28 minutes, 15 seconds beyond the whole days.
           Int(23, I({-1, 0}), 6),
           Int(24, I({-1, 0}), 28),
           Int(25, I({-1, 0}), 15),
           Text(26, I({kT}), "1142430330"),
           Text(26, I({2147483648}), "2147483648"),
           Int(27, {HostParameter::Str("  42ab")}, 42),
           Int(27, {HostParameter::Str("1142430330")}, kT),
           // Failures.
           Int(1, I({-1}), -1),
           Text(18, I({-1}), kError),
           Text(9, I({-1}), kError),
           Int(0, I({2106, 12, 31, 0, 0, 0}), -1),
           Int(13, I({-1, 1}), -1),
           // Month 13 carries into the next year; the getters then answer for the result.
           Int(0, I({2006, 13, 1, 0, 0, 0}), 1167609600),
           Int(1, I({1167609600}), 2007),
           Int(2, I({1167609600}), 1),
           // The last valid value.
           Text(18, I({kLast}), "21060207"),
           Text(19, I({kLast}), "062814"),
           Text(9, I({kLast}), "Sun Feb 07 06:28:14 2106\n"),
       }});

  // Daylight saving from the second Sunday of March to the first Sunday of November.
  all.push_back(
      {"NewYork",
       "EST5EDT,M3.2.0,M11.1.0",
       {
           FloatBits(17, 0xC0A00000),                      // -5.0, summer or winter
           Int(0, I({2006, 7, 1, 12, 0, 0}), 1151769600),  // 16:00 UTC, daylight time
           Int(4, I({1151769600}), 12),
           Int(1, I({0}), 1969),
           Int(8, I({0}), 3),
           Text(18, I({0}), "19691231"),
           Text(9, I({0}), "Wed Dec 31 19:00:00 1969\n"),
           Int(0, I({1970, 1, 1, 0, 0, 0}), 18000),
           // Noon on 11 March 2006 plus one day is noon daylight time on the 12th, 23 hours on.
           Int(13, I({1142096400, 1}), 1142179200),
           // 02:30 on 12 March does not exist: 01:30 standard time.
           Int(0, I({2006, 3, 12, 2, 30, 0}), 1142145000),
           Int(4, I({1142145000}), 1),
           // 01:30 on 5 November occurs twice: the second, standard-time one.
           Int(0, I({2006, 11, 5, 1, 30, 0}), 1162708200),
       }});

  // The offset is 5.5 hours, or 19800 seconds, so 13:45:30 local time is kT - 19800. Local
  // midnight on 1 January 1970 would be -19800, which no unsigned value can hold, hence the -1.
  all.push_back({"India",
                 "IST-5:30",
                 {
                     FloatBits(17, 0x40B00000),             // 5.5
                     Int(0, I({1970, 1, 1, 0, 0, 0}), -1),  // before the range in UTC
                     Text(18, I({0}), "19700101"),
                     Text(19, I({0}), "053000"),
                     Int(0, I({2006, 3, 15, 13, 45, 30}), kT - 19800),
                     Int(4, I({kT - 19800}), 13),
                     Int(5, I({kT - 19800}), 45),
                 }});

  return all;
}

}  // namespace

const std::vector<ZoneCases>& AllZoneCases() {
  // Built on the first call and kept until the process ends, so references to its zones and cases
  // stay valid.
  static const std::vector<ZoneCases> all = BuildCases();
  return all;
}

// Gives, for example, slot 10 (1142430330, 1). The expected result is not part of the label.
std::string Describe(const ExpressionCase& c) {
  std::ostringstream os;
  os << "slot " << c.slot << " (";
  for (std::size_t i = 0; i < c.parameters.size(); ++i) {
    const HostParameter& p = c.parameters[i];
    if (i > 0) os << ", ";
    if (p.typeCode == IntegerParameter) {
      os << p.integer;
    } else {
      // A null text has no string to print, so a placeholder takes its place.
      os << '"' << p.text.value_or("<null>") << '"';
    }
  }
  os << ")";
  return os.str();
}

}  // namespace chronomark::testing
