// The names of the families made from an expression's or a part's name: its cache hit and miss,
// the normalisation and the wall-time move an Add routine runs, and a part on the hits' inputs.
#ifndef CHRONOMARK_BENCHMARKS_SUBJECT_NAMES_H
#define CHRONOMARK_BENCHMARKS_SUBJECT_NAMES_H

#include <string>

namespace chronomark::bench {

inline std::string Hit(const char* name) {
  return std::string(name) + ":hit";
}
inline std::string Miss(const char* name) {
  return std::string(name) + ":miss";
}
inline std::string NormalizationOf(const char* name) {
  return std::string("NormalizeFields:") + name;
}
inline std::string WallTimeMoveOf(const char* name) {
  return std::string("NormalizedWallTimeMove:") + name;
}
// A part as a hit row's: on the inputs the hits run on.
inline std::string OnHits(const std::string& part) {
  return "hits:" + part;
}

}  // namespace chronomark::bench

#endif  // CHRONOMARK_BENCHMARKS_SUBJECT_NAMES_H
