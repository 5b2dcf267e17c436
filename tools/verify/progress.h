// What the verifier shows of a run while it works, on standard error: how much of the whole run
// is done and, from the pace so far, the time left. At a terminal, one line rewritten in place:
//   [#####---------------] 27.4% done, 6 min 12 s gone, about 16 min left; [4/19] EST5EDT
// Elsewhere (a pipe, a log file), a plain line once a minute:
//   chronomark_verify: 27.4% done, 6 min 00 s gone, about 16 min left; [4/19] EST5EDT
#ifndef CHRONOMARK_TOOLS_VERIFY_PROGRESS_H
#define CHRONOMARK_TOOLS_VERIFY_PROGRESS_H

#include <chrono>
#include <cstdint>
#include <string>

namespace chronomark::verify {

class Progress {
 public:
  enum class Form : std::uint8_t { InPlace, EveryMinute };

  // `total`: the values the whole run checks.
  Progress(Form form, std::uint64_t total);

  // Called often, from one thread: `done` of the total are checked; `zone` is the one being
  // checked ("[4/19] EST5EDT,M3.2.0,M11.1.0").
  void Show(const std::string& zone, std::uint64_t done);

  // Takes the line off the terminal, before other output is written.
  void Clear();

 private:
  Form form_;
  std::uint64_t total_;
  std::chrono::steady_clock::time_point started_;
  long long minutesShown_ = 0;
  bool lineShown_ = false;
};

}  // namespace chronomark::verify

#endif  // CHRONOMARK_TOOLS_VERIFY_PROGRESS_H
