// Edit distance between two names, for suggesting the nearest real one.
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_WORDING_EDIT_DISTANCE_H
#define CHRONOMARK_TOOLS_CHRONOMARK_WORDING_EDIT_DISTANCE_H

#include <cstddef>
#include <string_view>

namespace chronomark::tool {

// Levenshtein distance: inserting, deleting or substituting one byte costs 1. With
// `ignoreCase`, ASCII letters that differ only in case are equal.
std::size_t EditDistance(std::string_view a, std::string_view b, bool ignoreCase = false);

// Whether two names are the same but for the case of ASCII letters.
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && EditDistance(a, b, true) == 0;
}

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_WORDING_EDIT_DISTANCE_H
