// The references of fuzz_expressions: what an expression gives, computed from the expressions'
// description apart from the expressions themselves: the fields and texts of a time value, and
// MakeTime, the arithmetic and the differences through the reference normaliser.
#ifndef CHRONOMARK_FUZZERS_EXPRESSION_REFERENCES_H
#define CHRONOMARK_FUZZERS_EXPRESSION_REFERENCES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/time_core.h"
#include "fuzzers/reference_normalizer.h"

namespace chronomark::fuzzing {

// The local fields of t, which must convert.
CalendarFields LocalFields(TimeValue t);

// The text a text expression gives for a valid t.
std::string ExpectedText(std::size_t slot, TimeValue t);

// The field a getter gives, as the host counts it.
std::int32_t ExpectedField(std::size_t slot, const CalendarFields& f);

// MakeTime of the host's year, month (1-12), day, hour, minute and second.
TimeValue ExpectedMakeTime(const std::vector<std::uint32_t>& p,
                           const ReferenceNormalizer& normalize);

// t's local fields with one of them stepped by the amount, exactly (7n for the weeks), normalised.
TimeValue ExpectedSum(std::size_t slot, TimeValue t, std::uint32_t amount,
                      const ReferenceNormalizer& normalize);

// DiffYears and DiffMonths of distinct valid values: A's fields as B's clock shows A (the wall
// time at B's offset), placed in B's year (and month).
std::int32_t ExpectedYearsOrMonths(std::size_t slot, TimeValue a, TimeValue b,
                                   const ReferenceNormalizer& normalize);

// The hours, minutes or seconds component of the difference A - B of the raw values.
std::int64_t ExpectedClockComponent(std::size_t slot, TimeValue a, TimeValue b);

}  // namespace chronomark::fuzzing

#endif  // CHRONOMARK_FUZZERS_EXPRESSION_REFERENCES_H
